// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The macros each page leaves behind, for the cases that matter.
#include <QtTest/QTest>
#include <QLabel>
#include <QLayout>
#include <QStackedWidget>
#include <filesystem>
#include <stdexcept>

#include "tests/wizard/form/wizard_fixture.h"
#include "wizard/options/page_flow.h"

// Drives the wizard through its own controls and then compares the macros its generator holds.
// Leaving a page, by Next or by Back, writes its answers to the macros, and entering it shows them
// again, so most cases walk to a page, type or click, leave it and look. WizardTest supplies a
// shown wizard and a folder; cases that loop over kinds put a fresh wizard in Wizard so that
// nothing carries over. The caption and page-building tests make wizards of their own and look at
// widgets instead of macros.
TEST_F(WizardTest, LeavingTheFirstPageDerivesTheProjectNames) {
  // The path typed below is a mere ".", and FullProjDir has to hold the folder it stands for, so
  // the working folder is the expected text.
  const auto current = std::filesystem::current_path();
  Type("AppName", "Editor");
  Type("AppPath", ".");
  Type("KezRoot", QString::fromStdString(Dir.Path().string()));
  Next();
  ASSERT_EQ(Page(), 1);
  // One name gives three spellings: "Editor" as typed, "editor" for root and its kin, "EDITOR" for
  // ROOT. Class names wrap it, as in T + Editor + Appl. A flag macro holds "-1" when set and "0"
  // when not. The MDI document/view values are there before page 1 has been left even once.
  ExpectMacros({{"Target", "Editor"}, {"Root", "Editor"}, {"Project", "Editor"},
                {"HelpFile", "Editor"}, {"AppTitle", "Editor"}, {"root", "editor"},
                {"root_oem", "editor"}, {"HM_FILE_OEM", "editor"}, {"ROOT", "EDITOR"},
                {"APP_CLASS", "TEditorAppl"}, {"ABOUT_DLG", "TEditorAboutDlg"},
                {"CHILD_CLASS", "TEditorChild"}, {"CLIENT_CLASS", "TEditorMDIClient"},
                {"HM_NOTE", "0"}, {"MODTYPE_EXE", "-1"}, {"MODTYPE_DLL", "0"}, {"MODTYPE_CON", "0"},
                {"APITYPE_MDI", "-1"}, {"MODTYPE_DOCVIEW", "-1"}, {"VIEW_CLASS", "TEditorView"},
                {"CLIENT_BASE_CLASS", "TEditView"}});
  EXPECT_EQ(Macro("FullProjDir"), current.string());
  EXPECT_EQ(Macro("KEZROOT"), Dir.Path().string());
}

// The flags are read while page 1 is showing and has not been left, so they are the work of page 0
// alone: it sets one module type and clears the API types and both architectures.
TEST_F(WizardTest, LibraryAndConsoleProgramsSetOnlyTheirModuleType) {
  struct {
    const char* Radio;
    const char* On;
  } const kinds[] = {{"RadioButton2", "MODTYPE_DLL"}, {"RadioButton3", "MODTYPE_CON"}};
  // With MODTYPE_DLL as kind.On, that flag must be "-1" and the other eight "0". The fresh wizard
  // keeps the second pass from seeing flags or names the first one wrote.
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.On);
    Wizard = std::make_unique<TGenwright>();
    Wizard->show();
    Click(kind.Radio);
    LeaveFirstPage("Tool");
    for (const char* flag : {"MODTYPE_EXE", "MODTYPE_DLL", "MODTYPE_CON", "APITYPE_MDI", "APITYPE_SDI",
                             "APITYPE_DLG", "APITYPE_NONE", "MODTYPE_STANDARD", "MODTYPE_DOCVIEW"})
      EXPECT_EQ(Macro(flag), std::string(flag) == kind.On ? "-1" : "0") << flag;
    // The class names of a GUI program keep what they held.
    ExpectMacros({{"VIEW_CLASS", "TAppNameView"}, {"CLIENT_BASE_CLASS", "TEditView"}});
  }
}

