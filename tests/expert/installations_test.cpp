// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Each expert installation's wizard: the texts and defaults it shows, and the macros its rows
// write, which are the same for every expert whatever words its rows use.
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QLibraryInfo>
#include <QtTest/QTest>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "expert/installations.h"
#include "ide/window_names.h"
#include "tests/wizard/form/wizard_fixture.h"
#include "wizard/advanced/advanced.h"
#include "wizard/options/page_flow.h"


// Drives the wizard form under the texts of the "kez" and "kez-qt" installations, checking that
// each shows its own wording and that rows standing for the same model key write the same macros.
// A test calls Open first, since that swaps in the wizard which the later clicks and typing work
// on. Expected wording sits in tables with a KEZ and a Qt column and is compared with what TextOf
// reads from the widgets. Walks choose list rows by model key, so one walk serves both experts.
// Recorded browser titles outlive an Open, so a loop over both experts clears them.
class InstallationWizardTest : public WizardTest {
protected:
  // Replaces the fixture's wizard by the wizard of the installation in folder.
  void Open(const char* folder) {
    // The assignment destroys the previous wizard, so a widget pointer obtained before Open must
    // not be used after it.
    Wizard = std::make_unique<TGenwright>(InstallationNamed(folder).WizardTexts());
    // Records the title and returns a null string in place of a real folder dialog, which would
    // wait for a user. The hook belongs to the wizard, so it has to be set again for each new one.
    Wizard->BrowseForFolder = [this](QWidget*, const QString& title) {
      BrowserTitles.push_back(title);
      return QString();
    };
    Wizard->show();
    // gtest's fatal assertions return from the enclosing function without a value, so helpers that
    // use them, like this one and ChooseKey, must return void.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Wizard.get()));
  }

  // Row texts in list order. A list that is not found gives an empty vector, so the caller's
  // comparison fails instead of a null pointer being read.
  std::vector<QString> Rows(const char* list) const {
    std::vector<QString> rows;
    const auto* control = Find<QComboBox>(list);
    for (int row = 0; control && row < control->count(); ++row) rows.push_back(control->itemText(row));
    return rows;
  }

  // Chooses the row that stands for the model's row key, with the keys as a user would.
  void ChooseKey(const char* list, const char* key) {
    const auto* control = Find<QComboBox>(list);
    ASSERT_NE(control, nullptr);
    // The key sits in the item's data under its own role, apart from the visible text. "TRichEdit"
    // therefore finds the row that the Qt expert shows as "QTextEdit". findData gives -1 when no
    // row carries the key.
    const int row = control->findData(QString::fromLatin1(key), kWizardListKeyRole);
    ASSERT_GE(row, 0) << list << " shows no row for " << key;
    ChooseRow(list, row);
  }

  // One title for each call of the hook set in Open, oldest first.
  std::vector<QString> BrowserTitles;
};

