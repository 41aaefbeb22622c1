// kez-ide's Project menu (Build and Run of a CMake project, and why a KEZ project cannot be
// built) and the folders it remembers for each expert's wizard.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSettings>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/expertlibrary.h"
#include "host/mainwindow.h"
#include "host/projectbuild.h"
#include "host/toolservices.h"
#include "host/wizarddriver.h"
#include "tests/support/testsupport.h"

namespace fs = std::filesystem;
using kez::test::ReadFileBytes;
using kez::test::TempDir;
using kez::test::WriteFileBytes;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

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

TEST(ProjectBuild, CompilerMessagesPointIntoFilesThatExist) {
  TempDir dir;
  fs::create_directories(dir.Path() / "build");
  WriteFileBytes(dir.Path() / "main.cpp", "");
  WriteFileBytes(dir.Path() / "build/gen.cpp", "");
  const std::string main = (dir.Path() / "main.cpp").string();
  const QStringList folders = {Q((dir.Path() / "build").string()), Q(dir.Path().string())};
  const struct {
    std::string Line;
    std::string File;  // empty: no place
    int At;
  } cases[] = {
      {main + ":12:5: error: expected ';'", main, 12},
      {main + ":7: note: here", main, 7},
      {"../main.cpp:3:1: warning: unused", main, 3},           // relative to build/
      {"main.cpp:4:2: error: x", main, 4},                       // relative to the project
      {"gen.cpp:9:1: error: y", (dir.Path() / "build/gen.cpp").string(), 9},
      {"missing.cpp:3:1: error: z", "", 0},
      {main + ":0:1: error: line 0", "", 0},
      {"error: no file", "", 0},
      {"[2/3] Building CXX object main.cpp.o", "", 0},
      {"> cmake --build build", "", 0},
      {" main.cpp:4: indented", "", 0},
  };
  for (const auto& c : cases) {
    const auto place = SourcePlaceOf(Q(c.Line), folders);
    if (c.File.empty()) {
      EXPECT_FALSE(place) << c.Line;
      continue;
    }
    ASSERT_TRUE(place) << c.Line;
    EXPECT_EQ(place->File.toStdString(), fs::path(c.File).lexically_normal().string()) << c.Line;
    EXPECT_EQ(place->Line, c.At) << c.Line;
  }
}

TEST(ProjectBuild, RunStartsTheProjectFilesProgramOrTheOutputInBuild) {
  const TProjectFile withProgram = ParseProjectFile(
      "[Project]\nFormat=1\nName=demo\nOutput=libdemo.so\nProgram=build/demoinfo\n", "/p/demo.bpr");
  EXPECT_EQ(ProgramPath(withProgram), "/p/build/demoinfo");
  const TProjectFile withOutput = ParseProjectFile("[Project]\nFormat=1\nName=demo\nOutput=demo\n", "/p/demo.bpr");
  EXPECT_EQ(ProgramPath(withOutput), "/p/build/demo");
}

QAction* ActionNamed(QMainWindow& window, const QString& text) {
  for (QAction* action : window.findChild<QMenu*>("ProjectMenu")->actions())
    if (action->text() == text) return action;
  return nullptr;
}

QString LastMessage(QMainWindow& window) {
  auto* pane = window.findChild<QListWidget*>("MessagePane");
  return pane->count() ? pane->item(pane->count() - 1)->text() : QString();
}

// Lets the event loop run until done says so or a minute has passed.
template <class Done> bool WaitFor(Done done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return done();
}