// The first pass sets the MDI and document/view flags, so the second has to clear them as well as
// set its own. It must also replace the derived names: TEditorView from the first pass becomes
// TEditorWindow.
TEST_F(WizardTest, SdiWithoutDocumentViewAfterAnMdiPass) {
  LeaveFirstPage();
  ChooseKind("RadioButton4", true);
  Back();
  ChooseKind("RadioButton5", false);
  ExpectMacros({{"APITYPE_SDI", "-1"}, {"MODTYPE_STANDARD", "-1"}, {"APITYPE_MDI", "0"},
                {"APITYPE_DLG", "0"}, {"APITYPE_NONE", "0"}, {"MODTYPE_DOCVIEW", "0"},
                {"VIEW_CLASS", "TEditorWindow"}, {"CLIENT_BASE_CLASS", "TEditFile"}});
  EXPECT_EQ(Wizard->ApiType, 3);
  // Entering page 1 again shows the kind chosen.
  Back();
  EXPECT_TRUE(Find<QRadioButton>("RadioButton5")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("CheckBox1")->isChecked());
}

// A child box keeps its tick when its parent is cleared and is only disabled, so the macros can't
// be taken from the ticks alone: CheckBox3 is still checked here, yet its macro must come out as
// "0".
TEST_F(WizardTest, FeatureBoxesUnderAnUncheckedParentAreNotRead) {
  LeaveFirstPage();
  ChooseKind("RadioButton4", true);
  ASSERT_EQ(Page(), 2);
  Click("CheckBox2");  // "Use Decoratios:" off
  EXPECT_TRUE(Find<QCheckBox>("CheckBox3")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("CheckBox3")->isEnabled());
  EXPECT_FALSE(Find<QCheckBox>("CheckBox4")->isEnabled());
  EXPECT_FALSE(Find<QCheckBox>("CheckBox6")->isEnabled());
  Next();
  ExpectMacros({{"OPT_APPL_DECORATIONS", "0"}, {"OPT_APPL_TOOLBAR", "0"}, {"OPT_APPL_DOCBAR", "0"},
                {"OPT_APPL_USEBARDESCR", "0"}, {"OPT_APPL_STATUSBAR", "0"}});
  Back();  // entering again clears the boxes the macros turned off
  EXPECT_FALSE(Find<QCheckBox>("CheckBox3")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("CheckBox2")->isChecked());

  // Only one level opens: CheckBox6 hangs on CheckBox2 directly, while CheckBox4 also needs
  // CheckBox3, which entering the page again left unchecked.
  Click("CheckBox2");  // decorations on again, Toolbar stays off
  EXPECT_TRUE(Find<QCheckBox>("CheckBox6")->isEnabled());
  EXPECT_FALSE(Find<QCheckBox>("CheckBox4")->isEnabled());
  Click("CheckBox6");  // status line on
  Click("CheckBox8");  // no recently used files
  Click("CheckBox13");  // no help
  // Turning help off disables the file name but does not erase it: HelpFile is still "Editor"
  // after the page is left.
  EXPECT_FALSE(Find<QLineEdit>("Edit1")->isEnabled());
  Next();
  ExpectMacros({{"OPT_APPL_DECORATIONS", "-1"}, {"OPT_APPL_TOOLBAR", "0"}, {"OPT_APPL_DOCBAR", "0"},
                {"OPT_APPL_STATUSBAR", "-1"}, {"OPT_APPL_MRU", "0"}, {"OPT_APPL_HELP", "0"},
                {"OPT_APPL_ABOUTBOX", "-1"}, {"OPT_APPL_MAIL", "-1"}, {"HelpFile", "Editor"},
                {"OPT_APPL_STARTUP_NORMAL", "-1"}, {"OPT_APPL_STARTUP_MIN", "0"}});
}

// Nothing typed here is trimmed or filled in: the spaces around the version stay, and an emptied
// class name gives an empty macro instead of its default. The one version text goes to both
// Version and RCVersion.
TEST_F(WizardTest, AdminTextsAreTakenAsTypedAndPageZeroDerivesTheClassesAgain) {
  LeaveFirstPage();
  ChooseKind("RadioButton4", true);
  Next();
  ASSERT_EQ(Page(), 3);
  EXPECT_EQ(Find<QLineEdit>("Edit2")->text(), "TEditorAppl");
  EXPECT_EQ(Find<QLineEdit>("Edit8")->text(), "KEZ Vamo");
  Type("Edit2", "TMyApp");
  Type("Edit3", "");
  Type("Edit4", " 2.5 beta ");
  Type("Edit7", "Ann");
  Click("CheckBox14");
  Next();
  ExpectMacros({{"APP_CLASS", "TMyApp"}, {"ABOUT_DLG", ""}, {"Version", " 2.5 beta "},
                {"RCVersion", " 2.5 beta "}, {"Author", "Ann"}, {"OPT_APPL_COMMENT", "0"},
                {"Copyright", "Copyright 1999. All Rights reserved."}});
  // Next has led to page 4, so this goes back four times, to page 0. Leaving page 0 again derives
  // the class names from the project name even though that name is unchanged, so TMyApp gives way
  // to TEditorAppl; the author is not derived from it and stays.
  for (int page = Page(); page > 0; --page) Back();
  Next();
  Next();
  Next();
  ASSERT_EQ(Page(), 3);
  EXPECT_EQ(Find<QLineEdit>("Edit2")->text(), "TEditorAppl");
  EXPECT_EQ(Find<QLineEdit>("Edit7")->text(), "Ann");
}

