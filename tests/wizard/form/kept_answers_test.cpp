// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// A wizard that starts from the answers of an earlier one (a project's kept macros): every
// control shows them, and finishing it without a change gives back the very same macros.
#include <QtTest/QTest>

#include <functional>

#include "tests/wizard/form/wizard_fixture.h"
#include "wizard/options/page_flow.h"

namespace {

using TKeptAnswers = std::vector<std::pair<std::string, std::string>>;

TKeptAnswers AnswersOf(TGenwright& wizard) {
  const TStringStringMap macros = wizard.Generator().VisibleMacros();
  return TKeptAnswers(macros.begin(), macros.end());
}

// One kind of program, answered with texts other than the defaults on every page it shows.
struct TKeptKindCase {
  const char* Name;
  const char* TypeRadio;  // page 0
  const char* KindRadio;  // page 1
  bool DocView;
  int ClientPage;         // the last page; kTargetTypePage for the empty project
  std::function<void()> AnswerClient;
};

}  // namespace

class KeptAnswersTest : public WizardTest {
protected:
  // Answers the pages of c in Wizard, other than the defaults wherever a page shows them, and
  // finishes it.
  void AnswerEverything(const TKeptKindCase& c) {
    Click(c.TypeRadio);
    LeaveFirstPage("Editor");
    ChooseKind(c.KindRadio, c.DocView);
    if (c.ClientPage == kTargetTypePage) return;  // Finish on page 1 was the kind's Next
    ASSERT_EQ(Page(), kFeaturesPage);
    Click("CheckBox12");  // no mail
    Click("CheckBox5");   // no context sensitive bars
    Next();
    Type("Edit2", "TOwnAppl");
    Type("Edit5", "Copyright 2026 Ann");
    Type("Edit4", "2.5");
    Next();
    Type("Edit9", "An Editor of Ann's");
    ChooseRow("SystemColors", 3);  // picks the system colour button too
    Click("CheckBox19");           // a horizontal scroll bar
    Click("CheckBox21");           // no system menu
    Next();
    ASSERT_EQ(Page(), c.ClientPage);
    c.AnswerClient();
    Next();
  }

  // Shows a fresh wizard started from answers, in place of Wizard.
  void StartFrom(const TKeptAnswers& answers) {
    Wizard = std::make_unique<TGenwright>();
    Wizard->StartFrom(answers);
    Wizard->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Wizard.get()));
  }
};

// Each kind's answers come back on every page, and Next up to Finish changes no macro: what the
// first run derived from the name and the user typed over stays as typed.
TEST_F(KeptAnswersTest, EveryAnswerComesBackAndFinishingUnchangedGivesTheSameMacros) {
  const TKeptKindCase cases[] = {
      {"MDI document/view", "RadioButton1", "RadioButton4", true, kMDIDVClientPage,
       [this] {
         Type("Edit13", "TNoteView");
         ChooseRow("ComboBox2", 3);
         ChooseRow("ComboBox3", 1);
       }},
      {"MDI", "RadioButton1", "RadioButton4", false, kMDIClientPage,
       [this] {
         ChooseRow("ComboBox4", 2);
         Type("Edit20", "TOwnClient");
       }},
      {"SDI document/view", "RadioButton1", "RadioButton5", true, kSDIDVClassPage,
       [this] {
         ChooseRow("ComboBox5", 1);
         ChooseRow("ComboBox6", 1);
         Type("Edit24", "ann");
       }},
      {"SDI with a class of its own", "RadioButton1", "RadioButton5", false, kSDIClassPage,
       [this] { Type("ComboBox7", "TAnnsWindow"); }},
      {"dialog client", "RadioButton1", "RadioButton6", false, kDlgClientPage,
       [this] {
         Type("Edit31", "IDD_ANN");
         Click("CheckBox27");
       }},
      {"empty project", "RadioButton1", "RadioButton7", true, kTargetTypePage, [] {}},
  };
  // A library or a console program follows the kind chosen as a GUI program does, though no
  // flag of its macros says which: each comes back with its kind too.
  std::vector<TKeptKindCase> everyType;
  for (const char* type : {"RadioButton1", "RadioButton2", "RadioButton3"})
    for (TKeptKindCase c : cases) {
      c.TypeRadio = type;
      everyType.push_back(c);
    }
  for (const TKeptKindCase& c : everyType) {
    SCOPED_TRACE(std::string(c.Name) + ", " + c.TypeRadio);
    Wizard = std::make_unique<TGenwright>();
    Wizard->show();
    AnswerEverything(c);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Wizard->result(), QDialog::Accepted);
    const TKeptAnswers first = AnswersOf(*Wizard);

    StartFrom(first);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Find<QLineEdit>("AppName")->text(), "Editor");
    EXPECT_EQ(Find<QLineEdit>("AppPath")->text().toStdString(), Dir.Path().string());
    EXPECT_EQ(Find<QLineEdit>("KezRoot")->text().toStdString(), Dir.Path().string());
    EXPECT_TRUE(Find<QRadioButton>(c.TypeRadio)->isChecked());
    Next();
    EXPECT_TRUE(Find<QRadioButton>(c.KindRadio)->isChecked());
    EXPECT_EQ(Find<QCheckBox>("CheckBox1")->isChecked(), c.DocView);
    if (c.ClientPage != kTargetTypePage) {
      Next();
      EXPECT_FALSE(Find<QCheckBox>("CheckBox12")->isChecked());
      EXPECT_FALSE(Find<QCheckBox>("CheckBox5")->isChecked());
      Next();
      EXPECT_EQ(Find<QLineEdit>("Edit2")->text(), "TOwnAppl");
      EXPECT_EQ(Find<QLineEdit>("Edit4")->text(), "2.5");
      Next();
      EXPECT_EQ(Find<QLineEdit>("Edit9")->text(), "An Editor of Ann's");
      EXPECT_TRUE(Find<QRadioButton>("RadioButton9")->isChecked());
      EXPECT_EQ(Find<QComboBox>("SystemColors")->currentIndex(), 3);
      EXPECT_TRUE(Find<QCheckBox>("CheckBox19")->isChecked());
      EXPECT_FALSE(Find<QCheckBox>("CheckBox21")->isChecked());
      NextUntil(c.ClientPage);
    }
    Next();
    ASSERT_EQ(Wizard->result(), QDialog::Accepted);
    EXPECT_EQ(AnswersOf(*Wizard), first);
  }
}

