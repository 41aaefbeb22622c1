// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// kez-ide's Project menu: Build and Run of a CMake project (why a KEZ project cannot be built),
// the Issues list the build's messages fill and the places they open, Stop Build, Run that builds
// first when the build is out of date and refuses a program whose last build failed, and the
// programs Run starts, which say how they ended and outlive the IDE.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/buildrecord.h"
#include "host/editor/codeeditor.h"
#include "host/editor/editorpage.h"
#include "host/editor/editortabs.h"
#include "host/mainwindow.h"
#include "host/programrun.h"
#include "host/projectbuild.h"
#include "host/toolservices.h"
#include "tests/host/ide_test_support.h"
#include "tests/support/testsupport.h"

namespace fs = std::filesystem;
using kez::test::LastMessage;
using kez::test::MenuAction;
using kez::test::Q;
using kez::test::ReadFileBytes;
using kez::test::TempDir;
using kez::test::WaitFor;
using kez::test::WriteFileBytes;

namespace {

TEST(ProjectBuild, ConfiguresOnceWithNinjaWhenInstalledThenBuilds) {
  TempDir dir;
  const QString project = Q(dir.Path().string());
  const QString build = Q((dir.Path() / "build").string());
  const auto fresh = BuildSteps(project, "cmake", true);
  ASSERT_EQ(fresh.size(), 2u);
  EXPECT_EQ(fresh[0].Arguments, (QStringList{"-S", project, "-B", build, "-G", "Ninja"}));
  EXPECT_EQ(fresh[1].Arguments, (QStringList{"--build", build}));
  EXPECT_EQ(BuildSteps(project, "cmake", false)[0].Arguments, (QStringList{"-S", project, "-B", build}));

  // A cache without a build system is a configure that failed: it runs again.
  fs::create_directories(dir.Path() / "build");
  WriteFileBytes(dir.Path() / "build/CMakeCache.txt", "");
  EXPECT_EQ(BuildSteps(project, "cmake", true).size(), 2u);
  for (const char* system : {"build.ninja", "Makefile"}) {
    WriteFileBytes(dir.Path() / "build" / system, "");
    const auto again = BuildSteps(project, "/usr/bin/cmake", true);
    ASSERT_EQ(again.size(), 1u) << system;
    EXPECT_EQ(again[0].Program, "/usr/bin/cmake");
    EXPECT_EQ(again[0].Arguments, (QStringList{"--build", build}));
    fs::remove(dir.Path() / "build" / system);
  }
}

TEST(ProjectBuild, AMessagesFileIsFoundInTheBuildFolderOrTheProject) {
  TempDir dir;
  fs::create_directories(dir.Path() / "build");
  WriteFileBytes(dir.Path() / "main.cpp", "");
  WriteFileBytes(dir.Path() / "build/gen.cpp", "");
  const std::string main = (dir.Path() / "main.cpp").string();
  const QStringList folders = {Q((dir.Path() / "build").string()), Q(dir.Path().string())};
  const struct {
    std::string Named;
    std::string Found;  // empty: not found
  } cases[] = {
      {main, main},
      {"../main.cpp", main},                                    // relative to build/
      {"main.cpp", main},                                       // relative to the project
      {"gen.cpp", (dir.Path() / "build/gen.cpp").string()},     // build/ first
      {"missing.cpp", ""},
      {(dir.Path() / "missing.cpp").string(), ""},
      {"build", ""},                                            // a folder is no file
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResolveSourceFile(Q(c.Named), folders).toStdString(), fs::path(c.Found).lexically_normal().string())
        << c.Named;
}

TEST(ProjectBuild, RunStartsTheProjectFilesProgramOrTheOutputInBuild) {
  const TProjectFile withProgram = ParseProjectFile(
      "[Project]\nFormat=1\nName=demo\nOutput=libdemo.so\nProgram=build/demoinfo\n", "/p/demo.bpr");
  EXPECT_EQ(ProgramPath(withProgram), "/p/build/demoinfo");
  const TProjectFile withOutput = ParseProjectFile("[Project]\nFormat=1\nName=demo\nOutput=demo\n", "/p/demo.bpr");
  EXPECT_EQ(ProgramPath(withOutput), "/p/build/demo");
}

// Whether Run builds first: against this session's last build when there is one, else against
// the program's own time. The build folder and hidden folders are not the project's sources.
TEST(ProjectBuild, TheBuildIsOutOfDateWhenASourceChangedAfterItsStartOrAfterTheProgram) {
  TempDir dir;
  fs::create_directories(dir.Path() / "src");
  fs::create_directories(dir.Path() / "build");
  fs::create_directories(dir.Path() / ".git");
  const auto base = fs::file_time_type::clock::now() - std::chrono::hours(1);
  const auto at = [&](const std::string& file, int minutes) {
    WriteFileBytes(dir.Path() / file, "x");
    fs::last_write_time(dir.Path() / file, base + std::chrono::minutes(minutes));
  };
  at("CMakeLists.txt", 0);
  at("src/main.cpp", 10);
  at("build/demo", 20);
  const QString project = Q(dir.Path().string());
  const QString program = Q(dir / "build/demo");
  const QDateTime started = QDateTime::currentDateTime().addSecs(-3600 + 5 * 60);  // between the two

  EXPECT_FALSE(IsOutOfDate(project, program, std::nullopt));  // the program is newer
  EXPECT_TRUE(IsOutOfDate(project, Q(dir / "build/none"), std::nullopt));
  EXPECT_TRUE(IsOutOfDate(project, program, TBuildRecord{project, started, TBuildResult::Succeeded}));
  EXPECT_FALSE(IsOutOfDate(project, program, TBuildRecord{project, started.addSecs(600), TBuildResult::Failed}));
  EXPECT_TRUE(IsOutOfDate(project, program, TBuildRecord{project, started.addSecs(600), TBuildResult::Stopped}));
  // Output, the build's own files and the history are no sources.
  at("build/CMakeCache.txt", 40);
  at(".git/index", 40);
  EXPECT_FALSE(IsOutOfDate(project, program, std::nullopt));
  at("src/main.cpp", 30);
  EXPECT_TRUE(IsOutOfDate(project, program, std::nullopt));
}

TEST(ProjectMenu, SaysWhyAProjectWithoutCMakeListsCannotBeBuilt) {
  TempDir dir;
  WriteFileBytes(dir / "demo.bpr", "[Project]\nFormat=1\nName=demo\n[Modules]\n");
  TIdeToolServices services;
  TMainWindow window(services);
  QMenu* menu = window.findChild<QMenu*>("ProjectMenu");
  ASSERT_NE(menu, nullptr);
  QAction* note = menu->actions()[0];
  EXPECT_EQ(note->text(), "No project is open");
  for (const char* action : {"&Build", "&Run", "&Stop Build"}) EXPECT_FALSE(MenuAction(window, action)->isEnabled()) << action;

  ASSERT_TRUE(services.ProjectOpen(dir / "demo.bpr"));
  EXPECT_TRUE(note->isVisible());
  EXPECT_FALSE(note->isEnabled());
  // A few words in the menu, which stays as narrow as its other entries; the reason in full in
  // the entry's tool tip and on the status line.
  EXPECT_EQ(note->text().toStdString(), "Cannot build: no CMakeLists.txt");
  EXPECT_TRUE(menu->toolTipsVisible());
  EXPECT_EQ(note->toolTip().toStdString(),
            "Cannot build here: " + dir.Path().string() +
                " holds no CMakeLists.txt (a KEZ class library project builds with the KEZ tools)");
  EXPECT_EQ(note->statusTip(), note->toolTip());
  EXPECT_FALSE(MenuAction(window, "&Build")->isEnabled());
  EXPECT_FALSE(MenuAction(window, "&Run")->isEnabled());
  EXPECT_FALSE(MenuAction(window, "Change &answers…")->isEnabled());  // nor was it generated

  WriteFileBytes(dir / "CMakeLists.txt", "");
  ASSERT_TRUE(services.ProjectOpen(dir / "demo.bpr"));
  EXPECT_FALSE(note->isVisible());
  EXPECT_TRUE(MenuAction(window, "&Build")->isEnabled());
  EXPECT_TRUE(MenuAction(window, "&Run")->isEnabled());
  EXPECT_FALSE(MenuAction(window, "&Stop Build")->isEnabled());
}

// A shell script at dir/name that runs body.
std::string WriteScript(const TempDir& dir, const std::string& name, const std::string& body) {
  WriteFileBytes(dir / name, "#!/bin/sh\n" + body + "\n");
  fs::permissions(dir.Path() / name, fs::perms(0755));
  return dir / name;
}

TEST(ProgramRuns, EachProgramSaysHowItEnded) {
  const struct {
    const char* Body;
    const char* How;
  } cases[] = {
      {"exit 0", "ended with exit code 0"},
      {"exit 3", "ended with exit code 3"},
      {"kill -SEGV $$", "was ended by signal 11 (Segmentation fault)"},
      {"kill -KILL $$", "was ended by signal 9 (Killed)"},
  };
  TempDir dir;
  TProgramRuns runs;
  std::vector<std::pair<QString, QString>> ended;  // program, how
  QObject::connect(&runs, &TProgramRuns::Ended, [&](const QString& program, qint64, const QString& how) {
    ended.emplace_back(program, how);
  });
  std::vector<QString> programs;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    programs.push_back(Q(WriteScript(dir, "program" + std::to_string(i), cases[i].Body)));
    QString reason;
    EXPECT_GT(runs.Start(programs.back(), Q(dir.Path().string()), reason), 0) << reason.toStdString();
  }
  ASSERT_TRUE(WaitFor([&] { return ended.size() == std::size(cases); }));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto found = std::find_if(ended.begin(), ended.end(), [&](const auto& e) { return e.first == programs[i]; });
    ASSERT_NE(found, ended.end()) << cases[i].Body;
    EXPECT_EQ(found->second.toStdString(), cases[i].How) << cases[i].Body;
  }
  QString reason;
  EXPECT_EQ(runs.Start(Q(dir / "missing"), Q(dir.Path().string()), reason), 0);
  EXPECT_FALSE(reason.isEmpty());
}