namespace {

// A pointer to const char* does not convert to QString, so the braces pick vector's iterator-range
// constructor and each string becomes one element. Calls with a braced list land here, because the
// template below cannot deduce its type from braces.
std::vector<QString> Shown(std::initializer_list<const char*> rows) {
  return {rows.begin(), rows.end()};
}

// For the model's own tables, such as ViewClasses. Taking the table by reference keeps an array's
// length, which the range loop needs.
template <class Table> std::vector<QString> Shown(const Table& table) {
  std::vector<QString> rows;
  for (const char* row : table) rows.push_back(QString::fromLatin1(row));
  return rows;
}

// Depends on the Qt that the test runs with, so it is computed, not written out. It must stay
// above kTexts, which copies it during static initialization: objects in one source file are
// initialized in order of definition.
const QString kQtPrefix = QDir::toNativeSeparators(QLibraryInfo::path(QLibraryInfo::PrefixPath));

// One control with the text expected under each expert. The control is looked up by object name,
// which is the same in both; only the wording differs.
struct TTextCase {
  const char* Page;     // the page's object name; null for the wizard itself (kWizardName)
  const char* Control;
  QString Kez;
  QString Qt;
};

// Both columns are compared exactly, including the KEZ spellings and the trailing space in
// "Background color: ". Correcting a word here without changing the installation's text makes the
// test fail.
const TTextCase kTexts[] = {
    {nullptr, kWizardName, "KEZ Genwright", "Qt Widgets Application - KEZ Genwright"},
    {"TargetName", "Label4", "Specify KEZ Root directory:", "Qt installation prefix:"},
    {"TargetName", "KezRoot", "C:\\KEZ", kQtPrefix},
    {"TargetName", "RadioButton1", "Windows GUI Application", "Qt Widgets Application"},
    {"TargetName", "RadioButton2", "Dinamic Library", "Shared Library"},
    {"TargetName", "RadioButton3", "Console Application", "Console Application"},
    // Alt+N is Next's on page 0 of every expert: the name's label takes Alt+A.
    {"TargetName", "Label2", "Enter the n&ame to assign to this application:", "Enter the n&ame to assign to this application:"},
    {"TargetType", "Label1", "What type of application whould you like to create:",
     "What kind of Qt Widgets application would you like to create:"},
    {"TargetType", "RadioButton4", "MDI (Multiple document)", "Multiple documents (QMdiArea)"},
    {"TargetType", "RadioButton5", "SDI (Single Document)", "Single document"},
    {"TargetType", "RadioButton6", "Dialog client", "Dialog from a Qt Designer form"},
    {"TargetType", "RadioButton7", "Empty GUI Project", "Empty main window"},
    {"TargetType", "CheckBox1", "Use Document/View Apchitecture", "Separate document and view classes"},
    {"Features", "GroupBox5", "Use Decoratios:", "Tool bar and status bar:"},
    {"Features", "CheckBox2", "Use Decoratios:", "Tool bar and status bar:"},
    {"Features", "CheckBox3", "Toolbar", "Tool bar"},
    {"Features", "CheckBox4", "Dockable", "Movable"},
    {"Features", "CheckBox5", "Context sensitive", "Status tips"},
    {"Features", "CheckBox6", "Statuc line", "Status bar"},
    {"Features", "CheckBox7", "About Box", "About box"},
    {"Features", "CheckBox8", "Recently used files list", "Recent files menu"},
    {"Features", "CheckBox9", "Registry support", "Desktop entry and file type"},
    {"Features", "CheckBox10", "Drag and Drop", "Open dropped files"},
    {"Features", "CheckBox11", "Printing", "Printing"},
    {"Features", "CheckBox12", "Mail", "Send by mail"},
    {"Features", "CheckBox13", "Help file support", "HTML help page"},
    {"AdminOpt", "Label5", "Application Class:", "QApplication class:"},
    {"AdminOpt", "Label6", "About Dialog Class:", "About box class:"},
    {"AdminOpt", "CheckBox14", "Include Comments", "Include comments"},
    {"AdminOpt", "GroupBox7", "Admin Options:", "Program information:"},
    {"AdminOpt", "Label7", "Version Number:", "Version:"},
    {"AdminOpt", "Label11", "Company:", "Organization:"},
    {"MainWnd", "Label12", "Windows title:", "Window title:"},
    {"MainWnd", "GroupBox8", "Background color: ", "Background color:"},
    {"MainWnd", "RadioButton9", "System color:", "Palette role:"},
    {"MainWnd", "GroupBox9", "Main Windows Styles:", "Main window options:"},
    {"MainWnd", "CheckBox15", "Caption", "Title bar"},
    {"MainWnd", "CheckBox16", "Border", "Frame"},
    {"MainWnd", "CheckBox20", "Max Box", "Maximize button"},
    {"MainWnd", "CheckBox17", "Min Box", "Minimize button"},
    {"MainWnd", "CheckBox18", "Vertical Scroll", "Vertical scroll"},
    {"MainWnd", "CheckBox19", "Horisontal Scroll", "Horizontal scroll"},
    {"MainWnd", "CheckBox21", "System Menu", "Close button"},
    {"MainWnd", "CheckBox22", "Visible", "Shown at start"},
    {"MainWnd", "CheckBox23", "Disable", "Disabled"},
    {"MainWnd", "CheckBox24", "Thick frame", "Resizable"},
    {"MainWnd", "CheckBox25", "Clip siblings", "Clip siblings"},
    {"MainWnd", "CheckBox26", "Clip Childrens", "Clip children"},
    {"MDIDVClient", "Label14", "MDI Client base class:", "View based on:"},
    {"MDIDVClient", "Label15", "Document base class:", "Document based on:"},
    {"MDIDVClient", "Label16", "Description:", "File type:"},
    {"MDIDVClient", "Label17", "Filter:", "Name patterns:"},
    {"MDIDVClient", "Label18", "Default extension:", "Default suffix:"},
    {"MDIDVClient", "Label19", "View class name:", "View class name:"},
    {"MDIDVClient", "Label20", "MDI Client class name:", "QMdiArea class name:"},
    {"MDIDVClient", "Label21", "MDI child class name:", "QMdiSubWindow class name:"},
    {"MDIClient", "Label22", "MDI Client base class:", "View based on:"},
    {"MDIClient", "Label23", "Description:", "File type:"},
    {"MDIClient", "Label24", "Filter:", "Name patterns:"},
    {"MDIClient", "Label25", "Default extension:", "Default suffix:"},
    {"MDIClient", "Label27", "MDI Client class name:", "QMdiArea class name:"},
    {"MDIClient", "Label28", "MDI Child class name:", "QMdiSubWindow class name:"},
    {"SDIDVClass", "Label29", "SDI Client/View class:", "View based on:"},
    {"SDIDVClass", "Label30", "Document class:", "Document based on:"},
    {"SDIDVClass", "Label31", "Description:", "File type:"},
    {"SDIDVClass", "Label32", "Filter:", "Name patterns:"},
    {"SDIDVClass", "Label33", "Default Extension:", "Default suffix:"},
    {"SDIDVClass", "Label34", "Class Name:", "View class name:"},
    {"SDIClass", "Label35", "SDI Client/View class:", "View based on:"},
    {"SDIClass", "Label36", "Description:", "File type:"},
    {"SDIClass", "Label37", "Filter:", "Name patterns:"},
    {"SDIClass", "Label38", "Default extension:", "Default suffix:"},
    {"SDIClass", "Label39", "Class Name:", "View class name:"},
    {"DlgClient", "Label40", "Client class:", "Dialog class name:"},
    {"DlgClient", "Label41", "Dialog ID:", "Dialog object name:"},
    {"DlgClient", "CheckBox27", "Include menu bar.", "Menu bar"},
    {"Speedbtns", "Label3", "Speed bar (click to move the insertion point):",
     "Tool bar (click to move the insertion point):"},
};

// The Advanced Options dialog's captions, by control.
const TTextCase kAdvancedTexts[] = {
    {nullptr, "GroupBox1", "Application Startap State", "Main window at start-up"},
    {nullptr, "RadioButton1", "Normal (sizeable)", "Normal"},
    {nullptr, "RadioButton2", "Minimized (iconic)", "Minimized"},
    {nullptr, "RadioButton3", "Maximazed (entyre screen)", "Maximized"},
    {nullptr, "OkButton", "Ok", "OK"},
    {nullptr, "CancelButton", "Cancel", "Cancel"},
};

// Gives the text a user reads on the widget, by trying each kind in turn. Radio buttons and check
// boxes are covered by QAbstractButton. A widget of no listed kind falls through to its window
// title, which is what the wizard's own row in kTexts relies on. The pointer must not be null.
QString TextOf(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  return widget->windowTitle();
}

// Words of the KEZ wizard that say nothing to a Qt developer: the Windows platform, the KEZ
// library, and the KEZ form's misspellings.
const char* const kKezWords[] = {"Windows", "KEZ", "Client", "MDI", "SDI", "Registry", "Dinamic", "Decoratios",
                                 "Statuc", "Horisontal", "Childrens", "Apchitecture", "Dialog ID", "Box",
                                 "Startap", "Maximazed", "Ok"};

}  // namespace

