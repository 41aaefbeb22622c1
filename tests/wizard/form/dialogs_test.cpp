// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The Advanced Options dialog and the colour dialog, alone and from the wizard's pages.
#include <QColorDialog>
#include <QtTest/QTest>

#include "ide/window_names.h"
#include "tests/wizard/form/wizard_fixture.h"
#include "wizard/advanced/advanced.h"
#include "wizard/advanced/colors.h"

namespace {

constexpr int kLeaveAlone = -1;

struct TAdvancedCase {
  const char* Name;
  std::uint8_t Before;
  int Choose;       // the state whose button the user clicks, or kLeaveAlone
  bool Confirm;     // Ok, else Cancel
  bool Result;
  std::uint8_t After;
};

const TAdvancedCase kAdvancedCases[] = {
    {"untouched Ok keeps maximized", 2, kLeaveAlone, true, true, 2},
    {"maximized chosen, Ok", 0, 2, true, true, 2},
    {"maximized chosen, Cancel", 0, 2, false, false, 0},
    {"normal chosen, Ok", 1, 0, true, true, 0},
    {"unknown state, Ok without a choice", 7, kLeaveAlone, true, true, 7},
};

// Answers the next Advanced Options dialog: checks what it shows first, then clicks.
void AnswerAdvanced(std::uint8_t before, int choose, bool confirm) {
  WhenModal<TAdvancedDlg>([before, choose, confirm](TAdvancedDlg* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Advanced Options");
    for (int state = 0; state < 3; ++state)
      EXPECT_EQ(dialog->StateButton(state)->isChecked(), state == before) << "state " << state;
    if (choose != kLeaveAlone) dialog->StateButton(choose)->click();
    QueueClick(dialog->findChild<QPushButton*>(confirm ? "OkButton" : "CancelButton"));
  });
}

void AnswerColors(const QColor& choice, bool confirm) {
  WhenModal<QColorDialog>([choice, confirm](QColorDialog* dialog) {
    EXPECT_TRUE(dialog->testOption(QColorDialog::DontUseNativeDialog));
    dialog->setCurrentColor(choice);
    QMetaObject::invokeMethod(dialog, confirm ? "accept" : "reject", Qt::QueuedConnection);
  });
}

// Counts the colour dialogs that show while it lives, and cancels each.
class TColourDialogWatch : public QObject {
public:
  TColourDialogWatch() { qApp->installEventFilter(this); }
  ~TColourDialogWatch() override { qApp->removeEventFilter(this); }
  int Shown = 0;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (auto* dialog = qobject_cast<QColorDialog*>(watched); dialog && event->type() == QEvent::Show) {
      ++Shown;
      QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    }
    return false;
  }
};

}  // namespace

TEST(AdvancedOptions, OkStoresTheCheckedStateAndCancelKeepsTheOldOne) {
  for (const TAdvancedCase& answer : kAdvancedCases) {
    SCOPED_TRACE(answer.Name);
    std::uint8_t state = answer.Before;
    AnswerAdvanced(answer.Before, answer.Choose, answer.Confirm);
    EXPECT_EQ(EditAdvancedOptions(state), answer.Result);
    EXPECT_EQ(state, answer.After);
  }
}

TEST(ColorDialog, OkTakesTheChosenColourAndCancelKeepsIt) {
  COLORREF color = 0xFFFF00;  // aqua
  AnswerColors(QColor(0x12, 0x34, 0x56), false);
  EXPECT_TRUE(EditColors(color));
  EXPECT_EQ(color, 0xFFFF00u);
  AnswerColors(QColor(0x12, 0x34, 0x56), true);
  EXPECT_TRUE(EditColors(color));
  EXPECT_EQ(color, 0x563412u);  // blue in the high byte
}

class FeaturesPageTest : public WizardTest {
protected:
  void SetUp() override {
    WizardTest::SetUp();
    LeaveFirstPage();
    ChooseKind("RadioButton4", true);
    ASSERT_EQ(Page(), 2);
  }
};

