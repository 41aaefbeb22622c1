// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The expert library as the IDE meets it: loaded with dlopen from a copy in a directory of its
// own, initialised with recording tool services, its wizard driven like a user would.
#include <dlfcn.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ide/ide.h"
#include "ide/window_names.h"
#include "host/wizarddriver.h"
#include "tests/support/testsupport.h"

namespace fs = std::filesystem;
using kez::test::ReadFileBytes;
using kez::test::TempDir;
using kez::test::WriteFileBytes;

namespace {

// Tool services that write down every call, in order.
class TRecordingServices final : public TIToolServices {
public:
  bool CloseCurrentProject() override {
    Calls.push_back("CloseCurrentProject");
    return CloseAnswer;
  }
  bool ProjectOpen(const std::string& projectFile) override {
    Calls.push_back("ProjectOpen " + projectFile);
    return true;
  }
  HWND GetHostWindow() override {
    ++HostWindowAsked;
    return Window;
  }
  void RaiseHostError(const std::string& message) override {
    Calls.push_back("RaiseHostError " + message);
    throw EHostError(message);
  }
  // A module reaches the IDE only once its file is on disk: the record says whether it was.
  bool AddProjectModule(TIModuleCreator* creator, std::uint16_t flags) override {
    const std::string file = creator->GetFileName();
    Calls.push_back("AddProjectModule " + file + " " + std::to_string(flags) +
                    (fs::exists(file) ? "" : " (not on disk)"));
    creator->Release();
    return true;
  }
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
  void ScriptErrorShown(const std::string& message, const std::vector<std::string>& includedFrom) override {
    Messages.push_back(message);
    Messages.insert(Messages.end(), includedFrom.begin(), includedFrom.end());
  }

  std::vector<std::string> Calls;
  std::vector<std::string> Messages;  // the message pane
  bool CloseAnswer = true;
  int HostWindowAsked = 0;
  HWND Window = nullptr;
};

// A copy of the built library in a directory of its own, with the named test script folder
// beside it (none for an empty name) and the merge module, loaded and unloaded with the fixture.
class ExpertTest : public ::testing::Test {
protected:
  void TearDown() override {
    for (TIExpert* expert : Registered) expert->Release();
    if (Handle) dlclose(Handle);
  }