// Starts each case on page 4 of the MDI document/view sequence. A client page still follows it, so
// Next there writes the macros without finishing the wizard, and Back returns for another try.
class MainWindowPageTest : public WizardTest {
protected:
  void SetUp() override {
    // Must come first: it makes the wizard that WalkTo drives.
    WizardTest::SetUp();
    WalkTo("RadioButton4", true, 4);
  }
};

// The window title starts as the project name but is separate from it afterwards: a new title
// changes AppTitle and leaves APP_CLASS as derived. With no colour or style touched, both option
// flags stay "0".
TEST_F(MainWindowPageTest, DefaultsLeaveTheColourAndTheStylesAlone) {
  EXPECT_EQ(Find<QLineEdit>("Edit9")->text(), "Editor");
  Type("Edit9", "My Editor");
  Next();
  ExpectMacros({{"AppTitle", "My Editor"}, {"OPT_APPL_SETBKCOLOR", "0"}, {"BACKCOLOR", "TColor::None"},
                {"OPT_APPL_OVERRIDE_ATTR", "0"}, {"MAINWIN_ATTR", ""}, {"APP_CLASS", "TEditorAppl"}});
}

// The three radio buttons stand for no colour, a system colour and an explicit one. The system
// colour macro follows the row of the list: the first row gives COLOR_ACTIVEBORDER, row 3
// COLOR_BACKGROUND.
TEST_F(MainWindowPageTest, BackgroundColourChoices) {
  Click("RadioButton9");
  Next();
  EXPECT_EQ(Macro("BACKCOLOR"), "GetSysColor(COLOR_ACTIVEBORDER)");
  EXPECT_EQ(Macro("OPT_APPL_SETBKCOLOR"), "-1");
  Back();
  EXPECT_TRUE(Find<QRadioButton>("RadioButton9")->isChecked());

  Click("RadioButton10");
  ChooseRow("SystemColors", 3);  // choosing a row selects "System color:" again
  EXPECT_TRUE(Find<QRadioButton>("RadioButton9")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>("RadioButton10")->isChecked());
  Next();
  EXPECT_EQ(Macro("BACKCOLOR"), "GetSysColor(COLOR_BACKGROUND)");

  Back();
  // The number has blue in its high byte and red in its low one. Aqua is red 00, green FF, blue
  // FF, hence 0xFFFF00 and not the 0x00FFFF of the usual RGB notation.
  Click("RadioButton10");  // the label's own colour, aqua
  Next();
  EXPECT_EQ(Macro("BACKCOLOR"), "TColor(0xFFFF00)");
  EXPECT_EQ(Wizard->BackColorKind, 2);

  Back();
  Click("RadioButton8");
  Next();
  EXPECT_EQ(Macro("OPT_APPL_SETBKCOLOR"), "0");
  // Only OPT_APPL_SETBKCOLOR tells whether a colour is wanted; BACKCOLOR alone may hold one chosen
  // earlier.
  EXPECT_EQ(Macro("BACKCOLOR"), "TColor(0xFFFF00)");  // kept from before
}

