// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// kez-ide's parts without a run: the project file and answers readers, the tool services, and
// the loader's refusals.
#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "host/answers.h"
#include "host/editor/codeeditor.h"
#include "host/editor/editorpage.h"
#include "host/expertlibrary.h"
#include "host/mainwindow.h"
#include "host/repository.h"
#include "ide/projectfile.h"
#include "host/toolservices.h"
#include "host/wizarddriver.h"
#include "tests/support/testsupport.h"

namespace fs = std::filesystem;
using kez::test::ReadFileBytes;
using kez::test::TempDir;
using kez::test::WriteFileBytes;

namespace {

TEST(ProjectFile, ReadsSectionsModulesAndKeepsUnknownKeys) {
  const std::string text =
      "; written by a template\r\n[Project]\r\nFormat=1\r\nName=demo\r\nModuleType=EXE\r\nLater=kept\r\n\r\n"
      "[Future]\r\nWhatever=1\r\n[Modules]\r\ndemo.cpp=source\r\nres\\demo.ico=binary\r\nnotes.txt=\r\n";
  const TProjectFile project = ParseProjectFile(text, "/p/demo.bpr");
  EXPECT_EQ(project.Value("Name"), "demo");
  EXPECT_EQ(project.Value("ModuleType"), "EXE");
  EXPECT_EQ(project.Value("Later"), "kept");
  EXPECT_EQ(project.Value("Whatever"), "");  // another section's key
  ASSERT_EQ(project.Modules.size(), 3u);
  EXPECT_EQ(project.Modules[1].Path, "res\\demo.ico");
  EXPECT_EQ(project.Modules[1].Kind, "binary");
  EXPECT_EQ(project.Modules[2].Kind, "other");
  EXPECT_EQ(project.ModuleFilePath(project.Modules[1].Path), "/p/res/demo.ico");
  EXPECT_EQ(project.ModuleFilePath("/abs/x.h"), "/abs/x.h");
  EXPECT_EQ(ParseProjectFile("[Project]\nFormat=1\n", "demo.bpr").Directory(), ".");
}

TEST(ProjectFile, RefusesWhatIsNoProjectFileNamingFileAndLine) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"[Project]\nFormat=2\n", "p.bpr: line 2: Format 2 is newer than this IDE reads (1)"},
      {"[Project]\nFormat=one\n", "p.bpr: line 2: Format \"one\" is not a format number"},
      {"Name=demo\n", "p.bpr: line 1: \"Name\" stands before the first section"},
      {"[Project]\nFormat=1\njunk\n", "p.bpr: line 3: \"junk\" is no KEY=VALUE line"},
      {"[Project\n", "p.bpr: line 1: unterminated section name \"[Project\""},
      {"[Modules]\na.cpp=source\n", "p.bpr: no [Project] section with a Format"},
      {"", "p.bpr: no [Project] section with a Format"},
      {"[Project]\nFormat=1\n; a comment\0\n"s, "p.bpr: line 3: the line holds a NUL byte"},
  };
  for (const auto& c : cases) {
    try {
      ParseProjectFile(c.text, "p.bpr");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const TProjectFileError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  EXPECT_THROW(ReadProjectFile("/nonexistent/p.bpr"), TProjectFileError);
}

TEST(Answers, KeepsFileOrderCommentsAndHashesInValues) {
  const auto answers = ParseAnswers("# comment\n\n  AppName = demo \r\nWndColor=#00FFFF\n  # indented comment\nEdit5=\n",
                                    "a.answers");
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].Key, "AppName");
  EXPECT_EQ(answers[0].Value, "demo");
  EXPECT_EQ(answers[0].Line, 3);
  EXPECT_EQ(answers[1].Value, "#00FFFF");
  EXPECT_EQ(answers[2].Key, "Edit5");
  EXPECT_EQ(answers[2].Value, "");
  EXPECT_EQ(ParseAnswers("Edit5=\xC2\xA9 Caf\xC3\xA9 \xF0\x9F\x98\x80\n", "a.answers")[0].Value,
            "\xC2\xA9 Caf\xC3\xA9 \xF0\x9F\x98\x80");
  for (const char* bad : {"AppName\n", "=demo\n"}) EXPECT_THROW(ParseAnswers(bad, "a.answers"), TAnswersError) << bad;
  // A NUL would cut the value short ("De" for "De\0mo"), bytes that are no UTF-8 would become
  // U+FFFD: the line is refused, comment lines too. A second answer for a key would silently
  // undo the first.
  using namespace std::string_literals;
  for (const auto& [text, message] : {
           std::pair{"AppName=De\0mo\n"s, "a.answers:1: the line holds a NUL byte"},
           std::pair{"AppName=demo\n# \0\n"s, "a.answers:2: the line holds a NUL byte"},
           std::pair{"Edit8=Caf\xC3\xA9\nEdit5=\xA9 1999\n"s, "a.answers:2: the line is no valid UTF-8"},
           std::pair{"AppName=demo\n# \xFF\n"s, "a.answers:2: the line is no valid UTF-8"},
           std::pair{"Edit5=\xED\xA0\x80\n"s, "a.answers:1: the line is no valid UTF-8"},  // a surrogate
           std::pair{"Edit5=\xC0\xAF\n"s, "a.answers:1: the line is no valid UTF-8"},      // an overlong form
           std::pair{"AppName=demo\nEdit5=cut \xE2\x82"s, "a.answers:2: the line is no valid UTF-8"},
           std::pair{"AppName=demo\nAppPath=out\n  AppName = other\n"s,
                     "a.answers:3: AppName is answered on line 1 already"},
       }) {
    try {
      ParseAnswers(text, "a.answers");
      ADD_FAILURE() << "accepted a NUL";
    } catch (const TAnswersError& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
}

// A path that names no readable file (a directory reads as no bytes at all) is refused as
// unreadable, never taken for an empty answers or project file.
TEST(TextFiles, ADirectoryOrAMissingFileCannotBeRead) {
  TempDir dir;
  for (const std::string& path : {dir.Path().string(), (dir / "missing")}) {
    try {
      ReadAnswers(path);
      ADD_FAILURE() << "answers read from " << path;
    } catch (const TAnswersError& error) {
      EXPECT_EQ(std::string(error.what()), path + ": cannot be read");
    }
    try {
      ReadProjectFile(path);
      ADD_FAILURE() << "project read from " << path;
    } catch (const TProjectFileError& error) {
      EXPECT_EQ(std::string(error.what()), path + ": cannot be read");
    }
  }
}

// A creator that counts what the IDE asks and its references.
class TCountingCreator final : public TIModuleCreator {
public:
  TCountingCreator(std::string file, int& released) : File(std::move(file)), Released(released) {}
  ~TCountingCreator() override { ++Released; }
  bool Existing() override { return ++Asked, true; }
  std::string GetFileSystem() override { return ++Asked, ""; }
  std::string GetFileName() override { return ++Asked, File; }
  std::string GetFormName() override { return ++Asked, ""; }
  std::string GetAncestorName() override { return ++Asked, ""; }
  std::string NewModuleSource(const std::string&, const std::string&, const std::string&) override {
    return ++Asked, "";
  }
  void FormCreated(TIFormInterface*) override { ++Asked; }

  int Asked = 0;

private:
  std::string File;
  int& Released;
};

class Recorder : public TIdeListener {
public:
  void ProjectOpened(const TProjectFile& project) override { Events.push_back("opened " + project.Value("Name")); }
  void ProjectOpenFailed(const std::string&) override { Events.push_back("open failed"); }
  void ModuleAdded(const std::string& file) override { Events.push_back("module " + file); }
  void HostErrorRaised(const std::string& message) override { Events.push_back("error " + message); }
  void ProjectClosed() override { Events.push_back("closed"); }
  std::vector<std::string> Events;
};

TEST(ToolServices, AddedModulesJoinTheNextProjectOpenedAndCreatorsAreReleased) {
  TempDir dir;
  WriteFileBytes(dir / "demo.bpr", "[Project]\nFormat=1\nName=demo\n[Modules]\ndemo.cpp=source\n");
  TIdeToolServices services;
  Recorder recorder;
  services.SetListener(&recorder);

  int released = 0;
  const std::uint16_t flags = cmExisting | cmAddToProject;
  // The same files named through a link to the folder are the same modules.
  std::filesystem::create_directory_symlink(dir.Path(), dir / "alias");
  for (const std::string& file : {dir / "demo.cpp", dir / "extra.h", dir / "./extra.h", dir / "alias/demo.cpp",
                                  dir / "alias/extra.h"}) {
    auto* creator = new TCountingCreator(file, released);
    EXPECT_TRUE(services.AddProjectModule(creator, flags));
  }
  EXPECT_EQ(released, 5);  // the IDE's reference was the last one
  EXPECT_FALSE(services.AddProjectModule(nullptr, flags));

  EXPECT_TRUE(services.CloseCurrentProject());
  EXPECT_TRUE(services.ProjectOpen(dir / "demo.bpr"));
  ASSERT_TRUE(services.CurrentProject());
  // demo.cpp is listed already; extra.h, added twice, joins it once.
  ASSERT_EQ(services.CurrentProject()->Modules.size(), 2u);
  EXPECT_EQ(services.CurrentProject()->Modules[1].Path, dir / "extra.h");
  EXPECT_TRUE(services.PendingModules().empty());

  EXPECT_FALSE(services.ProjectOpen(dir / "missing.bpr"));
  EXPECT_TRUE(services.CurrentProject());  // a failed open keeps what was open
  EXPECT_TRUE(services.CloseCurrentProject());
  EXPECT_FALSE(services.CurrentProject());

  EXPECT_THROW(services.RaiseHostError("broken"), EHostError);
  EXPECT_EQ(services.HostErrorCount(), 1);
  const std::vector<std::string> events = {"module " + (dir / "demo.cpp"),       "module " + (dir / "extra.h"),
                                           "module " + (dir / "./extra.h"),      "module " + (dir / "alias/demo.cpp"),
                                           "module " + (dir / "alias/extra.h"), "opened demo",
                                           "open failed",                        "closed",
                                           "error broken"};
  EXPECT_EQ(recorder.Events, events);
}

TEST(ExpertLoader, NamesTheFileAndTheReasonOfEveryRefusal) {
  TempDir dir;
  WriteFileBytes(dir / "text.so", "not a library");
  TIdeToolServices services;
  const struct {
    std::string path;
    std::string message;  // the start of the error
  } cases[] = {
      {dir / "missing.so", dir / "missing.so: cannot be loaded: "},
      {dir / "text.so", dir / "text.so: cannot be loaded: "},
      {KEZ_NO_EXPERT, std::string(KEZ_NO_EXPERT) + ": is no expert library: it exports no DllEntryPoint"},
      {KEZ_REFUSING_EXPERT, std::string(KEZ_REFUSING_EXPERT) + ": INITEXPERT0017 refused to initialise"},
  };
  for (const auto& c : cases) {
    try {
      TExpertLibrary library(c.path, &services);
      ADD_FAILURE() << "loaded " << c.path;
    } catch (const TExpertLoadError& error) {
      EXPECT_EQ(std::string(error.what()).substr(0, c.message.size()), c.message);
    }
  }
}

TEST(ExpertLoader, LoadsTheExpertAndFindsTheDefaultPathBesideTheProgram) {
  TIdeToolServices services;
  {
    TExpertLibrary library(KEZ_EXPERT_LIBRARY, &services);
    ASSERT_EQ(library.Experts().size(), 1u);
    EXPECT_EQ(library.Experts().front()->GetName(), "KEZ Tovo Epxert");
  }
}

// Without --expert the IDE loads every installation under ../lib beside it: each folder with a
// script folder, each shared library in it.
TEST(ExpertLoader, FindsEveryInstallationBesideTheProgram) {
  TempDir dir;
  for (const char* file : {"lib/kez/libkezexpert.so", "lib/kez/script/newproj.inf", "lib/kez/notes.txt",
                           "lib/kez-qt/libkezexpert.so", "lib/kez-qt/script/newproj.inf",
                           "lib/kez-qt/libextra.so", "lib/noscript/libother.so", "lib/loose.so"}) {
    std::filesystem::create_directories(std::filesystem::path(dir / file).parent_path());
    WriteFileBytes(dir / file, "");
  }
  std::filesystem::create_directories(dir / "bin");
  std::filesystem::create_directories(dir / "lib/kez/libfolder.so");
  const std::string lib = dir / "lib";
  EXPECT_EQ(InstalledExpertPaths(dir / "bin"),
            (std::vector<std::string>{lib + "/kez/libkezexpert.so", lib + "/kez-qt/libextra.so",
                                      lib + "/kez-qt/libkezexpert.so"}));
  EXPECT_TRUE(InstalledExpertPaths(dir / "nowhere/bin").empty());
}

// Installed, the experts have a folder of their own: once it holds an installation, the other
// folders beside it (all of /usr/lib under /usr) are not searched; an empty one is passed over.
TEST(ExpertLoader, PrefersTheInstalledExpertsFolderToTheBuildTreeLayout) {
  namespace fs = std::filesystem;
  TempDir dir;
  const fs::path installed = (fs::path(dir / "bin") / kInstalledExperts).lexically_normal();
  fs::create_directories(installed);
  for (const char* file : {"lib/stray/libstray.so", "lib/stray/script/newproj.inf"}) {
    fs::create_directories(fs::path(dir / file).parent_path());
    WriteFileBytes(dir / file, "");
  }
  EXPECT_EQ(InstalledExpertPaths(dir / "bin"), std::vector<std::string>{dir / "lib/stray/libstray.so"});
  for (const char* file : {"kez-qt/libkezexpert.so", "kez-qt/script/newproj.inf", "kez/libkezexpert.so",
                           "kez/script/newproj.inf"}) {
    fs::create_directories((installed / file).parent_path());
    WriteFileBytes(installed / file, "");
  }
  EXPECT_EQ(InstalledExpertPaths(dir / "bin"),
            (std::vector<std::string>{(installed / "kez/libkezexpert.so").string(),
                                      (installed / "kez-qt/libkezexpert.so").string()}));
}

TEST(Repository, ShowsEachExpertOnItsPageAndChoosingOneClosesWithIt) {
  TIdeToolServices services;
  TExpertLibrary library(KEZ_EXPERT_LIBRARY, &services);
  ASSERT_EQ(library.Experts().size(), 1u);
  TIExpert* expert = library.Experts().front();
  {
    TRepositoryDialog repository({DescribeExpert(expert)}, nullptr);
    auto* tabs = repository.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), "Projects");
    auto* list = qobject_cast<QListWidget*>(tabs->widget(0));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    QListWidgetItem* item = list->item(0);
    EXPECT_EQ(item->text(), "KEZ Tovo Epxert");
    EXPECT_EQ(item->toolTip(), "KEZ Tovo Epxert from KEZ Expert DLL\nAuthor: KEZ Vamo");
    EXPECT_FALSE(item->icon().isNull());
    emit list->itemActivated(item);
    EXPECT_EQ(repository.result(), QDialog::Accepted);
    EXPECT_EQ(repository.Chosen(), expert);
  }  // the dialog holds a copy of the library's icon: it goes before the library
}

