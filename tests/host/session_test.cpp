// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// What kez-ide keeps between sessions: the recent projects, the last project, the window's
// layout, and the folder that holds the projects, remembered for each expert's wizard and for
// Open Project.
#include <QDialog>
#include <QDockWidget>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSplitter>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/expertlibrary.h"
#include "host/mainwindow.h"
#include "host/session.h"
#include "host/toolservices.h"
#include "host/wizarddriver.h"
#include "host/wizardmemory.h"
#include "ide/window_names.h"
#include "tests/host/ide_test_support.h"
#include "tests/support/testsupport.h"

namespace fs = std::filesystem;
using kez::test::AnswerModal;
using kez::test::LastMessage;
using kez::test::MenuAction;
using kez::test::Q;
using kez::test::TempDir;
using kez::test::WriteFileBytes;

namespace {

void WriteProject(const TempDir& dir, const std::string& name) {
  fs::create_directories(dir.Path() / name);
  WriteFileBytes(dir / (name + "/" + name + ".bpr"), "[Project]\nFormat=1\nName=" + name + "\n[Modules]\n");
}

std::string ProjectFile(const TempDir& dir, const std::string& name) { return dir / (name + "/" + name + ".bpr"); }

TEST(Session, TheFolderThatHoldsAProjectFolder) {
  EXPECT_EQ(ParentFolderOf("/home/ann/projects/Painter"), "/home/ann/projects");
  EXPECT_EQ(ParentFolderOf("/home/ann/projects/Painter/"), "/home/ann/projects");
  EXPECT_EQ(ParentFolderOf("/home/ann/projects/./Painter/../Editor"), "/home/ann/projects");
  EXPECT_EQ(ParentFolderOf("/"), "/");
  EXPECT_EQ(ParentFolderOf("relative").toStdString(), fs::current_path().string());
}

// Newest first, each once, at most eight; one that is gone leaves the list when it is chosen.
TEST(Session, RecentProjectsInTheFileMenu) {
  TempDir dir;
  QSettings settings(Q(dir / "kez-ide.ini"), QSettings::IniFormat);
  TIdeToolServices services;
  TMainWindow window(services, &settings);
  for (const char* name : {"A", "B", "A"}) {
    WriteProject(dir, name);
    ASSERT_TRUE(window.OpenProject(Q(ProjectFile(dir, name))));
  }
  auto* recent = window.findChild<QMenu*>("RecentProjectsMenu");
  ASSERT_NE(recent, nullptr);
  const auto entries = [recent] {
    QStringList texts;
    for (QAction* action : recent->actions())
      if (!action->isSeparator()) texts << action->text();
    return texts;
  };
  EXPECT_EQ(entries(), (QStringList{"&1 " + Q(ProjectFile(dir, "A")), "&2 " + Q(ProjectFile(dir, "B")),
                                    "&Clear Recent Projects"}));
  for (int i = 0; i < 9; ++i) {
    WriteProject(dir, "P" + std::to_string(i));
    ASSERT_TRUE(window.OpenProject(Q(ProjectFile(dir, "P" + std::to_string(i)))));
  }
  EXPECT_EQ(entries().size(), TSession::kRecentLimit + 1);
  EXPECT_EQ(entries().front(), "&1 " + Q(ProjectFile(dir, "P8")));

  fs::remove_all(dir.Path() / "P7");
  recent->actions()[1]->trigger();
  EXPECT_EQ(LastMessage(window), "The project " + Q(ProjectFile(dir, "P7")) + " is not there any more; it is taken off the recent projects");
  EXPECT_FALSE(entries().join('\n').contains("P7"));
  EXPECT_EQ(services.CurrentProject()->Value("Name"), "P8");  // still open
}

// The next session opens the last project again unless the user turned that off, or closed it.
TEST(Session, TheLastProjectIsOpenedAgainOnStartAsTheSettingSays) {
  TempDir dir;
  WriteProject(dir, "Last");
  QSettings settings(Q(dir / "kez-ide.ini"), QSettings::IniFormat);
  {
    TIdeToolServices services;
    TMainWindow window(services, &settings);
    EXPECT_TRUE(MenuAction(window, "Reopen &Last Project on Start")->isChecked());
    ASSERT_TRUE(window.OpenProject(Q(ProjectFile(dir, "Last"))));
  }
  const auto reopened = [&] {
    TIdeToolServices services;
    TMainWindow window(services, &settings);
    return window.ReopenLastProject() && services.CurrentProject() &&
           services.CurrentProject()->FilePath == ProjectFile(dir, "Last");
  };
  EXPECT_TRUE(reopened());
  {
    TIdeToolServices services;
    TMainWindow window(services, &settings);
    MenuAction(window, "Reopen &Last Project on Start")->trigger();
  }
  EXPECT_FALSE(reopened());
  {
    TIdeToolServices services;
    TMainWindow window(services, &settings);
    MenuAction(window, "Reopen &Last Project on Start")->trigger();
    ASSERT_TRUE(window.ReopenLastProject());
    MenuAction(window, "&Close Project")->trigger();
  }
  EXPECT_FALSE(reopened());
}

TEST(Session, TheWindowsGeometryDockAndSplitterAreKept) {
  TempDir dir;
  QSettings settings(Q(dir / "kez-ide.ini"), QSettings::IniFormat);
  QList<int> sizes;
  {
    TIdeToolServices services;
    TMainWindow window(services, &settings);
    window.resize(720, 500);
    window.show();
    auto* dock = window.findChild<QDockWidget*>("MessageDock");
    window.addDockWidget(Qt::TopDockWidgetArea, dock);
    auto* splitter = window.findChild<QSplitter*>("MainSplitter");
    splitter->setSizes({150, 570});
    sizes = splitter->sizes();
    ASSERT_TRUE(window.close());
  }
  TIdeToolServices services;
  TMainWindow window(services, &settings);
  window.show();
  EXPECT_EQ(window.size(), QSize(720, 500));
  EXPECT_EQ(window.dockWidgetArea(window.findChild<QDockWidget*>("MessageDock")), Qt::TopDockWidgetArea);
  EXPECT_EQ(window.findChild<QSplitter*>("MainSplitter")->sizes(), sizes);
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

// Each expert's wizard starts in the folder that held the project folder of that expert's last
// finished wizard (never in the project's own folder, which the next project would be written
// into), with its library root; Open Project starts there too. A wizard that was not finished is
// not remembered.
TEST(WizardMemory, TheNextWizardAndOpenProjectStartInTheFolderThatHoldsTheLastProject) {
  TempDir dir;
  for (const char* folder : {"projects/First", "root"}) fs::create_directories(dir.Path() / folder);
  QSettings settings(Q(dir / "kez-ide.ini"), QSettings::IniFormat);
  TIdeToolServices services;
  TMainWindow window(services, &settings);
  TExpertLibrary kez(KEZ_EXPERT_LIBRARY, &services);
  TExpertLibrary qt(KEZ_QT_EXPERT_LIBRARY, &services);
  ASSERT_EQ(kez.Experts().size(), 1u);
  ASSERT_EQ(qt.Experts().size(), 1u);

  EXPECT_EQ(RunWizard(window, kez.Experts()[0],
                      {{"AppName", "First", 1}, {"AppPath", dir / "projects/First", 2}, {"KezRoot", dir / "root", 3},
                       {"RadioButton7", "1", 4}}),
            "");
  ASSERT_TRUE(services.CurrentProject());
  EXPECT_EQ(services.CurrentProject()->FilePath, dir / "projects/First/First.bpr");
  settings.sync();
  EXPECT_EQ(settings.value("Experts/KEZ_Vamo.TovoExpert/ProjectsFolder").toString().toStdString(), dir / "projects");
  EXPECT_EQ(settings.value("Experts/KEZ_Vamo.TovoExpert/LibraryRoot").toString().toStdString(), dir / "root");

  QString startedIn;
  AnswerModal<QFileDialog>([&](QFileDialog* dialog) {
    startedIn = dialog->directory().absolutePath();
    dialog->reject();
  });
  MenuAction(window, "&Open Project...")->trigger();
  EXPECT_EQ(startedIn.toStdString(), dir / "projects");

  // The same expert again, with no folder answered: it starts in the folder beside First.
  fs::create_directories(dir.Path() / "projects/Second");
  EXPECT_EQ(RunWizard(window, kez.Experts()[0], {{"AppName", "Second", 1}, {"RadioButton7", "1", 2}}), "");
  ASSERT_TRUE(services.CurrentProject());
  EXPECT_EQ(services.CurrentProject()->FilePath, dir / "projects/Second.bpr");
  EXPECT_FALSE(fs::exists(dir.Path() / "projects/First/Second.bpr"));

  // The other expert has nothing remembered: its first page keeps the form's texts, whose path
  // does not exist, and the wizard is given up.
  const std::string failure = RunWizard(window, qt.Experts()[0], {{"AppName", "Third", 1}, {"RadioButton7", "1", 2}});
  EXPECT_NE(failure.find("The path entered does not exist."), std::string::npos) << failure;
  EXPECT_FALSE(settings.contains("Experts/KEZ_Vamo.QtWidgetsExpert/ProjectsFolder"));
  window.SetExperts({});
}

// Back on the summary shows the same wizard again: what the user typed over the remembered
// folders stays, and is what is remembered when it is finished again.
TEST(WizardMemory, AWizardShownAgainKeepsWhatTheUserTyped) {
  TempDir dir;
  QSettings settings(Q(dir / "kez-ide.ini"), QSettings::IniFormat);
  settings.setValue("Experts/demo/ProjectsFolder", "/home/ann/projects");
  settings.setValue("Experts/demo/LibraryRoot", "/usr");
  TWizardMemory memory(settings, "demo");
  QDialog wizard;
  auto* path = new QLineEdit("AppPath", &wizard);
  path->setObjectName(kWizardPathName);
  auto* root = new QLineEdit("KezRoot", &wizard);
  root->setObjectName(kWizardRootName);

  wizard.show();
  EXPECT_EQ(path->text().toStdString(), "/home/ann/projects");
  EXPECT_EQ(path->selectedText().toStdString(), "/home/ann/projects");  // typing replaces it
  EXPECT_EQ(root->text().toStdString(), "/usr");
  path->setText("/home/ann/projects/Painter");
  root->setText("/opt/qt");
  wizard.accept();
  wizard.show();
  EXPECT_EQ(path->text().toStdString(), "/home/ann/projects/Painter");
  EXPECT_EQ(root->text().toStdString(), "/opt/qt");
  wizard.accept();
  EXPECT_EQ(settings.value("Experts/demo/ProjectsFolder").toString().toStdString(), "/home/ann/projects");
  EXPECT_EQ(settings.value("Experts/demo/LibraryRoot").toString().toStdString(), "/opt/qt");
}

}  // namespace