TEST_F(InstallationWizardTest, EachExpertShowsItsOwnTextsAndDefaults) {
  for (const char* folder : {"kez", "kez-qt"}) {
    SCOPED_TRACE(folder);
    const bool qt = std::string(folder) == "kez-qt";
    Open(folder);
    // The client and designer pages are built when first made the active page.
    auto* pages = Find<QStackedWidget>("PageControl");
    // Visiting a page is enough to have it built; without this loop the lookups for rows such as
    // MDIDVClient could not find their controls.
    for (int page = kMDIDVClientPage; page <= kSpeedbtnsPage; ++page) pages->setCurrentIndex(page);
    pages->setCurrentIndex(kTargetNamePage);
    for (const TTextCase& text : kTexts) {
      const QWidget* control = Wizard.get();
      // Searches below the page, not the whole wizard, so a control is accepted only on the page
      // its row names.
      if (text.Page) control = Find<QWidget>(text.Page)->findChild<QWidget*>(text.Control);
      ASSERT_NE(control, nullptr) << text.Control;
      EXPECT_EQ(TextOf(control), qt ? text.Qt : text.Kez) << text.Page << "/" << text.Control;
    }
    Click("KEZRootBr");
    // Exactly one title means that the click asked for a folder once.
    ASSERT_EQ(BrowserTitles.size(), 1u);
    EXPECT_EQ(BrowserTitles.back(), qt ? "Select Qt installation prefix:" : "Select KEZ Root:");
    // Without this the second expert's pass would find two titles and fail the size check above.
    BrowserTitles.clear();
  }
}

