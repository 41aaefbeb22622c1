// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// MessageBoxA inside the IDE: the buttons and the icon of the Qt box for each type, and the
// answer the button clicked gives back.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "expert/qt_messagebox.h"

namespace {

struct TSeen {
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons Buttons;
  QMessageBox::StandardButton Default = QMessageBox::NoButton;
};

// Shows the box of type and clicks answer once it is up; what it showed comes back in seen.
int ShowAndClick(unsigned type, QMessageBox::StandardButton answer, TSeen& seen) {
  QTimer::singleShot(0, qApp, [&seen, answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      ADD_FAILURE() << "no message box is up";
      return;
    }
    seen = {box->icon(), box->standardButtons(),
            box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton};
    box->button(answer)->click();
  });
  return ShowQtMessageBox(nullptr, "text", "caption", type);
}

TEST(QtMessageBox, ShowsTheButtonsAndTheIconOfItsTypeAndAnswersTheButtonClicked) {
  const struct {
    const char* Name;
    unsigned Type;
    QMessageBox::Icon Icon;
    QMessageBox::StandardButtons Buttons;
    QMessageBox::StandardButton Click;
    int Answer;
  } cases[] = {
      // A box with OK alone reports a refusal or a failure: never the information sign.
      {"OK", 0x0, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, IDOK},
      {"Abort, Retry, Ignore", 0x2, QMessageBox::Warning, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
       QMessageBox::Retry, 4},
      {"Yes, No", 0x4, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, IDYES},
      {"OK, an error", 0x10, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, IDOK},
      {"OK, an information", 0x40, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, IDOK},
      {"Yes, No, a warning", 0x34, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, IDNO},
  };
  const TQtMessageBoxes installed;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TSeen seen;
    EXPECT_EQ(ShowAndClick(c.Type, c.Click, seen), c.Answer);
    EXPECT_EQ(seen.Icon, c.Icon);
    EXPECT_EQ(seen.Buttons, c.Buttons);
    if (c.Buttons & QMessageBox::No) {
      EXPECT_EQ(seen.Default, QMessageBox::No);  // the safe answer
    }
  }
  // Installed, it is what MessageBoxA shows.
  QTimer::singleShot(0, qApp, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_YESNO), IDNO);
}

}  // namespace
