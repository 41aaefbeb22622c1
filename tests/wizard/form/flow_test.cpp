// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The page flow: the sequences of every kind with Back and Finish, the checks of the first page,
// when a page counts as left, and the announcements of entered pages.
#include <QSignalSpy>
#include <QtTest/QTest>
#include <filesystem>
#include <stdexcept>

#include "tests/wizard/form/wizard_fixture.h"
#include "wizard/options/page_flow.h"

namespace {

struct TKindCase {
  const char* Name;
  const char* ModuleRadio;  // on page 0
  const char* KindRadio;    // on page 1
  bool DocView;
  std::vector<int> Pages;   // the sequence, page 0 first
};

const TKindCase kKinds[] = {
    {"MDI with document/view", "RadioButton1", "RadioButton4", true, {0, 1, 2, 3, 4, 5}},
    {"MDI", "RadioButton1", "RadioButton4", false, {0, 1, 2, 3, 4, 6}},
    {"SDI with document/view", "RadioButton1", "RadioButton5", true, {0, 1, 2, 3, 4, 7}},
    {"SDI", "RadioButton1", "RadioButton5", false, {0, 1, 2, 3, 4, 8}},
    {"dialog client", "RadioButton1", "RadioButton6", true, {0, 1, 2, 3, 4, 9}},
    {"dialog client without document/view", "RadioButton1", "RadioButton6", false, {0, 1, 2, 3, 4, 9}},
    {"empty GUI project", "RadioButton1", "RadioButton7", true, {0, 1}},
    {"library, SDI", "RadioButton2", "RadioButton5", false, {0, 1, 2, 3, 4, 8}},
    {"console program, empty project", "RadioButton3", "RadioButton7", false, {0, 1}},
};

}  // namespace

TEST_F(WizardTest, EveryKindWalksItsSequenceWithBackAndFinish) {
  for (const TKindCase& kind : kKinds) {
    SCOPED_TRACE(kind.Name);
    Wizard = std::make_unique<TGenwright>();
    Wizard->show();
    ASSERT_EQ(Page(), 0);
    EXPECT_FALSE(BackEnabled());
    EXPECT_EQ(NextCaption(), "&Next >");
    Click(kind.ModuleRadio);
    LeaveFirstPage();
    Click(kind.KindRadio);
    SetChecked("CheckBox1", kind.DocView);
    std::vector<int> visited{0};
    for (;;) {
      const int page = Page();
      visited.push_back(page);
      EXPECT_TRUE(BackEnabled()) << "page " << page;
      const bool last = page == kind.Pages.back();
      EXPECT_EQ(NextCaption(), last ? "&Finish" : "&Next >") << "page " << page;
      if (last || visited.size() > kind.Pages.size()) break;
      Next();
    }
    EXPECT_EQ(visited, kind.Pages);
    // Back from the last page returns to the page before it, and Next comes back.
    const int before = kind.Pages[kind.Pages.size() - 2];
    Back();
    EXPECT_EQ(Page(), before);
    EXPECT_EQ(NextCaption(), "&Next >");
    Next();
    ASSERT_EQ(Page(), kind.Pages.back());
    Next();
    EXPECT_EQ(Wizard->result(), QDialog::Accepted);
    EXPECT_FALSE(Wizard->isVisible());
    EXPECT_TRUE(Messages.Boxes.empty());
  }
}

// A driver outside the expert's code reads the caption of the last page from the dialog.
TEST_F(WizardTest, TellsWhoeverDrivesItTheCaptionOfTheLastPage) {
  EXPECT_EQ(Wizard->property("FinishCaption").toString(), "&Finish");
  LeaveFirstPage();
  Click("RadioButton7");  // the empty project ends on this page
  EXPECT_EQ(NextCaption(), Wizard->property("FinishCaption").toString());
}

TEST_F(WizardTest, ChangingTheKindOnPageOneChangesTheRestOfTheSequence) {
  LeaveFirstPage();
  ChooseKind("RadioButton4", true);
  NextUntil(5);
  Back();
  EXPECT_EQ(Page(), 4);
  Back();
  Back();
  Back();
  ASSERT_EQ(Page(), 1);
  ChooseKind("RadioButton6", true);
  NextUntil(9);
  EXPECT_EQ(NextCaption(), "&Finish");
}

namespace {

struct TValidationCase {
  const char* Name;
  QString AppName;
  bool PathExists;
  bool RootExists;
  const char* Message;
  const char* Refused;  // the entry the refusal selects
  const char* Field;    // for a path, the caption of its field the message names
};

const TValidationCase kValidationCases[] = {
    {"empty name", "", true, true, "An application name is required!", "AppName", nullptr},
    {"leading digit", "1Editor", true, true, "The application name is not a valid identifier.", "AppName", nullptr},
    {"blank inside", "My Editor", true, true, "The application name is not a valid identifier.", "AppName", nullptr},
    {"dot inside", "Editor.exe", true, true, "The application name is not a valid identifier.", "AppName", nullptr},
    {"missing path", "Editor", false, true, "The path entered does not exist.", "AppPath",
     "Enter the path in which to store this application:"},
    {"missing root", "Editor", true, false, "The path entered does not exist.", "KezRoot",
     "Specify KEZ Root directory:"},
};

}  // namespace