TEST(MainWindow, ShowsTheOpenedProjectItsModulesAndTheHostErrors) {
  TempDir dir;
  WriteFileBytes(dir / "demo.bpr", "[Project]\nFormat=1\nName=demo\nModuleType=EXE\n[Modules]\ndemo.cpp=source\nmissing.h=header\n");
  WriteFileBytes(dir / "demo.cpp", "int main()\r\n{\r\n}\r\n");
  TIdeToolServices services;
  TMainWindow window(services);
  EXPECT_EQ(services.GetHostWindow(), static_cast<HWND>(&window));

  ASSERT_TRUE(services.ProjectOpen(dir / "demo.bpr"));
  auto* view = window.findChild<QTreeWidget*>("ProjectView");
  ASSERT_EQ(view->topLevelItemCount(), 1);
  QTreeWidgetItem* root = view->topLevelItem(0);
  EXPECT_EQ(root->text(0), "demo");
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(root->child(0)->text(0), "demo.cpp");
  EXPECT_EQ(root->child(1)->text(1), "header");

  // Opening a module shows its file; one that cannot be read says so.
  auto* editors = window.findChild<QTabWidget*>("Editors");
  emit view->itemActivated(root->child(0), 0);
  emit view->itemActivated(root->child(1), 0);
  emit view->itemActivated(root->child(0), 0);  // already open: shown again, not twice
  ASSERT_EQ(editors->count(), 2);
  EXPECT_EQ(editors->currentIndex(), 0);
  const auto page = [editors](int index) { return qobject_cast<TEditorPage*>(editors->widget(index)); };
  EXPECT_EQ(page(0)->Editor()->toPlainText(), "int main()\n{\n}\n");
  EXPECT_TRUE(page(1)->ReadOnlyReason().contains("cannot be read")) << page(1)->ReadOnlyReason().toStdString();

  EXPECT_THROW(services.RaiseHostError("Error"), EHostError);
  auto* pane = window.findChild<QListWidget*>("MessagePane");
  ASSERT_GE(pane->count(), 2);
  EXPECT_EQ(pane->item(pane->count() - 1)->text(), "Host error: Error");
  services.ShowMessage("Nothing generated: the wizard was cancelled");
  EXPECT_EQ(pane->item(pane->count() - 1)->text(), "Nothing generated: the wizard was cancelled");

  EXPECT_TRUE(services.CloseCurrentProject());
  EXPECT_EQ(view->topLevelItemCount(), 0);
  EXPECT_EQ(editors->count(), 0);
}