// A program runs in its folder, in a session of its own, and goes on when the IDE quits: it may
// hold the user's documents.
TEST(ProgramRuns, AProgramStillRunningWhenTheIdeQuitsGoesOn) {
  TempDir dir;
  const std::string program =
      WriteScript(dir, "program", "awk '{ print $6 }' /proc/$$/stat > session\nsleep 0.5\ntouch went-on");
  {
    TProgramRuns runs;
    QString reason;
    ASSERT_GT(runs.Start(Q(program), Q(dir.Path().string()), reason), 0) << reason.toStdString();
    ASSERT_TRUE(WaitFor([&] { return fs::exists(dir.Path() / "session") && fs::file_size(dir.Path() / "session") > 0; }));
  }
  EXPECT_TRUE(WaitFor([&] { return fs::exists(dir.Path() / "went-on"); }, 10000));
  EXPECT_NE(std::stol(ReadFileBytes(dir.Path() / "session")), static_cast<long>(getsid(0)));
}

constexpr const char* kDemoProject = "[Project]\nFormat=1\nName=demo\nProgram=build/demo\n[Modules]\nmain.cpp=source\n";
constexpr const char* kDemoCMake =
    "cmake_minimum_required(VERSION 3.16)\nproject(demo CXX)\nadd_executable(demo main.cpp)\n";