TEST_F(InstallationWizardTest, EachExpertsAdvancedOptionsShowItsOwnTexts) {
  for (const char* folder : {"kez", "kez-qt"}) {
    SCOPED_TRACE(folder);
    const bool qt = std::string(folder) == "kez-qt";
    Open(folder);
    WalkTo("RadioButton4", true, kFeaturesPage);
    // The checks sit in a callback that runs only if the dialog appears. The flag makes the test
    // fail when Button4 opens nothing, instead of passing with no check made.
    bool shown = false;
    // Has to be set up before the click on Button4, because a modal dialog holds up that click
    // until it closes.
    WhenModal<TAdvancedDlg>([qt, &shown](TAdvancedDlg* dialog) {
      shown = true;
      EXPECT_EQ(dialog->windowTitle(), "Advanced Options");
      for (const TTextCase& text : kAdvancedTexts) {
        const auto* control = dialog->findChild<QWidget*>(text.Control);
        ASSERT_NE(control, nullptr) << text.Control;
        EXPECT_EQ(TextOf(control), qt ? text.Qt : text.Kez) << text.Control;
      }
      // Cancel closes the dialog, which lets the Click on Button4 return and the loop go on to the
      // next expert.
      QueueClick(dialog->findChild<QPushButton*>("CancelButton"));
    });
    Click("Button4");
    EXPECT_TRUE(shown);
  }
}

// A refusal keeps the user on the page; the Qt expert's box has the one answer it takes.
TEST_F(InstallationWizardTest, EachExpertsRefusalCarriesItsCaptionAndTheButtonsItTakes) {
  const struct {
    const char* Folder;
    const char* Caption;
    // Compared with the box's whole type value, so an icon flag added to the buttons would also
    // fail the test.
    unsigned Buttons;
  } experts[] = {{"kez", "ERROR", MB_ABORTRETRYIGNORE}, {"kez-qt", "Qt Widgets Application - KEZ Genwright", MB_OK}};
  for (const auto& expert : experts) {
    SCOPED_TRACE(expert.Folder);
    Open(expert.Folder);
    // Leaves only boxes raised by this pass, so that a count of one and index 0 both refer to the
    // refusal below.
    Messages.Boxes.clear();
    // Starts with a digit, so it cannot be an identifier and Next has to refuse it.
    Type("AppName", "2nd");
    Next();
    ASSERT_EQ(Messages.Boxes.size(), 1u);
    EXPECT_EQ(Messages.Boxes[0].Caption, expert.Caption);
    EXPECT_EQ(Messages.Boxes[0].Type, expert.Buttons);
    EXPECT_EQ(Messages.Boxes[0].Text, "The application name is not a valid identifier.");
    EXPECT_EQ(Page(), kTargetNamePage);
  }
}

// A failure inside a handler is reported in a box with the expert's caption.
TEST_F(InstallationWizardTest, EachExpertReportsAFailureUnderItsOwnCaption) {
  for (const char* folder : {"kez", "kez-qt"}) {
    SCOPED_TRACE(folder);
    Open(folder);
    Messages.Boxes.clear();
    // Set after Open, which installs its own hook. The return type is spelled out because a body
    // that only throws would deduce void, which does not fit a hook returning QString.
    Wizard->BrowseForFolder = [](QWidget*, const QString&) -> QString { throw std::runtime_error("no browser"); };
    Click("PathBrowse");
    ASSERT_EQ(Messages.Boxes.size(), 1u);
    // Takes the expected caption from the installation itself, so a reworded caption needs no
    // change here; the test above pins the literal words.
    EXPECT_EQ(QString::fromStdString(Messages.Boxes[0].Caption), InstallationNamed(folder).WizardTexts().Caption);
    EXPECT_EQ(Messages.Boxes[0].Text, "no browser");
  }
}