// An expert that hands the IDE a module and then fails, as a run does whose script ends with
// an error after an AddModule.
class TFailingExpert final : public TIExpert {
public:
  TFailingExpert(TIdeToolServices& services, std::string module) : Services(services), Module(std::move(module)) {}
  std::string GetName() override { return "Failing"; }
  std::string GetAuthor() override { return ""; }
  std::string GetComment() override { return ""; }
  std::string GetPage() override { return ""; }
  HICON GetGlyph() override { return nullptr; }
  int GetStyle() override { return 0; }
  int GetState() override { return 0; }
  std::string GetIDString() override { return "Failing"; }
  std::string GetMenuLabel() override { return ""; }
  void Execute() override {
    int released = 0;
    Services.AddProjectModule(new TCountingCreator(Module, released), cmExisting | cmAddToProject);
    Services.RaiseHostError("Error");
  }

private:
  TIdeToolServices& Services;
  std::string Module;
};

TEST(MainWindow, ModulesOfARunThatOpenedNoProjectJoinNoLaterProject) {
  TempDir dir;
  WriteFileBytes(dir / "other.bpr", "[Project]\nFormat=1\nName=other\n[Modules]\nother.cpp=source\n");
  TIdeToolServices services;
  TMainWindow window(services);
  TFailingExpert expert(services, dir / "failed.cpp");
  window.RunExpert(&expert);

  ASSERT_TRUE(services.ProjectOpen(dir / "other.bpr"));
  ASSERT_EQ(services.CurrentProject()->Modules.size(), 1u);
  EXPECT_EQ(services.CurrentProject()->Modules[0].Path, "other.cpp");
}