// The first argument of ModifyStyle lists the styles to remove, the second those to add. Each
// click turns a box away from its default, so a box ticked by default lands in the first and an
// unticked one in the second: in the third case two clicks give WS_CAPTION|WS_MAXIMIZEBOX and the
// third adds WS_VSCROLL.
TEST_F(MainWindowPageTest, StyleBoxesRemoveAndAddTheStylesTheyName) {
  struct {
    std::vector<const char*> Clicks;
    const char* Attr;
  } const cases[] = {
      {{"CheckBox20"}, "frame->ModifyStyle(WS_MAXIMIZEBOX,0);"},  // "Max Box"
      {{"CheckBox17"}, "frame->ModifyStyle(WS_MINIMIZEBOX,0);"},  // "Min Box"
      {{"CheckBox15", "CheckBox20", "CheckBox18"}, "frame->ModifyStyle(WS_CAPTION|WS_MAXIMIZEBOX,WS_VSCROLL);"},
      {{"CheckBox25", "CheckBox19"}, "frame->ModifyStyle(0,WS_CLIPSIBLINGS|WS_HSCROLL);"},
      {{"CheckBox22", "CheckBox23", "CheckBox24", "CheckBox26", "CheckBox21", "CheckBox16"},
       "frame->ModifyStyle(WS_BORDER|WS_CLIPCHILDREN|WS_THICKFRAME|WS_SYSMENU|WS_VISIBLE,WS_DISABLED);"},
  };
  // Each pass starts and ends with the default style. Without the clicks that undo it, a case
  // would also find the styles of the cases before it in MAINWIN_ATTR.
  for (const auto& styles : cases) {
    SCOPED_TRACE(styles.Attr);
    std::vector<bool> left;
    for (const char* box : styles.Clicks) {
      Click(box);
      // The state after the click is noted, not assumed, since some boxes start ticked and others
      // do not.
      left.push_back(Find<QCheckBox>(box)->isChecked());
    }
    Next();
    EXPECT_EQ(Macro("OPT_APPL_OVERRIDE_ATTR"), "-1");
    EXPECT_EQ(Macro("MAINWIN_ATTR"), styles.Attr);
    Back();  // the boxes show the style word; clicking them again restores the default
    for (std::size_t i = 0; i < styles.Clicks.size(); ++i) {
      EXPECT_EQ(Find<QCheckBox>(styles.Clicks[i])->isChecked(), left[i]) << styles.Clicks[i];
      Click(styles.Clicks[i]);
    }
  }
  // With every click undone the override has to vanish altogether, not turn into a
  // ModifyStyle(0,0) call.
  Next();
  ExpectMacros({{"OPT_APPL_OVERRIDE_ATTR", "0"}, {"MAINWIN_ATTR", ""}});
  EXPECT_EQ(Wizard->MainStyle, kDefaultMainStyle);
}

TEST_F(WizardTest, ClientPagesShareTheFileTypeAndTheViewClass) {
  WalkTo("RadioButton4", false, 6);
  EXPECT_EQ(Find<QLineEdit>("Edit16")->text(), "All Files");
  EXPECT_EQ(Find<QLineEdit>("Edit19")->text(), "TEditorWindow");
  ChooseRow("ComboBox4", 2);
  Type("Edit16", "Text files");
  Type("Edit20", "TMyMDIClient");
  Type("Edit21", "TKid");
  // Four steps lead from page 6 to page 1, by way of 4, 3 and 2: page 5 belongs to the
  // document/view kind and is skipped.
  for (int step = 0; step < 4; ++step) Back();  // MDIClient is left on the way back
  ASSERT_EQ(Page(), 1);
  // Row 2 of ComboBox4 gave this class. Choosing SDI next replaces it with TEditFile, which the
  // last check relies on.
  EXPECT_EQ(Macro("CLIENT_BASE_CLASS"), "TDialog");
  ChooseKind("RadioButton5", false);
  NextUntil(8);
  // Edit16 on the MDI page and Edit26 here show the same macro, Descr, so a file type typed for
  // one kind is offered for the other.
  EXPECT_EQ(Find<QLineEdit>("Edit26")->text(), "Text files");
  Type("Edit27", "*.txt");
  Type("Edit28", "");
  Type("Edit29", "TPad");
  Next();
  EXPECT_EQ(Wizard->result(), QDialog::Accepted);
  // The child and client classes typed on page 6 outlive the change to SDI, though no SDI page
  // shows them.
  ExpectMacros({{"Descr", "Text files"}, {"Filter", "*.txt"}, {"Ext", ""}, {"VIEW_CLASS", "TPad"},
                {"CHILD_CLASS", "TKid"}, {"CLIENT_CLASS", "TMyMDIClient"},
                {"CLIENT_BASE_CLASS", "TEditFile"}});
}

