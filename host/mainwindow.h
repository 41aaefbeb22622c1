#pragma once
// The IDE's main window: File > New opens the repository and runs the chosen expert; the
// project view shows the open project with its modules; opening a module edits its file; the
// message pane shows what the IDE and its experts report; Project > Build and Run build a CMake
// project and start its program.
#include <QMainWindow>

#include <memory>
#include <string>
#include <vector>

#include "ide/ide.h"
#include "host/toolservices.h"

class QAction;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QSettings;
class TEditorTabs;
class TProjectBuild;
class QTreeWidget;
class QTreeWidgetItem;

class TMainWindow : public QMainWindow, public TIdeListener {
  Q_OBJECT

public:
  // settings: where the IDE remembers what it remembers (the wizards' folders); null for the
  // IDE's own user settings.
  explicit TMainWindow(TIdeToolServices& services, QSettings* settings = nullptr);
  ~TMainWindow() override;

  void SetExperts(std::vector<TIExpert*> experts) { Experts = std::move(experts); }
  void ShowMessage(const QString& text);

  // File > New: the repository, then the chosen expert's run.
  void NewItems();
  void RunExpert(TIExpert* expert);

  // Project > Build and Project > Run.
  void BuildProject();
  void RunProject();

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
  void GoToLine();
  void OpenInExternalEditor();
  void ShowProject(const TProjectFile* project);
  void UpdateProjectMenu();
  void ShowBuildOutput(const QString& line);
  void BuildFinished(bool succeeded, qint64 milliseconds);
  void OpenMessage(QListWidgetItem* item);

  TIdeToolServices& Services;
  std::unique_ptr<QSettings> OwnSettings;
  QSettings* Settings;
  std::vector<TIExpert*> Experts;
  QTreeWidget* ProjectView;
  TEditorTabs* Editors;
  QListWidget* MessagePane;
  TProjectBuild* Builder;
  QProgressBar* Busy;
  QAction* ProjectNote = nullptr;  // why the project cannot be built, when it cannot
  QAction* BuildAction = nullptr;
  QAction* RunAction = nullptr;
};
