#pragma once
// The IDE's main window: File > New opens the repository and runs the chosen expert; the
// project view shows the open project with its modules; opening a module shows its file; the
// message pane shows what the IDE and its experts report.
#include <QMainWindow>

#include <string>
#include <vector>

#include "ide/ide.h"
#include "host/toolservices.h"

class QListWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TMainWindow : public QMainWindow, public TIdeListener {
  Q_OBJECT

public:
  explicit TMainWindow(TIdeToolServices& services);
  ~TMainWindow() override;

  void SetExperts(std::vector<TIExpert*> experts) { Experts = std::move(experts); }
  void ShowMessage(const QString& text);

  // File > New: the repository, then the chosen expert's run.
  void NewItems();
  void RunExpert(TIExpert* expert);

  // TIdeListener
  void ProjectClosed() override;
  void ProjectOpened(const TProjectFile& project) override;
  void ProjectOpenFailed(const std::string& reason) override;
  void ModuleAdded(const std::string& fileName) override;
  void HostErrorRaised(const std::string& message) override;
  void ScriptErrorShown(const std::string& message, const std::vector<std::string>& includedFrom) override;

private:
  void BuildMenus();
  void OpenProjectFile();
  void CloseProject();
  void OpenModule(QTreeWidgetItem* item);
  void ShowProject(const TProjectFile* project);

  TIdeToolServices& Services;
  std::vector<TIExpert*> Experts;
  QTreeWidget* ProjectView;
  QTabWidget* Editors;
  QListWidget* MessagePane;
};
