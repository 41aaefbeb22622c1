// Each expert installation's wizard: the texts and defaults it shows, and the macros its rows
// write, which are the same for every expert whatever words its rows use.
#include <QDir>
#include <QLabel>
#include <QLibraryInfo>
#include <QtTest/QTest>

#include <map>
#include <string>
#include <vector>

#include "expert/installations.h"
#include "ide/window_names.h"
#include "tests/wizard/form/wizard_fixture.h"
#include "wizard/options/page_flow.h"


class InstallationWizardTest : public WizardTest {
protected:
  // Replaces the fixture's wizard by the wizard of the installation in folder.
  void Open(const char* folder) {
    Wizard = std::make_unique<TGenwright>(InstallationNamed(folder).WizardTexts());
    Wizard->BrowseForFolder = [this](QWidget*, const QString& title) {
      BrowserTitles.push_back(title);
      return QString();
    };
    Wizard->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Wizard.get()));
  }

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
    const int row = control->findData(QString::fromLatin1(key), kWizardListKeyRole);
    ASSERT_GE(row, 0) << list << " shows no row for " << key;
    ChooseRow(list, row);
  }

  std::vector<QString> BrowserTitles;
};

namespace {

std::vector<QString> Shown(std::initializer_list<const char*> rows) {
  return {rows.begin(), rows.end()};
}

template <class Table> std::vector<QString> Shown(const Table& table) {
  std::vector<QString> rows;
  for (const char* row : table) rows.push_back(QString::fromLatin1(row));
  return rows;
}

const QString kQtPrefix = QDir::toNativeSeparators(QLibraryInfo::path(QLibraryInfo::PrefixPath));

struct TTextCase {
  const char* Control;  // on the first page or the main-window page; the wizard for kWizardName
  QString Kez;
  QString Qt;
};

const TTextCase kTexts[] = {
    {kWizardName, "KEZ Genwright", "Qt Widgets Application - KEZ Genwright"},
    {"Label4", "Specify KEZ Root directory:", "Qt installation prefix:"},
    {"KezRoot", "C:\\KEZ", kQtPrefix},
    {"RadioButton1", "Windows GUI Application", "Qt Widgets Application"},
    {"RadioButton2", "Dinamic Library", "Shared Library"},
    {"RadioButton3", "Console Application", "Console Application"},
    {"RadioButton9", "System color:", "Palette role:"},
    // Alt+N is Next's on page 0 of every expert: the name's label takes Alt+A.
    {"Label2", "Enter the n&ame to assign to this application:", "Enter the n&ame to assign to this application:"},
};

QString TextOf(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  return widget->windowTitle();
}

}  // namespace

TEST_F(InstallationWizardTest, EachExpertShowsItsOwnTextsAndDefaults) {
  for (const char* folder : {"kez", "kez-qt"}) {
    SCOPED_TRACE(folder);
    const bool qt = std::string(folder) == "kez-qt";
    Open(folder);
    for (const TTextCase& text : kTexts) {
      // Form names repeat from page to page: each is looked up on the pages it belongs to.
      const QWidget* control = Wizard.get();
      if (std::string(text.Control) != kWizardName) {
        control = Find<QWidget>("TargetName")->findChild<QWidget*>(text.Control);
        if (!control) control = Find<QWidget>("MainWnd")->findChild<QWidget*>(text.Control);
      }
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(TextOf(control), qt ? text.Qt : text.Kez) << text.Control;
    }
    Click("KEZRootBr");
    ASSERT_EQ(BrowserTitles.size(), 1u);
    EXPECT_EQ(BrowserTitles.back(), qt ? "Select Qt installation prefix:" : "Select KEZ Root:");
    BrowserTitles.clear();
  }
}

TEST_F(InstallationWizardTest, TheKezExpertsListsShowTheModelsClassesAndColours) {
  Open("kez");
  EXPECT_EQ(Rows("SystemColors"), Shown(SystemColorNames));
  for (const char* list : {"ComboBox2", "ComboBox5"}) EXPECT_EQ(Rows(list), Shown(ViewClasses)) << list;
  for (const char* list : {"ComboBox3", "ComboBox6"}) EXPECT_EQ(Rows(list), Shown(DocClasses)) << list;
  for (const char* list : {"ComboBox4", "ComboBox7"}) EXPECT_EQ(Rows(list), Shown(ClientClasses)) << list;
}

// What script-qt/ makes of each row: the Qt class of the view or client, the program's own
// QObject document, the palette role that stands for the system colour.
TEST_F(InstallationWizardTest, TheQtExpertsListsShowWhatTheQtSetGenerates) {
  Open("kez-qt");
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
  bool DocView;
  int ClientPage;
  std::vector<std::pair<const char*, const char*>> Keys;  // list, key on the client page
  std::vector<std::pair<const char*, const char*>> Expected;  // macros the Qt rows write
};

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
      Click("RadioButton9");
      ChooseKey("SystemColors", "COLOR_WINDOW");
      Next();
      ASSERT_EQ(Page(), walk.ClientPage);
      for (const auto& [list, key] : walk.Keys) ChooseKey(list, key);
      Next();
      ASSERT_EQ(Wizard->result(), QDialog::Accepted);
      macros[folder] = Wizard->Generator().VisibleMacros();
    }
    EXPECT_EQ(macros["kez"], macros["kez-qt"]);
    for (const auto& [name, text] : walk.Expected) EXPECT_EQ(macros["kez-qt"][name], text) << name;
  }
}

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
    Back();
    EXPECT_EQ(Macro("CLIENT_BASE_CLASS"), typed.BaseClass);
    Next();
  }
}
