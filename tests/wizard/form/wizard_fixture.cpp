// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "tests/wizard/form/wizard_fixture.h"

#include <QtTest/QTest>

// Lets tests use the wizard as a user does, with key presses for texts and list rows and clicks
// for buttons, while dialogs that would wait for a person are replaced: message boxes are logged
// and answered with IDABORT, and a folder browser fails the test. WalkTo chains LeaveFirstPage,
// ChooseKind and NextUntil, which assert the page they are on. A failed ASSERT leaves only its own
// helper, so a caller that must stop has to check HasFatalFailure.
TMessageLog::TMessageLog() {
  Previous = SetMessageBoxHandler([this](HWND, const std::string& text, const std::string& caption,
                                         unsigned type) {
    Boxes.push_back({caption, text, type});
    return IDABORT;
  });
}

// The handler holds a pointer to this log, so it must not outlive it. Nested logs have to end in
// reverse order for the right handler to return.
TMessageLog::~TMessageLog() { SetMessageBoxHandler(Previous); }

// The click runs once events are processed, so it can be queued before a call that blocks in a
// modal dialog.
void QueueClick(QAbstractButton* button) {
  QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
}

void WizardTest::SetUp() {
  Wizard = std::make_unique<TGenwright>();
  Wizard->BrowseForFolder = [](QWidget*, const QString& title) -> QString {
    ADD_FAILURE() << "unexpected folder browser " << title.toStdString();
    return {};
  };
  Wizard->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Wizard.get()));
}

void WizardTest::TearDown() {
  // The wizard is itself a top-level window and must go before the count.
  Wizard.reset();
  EXPECT_EQ(QApplication::topLevelWidgets().size(), 0) << "a window was left behind";
}

std::string WizardTest::Macro(const char* name) const {
  // Stays in place unless GetMacro writes a text, which sets it apart from an empty macro.
  std::string text = "<none>";
  Wizard->GetMacro(name, text);
  return text;
}

void WizardTest::ExpectMacros(
    std::initializer_list<std::pair<const char*, const char*>> expected) const {
  for (const auto& [name, text] : expected) EXPECT_EQ(Macro(name), text) << "macro " << name;
}

void WizardTest::Type(const char* edit, const QString& text) {
  QWidget* target = Find<QWidget>(edit);
  // An editable list takes its keys in its line edit; one that is not editable has none and fails
  // the assertion below.
  if (auto* list = qobject_cast<QComboBox*>(target)) target = list->lineEdit();
  auto* line = qobject_cast<QLineEdit*>(target);
  ASSERT_NE(line, nullptr) << edit << " takes no text";
  line->selectAll();
  // Clears the selected text even when the new text is empty and no other key follows.
  QTest::keyClick(line, Qt::Key_Backspace);
  QTest::keyClicks(line, text);
  ASSERT_EQ(line->text(), text);
}

void WizardTest::Click(const char* button) {
  auto* control = Find<QAbstractButton>(button);
  ASSERT_NE(control, nullptr);
  // click() does nothing on a disabled button, so the mistake would otherwise pass unnoticed.
  ASSERT_TRUE(control->isEnabled()) << button << " is disabled";
  control->click();
}

void WizardTest::SetChecked(const char* box, bool checked) {
  auto* control = Find<QAbstractButton>(box);
  ASSERT_NE(control, nullptr);
  if (control->isChecked() != checked) control->click();
  ASSERT_EQ(control->isChecked(), checked) << box;
}

// Arrow keys count as a user's choice and raise the list's activated signal, which setCurrentIndex
// does not. If the row is already current, no key is sent.
void WizardTest::ChooseRow(const char* list, int row) {
  auto* control = Find<QComboBox>(list);
  ASSERT_NE(control, nullptr);
  ASSERT_LT(row, control->count());
  while (control->currentIndex() < row) QTest::keyClick(control, Qt::Key_Down);
  while (control->currentIndex() > row) QTest::keyClick(control, Qt::Key_Up);
}

QString WizardTest::NextCaption() const { return Find<QPushButton>("NextButton")->text(); }
bool WizardTest::BackEnabled() const { return Find<QPushButton>("PrevButton")->isEnabled(); }

void WizardTest::LeaveFirstPage(const QString& name) {
  ASSERT_EQ(Page(), 0);
  Type("AppName", name);
  Type("AppPath", QString::fromStdString(Dir.Path().string()));
  Type("KezRoot", QString::fromStdString(Dir.Path().string()));
  Next();
  ASSERT_EQ(Page(), 1);
}

void WizardTest::ChooseKind(const char* radio, bool docView) {
  ASSERT_EQ(Page(), 1);
  Click(radio);
  SetChecked("CheckBox1", docView);
  Next();
}

void WizardTest::NextUntil(int page) {
  // The bound makes an unreachable page a failure instead of an endless loop.
  for (int step = 0; step < 6 && Page() != page; ++step) Next();
  ASSERT_EQ(Page(), page);
}

void WizardTest::WalkTo(const char* radio, bool docView, int page) {
  LeaveFirstPage();
  ChooseKind(radio, docView);
  NextUntil(page);
}