// A caption the Qt expert left in the KEZ wizard's words shows up on any page or dialog.
TEST_F(InstallationWizardTest, NoCaptionOfTheQtWizardSpeaksOfWindowsOrKez) {
  Open("kez-qt");
  std::vector<QWidget*> roots = {Wizard.get()};
  // Built directly and given the Qt texts, so its captions can be read without running it as a
  // modal dialog.
  TAdvancedDlg advanced;
  ShowControlTexts(advanced, InstallationNamed("kez-qt").WizardTexts().AdvancedOptions);
  roots.push_back(&advanced);
  for (QWidget* root : roots) {
    // findChildren returns descendants but not the root itself, so the wizard's window title,
    // which does contain "KEZ", is not searched.
    for (const QWidget* control : root->findChildren<QWidget*>()) {
      // Only labels, buttons and group titles count as captions. Contents of edits and lists are
      // skipped, so a default value may hold one of the words.
      if (!qobject_cast<const QLabel*>(control) && !qobject_cast<const QAbstractButton*>(control) &&
          !qobject_cast<const QGroupBox*>(control))
        continue;
      const QString caption = TextOf(control);
      // A case-sensitive search for substrings: "Windows" does not match "Window title:", "MDI"
      // does not match "QMdiArea class name:", and "Box" does not match "About box".
      for (const char* word : kKezWords)
        EXPECT_FALSE(caption.contains(QString::fromLatin1(word)))
            << control->objectName().toStdString() << ": " << caption.toStdString();
    }
  }
}

TEST_F(InstallationWizardTest, TheKezExpertsListsShowTheModelsClassesAndColours) {
  Open("kez");
  // The client pages are built, with their lists, when first made the active page.
  for (int page = kMDIDVClientPage; page <= kDlgClientPage; ++page) Find<QStackedWidget>("PageControl")->setCurrentIndex(page);
  // Compares order as well as content, so the list must follow the model's table row by row.
  EXPECT_EQ(Rows("SystemColors"), Shown(SystemColorNames));
  // ComboBox2 and ComboBox5 are on the MDI and SDI pages with document/view and offer view
  // classes. ComboBox4 and ComboBox7 are on the pages without it and offer client classes.
  for (const char* list : {"ComboBox2", "ComboBox5"}) EXPECT_EQ(Rows(list), Shown(ViewClasses)) << list;
  for (const char* list : {"ComboBox3", "ComboBox6"}) EXPECT_EQ(Rows(list), Shown(DocClasses)) << list;
  for (const char* list : {"ComboBox4", "ComboBox7"}) EXPECT_EQ(Rows(list), Shown(ClientClasses)) << list;
}

// What script-qt/ makes of each row: the Qt class of the view or client, the program's own
// QObject document, the palette role that stands for the system colour.
TEST_F(InstallationWizardTest, TheQtExpertsListsShowWhatTheQtSetGenerates) {
  Open("kez-qt");
  // One set of words serves the view lists and the client lists, although the KEZ expert fills
  // them from two different tables.
  const std::vector<QString> classes =
      Shown({"QPlainTextEdit", "QTextEdit", "QListWidget", "QTreeWidget", "QWidget with a .ui form",
             "QWidget of its own"});
  for (const char* list : {"ComboBox2", "ComboBox5", "ComboBox4", "ComboBox7"}) EXPECT_EQ(Rows(list), classes) << list;
  for (const char* list : {"ComboBox3", "ComboBox6"})
    EXPECT_EQ(Rows(list), Shown({"QObject of its own"})) << list;
  EXPECT_EQ(Rows("SystemColors"),
            Shown({"QPalette::Window", "QPalette::Highlight", "QPalette::Dark", "QPalette::Shadow", "QPalette::Button",
                   "QPalette::ButtonText", "QPalette::HighlightedText", "QPalette::PlaceholderText", "QPalette::Mid",
                   "QPalette::WindowText", "QPalette::Midlight", "QPalette::Base", "QPalette::Text"}));
}