// A refusal names the field a path is missing for, and selects the refused entry, so that what
// is typed next replaces it.
TEST_F(WizardTest, FirstPageChecksShowOneMessageAndKeepThePage) {
  const QString existing = QString::fromStdString(Dir.Path().string());
  const QString missing = QString::fromStdString(Dir / "missing");
  for (const TValidationCase& check : kValidationCases) {
    SCOPED_TRACE(check.Name);
    Messages.Boxes.clear();
    Type("AppName", check.AppName);
    Type("AppPath", check.PathExists ? existing : missing);
    Type("KezRoot", check.RootExists ? existing : missing);
    Next();
    EXPECT_EQ(Page(), 0);
    ASSERT_EQ(Messages.Boxes.size(), 1u);
    EXPECT_EQ(Messages.Boxes[0].Caption, "ERROR");
    const std::string expected =
        check.Field ? std::string(check.Message) + "\n\n" + check.Field + "\n" + missing.toStdString() : check.Message;
    EXPECT_EQ(Messages.Boxes[0].Text, expected);
    EXPECT_EQ(Messages.Boxes[0].Type, MB_ABORTRETRYIGNORE);
    EXPECT_EQ(Find<QLineEdit>("AppName")->text(), check.AppName);  // entries stay as typed
    auto* refused = Find<QLineEdit>(check.Refused);
    EXPECT_EQ(QApplication::focusWidget(), refused);
    EXPECT_EQ(refused->selectedText(), refused->text());
  }
  // The page was left each time before the checks ran, so the macros follow the last entries.
  EXPECT_EQ(Macro("Target"), "Editor");
  EXPECT_FALSE(Wizard->result() == QDialog::Accepted);
}

// The Features page refuses a help file name that would leave the project folder as the first
// page refuses a bad name: one message, and the page and its entries kept, on Next and Back.
TEST_F(WizardTest, TheFeaturesPageRefusesAHelpFileNameHoldingASeparatorOrDotDot) {
  LeaveFirstPage();
  ChooseKind("RadioButton4", true);
  ASSERT_EQ(Page(), kFeaturesPage);
  const struct {
    const char* HelpFile;
    bool Forward;
  } refused[] = {{"../../escaped", true}, {"doc/help", false}, {"doc\\help", true}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.HelpFile);
    Messages.Boxes.clear();
    Type("Edit1", c.HelpFile);
    c.Forward ? Next() : Back();
    EXPECT_EQ(Page(), kFeaturesPage);
    ASSERT_EQ(Messages.Boxes.size(), 1u);
    EXPECT_EQ(Messages.Boxes[0].Caption, "ERROR");
    EXPECT_EQ(Messages.Boxes[0].Text, "The help file name may not hold a path separator or \"..\".");
    EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), c.HelpFile);
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>("Edit1"));
    EXPECT_EQ(Find<QLineEdit>("Edit1")->selectedText(), c.HelpFile);
  }
  Messages.Boxes.clear();
  Type("Edit1", "Editor Help");
  Next();
  EXPECT_EQ(Page(), kAdminOptPage);
  EXPECT_EQ(Macro("HelpFile"), "Editor Help");
  // Without help support the name is not used, and not checked.
  Back();
  Type("Edit1", "../unused");
  Click("CheckBox13");
  Next();
  EXPECT_EQ(Page(), kAdminOptPage);
  EXPECT_TRUE(Messages.Boxes.empty());
}

TEST_F(WizardTest, APageLeftAfterFailedChecksIsLeftAgainWithTheCorrectedEntries) {
  Type("AppName", "Editor.exe");
  Type("AppPath", QString::fromStdString(Dir.Path().string()));
  Type("KezRoot", QString::fromStdString(Dir.Path().string()));
  Next();
  EXPECT_EQ(Macro("Target"), "Editor");  // cut before the last "." although the name is refused
  ASSERT_EQ(Page(), 0);
  Type("AppName", "Viewer");
  Next();
  EXPECT_EQ(Page(), 1);
  EXPECT_EQ(Macro("Target"), "Viewer");
  EXPECT_EQ(Macro("APP_CLASS"), "TViewerAppl");
}

TEST_F(WizardTest, FocusMovingToAButtonLeavesThePageButFocusLeavingTheWindowDoesNot) {
  Wizard->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Wizard.get()));
  auto* name = Find<QLineEdit>("AppName");
  name->setFocus(Qt::MouseFocusReason);
  Type("AppName", "Focused");
  Find<QPushButton>("CancelBtn")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Macro("Target"), "Focused");  // left without any click

  name->setFocus(Qt::MouseFocusReason);  // entered again
  Type("AppName", "Elsewhere");
  QDialog other;  // a message box or another program taking the focus
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_EQ(Macro("Target"), "Focused");
  other.hide();
  Wizard->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Wizard.get()));
  Find<QPushButton>("NextButton")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Macro("Target"), "Elsewhere");
}

