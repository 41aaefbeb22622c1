// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// A wizard on the screen, driven the way a user drives it, with every message box recorded.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/testsupport.h"
#include "wizard/form/wizard_dialog.h"

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// One recorded message box.
struct TMessage {
  std::string Caption;
  std::string Text;
  unsigned Type;
};

// Records every message box while it lives and answers IDABORT, as a user closing it would.
class TMessageLog {
public:
  TMessageLog();
  ~TMessageLog();
  TMessageLog(const TMessageLog&) = delete;
  TMessageLog& operator=(const TMessageLog&) = delete;
  std::vector<TMessage> Boxes;

private:
  MessageBoxHandler Previous;
};

// Calls step with the application's modal dialog of type Dialog once it is up, checking again on
// each turn of the event loop; a dialog of another type that stays up is rejected, so that no
// test waits for ever.
template <class Dialog> void WhenModal(std::function<void(Dialog*)> step, int attempts = 300) {
  QTimer::singleShot(10, [step, attempts] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<Dialog*>(modal)) {
      step(dialog);
    } else if (attempts > 0) {
      WhenModal<Dialog>(step, attempts - 1);
    } else if (auto* other = qobject_cast<QDialog*>(modal)) {
      ADD_FAILURE() << "another dialog is up: " << other->windowTitle().toStdString();
      other->reject();
    }
  });
}

// Clicks button once the event loop of the dialog it belongs to runs.
void QueueClick(QAbstractButton* button);

class WizardTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  template <class Control> Control* Find(const char* name) const {
    auto* control = Wizard->findChild<Control*>(QString::fromLatin1(name));
    if (!control) ADD_FAILURE() << "no control " << name;
    return control;
  }

  // The macro's text, or "<none>" when it does not exist.
  std::string Macro(const char* name) const;

  // Each macro holds its text; a failure names the macro.
  void ExpectMacros(std::initializer_list<std::pair<const char*, const char*>> expected) const;

  void Type(const char* edit, const QString& text);  // replaces the edit's text by typing
  void Click(const char* button);
  void SetChecked(const char* box, bool checked);     // clicks the box when it differs
  void ChooseRow(const char* list, int row);          // moves through the list with the keys
  void Next() { Click("NextButton"); }
  void Back() { Click("PrevButton"); }
  int Page() const { return Wizard->ActivePage(); }
  QString NextCaption() const;
  bool BackEnabled() const;

  // Fills page 0 with a valid name, the test's directory as path and root, and presses Next.
  void LeaveFirstPage(const QString& name = "Editor");
  // On page 1: picks the kind's radio button and the document/view box, and presses Next.
  void ChooseKind(const char* radio, bool docView);
  // From page 0: leaves it, chooses the kind and presses Next until page is active.
  void WalkTo(const char* radio, bool docView, int page);
  // Presses Next until page is active (at most the length of a sequence).
  void NextUntil(int page);

  kez::test::TempDir Dir;
  TMessageLog Messages;
  std::unique_ptr<TGenwright> Wizard;
};