// A fault at line 3, column 16 (after "  int broken = "), and a warning at line 4 (which the
// compiler may report first: GCC reads every token before it parses).
constexpr const char* kBrokenMain = "#include <cstdio>\nint main() {\n  int broken = ;\n#warning check this\n}\n";
// Leaves a mark in its folder when it runs.
constexpr const char* kMendedMain =
    "#include <cstdio>\nint main() {\n  std::FILE* mark = std::fopen(\"ran.txt\", \"w\");\n"
    "  return mark ? std::fclose(mark) : 1;\n}\n";

class BuildLoop : public ::testing::Test {
protected:
  void SetUp() override {
    WriteFileBytes(Dir / "demo.bpr", kDemoProject);
    WriteFileBytes(Dir / "CMakeLists.txt", kDemoCMake);
    WriteFileBytes(Dir / "main.cpp", kBrokenMain);
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    ASSERT_TRUE(Services.ProjectOpen(Dir / "demo.bpr"));
  }

  // Triggers Build (or Run) and waits for the build's last line.
  QString BuildBy(const char* action) {
    const int before = Pane()->count();
    MenuAction(Window, action)->trigger();
    WaitFor([&] {
      for (int i = before; i < Pane()->count(); ++i)
        if (Pane()->item(i)->text().startsWith("Build ") && Pane()->item(i)->text().contains(" s): ")) return true;
      return false;
    });
    for (int i = Pane()->count() - 1; i >= before; --i)
      if (Pane()->item(i)->text().startsWith("Build ") && Pane()->item(i)->text().contains(" s): "))
        return Pane()->item(i)->text();
    return QString();
  }
  QListWidget* Pane() { return Window.findChild<QListWidget*>("MessagePane"); }
  QTreeWidget* Issues() { return Window.findChild<QTreeWidget*>("IssuesList"); }
  TEditorPage* CurrentPage() { return Window.findChild<TEditorTabs*>("Editors")->CurrentPage(); }
  bool PaneHas(const QString& text) {
    for (int i = 0; i < Pane()->count(); ++i)
      if (Pane()->item(i)->text() == text) return true;
    return false;
  }