// What a person does: File > New, the expert in the repository, the wizard to Finish; the
// project then stands in the project view.
TEST(MainWindow, NewRunsTheChosenExpertAndShowsItsProject) {
  TempDir dir;
  TIdeToolServices services;
  TMainWindow window(services);
  TExpertLibrary library(KEZ_EXPERT_LIBRARY, &services);
  window.SetExperts(library.Experts());
  window.show();

  // The repository: choose its one expert as a double click would.
  bool chosen = false;
  std::function<void()> choose = [&] {
    auto* repository = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (repository && repository->objectName() == "Repository") {
      auto* list = repository->findChild<QListWidget*>();
      emit list->itemActivated(list->item(0));
      chosen = true;
    } else {
      QTimer::singleShot(10, choose);
    }
  };
  QTimer::singleShot(10, choose);
  TDriveOptions options;
  options.Answers = {{"AppName", "Blank", 1}, {"AppPath", dir.Path().string(), 2}, {"KezRoot", dir.Path().string(), 3},
                     {"RadioButton7", "1", 4}};
  TWizardDriver driver(options, [](const std::string&) {});
  driver.Start();
  window.NewItems();
  driver.Stop();

  EXPECT_TRUE(chosen);
  EXPECT_EQ(driver.Failure(), "");
  EXPECT_EQ(services.HostErrorCount(), 0);
  ASSERT_TRUE(services.CurrentProject());
  EXPECT_EQ(services.CurrentProject()->FilePath, dir / "Blank.bpr");
  auto* view = window.findChild<QTreeWidget*>("ProjectView");
  ASSERT_EQ(view->topLevelItemCount(), 1);
  EXPECT_EQ(view->topLevelItem(0)->text(0), "Blank");
  EXPECT_GT(view->topLevelItem(0)->childCount(), 0);
  // The run's closing line ends the message pane.
  auto* pane = window.findChild<QListWidget*>("MessagePane");
  ASSERT_GT(pane->count(), 0);
  const std::string last = pane->item(pane->count() - 1)->text().toStdString();
  EXPECT_EQ(last.rfind("Generated ", 0), 0u) << last;
  const std::string end = " files in " + dir.Path().string() + " (0 replaced)";
  EXPECT_TRUE(last.size() > end.size() && last.compare(last.size() - end.size(), end.size(), end) == 0) << last;
  window.SetExperts({});
}