namespace {

// A walk through one kind's pages with the rows chosen by the model's keys.
struct TWalk {
  const char* Name;
  const char* KindRadio;
  // Together with the radio button this decides the client page: RadioButton4 leads to
  // kMDIDVClientPage when true and to kMDIClientPage when false.
  bool DocView;
  // The page that must follow the main window page; the walk stops there if another one appears.
  int ClientPage;
  std::vector<std::pair<const char*, const char*>> Keys;  // list, key on the client page
  std::vector<std::pair<const char*, const char*>> Expected;  // macros the Qt rows write
};

// Keys and expected macros use the model's KEZ names even for the Qt expert. Some macros follow
// from a chosen key: TTreeWindowView brings <kez/commview.h> as BASEVIEW_HDR, and TFileDocument
// brings <kez/filedoc.h> as BASEDOC_HDR.
const TWalk kWalks[] = {
    {"MDI with document/view", "RadioButton4", true, kMDIDVClientPage,
     {{"ComboBox2", "TTreeWindowView"}, {"ComboBox3", "TFileDocument"}},
     {{"CLIENT_BASE_CLASS", "TTreeWindowView"}, {"BASEVIEW_HDR", "<kez/commview.h>"}, {"DOC_CLASS", "TFileDocument"},
      {"BACKCOLOR", "GetSysColor(COLOR_WINDOW)"}}},
    {"MDI", "RadioButton4", false, kMDIClientPage, {{"ComboBox4", "TDialog"}},
     {{"CLIENT_BASE_CLASS", "TDialog"}, {"BACKCOLOR", "GetSysColor(COLOR_WINDOW)"}}},
    {"SDI with document/view", "RadioButton5", true, kSDIDVClassPage,
     {{"ComboBox5", "TWindowView"}, {"ComboBox6", "TFileDocument"}},
     {{"CLIENT_BASE_CLASS", "TWindowView"}, {"BASEDOC_HDR", "<kez/filedoc.h>"}}},
    {"SDI", "RadioButton5", false, kSDIClassPage, {{"ComboBox7", "TRichEdit"}}, {{"CLIENT_BASE_CLASS", "TRichEdit"}}},
};

}  // namespace

TEST_F(InstallationWizardTest, TheQtRowsWriteTheMacrosOfTheKezRowsTheyStandFor) {
  for (const TWalk& walk : kWalks) {
    SCOPED_TRACE(walk.Name);
    std::map<std::string, TStringStringMap> macros;
    for (const char* folder : {"kez", "kez-qt"}) {
      SCOPED_TRACE(folder);
      Open(folder);
      LeaveFirstPage();
      ChooseKind(walk.KindRadio, walk.DocView);
      NextUntil(kMainWndPage);
      // Selects the system colour choice, under which the COLOR_WINDOW row chosen next ends up in
      // BACKCOLOR as GetSysColor(COLOR_WINDOW).
      Click("RadioButton9");
      ChooseKey("SystemColors", "COLOR_WINDOW");
      Next();
      ASSERT_EQ(Page(), walk.ClientPage);
      for (const auto& [list, key] : walk.Keys) ChooseKey(list, key);
      Next();
      // For these four walks the client page is the last one, so Next there accepts the wizard.
      ASSERT_EQ(Wizard->result(), QDialog::Accepted);
      // Kept by folder name because the next Open destroys this wizard, while the comparison needs
      // both results.
      macros[folder] = Wizard->Generator().VisibleMacros();
    }
    EXPECT_EQ(macros["kez"], macros["kez-qt"]);
    // Equality alone would also hold if both experts wrote the same wrong text. A macro that is
    // absent reads as an empty string through operator[], so it fails here too.
    for (const auto& [name, text] : walk.Expected) EXPECT_EQ(macros["kez-qt"][name], text) << name;
  }
}

// The text must match a row exactly, including case: "QTextEdit" becomes its key TRichEdit, while
// "qtextedit" stays as typed. "TRichEdit" is a key but not a row's text here, so it passes through
// unchanged as well.
TEST_F(InstallationWizardTest, TheQtSdiClientTakesARowsTextAsItsRowAndAnyOtherTextAsTyped) {
  const struct {
    const char* Typed;
    const char* BaseClass;
  } cases[] = {{"QTextEdit", "TRichEdit"},
               {"QWidget of its own", "TWindow"},
               {"qtextedit", "qtextedit"},
               {"TRichEdit", "TRichEdit"},
               {"MyCanvas", "MyCanvas"}};
  Open("kez-qt");
  WalkTo("RadioButton5", false, kSDIClassPage);
  for (const auto& typed : cases) {
    SCOPED_TRACE(typed.Typed);
    Type("ComboBox7", typed.Typed);
    // Leaving the page, even backwards, stores the typed text, so the macro can be read without
    // finishing the wizard.
    Back();
    EXPECT_EQ(Macro("CLIENT_BASE_CLASS"), typed.BaseClass);
    // Returns to the client page, where the next case types into ComboBox7 of the same wizard.
    Next();
  }
}