  TempDir Dir;
  TIdeToolServices Services;
  TMainWindow Window{Services};
};

// The build fails: the Issues list holds its error and warning, the last line counts them; an
// issue opens the file at its line and column, marked, its marker in the margin; F4 goes from
// issue to issue. The fault mended in the editor, Run saves, builds and starts the program.
TEST_F(BuildLoop, IssuesOpenAtTheirPlaceAndRunBuildsTheMendedSourceFirst) {
  auto* busy = Window.findChild<QProgressBar*>("BuildBusy");
  const int before = Pane()->count();
  MenuAction(Window, "&Build")->trigger();
  EXPECT_FALSE(busy->isHidden());
  EXPECT_FALSE(MenuAction(Window, "&Build")->isEnabled());
  EXPECT_TRUE(MenuAction(Window, "&Stop Build")->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return LastMessage(Window).startsWith("Build "); }));
  const QString last = LastMessage(Window);
  EXPECT_TRUE(last.startsWith("Build failed (") && last.endsWith(" s): 1 error, 1 warning")) << last.toStdString();
  EXPECT_TRUE(busy->isHidden());
  EXPECT_TRUE(MenuAction(Window, "&Build")->isEnabled());
  EXPECT_GT(Pane()->count(), before + 3);  // the raw output stays beside the list

  ASSERT_EQ(Issues()->topLevelItemCount(), 2) << LastMessage(Window).toStdString();
  const bool errorFirst = Issues()->topLevelItem(0)->text(2) == "3";
  QTreeWidgetItem* error = Issues()->topLevelItem(errorFirst ? 0 : 1);
  QTreeWidgetItem* warning = Issues()->topLevelItem(errorFirst ? 1 : 0);
  EXPECT_EQ(error->text(1), "main.cpp");
  EXPECT_EQ(error->text(2), "3");
  EXPECT_TRUE(error->text(0).startsWith("expected primary-expression")) << error->text(0).toStdString();
  EXPECT_EQ(warning->text(2), "4");
  EXPECT_TRUE(warning->text(0).contains("check this")) << warning->text(0).toStdString();

  // Enter on the issue: the file at line 3, column 16, the line marked.
  Issues()->setFocus();
  Issues()->setCurrentItem(error);
  QTest::keyClick(Issues(), Qt::Key_Return);
  ASSERT_NE(CurrentPage(), nullptr);
  TCodeEditor* editor = CurrentPage()->Editor();
  EXPECT_EQ(CurrentPage()->File().toStdString(), Dir / "main.cpp");
  EXPECT_EQ(editor->textCursor().blockNumber(), 2);
  EXPECT_EQ(editor->textCursor().positionInBlock(), 15);
  EXPECT_EQ(editor->MarkedLine(), 3);
  EXPECT_TRUE(editor->hasFocus());
  EXPECT_EQ(editor->MarkerMessages(3).size(), 1);
  EXPECT_EQ(editor->MarkerMessages(4).size(), 1);

  // F4 and Shift+F4 go to the other issue, round the end of the list either way.
  QTest::keyClick(editor, Qt::Key_F4);
  EXPECT_EQ(editor->MarkedLine(), 4);
  QTest::keyClick(editor, Qt::Key_F4);
  EXPECT_EQ(editor->MarkedLine(), 3);
  QTest::keyClick(editor, Qt::Key_F4, Qt::ShiftModifier);
  EXPECT_EQ(editor->MarkedLine(), 4);

  // Mended where it was shown: the tab is modified, so Run builds first, saving it.
  editor->selectAll();
  editor->insertPlainText(kMendedMain);
  const QString built = BuildBy("&Run");
  EXPECT_TRUE(built.startsWith("Build succeeded (")) << built.toStdString();
  EXPECT_TRUE(PaneHas("Run: the build is out of date; building first"));
  EXPECT_EQ(ReadFileBytes(Dir.Path() / "main.cpp"), kMendedMain);
  EXPECT_EQ(Issues()->topLevelItemCount(), 0);
  EXPECT_TRUE(editor->MarkerMessages(3).isEmpty());
  // The program started, ran, and its end is reported under its process id.
  ASSERT_TRUE(WaitFor([&] { return LastMessage(Window).endsWith(" ended with exit code 0"); }))
      << LastMessage(Window).toStdString();
  EXPECT_TRUE(fs::exists(Dir.Path() / "ran.txt"));
  const QString started = Pane()->item(Pane()->count() - 2)->text();
  const QString program = Q(Dir / "build/demo");
  ASSERT_TRUE(started.startsWith("Started " + program + " on its own (process ")) << started.toStdString();
  const QString pid = started.section("(process ", 1).chopped(1);
  EXPECT_EQ(LastMessage(Window), "Run: " + program + " (process " + pid + ") ended with exit code 0");
  int configured = 0;
  for (int i = before; i < Pane()->count(); ++i) configured += Pane()->item(i)->text().startsWith("> cmake -S ");
  EXPECT_EQ(configured, 1) << "the second build configured again";
}