TEST_F(FeaturesPageTest, TheStartUpStateChosenInAdvancedOptionsReachesTheMacrosOnLeaving) {
  AnswerAdvanced(0, 1, true);  // "Minimized (iconic)"
  Click("Button4");
  EXPECT_EQ(Wizard->StartupState, 1);
  EXPECT_EQ(Macro("OPT_APPL_STARTUP_MIN"), "0");  // not before the page is left
  Next();
  ExpectMacros({{"OPT_APPL_STARTUP_NORMAL", "0"}, {"OPT_APPL_STARTUP_MIN", "-1"},
                {"OPT_APPL_STARTUP_MAX", "0"}});
  Back();
  AnswerAdvanced(1, 2, false);
  Click("Button4");
  Next();
  ExpectMacros({{"OPT_APPL_STARTUP_MIN", "-1"}, {"OPT_APPL_STARTUP_MAX", "0"}});
}

class ColourLabelTest : public WizardTest {
protected:
  void SetUp() override {
    WizardTest::SetUp();
    WalkTo("RadioButton4", true, 4);
  }
  void DoubleClickLabel() { QTest::mouseDClick(Find<QWidget>("WndColor"), Qt::LeftButton); }
};

TEST_F(ColourLabelTest, ThePickedColourPaintsTheLabelAndBecomesTheBackground) {
  AnswerColors(QColor(0x12, 0x34, 0x56), true);
  DoubleClickLabel();
  EXPECT_TRUE(Find<QRadioButton>("RadioButton10")->isChecked());
  EXPECT_EQ(Find<QWidget>("WndColor")->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
  Next();
  ExpectMacros({{"OPT_APPL_SETBKCOLOR", "-1"}, {"BACKCOLOR", "TColor(0x563412)"}});
}

// An answer handed to the wizard beforehand is the dialog's result for the next double click
// only: the handler runs as after the dialog, which is never shown. A text that is no colour
// hands nothing over.
TEST_F(ColourLabelTest, AnAnswerHandedBeforehandIsTheNextDialogsResultWithoutTheDialog) {
  TColourDialogWatch dialogs;
  Click("RadioButton9");
  ASSERT_TRUE(Wizard->setProperty(kWizardColourAnswerProperty, QStringLiteral("#123456")));
  EXPECT_EQ(Wizard->property(kWizardColourAnswerProperty).toString(), "#123456");
  DoubleClickLabel();
  EXPECT_EQ(dialogs.Shown, 0);
  EXPECT_TRUE(Find<QRadioButton>("RadioButton10")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>("RadioButton9")->isChecked());
  EXPECT_EQ(Find<QWidget>("WndColor")->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
  EXPECT_EQ(Wizard->property(kWizardColourAnswerProperty).toString(), "");

  DoubleClickLabel();  // asks the dialog again, which is cancelled
  EXPECT_EQ(dialogs.Shown, 1);
  Wizard->setProperty(kWizardColourAnswerProperty, QStringLiteral("no colour"));
  EXPECT_EQ(Wizard->property(kWizardColourAnswerProperty).toString(), "");
  DoubleClickLabel();
  EXPECT_EQ(dialogs.Shown, 2);
  EXPECT_EQ(Find<QWidget>("WndColor")->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
  Next();
  ExpectMacros({{"OPT_APPL_SETBKCOLOR", "-1"}, {"BACKCOLOR", "TColor(0x563412)"}});
}

TEST_F(ColourLabelTest, CancellingTheColourDialogStillSelectsColorAndKeepsTheLabel) {
  Click("RadioButton9");
  AnswerColors(QColor(0x12, 0x34, 0x56), false);
  DoubleClickLabel();
  EXPECT_TRUE(Find<QRadioButton>("RadioButton10")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>("RadioButton9")->isChecked());
  EXPECT_EQ(Find<QWidget>("WndColor")->palette().color(QPalette::Window), QColor(Qt::cyan));
  Next();
  EXPECT_EQ(Macro("BACKCOLOR"), "TColor(0xFFFF00)");
}