// A run whose script fails two includes deep: the message box shows the message alone; the
// pane shows it as one entry with the includes below it, then the run's closing line, without the
// host errors that only carry the error out of the run; the Issues list opens the failing script
// at its line and each including script at its include.
TEST(MainWindow, AScriptErrorInAnIncludedScriptIsOneEntryThatOpensTheScriptAtItsLine) {
  TempDir dir;
  fs::create_directories(dir.Path() / "lib");
  fs::copy_file(KEZ_EXPERT_LIBRARY, dir.Path() / "lib/libkezexpert.so");
  fs::copy(fs::path(KEZ_TEST_SCRIPTS) / "included-error", dir.Path() / "lib/script");
  TIdeToolServices services;
  TMainWindow window(services);
  TExpertLibrary library(dir / "lib/libkezexpert.so", &services);
  window.show();

  TDriveOptions options;
  options.Answers = {{"AppName", "Blank", 1}, {"AppPath", dir.Path().string(), 2}, {"KezRoot", dir.Path().string(), 3},
                     {"RadioButton7", "1", 4}};
  std::vector<std::string> boxes;
  TWizardDriver driver(options, [&boxes](const std::string& line) { boxes.push_back(line); });
  driver.Start();
  window.RunExpert(library.Experts().front());
  driver.Stop();

  const std::string script = (dir.Path() / "lib/script").string();
  const std::string message = "Division by zero, Line 3, File " + script + "/body.inf";
  EXPECT_EQ(boxes, std::vector<std::string>{"Genwright: " + message});
  auto* pane = window.findChild<QListWidget*>("MessagePane");
  std::vector<std::string> shown;
  for (int i = 0; i < pane->count(); ++i) shown.push_back(pane->item(i)->text().toStdString());
  const std::vector<std::string> expected = {message + "\n  included from " + script + "/parts.inf, Line 3" +
                                                 "\n  included from " + script + "/newproj.inf, Line 4",
                                             "Nothing generated: the script stopped with an error"};
  EXPECT_EQ(shown, expected);

  auto* issues = window.findChild<QTreeWidget*>("IssuesList");
  ASSERT_EQ(issues->topLevelItemCount(), 1);
  QTreeWidgetItem* error = issues->topLevelItem(0);
  EXPECT_EQ(error->text(0), "Division by zero");
  ASSERT_EQ(error->childCount(), 2);
  auto* editors = window.findChild<QTabWidget*>("Editors");
  const auto opened = [editors] {
    auto* page = qobject_cast<TEditorPage*>(editors->currentWidget());
    return page ? std::pair(page->File().toStdString(), page->Editor()->MarkedLine()) : std::pair(std::string(), 0);
  };
  emit issues->itemActivated(error, 0);
  EXPECT_EQ(opened(), std::pair(script + "/body.inf", 3));
  EXPECT_EQ(qobject_cast<TEditorPage*>(editors->currentWidget())->Editor()->MarkerMessages(3),
            QStringList{"Division by zero"});
  emit issues->itemActivated(error->child(1), 0);
  EXPECT_EQ(opened(), std::pair(script + "/newproj.inf", 5));  // "##include parts.inf"
  emit pane->itemActivated(pane->item(0));
  EXPECT_EQ(opened(), std::pair(script + "/body.inf", 3));
}

