#pragma once
// The IDE's main window: File > New opens the repository and runs the chosen expert; the
// project view shows the open project with its modules; opening a module shows its file; the
// message pane shows what the IDE and its experts report; Project > Build and Run build a CMake
// project and start its program.
#include <QMainWindow>

#include <memory>
#include <string>
#include <vector>

#include "ide/ide.h"
#include "host/toolservices.h"

class QAction;
class TAnswerMemory;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QProgressBar;
class QSettings;
class QTabWidget;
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

  // File > New: the repository, then the chosen expert's run (or, on the open project when it
  // keeps its answers and the user chooses so, Change answers).
  void NewItems();
  void RunExpert(TIExpert* expert);
  // Project > Change answers…: the open project's expert runs again, its wizard starting from
  // the answers the project keeps, and updates the project.
  void ChangeAnswers();

  // Project > Build and Project > Run.
  void BuildProject();
  void RunProject();

  // TIdeListener
  void ProjectClosed() override;
  void ProjectOpened(const TProjectFile& project) override;
  void ProjectOpenFailed(const std::string& reason) override;
  void ModuleAdded(const std::string& fileName) override;
  void HostErrorRaised(const std::string& message) override;
  void ScriptErrorShown(const std::string& message, const std::vector<std::string>& includedFrom) override;
  void MessageShown(const std::string& text) override;

private:
  void BuildMenus();
  void OpenProjectFile();
  void CloseProject();
  void OpenModule(QTreeWidgetItem* item);
  QPlainTextEdit* ShowFile(const QString& file);
  void ShowProject(const TProjectFile* project);
  void UpdateProjectMenu();
  void ShowBuildOutput(const QString& line);
  void BuildFinished(bool succeeded, qint64 milliseconds);
  void OpenMessage(QListWidgetItem* item);
  void StartExpert(TIExpert* expert);
  TIExpert* ExpertOfProject(const std::string& folder);
  void RunOnProject(TIExpert* expert, const std::string& folder);
  // After a run of the expert expertId: the project it opened, when it opened one, is its.
  void RememberProjectExpert(const std::string& expertId, int openedBefore);

  TIdeToolServices& Services;
  std::unique_ptr<QSettings> OwnSettings;
  QSettings* Settings;
  std::unique_ptr<TAnswerMemory> Memory;  // the last answers of each expert, the experts of projects
  std::vector<TIExpert*> Experts;
  QTreeWidget* ProjectView;
  QTabWidget* Editors;
  QListWidget* MessagePane;
  TProjectBuild* Builder;
  QProgressBar* Busy;
  QAction* ProjectNote = nullptr;  // why the project cannot be built, when it cannot
  QAction* BuildAction = nullptr;
  QAction* RunAction = nullptr;
  QAction* ChangeAnswersAction = nullptr;
};