  void Load(const std::string& scripts = "finished", const char* library = KEZ_EXPERT_LIBRARY) {
    const fs::path lib = Dir.Path() / "lib";
    fs::create_directories(lib);
    fs::copy_file(library, lib / "libkezexpert.so");
    // The merge module where a library of the build tree finds it, beside lib/ as in build/lib/.
    const fs::path module = Dir.Path() / fs::path(KEZ_MERGE_MODULE).lexically_relative(KEZ_LIBRARY_FOLDERS);
    fs::create_directories(module.parent_path());
    fs::copy_file(KEZ_MERGE_MODULE, module);
    if (!scripts.empty()) fs::copy(fs::path(KEZ_TEST_SCRIPTS) / scripts, lib / "script");
    Handle = dlopen((lib / "libkezexpert.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(Handle, nullptr) << dlerror();
    Init = reinterpret_cast<TExpertInitProc>(dlsym(Handle, kExpertInitName));
    Entry = reinterpret_cast<TDllEntryProc>(dlsym(Handle, kDllEntryName));
    Done = reinterpret_cast<TExpertTerminateProc>(dlsym(Handle, kExpertDoneName));
    ASSERT_TRUE(Init && Entry && Done);
    ASSERT_EQ(Entry(Handle, DLL_PROCESS_ATTACH, nullptr), 1);
  }

  // Loads, initialises and answers the one registered expert.
  TIExpert* Expert(const std::string& scripts = "finished", const char* library = KEZ_EXPERT_LIBRARY) {
    Load(scripts, library);
    if (::testing::Test::HasFatalFailure()) return nullptr;
    TExpertTerminateProc terminate = nullptr;
    EXPECT_TRUE(Init(&Services, Register, &terminate));
    EXPECT_EQ(Registered.size(), 1u);
    return Registered.empty() ? nullptr : Registered.front();
  }

  // The answers of a run that finishes on the second page, into Out().
  std::vector<TAnswer> EmptyProjectAnswers(const std::string& name = "demo") const {
    return {{"AppName", name, 1}, {"AppPath", Out(), 2}, {"KezRoot", Dir.Path().string(), 3},
            {"RadioButton7", "1", 4}};
  }

  // Runs Execute while a driver answers the wizard and the summary (Generate, or what summary
  // answers given the plan); answers whether Execute returned normally. Every plan shown is
  // kept in Plans, as "KEYWORD PATH" lines.
  bool Run(TIExpert* expert, std::vector<TAnswer> answers,
           std::function<TSummaryButton(int shown)> summary = nullptr) {
    TDriveOptions options;
    options.Answers = std::move(answers);
    options.AnswerSummary = [this, summary](const std::vector<TPlanRow>& rows, bool folderChanged) {
      FolderChangedShown.push_back(folderChanged);
      std::vector<std::string> lines;
      for (const TPlanRow& row : rows) lines.push_back(row.Keyword + " " + row.Path);
      Plans.push_back(lines);
      if (QWidget* dialog = QApplication::activeModalWidget()) SummaryOwner = dialog->parentWidget();
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* pages = window->findChild<QStackedWidget*>("PageControl")) WizardPages.push_back(pages->currentIndex());
      return summary ? summary(static_cast<int>(Plans.size())) : TSummaryButton::Generate;
    };
    options.TimeoutMs = 30000;
    TWizardDriver driver(options, [](const std::string&) {});
    driver.Start();
    bool returned = true;
    try {
      expert->Execute();
    } catch (const std::exception& error) {
      returned = false;
      Escaped = error.what();
    }
    driver.Stop();
    Boxes = driver.Messages();
    DriverFailure = driver.Failure();
    return returned;
  }

  std::string Out() const { return (Dir.Path() / "out").string(); }
  std::string OutFile(const std::string& name) const { return (Dir.Path() / "out" / name).string(); }

  static bool Register(TIExpert* expert) {
    Registered.push_back(expert);
    return true;
  }

  TempDir Dir;
  TRecordingServices Services;
  void* Handle = nullptr;
  TExpertInitProc Init = nullptr;
  TDllEntryProc Entry = nullptr;
  TExpertTerminateProc Done = nullptr;
  std::vector<std::string> Boxes;
  std::vector<std::vector<std::string>> Plans;
  std::vector<bool> FolderChangedShown;  // for each summary shown: whether it said the folder changed
  QWidget* SummaryOwner = nullptr;
  std::vector<int> WizardPages;  // the wizard's page when each summary was shown
  std::string DriverFailure;
  std::string Escaped;
  static std::vector<TIExpert*> Registered;

  void SetUp() override {
    Registered.clear();
    fs::create_directories(Dir.Path() / "out");
  }
};

std::vector<TIExpert*> ExpertTest::Registered;

TEST_F(ExpertTest, ExportsOnlyTheThreeEntryPoints) {
  Load();
  ASSERT_FALSE(HasFatalFailure());
  // Code linked into the library stays inside it.
  for (const char* hidden : {"ToolServices", "ActiveWizard", "_Z14RaiseHostErrorRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"})
    EXPECT_EQ(dlsym(Handle, hidden), nullptr) << hidden;
  for (unsigned long reason : {DLL_PROCESS_DETACH, DLL_PROCESS_ATTACH, 2ul, 3ul}) EXPECT_EQ(Entry(Handle, reason, nullptr), 1);
}

TEST_F(ExpertTest, RegistersOneExpertWithItsTextsAndFlags) {
  QWidget window;
  Services.Window = &window;
  Load();
  ASSERT_FALSE(HasFatalFailure());
  TExpertTerminateProc terminate = nullptr;
  ASSERT_TRUE(Init(&Services, Register, &terminate));
  ASSERT_EQ(Registered.size(), 1u);
  EXPECT_EQ(terminate, Done);
  EXPECT_EQ(Services.HostWindowAsked, 1);
  TIExpert* expert = Registered.front();

  // Name and comment come from one shared text: each result is a copy of its own.
  const std::string name = expert->GetName();
  const std::string comment = expert->GetComment();
  EXPECT_EQ(name, "KEZ Tovo Epxert");
  EXPECT_EQ(comment, "KEZ Tovo Epxert from KEZ Expert DLL");
  EXPECT_EQ(expert->GetPage(), "Projects");
  EXPECT_EQ(expert->GetAuthor(), "KEZ Vamo");
  EXPECT_EQ(expert->GetIDString(), "KEZ_Vamo.TovoExpert");
  EXPECT_EQ(expert->GetMenuLabel(), "0");
  EXPECT_EQ(expert->GetStyle(), 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(expert->GetState(), 1);
  EXPECT_EQ(expert->GetVersion(), 3);
  const auto* icon = static_cast<const QIcon*>(expert->GetGlyph());
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->isNull());
  EXPECT_TRUE(Services.Calls.empty());
  Done();  // the terminate procedure does nothing
}

// The second installation's library: the same expert, with texts of its own.
TEST_F(ExpertTest, TheQtWidgetsLibraryRegistersWithItsOwnTexts) {
  Load("finished", KEZ_QT_EXPERT_LIBRARY);
  ASSERT_FALSE(HasFatalFailure());
  TExpertTerminateProc terminate = nullptr;
  ASSERT_TRUE(Init(&Services, Register, &terminate));
  ASSERT_EQ(Registered.size(), 1u);
  TIExpert* expert = Registered.front();
  const std::string name = expert->GetName();
  const std::string comment = expert->GetComment();
  EXPECT_EQ(name, "Qt Widgets Application");
  EXPECT_EQ(comment, "Qt Widgets Application: a Qt 6 Widgets program, library or console program built with CMake");
  EXPECT_EQ(expert->GetIDString(), "KEZ_Vamo.QtWidgetsExpert");
  EXPECT_EQ(expert->GetPage(), "Projects");
  EXPECT_EQ(expert->GetAuthor(), "KEZ Vamo");
  EXPECT_EQ(expert->GetStyle(), 2);
  EXPECT_EQ(expert->GetState(), 1);
  const auto* icon = static_cast<const QIcon*>(expert->GetGlyph());
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->isNull());
}

// What the wizard of a run shows when it opens: its caption and its library root.
struct TOpenedWizard {
  std::string Caption;
  std::string Root;
};

// Cancels the wizard as soon as it is up, noting what it shows; tries again on each turn of the
// event loop for a few seconds (what it notes outlives the test that asked, should no wizard open).
void CancelWizardWhenUp(const std::shared_ptr<TOpenedWizard>& seen, int attempts = 300) {
  QTimer::singleShot(10, [seen, attempts] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != kWizardName) {
      if (attempts > 0) CancelWizardWhenUp(seen, attempts - 1);
      return;
    }
    seen->Caption = modal->windowTitle().toStdString();
    if (const auto* root = modal->findChild<QLineEdit*>(kWizardRootName)) seen->Root = root->text().toStdString();
    if (auto* cancel = modal->findChild<QAbstractButton*>(kWizardCancelName)) cancel->click();
  });
}