// The MDI and SDI pages have lists of their own but must give the same macros for the same rows. A
// row of the view list sets the base class and its header together; TEditorView, the program's own
// class, is not affected.
TEST_F(WizardTest, DocumentViewPagesSetTheBaseClassesAndHeadersOfTheirRows) {
  struct {
    const char* Radio;
    int Page;
    const char* ViewList;
    const char* DocList;
  } const pages[] = {{"RadioButton4", 5, "ComboBox2", "ComboBox3"},
                     {"RadioButton5", 7, "ComboBox5", "ComboBox6"}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.ViewList);
    // A fresh wizard, since the first pass has finished the old one and left in it the very macros
    // the second pass expects.
    Wizard = std::make_unique<TGenwright>();
    Wizard->show();
    WalkTo(page.Radio, true, page.Page);
    ChooseRow(page.ViewList, 3);
    ChooseRow(page.DocList, 1);
    Next();
    ExpectMacros({{"CLIENT_BASE_CLASS", "TRichEditView"}, {"BASEVIEW_HDR", "<kez/richedv.h>"},
                  {"DOC_CLASS", "TDocument"}, {"BASEDOC_CLASS", "TDocument"},
                  {"BASEDOC_HDR", "<kez/docview.h>"}, {"VIEW_CLASS", "TEditorView"}});
  }
}

// Matching a typed text against the list must not mend its case: "tlistbox" stays as typed and
// does not become TListBox.
TEST_F(WizardTest, ATypedSdiClientClassIsTakenAsTypedUnlessItIsInTheList) {
  const struct {
    const char* Typed;
    const char* BaseClass;
  } cases[] = {{"TListBox", "TListBox"}, {"TMyPane", "TMyPane"}, {"tlistbox", "tlistbox"}};
  WalkTo("RadioButton5", false, 8);
  for (const auto& typed : cases) {
    Type("ComboBox7", typed.Typed);
    // Back writes the page's macros while the wizard stays open; Next from this last page would
    // finish it. The Next below returns for the following text.
    Back();
    EXPECT_EQ(Macro("CLIENT_BASE_CLASS"), typed.BaseClass);
    Next();
  }
}

// The page writes the three macros listed first; the base class and the file type are checked to
// show that it leaves them alone.
TEST_F(WizardTest, DialogClientPageWritesItsClassIdAndMenuOnly) {
  WalkTo("RadioButton6", false, 9);
  EXPECT_EQ(Find<QLineEdit>("Edit31")->text(), "IDD_CLIENT");
  Type("Edit30", "TMyDialog");
  Type("Edit31", "IDD_MAIN");
  Click("CheckBox27");
  Next();
  ExpectMacros({{"VIEW_CLASS", "TMyDialog"}, {"DLG_ID", "IDD_MAIN"}, {"DLGCLIENT_MENU", "-1"},
                {"CLIENT_BASE_CLASS", "TRichEdit"}, {"Descr", "All Files"}, {"Ext", "txt"}});
}

// An expert's caption goes to the one control it names on its page; a name that finds no
// control, several, or one without a caption is a fault of the expert's texts, never ignored.
TEST_F(WizardTest, AnExpertsCaptionsGoToTheControlsTheyNameOnTheirPages) {
  TWizardTexts texts = KezWizardTexts();
  texts.Controls = {{"Speedbtns", "Label1", "&Menus of the program:", "the tip"}, {"TargetType", "Label1", "Kind:", {}}};
  TGenwright wizard(texts);
  // Looks in the page first, because Label1 exists on several pages and a search of the whole
  // wizard would return just one of them.
  const auto caption = [&wizard](const char* page, const char* label) {
    return wizard.findChild<QWidget*>(page)->findChild<QLabel*>(label);
  };
  EXPECT_EQ(caption("Speedbtns", "Label1")->text(), "&Menus of the program:");
  EXPECT_EQ(caption("Speedbtns", "Label1")->toolTip(), "the tip");
  EXPECT_EQ(caption("TargetType", "Label1")->text(), "Kind:");
  // A label no text names keeps the caption it was built with.
  EXPECT_EQ(caption("TargetName", "Label2")->text(), "Enter the n&ame to assign to this application:");

  // An entry without a page is looked up in the whole wizard, so Label1 is ambiguous there
  // although it is fine with a page name.
  const struct {
    const char* Page;
    const char* Control;
    const char* Message;
  } refused[] = {
      {"Features", "NoSuchLabel", "the wizard's text for Features/NoSuchLabel names no single control"},
      {nullptr, "Label1", "the wizard's text for Label1 names no single control"},  // on several pages
      {"NoSuchPage", "Label1", "the wizard's text for NoSuchPage/Label1 names no single page"},
      {"MainWnd", "Edit9", "the wizard's text for MainWnd/Edit9 is on a control without a caption"},
  };
  for (const auto& text : refused) {
    SCOPED_TRACE(text.Control);
    // Replaces the whole list, so that the one faulty entry is what the constructor throws for.
    texts.Controls = {{text.Page, text.Control, "Caption", {}}};
    try {
      TGenwright refusing(texts);
      ADD_FAILURE() << "no error";
    } catch (const std::logic_error& error) {
      EXPECT_STREQ(error.what(), text.Message);
    }
  }
}