TEST_F(WizardTest, CancelLeavesThePageBeforeTheDialogCloses) {
  Type("AppName", "Cancelled");
  Click("CancelBtn");
  EXPECT_EQ(Macro("Target"), "Cancelled");
  EXPECT_EQ(Wizard->result(), QDialog::Rejected);
  EXPECT_FALSE(Wizard->isVisible());
}

TEST_F(WizardTest, EachEnteredPageIsAnnouncedAfterItsEnterHandler) {
  std::vector<int> entered;
  std::vector<bool> toolbarEnabled;
  Wizard = std::make_unique<TGenwright>();
  QObject::connect(Wizard.get(), &TGenwright::PageEntered, [&](int page) {
    entered.push_back(page);
    toolbarEnabled.push_back(Find<QCheckBox>("CheckBox3")->isEnabled());
  });
  Wizard->show();
  EXPECT_TRUE(entered.empty());
  QTest::qWait(20);  // page 0 is announced once the event loop runs
  ASSERT_EQ(entered, std::vector<int>{0});
  Wizard->SetFlag("OPT_APPL_DECORATIONS", false);
  LeaveFirstPage();
  Next();
  ASSERT_EQ(entered, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(toolbarEnabled.back());  // the Features page had read the macros already
}

TEST_F(WizardTest, FolderBrowsersFillTheirEditOrLeaveItWhenCancelled) {
  std::vector<QString> titles;
  QString answer = "/srv/projects";
  Wizard->BrowseForFolder = [&](QWidget* owner, const QString& title) {
    EXPECT_EQ(owner, Wizard.get());
    titles.push_back(title);
    return answer;
  };
  Click("PathBrowse");
  Click("KEZRootBr");
  EXPECT_EQ(Find<QLineEdit>("AppPath")->text(), "/srv/projects");
  EXPECT_EQ(Find<QLineEdit>("KezRoot")->text(), "/srv/projects");
  answer.clear();
  Type("AppPath", "kept");
  Click("PathBrowse");
  EXPECT_EQ(Find<QLineEdit>("AppPath")->text(), "kept");
  EXPECT_EQ(titles, (std::vector<QString>{"Select Path:", "Select KEZ Root:", "Select Path:"}));
}

TEST_F(WizardTest, AFailureInsideAHandlerIsReportedAndTheDialogStaysUsable) {
  Wizard->BrowseForFolder = [](QWidget*, const QString&) -> QString {
    throw std::runtime_error("the folder browser broke");
  };
  Click("PathBrowse");
  ASSERT_EQ(Messages.Boxes.size(), 1u);
  EXPECT_EQ(Messages.Boxes[0].Text, "the folder browser broke");
  EXPECT_TRUE(Wizard->isVisible());
  LeaveFirstPage();
  EXPECT_EQ(Page(), 1);
}

// The first page opens with the name and the path selected: typing replaces the placeholders,
// and after Back the entries made, with the focus on the name.
TEST_F(WizardTest, TheFirstPageOpensWithNameAndPathSelectedSoThatTypingReplacesThem) {
  Wizard->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Wizard.get()));
  auto* name = Find<QLineEdit>("AppName");
  auto* path = Find<QLineEdit>("AppPath");
  EXPECT_EQ(QApplication::focusWidget(), name);
  EXPECT_EQ(name->selectedText(), "AppName");
  EXPECT_EQ(path->selectedText(), "AppPath");
  QTest::keyClicks(name, "Editor");
  EXPECT_EQ(name->text(), "Editor");
  const QString folder = QString::fromStdString(Dir.Path().string());
  path->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(path, folder);
  EXPECT_EQ(path->text(), folder);
  Type("KezRoot", folder);
  Next();
  ASSERT_EQ(Page(), 1);
  Back();
  ASSERT_EQ(Page(), 0);
  EXPECT_EQ(QApplication::focusWidget(), name);
  EXPECT_EQ(name->selectedText(), "Editor");
  EXPECT_EQ(path->selectedText(), folder);
}

// On the first page Alt+N is Next's alone; the name's label answers Alt+A.
TEST_F(WizardTest, AltNPressesNextOnTheFirstPageAndAltAGoesToTheName) {
  Wizard->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Wizard.get()));
  Type("AppName", "Editor");
  Type("AppPath", QString::fromStdString(Dir.Path().string()));
  Type("KezRoot", QString::fromStdString(Dir.Path().string()));
  Find<QLineEdit>("KezRoot")->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>("AppName"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
  // A mnemonic clicks its button as a user sees it pressed, a moment later.
  for (int wait = 0; wait < 100 && Page() != 1; ++wait) QTest::qWait(10);
  EXPECT_EQ(Page(), 1);
  EXPECT_TRUE(Messages.Boxes.empty());
}