// Each copy of the library, linked from the same objects, opens the wizard of the installation
// it was built as.
TEST_F(ExpertTest, TheKezLibraryOpensTheKezWizard) {
  TIExpert* expert = Expert();
  ASSERT_NE(expert, nullptr);
  const auto seen = std::make_shared<TOpenedWizard>();
  CancelWizardWhenUp(seen);
  expert->Execute();
  EXPECT_EQ(seen->Caption, "KEZ Genwright");
  EXPECT_EQ(seen->Root, "C:\\KEZ");
  EXPECT_EQ(Services.Messages, std::vector<std::string>{"Nothing generated: the wizard was cancelled"});
}

TEST_F(ExpertTest, TheQtWidgetsLibraryOpensTheQtWizard) {
  TIExpert* expert = Expert("finished", KEZ_QT_EXPERT_LIBRARY);
  ASSERT_NE(expert, nullptr);
  const auto seen = std::make_shared<TOpenedWizard>();
  CancelWizardWhenUp(seen);
  expert->Execute();
  EXPECT_EQ(seen->Caption, "Qt Widgets Application - KEZ Genwright");
  EXPECT_EQ(seen->Root, QDir::toNativeSeparators(QLibraryInfo::path(QLibraryInfo::PrefixPath)).toStdString());
  EXPECT_EQ(Services.Messages, std::vector<std::string>{"Nothing generated: the wizard was cancelled"});
}