// The two designer pages, which no page sequence shows, are built when first made the active
// page, laid out and shown at once; a page whose controls the expert's texts name is built with
// the wizard, so that its texts are given and checked there.
TEST(DesignerPages, ABuiltPageIsShownAndPlacedTheMomentItIsActive) {
  // The two flags say which designer page must exist before it is ever active. A text with no page
  // name has to be looked for everywhere, so it forces both to be built; one for Speedbtns builds
  // that page alone.
  const struct {
    const char* name;
    std::vector<TControlText> controls;
    bool speedbarAtOnce;
    bool extensionsAtOnce;
  } cases[] = {
      {"no texts", {}, false, false},
      {"a speed-bar text", {{"Speedbtns", "Label1", "Menus:", {}}}, true, false},
      {"a text for no page", {{nullptr, "AddButton", "&Add a type...", {}}}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TWizardTexts texts = KezWizardTexts();
    texts.Controls = c.controls;
    auto wizard = std::make_unique<TGenwright>(texts);
    auto* pages = wizard->findChild<QStackedWidget*>("PageControl");
    // The list inside a page serves as the sign that the page has been built. This has to be asked
    // before setCurrentIndex below, which builds it in any case.
    EXPECT_EQ(pages->widget(kSpeedbtnsPage)->findChild<QWidget*>("MenuList") != nullptr, c.speedbarAtOnce);
    EXPECT_EQ(pages->widget(kExtensionsPage)->findChild<QWidget*>("ExtListBox") != nullptr, c.extensionsAtOnce);
    wizard->show();
    for (const auto& [page, control] : {std::pair{kExtensionsPage, "ExtListBox"}, std::pair{kSpeedbtnsPage, "MenuList"}}) {
      pages->setCurrentIndex(page);
      // No events are processed after the page change, so a page that waited for the event loop to
      // show or place its controls would fail here.
      const auto* list = pages->widget(page)->findChild<QWidget*>(control);
      ASSERT_NE(list, nullptr) << control;
      EXPECT_TRUE(list->isVisible()) << control;
      // Placed by the page's layout: the designer fills the page, its list inside it.
      const QWidget* designer = pages->widget(page)->layout()->itemAt(0)->widget();
      ASSERT_TRUE(designer && designer->isAncestorOf(list)) << control;
      EXPECT_EQ(designer->geometry(), pages->widget(page)->layout()->contentsRect()) << control;
      EXPECT_TRUE(designer->rect().contains(list->geometry())) << control;
    }
  }
}

// A client page is built when it is first needed: made the active page of a wizard that shows
// already, its controls are placed by its layout and shown at once, as the flow's own moves
// show them.
TEST(ClientPages, ABuiltPageIsShownAndPlacedTheMomentItIsActive) {
  TGenwright wizard;
  wizard.show();
  auto* pages = wizard.findChild<QStackedWidget*>("PageControl");
  // Relies on the client pages having consecutive indexes, from the MDI document/view page to the
  // dialog client page.
  for (int index = kMDIDVClientPage; index <= kDlgClientPage; ++index) {
    pages->setCurrentIndex(index);
    QWidget* page = pages->widget(index);
    SCOPED_TRACE(page->objectName().toStdString());
    ASSERT_NE(page->layout(), nullptr);
    EXPECT_EQ(page->layout()->geometry(), page->rect());
    const QList<QWidget*> controls = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Guards the loop below, which would pass without checking anything on a page that was never
    // built.
    EXPECT_GE(controls.size(), 4);
    // Direct children only: geometry() is relative to the parent, so it can be compared with the
    // page's rectangle for these alone.
    for (const QWidget* control : controls) {
      EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
      EXPECT_TRUE(page->rect().contains(control->geometry())) << control->objectName().toStdString();
      // isVisible() says nothing about size, so a control squeezed to no width or height needs a
      // check of its own.
      EXPECT_FALSE(control->geometry().isEmpty()) << control->objectName().toStdString();
    }
  }
}