// Run after a failed build, with nothing changed, starts nothing and says why; a source changed
// on disk since makes it build first.
TEST_F(BuildLoop, RunRefusesAProgramWhoseLastBuildFailed) {
  // A program is there from before: the old one must not start.
  fs::create_directories(Dir.Path() / "build");
  WriteFileBytes(Dir / "build/demo", "#!/bin/sh\ntouch old-program-ran\n");
  fs::permissions(Dir.Path() / "build/demo", fs::perms(0755));
  EXPECT_TRUE(BuildBy("&Build").startsWith("Build failed ("));
  const int before = Pane()->count();
  MenuAction(Window, "&Run")->trigger();
  EXPECT_EQ(LastMessage(Window).toStdString(),
            "Run: the last build failed; " + (Dir / "build/demo") + " was not started (mend the errors and build again)");
  EXPECT_EQ(Pane()->count(), before + 1);  // and no build was started
  EXPECT_TRUE(Window.findChild<QProgressBar*>("BuildBusy")->isHidden());
  QTest::qWait(200);
  EXPECT_FALSE(fs::exists(Dir.Path() / "old-program-ran"));

  // Still broken, changed on disk: Run builds, the build fails again, nothing starts.
  WriteFileBytes(Dir / "main.cpp", std::string(kBrokenMain) + "// touched\n");
  EXPECT_TRUE(BuildBy("&Run").startsWith("Build failed ("));
  EXPECT_EQ(LastMessage(Window).toStdString(), "Run: the build failed; " + (Dir / "build/demo") + " was not started");
  QTest::qWait(200);
  EXPECT_FALSE(fs::exists(Dir.Path() / "old-program-ran"));
}

bool ProcessIsGone(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string field;
  // pid (comm) state: gone, or a zombie nobody has reaped yet.
  return !(stat >> field >> field >> field) || field == "Z";
}

// Stop ends the whole build, the processes the build tool started included (here the configure
// step's own child, which sleeps); the build then counts as out of date.
TEST_F(BuildLoop, StopBuildEndsEveryProcessOfTheBuild) {
  WriteFileBytes(Dir / "CMakeLists.txt",
                 "cmake_minimum_required(VERSION 3.16)\nproject(slow NONE)\n"
                 "execute_process(COMMAND sh -c \"echo $$ > '${CMAKE_SOURCE_DIR}/sleeper.pid'; exec sleep 300\")\n");
  MenuAction(Window, "&Build")->trigger();
  ASSERT_TRUE(WaitFor([&] { return fs::exists(Dir.Path() / "sleeper.pid") && fs::file_size(Dir.Path() / "sleeper.pid") > 0; }));
  std::string sleeper;
  std::ifstream(Dir.Path() / "sleeper.pid") >> sleeper;
  ASSERT_FALSE(sleeper.empty());
  ASSERT_FALSE(ProcessIsGone(sleeper));
  ASSERT_TRUE(MenuAction(Window, "&Stop Build")->isEnabled());
  MenuAction(Window, "&Stop Build")->trigger();
  ASSERT_TRUE(WaitFor([&] { return LastMessage(Window).startsWith("Build "); }));
  EXPECT_TRUE(LastMessage(Window).startsWith("Build stopped (")) << LastMessage(Window).toStdString();
  EXPECT_TRUE(WaitFor([&] { return ProcessIsGone(sleeper); }, 5000)) << "the build's child " << sleeper << " still runs";
  EXPECT_FALSE(MenuAction(Window, "&Stop Build")->isEnabled());
  EXPECT_TRUE(MenuAction(Window, "&Build")->isEnabled());
}

}  // namespace