TEST_F(ExpertTest, InitialisesOnceAndNotWithoutToolServices) {
  Load();
  ASSERT_FALSE(HasFatalFailure());
  struct Call {
    TIToolServices* services;
    bool result;
    std::size_t registered;  // experts registered so far
  };
  // A null reference leaves the library uninitialised; the first real one initialises it for good.
  const Call calls[] = {{nullptr, false, 0}, {&Services, true, 1}, {&Services, false, 1}, {nullptr, false, 1}};
  for (const Call& call : calls) {
    TExpertTerminateProc terminate = nullptr;
    EXPECT_EQ(Init(call.services, Register, &terminate), call.result);
    EXPECT_EQ(Registered.size(), call.registered);
    EXPECT_EQ(terminate != nullptr, call.result);
  }
}

TEST_F(ExpertTest, CancelledRunCallsNothingAndWritesNothing) {
  TIExpert* expert = Expert();
  ASSERT_NE(expert, nullptr);
  // An answer the wizard has no control for makes the driver press Cancel.
  EXPECT_TRUE(Run(expert, {{"NoSuchControl", "1", 1}}));
  EXPECT_NE(DriverFailure.find("NoSuchControl"), std::string::npos);
  EXPECT_TRUE(Services.Calls.empty());
  EXPECT_EQ(Services.Messages, std::vector<std::string>{"Nothing generated: the wizard was cancelled"});
  EXPECT_TRUE(Boxes.empty());
  EXPECT_TRUE(Plans.empty());
  EXPECT_TRUE(fs::is_empty(Out()));
}

TEST_F(ExpertTest, FinishedRunShowsItsPlanThenWritesItAndOpensItsProject) {
  QWidget window;
  Services.Window = &window;
  TIExpert* expert = Expert();
  ASSERT_NE(expert, nullptr);
  EXPECT_TRUE(Run(expert, EmptyProjectAnswers()));
  EXPECT_EQ(DriverFailure, "");
  const std::vector<std::vector<std::string>> plans = {
      {"mkdir " + OutFile(".genwright"), "new " + OutFile("demo.cpp"), "new " + OutFile("demo.bpr"),
       "new " + OutFile("demo.macros"), "new " + OutFile(".genwright/record")}};
  EXPECT_EQ(Plans, plans);
  EXPECT_EQ(SummaryOwner, &window);  // the summary belongs to the host window
  const std::vector<std::string> expected = {"AddProjectModule " + Out() + "/demo.cpp 513", "CloseCurrentProject",
                                             "ProjectOpen " + OutFile("demo.bpr")};
  EXPECT_EQ(Services.Calls, expected);
  EXPECT_EQ(Services.Messages, std::vector<std::string>{"Generated 4 files in " + Out() + " (0 replaced)"});
  EXPECT_EQ(ReadFileBytes(OutFile("demo.cpp")), "// demo for " + Dir.Path().string() + "\r\n");
  EXPECT_NE(ReadFileBytes(OutFile("demo.bpr")).find("Name=demo\r\n"), std::string::npos);
  EXPECT_TRUE(Boxes.empty());
}

// The summary's Back shows the wizard again on its last page with every answer kept: Finish
// plans the same files, and only the run that is confirmed writes and reaches the IDE.
TEST_F(ExpertTest, BackKeepsEveryAnswerAndFinishPlansTheSameFilesAgain) {
  TIExpert* expert = Expert();
  ASSERT_NE(expert, nullptr);
  EXPECT_TRUE(Run(expert, EmptyProjectAnswers(), [](int shown) {
    return shown == 1 ? TSummaryButton::Back : TSummaryButton::Generate;
  }));
  EXPECT_EQ(DriverFailure, "");
  ASSERT_EQ(Plans.size(), 2u);
  EXPECT_EQ(Plans[1], Plans[0]);
  // Finished from the page it was left on: the driver pressed Finish once more, nothing else.
  ASSERT_EQ(WizardPages.size(), 2u);
  EXPECT_GT(WizardPages[0], 0);
  EXPECT_EQ(WizardPages[1], WizardPages[0]);
  EXPECT_EQ(Plans[0].size(), 5u);
  const std::vector<std::string> expected = {"AddProjectModule " + Out() + "/demo.cpp 513", "CloseCurrentProject",
                                             "ProjectOpen " + OutFile("demo.bpr")};
  EXPECT_EQ(Services.Calls, expected);
  EXPECT_EQ(ReadFileBytes(OutFile("demo.cpp")), "// demo for " + Dir.Path().string() + "\r\n");

  // What the run wrote after Back is what a run straight through writes: the kept answers too.
  Plans.clear();
  EXPECT_TRUE(Run(expert, EmptyProjectAnswers()));
  const std::vector<std::vector<std::string>> again = {
      {"unchanged " + OutFile("demo.cpp"), "unchanged " + OutFile("demo.bpr"), "unchanged " + OutFile("demo.macros"),
       "unchanged " + OutFile(".genwright/record")}};
  EXPECT_EQ(Plans, again);
}