TEST(ProjectMenu, SaysWhyAProjectWithoutCMakeListsCannotBeBuilt) {
  TempDir dir;
  WriteFileBytes(dir / "demo.bpr", "[Project]\nFormat=1\nName=demo\n[Modules]\n");
  TIdeToolServices services;
  TMainWindow window(services);
  QMenu* menu = window.findChild<QMenu*>("ProjectMenu");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 5);  // the note, Build, Run, a separator and Change answers
  QAction* note = menu->actions()[0];
  EXPECT_EQ(note->text(), "No project is open");
  EXPECT_FALSE(ActionNamed(window, "&Build")->isEnabled());
  EXPECT_FALSE(ActionNamed(window, "&Run")->isEnabled());

  ASSERT_TRUE(services.ProjectOpen(dir / "demo.bpr"));
  EXPECT_TRUE(note->isVisible());
  EXPECT_FALSE(note->isEnabled());
  EXPECT_TRUE(note->text().contains("holds no CMakeLists.txt")) << note->text().toStdString();
  EXPECT_FALSE(ActionNamed(window, "&Build")->isEnabled());
  EXPECT_FALSE(ActionNamed(window, "Change &answers…")->isEnabled());  // nor was it generated
  EXPECT_FALSE(ActionNamed(window, "&Run")->isEnabled());

  WriteFileBytes(dir / "CMakeLists.txt", "");
  ASSERT_TRUE(services.ProjectOpen(dir / "demo.bpr"));
  EXPECT_FALSE(note->isVisible());
  EXPECT_TRUE(ActionNamed(window, "&Build")->isEnabled());
  EXPECT_TRUE(ActionNamed(window, "&Run")->isEnabled());
}

// A C++ project with a fault: the build fails, its message opens the file at the line; mended,
// it builds without configuring again, the message shows the mended file, and Run starts the
// program, which leaves a mark.
TEST(ProjectMenu, BuildStreamsItsOutputAndRunStartsTheBuiltProgram) {
  TempDir dir;
  WriteFileBytes(dir / "demo.bpr", "[Project]\nFormat=1\nName=demo\nProgram=build/demo\n[Modules]\nmain.cpp=source\n");
  WriteFileBytes(dir / "CMakeLists.txt",
                 "cmake_minimum_required(VERSION 3.16)\nproject(demo CXX)\nadd_executable(demo main.cpp)\n");
  WriteFileBytes(dir / "main.cpp", "#include <cstdio>\nint main() {\n  int broken = ;\n}\n");
  TIdeToolServices services;
  TMainWindow window(services);
  ASSERT_TRUE(services.ProjectOpen(dir / "demo.bpr"));
  auto* pane = window.findChild<QListWidget*>("MessagePane");
  auto* busy = window.findChild<QProgressBar*>("BuildBusy");

  ActionNamed(window, "&Build")->trigger();
  EXPECT_FALSE(busy->isHidden());
  EXPECT_FALSE(ActionNamed(window, "&Build")->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return LastMessage(window).startsWith("Build "); }));
  EXPECT_TRUE(LastMessage(window).startsWith("Build failed (")) << LastMessage(window).toStdString();
  EXPECT_TRUE(busy->isHidden());
  EXPECT_TRUE(ActionNamed(window, "&Build")->isEnabled());

  QListWidgetItem* fault = nullptr;
  for (int i = 0; i < pane->count() && !fault; ++i)
    if (pane->item(i)->text().contains("main.cpp:3:") && !pane->item(i)->toolTip().isEmpty()) fault = pane->item(i);
  ASSERT_NE(fault, nullptr);
  emit pane->itemActivated(fault);
  auto* editors = window.findChild<QTabWidget*>("Editors");
  auto* viewer = qobject_cast<QPlainTextEdit*>(editors->currentWidget());
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->property("file").toString().toStdString(), (dir.Path() / "main.cpp").string());
  EXPECT_EQ(viewer->textCursor().blockNumber(), 2);

  WriteFileBytes(dir / "main.cpp",
                 "#include <cstdio>\nint main() {\n  std::FILE* mark = std::fopen(\"ran.txt\", \"w\");\n"
                 "  return mark ? std::fclose(mark) : 1;\n}\n");
  const int before = pane->count();
  ActionNamed(window, "&Build")->trigger();
  ASSERT_TRUE(WaitFor([&] { return pane->count() > before + 1 && LastMessage(window).startsWith("Build "); }));
  EXPECT_TRUE(LastMessage(window).startsWith("Build succeeded (")) << LastMessage(window).toStdString();
  for (int i = before; i < pane->count(); ++i)
    EXPECT_FALSE(pane->item(i)->text().contains(" -S ")) << "configured again: " << pane->item(i)->text().toStdString();
  // The old message opens the mended file, not the text its tab was opened with.
  emit pane->itemActivated(fault);
  EXPECT_EQ(editors->currentWidget(), viewer);
  EXPECT_TRUE(viewer->toPlainText().contains("ran.txt"));

  ActionNamed(window, "&Run")->trigger();
  EXPECT_TRUE(LastMessage(window).startsWith("Started " + Q((dir.Path() / "build/demo").string()) + " on its own"))
      << LastMessage(window).toStdString();
  EXPECT_TRUE(WaitFor([&] { return fs::exists(dir.Path() / "ran.txt"); }));
}