// A new name derives the names again, as it does in a fresh wizard; going back to the kept name
// then derives from it too, for what was kept is gone.
TEST_F(KeptAnswersTest, ANewNameDerivesTheNamesAgain) {
  StartFrom({{"Target", "Editor"}, {"AppTitle", "Ann's Editor"}, {"APP_CLASS", "TAnnsAppl"},
             {"VIEW_CLASS", "TNoteView"}, {"FullProjDir", Dir.Path().string()}, {"KEZROOT", Dir.Path().string()},
             {"MODTYPE_EXE", "-1"}, {"APITYPE_MDI", "-1"}, {"MODTYPE_DOCVIEW", "-1"}});
  Next();
  ExpectMacros({{"AppTitle", "Ann's Editor"}, {"APP_CLASS", "TAnnsAppl"}, {"VIEW_CLASS", "TNoteView"}});
  SetChecked("CheckBox1", false);  // another architecture derives the view class
  Next();
  ExpectMacros({{"AppTitle", "Ann's Editor"}, {"VIEW_CLASS", "TEditorWindow"}});
  Back();
  Back();
  Type("AppName", "Scribe");
  Next();
  ExpectMacros({{"AppTitle", "Scribe"}, {"APP_CLASS", "TScribeAppl"}});
  Back();
  Type("AppName", "Editor");
  Next();
  ExpectMacros({{"AppTitle", "Editor"}, {"APP_CLASS", "TEditorAppl"}});
}

// The colour dialog's colour and the start-up state the Advanced Options dialog shows are
// answers too.
TEST_F(KeptAnswersTest, AnExplicitColourAndTheStartUpStateComeBack) {
  StartFrom({{"Target", "Editor"}, {"FullProjDir", Dir.Path().string()}, {"KEZROOT", Dir.Path().string()},
             {"MODTYPE_EXE", "-1"}, {"APITYPE_SDI", "-1"}, {"MODTYPE_STANDARD", "-1"},
             {"OPT_APPL_SETBKCOLOR", "-1"}, {"BACKCOLOR", "TColor(0x302010)"}, {"OPT_APPL_STARTUP_MAX", "-1"},
             {"OPT_APPL_STARTUP_NORMAL", "0"}, {"BIN_DIRECTORY", "/not/the/expert"}});
  EXPECT_EQ(Wizard->StartupState, 2);
  EXPECT_NE(Macro("BIN_DIRECTORY"), "/not/the/expert");
  NextUntil(kMainWndPage);
  EXPECT_TRUE(Find<QRadioButton>("RadioButton10")->isChecked());
  Next();
  ExpectMacros({{"BACKCOLOR", "TColor(0x302010)"}, {"OPT_APPL_SETBKCOLOR", "-1"}, {"OPT_APPL_STARTUP_MAX", "-1"},
                {"OPT_APPL_STARTUP_NORMAL", "0"}});
}