// The choice the summary on screen offers for the conflict on path ("" while undecided), after
// choosing word there as a user picks it from the list, when word is given; "(no conflict)"
// when the summary has no conflict on path.
std::string ConflictChoiceOnScreen(const std::string& path, const char* word = nullptr) {
  QWidget* summary = QApplication::activeModalWidget();
  auto* list = summary ? summary->findChild<QTreeWidget*>(kSummaryPlanName) : nullptr;
  for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list->topLevelItem(i);
    auto* choice = qobject_cast<QComboBox*>(list->itemWidget(item, kSummaryChoiceColumn));
    if (!choice || item->data(0, kSummaryPlanRole).toString() != "conflict" ||
        item->data(1, kSummaryPlanRole).toString().toStdString() != path)
      continue;
    if (word) choice->setCurrentIndex(choice->findData(QString(word), kSummaryPlanRole));
    return choice->currentData(kSummaryPlanRole).toString().toStdString();
  }
  return "(no conflict)";
}

// An update's summary left with Back and shown again after Finish offers the choices made on
// it for the conflicts that are the same; a conflict whose file changed on disk meanwhile
// starts undecided.
TEST_F(ExpertTest, BackFromAnUpdateKeepsTheChoiceOfEachConflictThatIsTheSame) {
  TIExpert* expert = Expert();
  ASSERT_NE(expert, nullptr);
  ASSERT_TRUE(Run(expert, EmptyProjectAnswers()));
  WriteFileBytes(OutFile("demo.cpp"), "// mine\r\n");
  const fs::path otherRoot = Dir.Path() / "other";
  fs::create_directories(otherRoot);
  std::vector<TAnswer> answers = EmptyProjectAnswers();
  answers[2].Value = otherRoot.string();  // the source's one line changes: a conflict with mine

  std::vector<std::string> offered;
  Plans.clear();
  EXPECT_TRUE(Run(expert, answers, [&](int shown) {
    offered.push_back(ConflictChoiceOnScreen(OutFile("demo.cpp"), shown == 1 ? "theirs" : nullptr));
    if (shown == 2) WriteFileBytes(OutFile("demo.cpp"), "// mine, edited again\r\n");
    return shown < 3 ? TSummaryButton::Back : TSummaryButton::Cancel;
  }));
  EXPECT_EQ(DriverFailure, "");
  EXPECT_EQ(offered, (std::vector<std::string>{"theirs", "theirs", ""}));
  EXPECT_EQ(ReadFileBytes(OutFile("demo.cpp")), "// mine, edited again\r\n");
}