TEST(ProjectMenu, RunOfAProgramNotBuiltYetSaysSo) {
  TempDir dir;
  WriteFileBytes(dir / "demo.bpr", "[Project]\nFormat=1\nName=demo\nProgram=build/demo\n");
  WriteFileBytes(dir / "CMakeLists.txt", "");
  TIdeToolServices services;
  TMainWindow window(services);
  ASSERT_TRUE(services.ProjectOpen(dir / "demo.bpr"));
  ActionNamed(window, "&Run")->trigger();
  EXPECT_EQ(LastMessage(window).toStdString(),
            "Run: " + (dir.Path() / "build/demo").string() + " is not built yet (Project > Build builds it)");
}

// Runs the expert from the main window with the driver answering its wizard.
std::string RunWizard(TMainWindow& window, TIExpert* expert, std::vector<TAnswer> answers) {
  TDriveOptions options;
  options.Answers = std::move(answers);
  options.TimeoutMs = 30000;
  TWizardDriver driver(options, [](const std::string&) {});
  driver.Start();
  window.RunExpert(expert);
  driver.Stop();
  return driver.Failure();
}

// Each expert's wizard starts with the project folder and library root of that expert's last
// finished wizard; a wizard that was not finished is not remembered.
TEST(WizardMemory, EachExpertsWizardStartsWithItsLastFoldersInTheIdesSettings) {
  TempDir dir;
  for (const char* folder : {"projects", "root"}) fs::create_directories(dir.Path() / folder);
  QSettings settings(Q(dir / "kez-ide.ini"), QSettings::IniFormat);
  TIdeToolServices services;
  TMainWindow window(services, &settings);
  TExpertLibrary kez(KEZ_EXPERT_LIBRARY, &services);
  TExpertLibrary qt(KEZ_QT_EXPERT_LIBRARY, &services);
  ASSERT_EQ(kez.Experts().size(), 1u);
  ASSERT_EQ(qt.Experts().size(), 1u);

  EXPECT_EQ(RunWizard(window, kez.Experts()[0],
                      {{"AppName", "First", 1}, {"AppPath", dir / "projects", 2}, {"KezRoot", dir / "root", 3},
                       {"RadioButton7", "1", 4}}),
            "");
  settings.sync();
  EXPECT_EQ(settings.value("Experts/KEZ_Vamo.TovoExpert/ProjectFolder").toString().toStdString(), dir / "projects");
  EXPECT_EQ(settings.value("Experts/KEZ_Vamo.TovoExpert/LibraryRoot").toString().toStdString(), dir / "root");

  // The same expert again, with no folder answered: the remembered ones are used.
  EXPECT_EQ(RunWizard(window, kez.Experts()[0], {{"AppName", "Second", 1}, {"RadioButton7", "1", 2}}), "");
  ASSERT_TRUE(services.CurrentProject());
  EXPECT_EQ(services.CurrentProject()->FilePath, dir / "projects/Second.bpr");

  // The other expert has nothing remembered: its first page keeps the form's texts, whose path
  // does not exist, and the wizard is given up.
  const std::string failure = RunWizard(window, qt.Experts()[0], {{"AppName", "Third", 1}, {"RadioButton7", "1", 2}});
  EXPECT_NE(failure.find("The path entered does not exist."), std::string::npos) << failure;
  EXPECT_FALSE(settings.contains("Experts/KEZ_Vamo.QtWidgetsExpert/ProjectFolder"));
  window.SetExperts({});
}

}  // namespace