// Runs expert's wizard in window (through run) while a driver gives answers and answers the
// summary with summary; every plan shown is added to plans, as "KEYWORD PATH" lines.
std::string DriveRun(std::vector<TAnswer> answers, TSummaryButton summary,
                     std::vector<std::vector<std::string>>& plans, const std::function<void()>& run) {
  TDriveOptions options;
  options.Answers = std::move(answers);
  options.AnswerSummary = [&plans, summary](const std::vector<TPlanRow>& rows, bool) {
    std::vector<std::string> lines;
    for (const TPlanRow& row : rows) lines.push_back(row.Keyword + " " + row.Path);
    plans.push_back(lines);
    return summary;
  };
  options.TimeoutMs = 30000;
  TWizardDriver driver(options, [](const std::string&) {});
  driver.Start();
  run();
  driver.Stop();
  return driver.Failure();
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Project > Change answers on a project an expert generated: the wizard starts from the answers
// the project keeps (only the title is answered here), and the run updates the project, the
// hand edit and every other answer kept.
TEST(MainWindow, ChangeAnswersRunsTheProjectsExpertFromItsKeptAnswersAndUpdatesIt) {
  TempDir dir;
  fs::create_directories(dir.Path() / "editor");
  QSettings settings(QString::fromStdString((dir / "kez-ide.ini")), QSettings::IniFormat);
  TIdeToolServices services;
  TMainWindow window(services, &settings);
  TExpertLibrary library(KEZ_EXPERT_LIBRARY, &services);
  window.SetExperts(library.Experts());
  std::vector<std::vector<std::string>> plans;
  ASSERT_EQ(DriveRun({{"AppName", "Editor", 1}, {"AppPath", dir / "editor", 2}, {"KezRoot", dir.Path().string(), 3},
                      {"RadioButton4", "1", 4}, {"Edit5", "Copyright 2026 Ann", 5}, {"Edit9", "KEZ Editor", 6}},
                     TSummaryButton::Generate, plans, [&] { window.RunExpert(library.Experts().front()); }),
            "");
  ASSERT_TRUE(services.CurrentProject());
  auto* change = window.findChild<QAction*>("ChangeAnswers");
  ASSERT_NE(change, nullptr);
  EXPECT_TRUE(change->isEnabled());
  auto* pane = window.findChild<QListWidget*>("MessagePane");
  EXPECT_FALSE(pane->findItems("Editor keeps the answers it was generated from: Project > Change answers… changes "
                               "them and keeps your edits", Qt::MatchExactly).isEmpty());

  const fs::path header = dir / "editor/editorapp.h";
  const std::string edited = "// A note of the project's own.\r\n" + ReadFileBytes(header);
  WriteFileBytes(header, edited);
  plans.clear();
  ASSERT_EQ(DriveRun({{"Edit9", "Scribe", 1}}, TSummaryButton::Generate, plans, [&] { change->trigger(); }), "");
  EXPECT_EQ(services.HostErrorCount(), 0);
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_TRUE(HasLine(plans[0], "keep " + (dir / "editor/editorapp.h")));
  EXPECT_TRUE(HasLine(plans[0], "update " + (dir / "editor/editor.cpp")));
  EXPECT_EQ(ReadFileBytes(header), edited);
  const std::string program = ReadFileBytes(dir / "editor/editor.cpp");
  EXPECT_NE(program.find("TApplication(\"Scribe\")"), std::string::npos);
  EXPECT_NE(ReadFileBytes(dir / "editor/Editor.macros").find("Copyright=Copyright 2026 Ann"), std::string::npos);
  // The expert that generated the folder is remembered, for the next Change answers.
  settings.sync();
  EXPECT_EQ(settings.value("ProjectExperts").toMap().value(QString::fromStdString((dir / "editor"))).toString(),
            "KEZ_Vamo.TovoExpert");

  // File > New with the project's expert, while the project is open: the IDE offers its answers
  // (Change answers is the default), and the wizard started from them plans nothing new.
  std::function<void()> choose = [&] {
    auto* repository = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (repository && repository->objectName() == "Repository") {
      auto* list = repository->findChild<QListWidget*>();
      emit list->itemActivated(list->item(0));
    } else {
      QTimer::singleShot(10, choose);
    }
  };
  QTimer::singleShot(10, choose);
  plans.clear();
  TDriveOptions options;
  options.AnswerSummary = [&plans](const std::vector<TPlanRow>& rows, bool) {
    plans.emplace_back();
    for (const TPlanRow& row : rows) plans.back().push_back(row.Keyword);
    return TSummaryButton::Cancel;
  };
  TWizardDriver driver(options, [](const std::string&) {});
  driver.Start();
  window.NewItems();
  driver.Stop();
  EXPECT_EQ(driver.Failure(), "");
  EXPECT_EQ(driver.Messages(), std::vector<std::string>{"KEZ IDE: Editor is open and keeps the answers it was generated "
                                                        "from. Change its answers, or start a new project?"});
  ASSERT_EQ(plans.size(), 1u);
  // The hand edit stays; everything else is as the update wrote it.
  EXPECT_EQ(std::count(plans[0].begin(), plans[0].end(), "keep"), 1);
  EXPECT_EQ(std::count(plans[0].begin(), plans[0].end(), "unchanged"), static_cast<long>(plans[0].size()) - 1);
  window.SetExperts({});
}

// The answers of a wizard the user cancelled are kept in the IDE's settings: after a restart the
// expert's next wizard starts from them, here straight to Finish with nothing answered. Once a
// run has generated its project, which keeps them, the next wizard starts afresh.
TEST(MainWindow, TheLastAnswersOfAnExpertSurviveARestartUntilTheyAreGenerated) {
  TempDir dir;
  const QString file = QString::fromStdString((dir / "kez-ide.ini"));
  TIdeToolServices services;
  TExpertLibrary library(KEZ_EXPERT_LIBRARY, &services);
  std::vector<std::vector<std::string>> plans;
  {
    QSettings settings(file, QSettings::IniFormat);
    TMainWindow window(services, &settings);
    // The summary's Cancel shows the wizard again, which the driver then cancels.
    EXPECT_EQ(DriveRun({{"AppName", "Kept", 1}, {"AppPath", dir.Path().string(), 2}, {"KezRoot", dir.Path().string(), 3},
                        {"RadioButton7", "1", 4}},
                       TSummaryButton::Cancel, plans, [&] { window.RunExpert(library.Experts().front()); }),
              "");
  }
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_FALSE(fs::exists(dir / "Kept.bpr"));
  QSettings settings(file, QSettings::IniFormat);
  EXPECT_NE(settings.value("Experts/KEZ_Vamo.TovoExpert/LastAnswers").toString().indexOf("\nTarget=Kept\n"), -1);
  TMainWindow window(services, &settings);
  EXPECT_EQ(DriveRun({}, TSummaryButton::Cancel, plans, [&] { window.RunExpert(library.Experts().front()); }), "");
  ASSERT_EQ(plans.size(), 2u);
  EXPECT_EQ(plans[1], plans[0]);
  EXPECT_TRUE(HasLine(plans[1], "new " + (dir / "Kept.bpr")));

  EXPECT_EQ(DriveRun({}, TSummaryButton::Generate, plans, [&] { window.RunExpert(library.Experts().front()); }), "");
  EXPECT_TRUE(fs::exists(dir / "Kept.bpr"));
  settings.sync();
  EXPECT_FALSE(settings.contains("Experts/KEZ_Vamo.TovoExpert/LastAnswers"));
  // The wizard's own placeholder name: only the folder is answered.
  fs::create_directories(dir.Path() / "fresh");
  EXPECT_EQ(DriveRun({{"AppPath", dir / "fresh", 1}}, TSummaryButton::Cancel, plans,
                     [&] { window.RunExpert(library.Experts().front()); }),
            "");
  ASSERT_EQ(plans.size(), 4u);
  EXPECT_TRUE(HasLine(plans[3], "new " + (dir / "fresh/AppName.bpr"))) << plans[3].size();
}

}  // namespace