// The source files are named from the root name alone: hand edits in a folder without a project
// file are found all the same, shown as replaced, and kept unless the user confirms; so is an
// existing project file.
TEST_F(ExpertTest, HandEditsAreReplacedOnlyWhenTheUserConfirms) {
  TIExpert* expert = Expert();
  ASSERT_NE(expert, nullptr);
  WriteFileBytes(OutFile("demo.cpp"), "hand edits");
  auto before = kez::test::ImageOf(Out());

  EXPECT_TRUE(Run(expert, EmptyProjectAnswers(), [](int) { return TSummaryButton::Cancel; }));
  std::vector<std::vector<std::string>> plans = {
      {"mkdir " + OutFile(".genwright"), "replaces " + OutFile("demo.cpp"), "new " + OutFile("demo.bpr"),
       "new " + OutFile("demo.macros"), "new " + OutFile(".genwright/record")}};
  EXPECT_EQ(Plans, plans);
  EXPECT_EQ(kez::test::ImageOf(Out()), before);
  EXPECT_TRUE(Services.Calls.empty());
  EXPECT_EQ(Services.Messages, std::vector<std::string>{"Nothing generated: cancelled before anything was written"});

  WriteFileBytes(OutFile("demo.bpr"), "kept");
  before = kez::test::ImageOf(Out());
  Plans.clear();
  EXPECT_TRUE(Run(expert, EmptyProjectAnswers(), [](int) { return TSummaryButton::Cancel; }));
  plans = {{"mkdir " + OutFile(".genwright"), "replaces " + OutFile("demo.cpp"), "replaces " + OutFile("demo.bpr"),
            "new " + OutFile("demo.macros"), "new " + OutFile(".genwright/record")}};
  EXPECT_EQ(Plans, plans);
  EXPECT_EQ(kez::test::ImageOf(Out()), before);

  Services.Messages.clear();
  EXPECT_TRUE(Run(expert, EmptyProjectAnswers()));
  EXPECT_EQ(ReadFileBytes(OutFile("demo.cpp")), "// demo for " + Dir.Path().string() + "\r\n");
  EXPECT_NE(ReadFileBytes(OutFile("demo.bpr")), "kept");
  EXPECT_EQ(Services.Messages, std::vector<std::string>{"Generated 4 files in " + Out() + " (2 replaced)"});
}

// A commit that cannot complete (here the project file is read-only) writes nothing: one host
// error names the file and the reason, and no module reaches the IDE.
TEST_F(ExpertTest, ACommitThatFailsWritesNothingAndIsOneHostError) {
  TIExpert* expert = Expert();
  ASSERT_NE(expert, nullptr);
  WriteFileBytes(OutFile("demo.bpr"), "kept");
  fs::permissions(OutFile("demo.bpr"), fs::perms::owner_read);
  const auto before = kez::test::ImageOf(Out());
  EXPECT_TRUE(Run(expert, EmptyProjectAnswers()));
  const std::string failure = "Fault to write file: " + OutFile("demo.bpr") + ": it is read-only";
  EXPECT_EQ(Services.Calls, std::vector<std::string>{"RaiseHostError " + failure});
  EXPECT_EQ(Services.Messages, std::vector<std::string>{"Nothing generated: " + failure});
  EXPECT_EQ(kez::test::ImageOf(Out()), before);
}

// The folder changed while the summary was open (here a file the plan had as new appeared):
// Generate writes nothing, and the run plans again and shows a new summary that says so. Its
// Generate then writes the project over the folder as it is now.
TEST_F(ExpertTest, AFolderThatChangedBeforeTheCommitIsPlannedAndShownAgain) {
  TIExpert* expert = Expert();
  ASSERT_NE(expert, nullptr);
  for (const TSummaryButton second : {TSummaryButton::Cancel, TSummaryButton::Generate}) {
    SCOPED_TRACE(second == TSummaryButton::Cancel ? "cancelled" : "generated");
    fs::remove_all(Out());
    fs::create_directories(Out());
    Plans.clear();
    FolderChangedShown.clear();
    Services.Messages.clear();
    EXPECT_TRUE(Run(expert, EmptyProjectAnswers(), [this, second](int shown) {
      if (shown > 1) return second;
      WriteFileBytes(OutFile("demo.cpp"), "made meanwhile");
      return TSummaryButton::Generate;
    }));
    ASSERT_EQ(Plans.size(), 2u);
    // The record's folder comes first, then the script's files.
    ASSERT_GE(Plans[0].size(), 2u);
    ASSERT_GE(Plans[1].size(), 2u);
    EXPECT_EQ(Plans[0][1], "new " + OutFile("demo.cpp"));
    EXPECT_EQ(Plans[1][1], "replaces " + OutFile("demo.cpp"));
    EXPECT_EQ(FolderChangedShown, (std::vector<bool>{false, true}));
    for (const std::string& call : Services.Calls) EXPECT_EQ(call.rfind("RaiseHostError", 0), std::string::npos) << call;
    if (second == TSummaryButton::Cancel) {
      EXPECT_EQ(kez::test::ImageOf(Out()), (kez::test::TreeImage{{"demo.cpp", "made meanwhile"}}));
      EXPECT_EQ(Services.Messages, std::vector<std::string>{"Nothing generated: cancelled before anything was written"});
    } else {
      EXPECT_EQ(ReadFileBytes(OutFile("demo.cpp")), "// demo for " + Dir.Path().string() + "\r\n");
      EXPECT_EQ(Services.Messages, std::vector<std::string>{"Generated 4 files in " + Out() + " (1 replaced)"});
    }
  }
}

