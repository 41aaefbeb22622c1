// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The IDE's main window: File > New opens the repository and runs the chosen expert; the
// project view shows the open project with its modules; opening a module edits its file; the
// Issues list and the output pane show what the build, the IDE and its experts report; Project >
// Build and Run build a CMake project and start its program. The session (recent projects, the
// last project, the window's layout) is kept in the IDE's settings.
#include <QDateTime>
#include <QMainWindow>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/buildrecord.h"
#include "host/diagnostics.h"
#include "host/session.h"
#include "host/toolservices.h"
#include "ide/ide.h"

class QAction;
class TAnswerMemory;
class QMenu;
class QProgressBar;
class QSettings;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class TEditorTabs;
class TIssueList;
class TOutputPane;
class TProgramRuns;
class TProjectBuild;

class TMainWindow : public QMainWindow, public TIdeListener {
  Q_OBJECT

public:
  // settings: where the IDE remembers what it remembers (the wizards' folders, the session); null
  // for the IDE's own user settings.
  explicit TMainWindow(TIdeToolServices& services, QSettings* settings = nullptr);
  ~TMainWindow() override;

  void SetExperts(std::vector<TIExpert*> experts) { Experts = std::move(experts); }
  void ShowMessage(const QString& text);

  // File > New: the repository, then the chosen expert's run (or, on the open project when it
  // keeps its answers and the user chooses so, Change answers).
  void NewItems();
  void RunExpert(TIExpert* expert);
  // Project > Change answers…: the open project's expert runs again, its wizard starting from
  // the answers the project keeps, and updates the project.
  void ChangeAnswers();

  // Opens projectFile, closing the open project first; a project file that is gone leaves the
  // recent projects. False when it was not opened.
  bool OpenProject(const QString& projectFile);
  // On start: the last project of the previous session, when the user wants it back and it is
  // still there. False when none was opened.
  bool ReopenLastProject();

  // Project > Build, Stop Build and Run.
  void BuildProject();
  void StopBuild();
  void RunProject();

  // Opens file at line and column (1-based; 0: none) with the line marked.
  void OpenLocation(const QString& file, int line, int column, bool focusEditor);

  // TIdeListener
  bool MayCloseProject() override;
  void ProjectClosed() override;
  void ProjectOpened(const TProjectFile& project) override;
  void ProjectOpenFailed(const std::string& reason) override;
  void ModuleAdded(const std::string& fileName) override;
  void HostErrorRaised(const std::string& message) override;
  void ScriptErrorShown(const std::string& message, const std::vector<std::string>& includedFrom) override;
  void MessageShown(const std::string& text) override;

protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void BuildMenus();
  void OpenProjectFile();
  void CloseProject();
  void OpenModule(QTreeWidgetItem* item);
  void ShowProject(const TProjectFile* project);
  void UpdateProjectMenu();
  void UpdateRecentMenu();
  void ShowBuildOutput(const QString& line);
  void ShowDiagnostic(const TDiagnostic& diagnostic, bool added);
  void BuildFinished(TBuildResult result, qint64 milliseconds);
  void StartProgram();
  void GoToLine();
  void OpenInExternalEditor();
  void ShowAbout();
  QString ResolveFile(const QString& file) const;
  void StartExpert(TIExpert* expert);
  TIExpert* ExpertOfProject(const std::string& folder);
  void RunOnProject(TIExpert* expert, const std::string& folder);
  // After a run of the expert expertId: the project it opened, when it opened one, is its.
  void RememberProjectExpert(const std::string& expertId, int openedBefore);

  TIdeToolServices& Services;
  std::unique_ptr<QSettings> OwnSettings;
  QSettings* Settings;
  std::unique_ptr<TAnswerMemory> Memory;  // the last answers of each expert, the experts of projects
  TSession Session;
  std::vector<TIExpert*> Experts;
  QTreeWidget* ProjectView;
  TEditorTabs* Editors;
  QSplitter* Splitter;
  TIssueList* Issues;
  TOutputPane* Output;
  TProjectBuild* Builder;
  TProgramRuns* Programs;  // the programs Run started
  QProgressBar* Busy;
  QMenu* RecentMenu = nullptr;
  QAction* ProjectNote = nullptr;  // why the project cannot be built, when it cannot
  QAction* BuildAction = nullptr;
  QAction* StopAction = nullptr;
  QAction* RunAction = nullptr;
  QAction* ChangeAnswersAction = nullptr;

  TDiagnosticParser Parser;          // of the running build's output
  QStringList BuildFolders;          // where the running build's relative file names are found
  QDateTime BuildStarted;
  std::optional<TBuildRecord> LastBuild;
  bool RunAfterBuild = false;        // Run is waiting for the build it started
  bool ScriptErrorInRun = false;     // the running expert has shown a script error
};