// What the wizard shows each time it is shown: its page and the first page's answers, noted
// before anything can answer it.
class TWizardShows : public QObject {
public:
  TWizardShows() { qApp->installEventFilter(this); }
  ~TWizardShows() override { qApp->removeEventFilter(this); }

  struct TShown {
    int Page;
    std::string Name;
    std::string Path;
    bool operator==(const TShown&) const = default;
  };
  std::vector<TShown> Shown;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* wizard = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && wizard && wizard->objectName() == kWizardName)
      Shown.push_back({wizard->findChild<QStackedWidget*>(kWizardPagesName)->currentIndex(),
                       wizard->findChild<QLineEdit*>("AppName")->text().toStdString(),
                       wizard->findChild<QLineEdit*>(kWizardPathName)->text().toStdString()});
    return QObject::eventFilter(watched, event);
  }
};

// A script error's box, or the summary's Cancel, is followed by the wizard again on the page it
// was finished on, every answer in place; only the wizard's own Cancel ends the run, and its
// closing line says why nothing was written. A script error is the engine's one host error.
struct TAgainCase {
  const char* Scripts;
  bool ScriptError;
};

void PrintTo(const TAgainCase& c, std::ostream* out) { *out << c.Scripts; }

class WizardAgainTest : public ExpertTest, public ::testing::WithParamInterface<TAgainCase> {};

TEST_P(WizardAgainTest, AScriptErrorOrTheSummarysCancelShowsTheWizardAgainWithEveryAnswer) {
  TIExpert* expert = Expert(GetParam().Scripts);
  ASSERT_NE(expert, nullptr);
  TWizardShows shows;
  // The driver cancels the wizard shown again: its answers file has nothing more to give.
  EXPECT_TRUE(Run(expert, EmptyProjectAnswers(), [](int) { return TSummaryButton::Cancel; })) << Escaped;
  EXPECT_EQ(DriverFailure, "");
  ASSERT_EQ(shows.Shown.size(), 2u);
  EXPECT_EQ(shows.Shown[0].Page, 0);
  EXPECT_EQ(shows.Shown[1], (TWizardShows::TShown{1, "demo", Out()}));
  const std::string error = "Division by zero, Line 7, File " + (Dir.Path() / "lib").string() + "/script/newproj.inf";
  if (GetParam().ScriptError) {
    EXPECT_EQ(Services.Calls, std::vector<std::string>{"RaiseHostError KEZ Genwright"});
    EXPECT_EQ(Services.Messages, (std::vector<std::string>{error, "Nothing generated: the script stopped with an error"}));
    EXPECT_EQ(Boxes, std::vector<std::string>{"Genwright: " + error});
    EXPECT_TRUE(Plans.empty());
  } else {
    EXPECT_TRUE(Services.Calls.empty());
    EXPECT_EQ(Services.Messages, std::vector<std::string>{"Nothing generated: cancelled before anything was written"});
    EXPECT_EQ(Plans.size(), 1u);
  }
  // The failing script wrote its project file before the error: none of it reached the folder.
  EXPECT_TRUE(fs::is_empty(Out()));
}

INSTANTIATE_TEST_SUITE_P(Expert, WizardAgainTest,
                         ::testing::Values(TAgainCase{"failing", true}, TAgainCase{"finished", false}));

// The boxes of the script engine carry the expert's name: the KEZ expert's the engine's own,
// "Genwright", the Qt expert's the caption its wizard and its refusals have.
struct TCaptionCase {
  const char* Library;
  const char* Caption;
};

void PrintTo(const TCaptionCase& c, std::ostream* out) { *out << c.Caption; }

class ScriptBoxCaptionTest : public ExpertTest, public ::testing::WithParamInterface<TCaptionCase> {};

TEST_P(ScriptBoxCaptionTest, AScriptErrorsBoxIsCaptionedAsItsExpertsOtherBoxes) {
  TIExpert* expert = Expert("failing", GetParam().Library);
  ASSERT_NE(expert, nullptr);
  EXPECT_TRUE(Run(expert, EmptyProjectAnswers(), [](int) { return TSummaryButton::Cancel; })) << Escaped;
  const std::string error = "Division by zero, Line 7, File " + (Dir.Path() / "lib").string() + "/script/newproj.inf";
  EXPECT_EQ(Boxes, std::vector<std::string>{GetParam().Caption + std::string(": ") + error});
}

INSTANTIATE_TEST_SUITE_P(Expert, ScriptBoxCaptionTest,
                         ::testing::Values(TCaptionCase{KEZ_EXPERT_LIBRARY, "Genwright"},
                                           TCaptionCase{KEZ_QT_EXPERT_LIBRARY, "Qt Widgets Application - KEZ Genwright"}));

TEST_F(ExpertTest, MissingScriptIsAMessageAndTheProjectIsStillAskedFor) {
  TIExpert* expert = Expert("");
  ASSERT_NE(expert, nullptr);
  EXPECT_TRUE(Run(expert, EmptyProjectAnswers()));
  const std::vector<std::string> boxes = {"Genwright: Input script file: newproj.inf Not found."};
  EXPECT_EQ(Boxes, boxes);
  const std::vector<std::string> expected = {"CloseCurrentProject", "ProjectOpen " + OutFile("demo.bpr")};
  EXPECT_EQ(Services.Calls, expected);
  EXPECT_EQ(Plans, std::vector<std::vector<std::string>>{{}});  // an empty plan, shown all the same
  EXPECT_EQ(Services.Messages, std::vector<std::string>{"Generated 0 files in " + Out() + " (0 replaced)"});
}

TEST_F(ExpertTest, RefusedCloseLeavesTheNewProjectUnopened) {
  TIExpert* expert = Expert();
  ASSERT_NE(expert, nullptr);
  Services.CloseAnswer = false;
  EXPECT_TRUE(Run(expert, EmptyProjectAnswers()));
  const std::vector<std::string> expected = {"AddProjectModule " + Out() + "/demo.cpp 513", "CloseCurrentProject"};
  EXPECT_EQ(Services.Calls, expected);
  EXPECT_TRUE(fs::exists(OutFile("demo.bpr")));
}

TEST_F(ExpertTest, ProjectFileIsNamedAfterTheRootNameInTheProjectDirectory) {
  struct Case {
    const char* appName;
    const char* appPath;  // relative to the test directory, which is the current directory
    const char* opened;   // relative to the test directory
  };
  const Case cases[] = {
      {"demo", "out", "out/demo.bpr"},
      {"Editor", ".", "Editor.bpr"},
      {"demo", "out/../out", "out/demo.bpr"},
  };
  // Back to the earlier current directory on every way out, a failed assertion's too, so that
  // no later test works in this test's folder after it is gone.
  struct TCurrentDirectoryRestorer {
    const fs::path Before = fs::current_path();
    ~TCurrentDirectoryRestorer() { fs::current_path(Before); }
  } restorer;
  fs::current_path(Dir.Path());
  TIExpert* expert = Expert();
  ASSERT_NE(expert, nullptr);
  for (const Case& c : cases) {
    Services.Calls.clear();
    // A project file that is gone from a generated project would stay deleted: the record goes too.
    fs::remove_all(Dir.Path() / c.opened);
    fs::remove_all((Dir.Path() / c.opened).parent_path() / ".genwright");
    std::vector<TAnswer> answers = EmptyProjectAnswers(c.appName);
    answers[1].Value = c.appPath;
    EXPECT_TRUE(Run(expert, answers));
    ASSERT_FALSE(Services.Calls.empty()) << c.appPath;
    EXPECT_EQ(Services.Calls.back(), "ProjectOpen " + (Dir.Path() / c.opened).string()) << c.appPath;
    EXPECT_TRUE(fs::exists(Dir.Path() / c.opened)) << c.appPath;
  }
}

}  // namespace
