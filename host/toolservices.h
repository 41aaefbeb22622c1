#pragma once
// The IDE's side of the expert interface: the tool services an expert calls, over the IDE's
// state (the open project and the modules experts added). Plain C++: the windows of the IDE, or
// the reporter of an unattended run, listen to it.
#include <optional>
#include <string>
#include <vector>

#include "ide/ide.h"
#include "ide/projectfile.h"

// What the IDE shows of the calls; every operation has an empty default.
class TIdeListener {
public:
  virtual ~TIdeListener() = default;
  // Asked before the open project is closed (or replaced): false keeps it open (the user chose
  // to keep unsaved changes).
  virtual bool MayCloseProject() { return true; }
  virtual void ProjectClosed() {}
  virtual void ProjectOpened(const TProjectFile& /*project*/) {}
  virtual void ProjectOpenFailed(const std::string& /*reason*/) {}
  virtual void ModuleAdded(const std::string& /*fileName*/) {}
  virtual void HostErrorRaised(const std::string& /*message*/) {}
  // A script error an expert has shown in its message box, and the include lines below it.
  virtual void ScriptErrorShown(const std::string& /*message*/, const std::vector<std::string>& /*includedFrom*/) {}
  // A line an expert asked the IDE to show (the closing line of a run).
  virtual void MessageShown(const std::string& /*text*/) {}
};

class TIdeToolServices final : public TIToolServices {
public:
  explicit TIdeToolServices(HWND hostWindow = nullptr) : HostWindow(hostWindow) {}

  void SetListener(TIdeListener* listener) { Listener = listener; }
  void SetHostWindow(HWND window) { HostWindow = window; }

  // The tool services.
  bool CloseCurrentProject() override;
  bool ProjectOpen(const std::string& projectFile) override;
  HWND GetHostWindow() override { return HostWindow; }
  [[noreturn]] void RaiseHostError(const std::string& message) override;
  bool AddProjectModule(TIModuleCreator* creator, std::uint16_t createFlags) override;
  void ScriptErrorShown(const std::string& message, const std::vector<std::string>& includedFrom) override;
  void ShowMessage(const std::string& text) override;

  // The IDE's state.
  const std::optional<TProjectFile>& CurrentProject() const { return Current; }
  // Modules added since the last project was opened; the next project opened takes them in.
  const std::vector<std::string>& PendingModules() const { return Pending; }
  // Drops the modules no project took in: called when an expert's run has ended, so that the
  // modules of a run that opened no project never join a project opened later.
  void DiscardPendingModules() { Pending.clear(); }
  // Every host error raised since the last ResetCounters().
  int HostErrorCount() const { return HostErrors; }
  int ProjectsOpened() const { return Opened; }
  void ResetCounters() { HostErrors = Opened = 0; }

private:
  void AdoptPendingModules(TProjectFile& project);

  HWND HostWindow;
  TIdeListener* Listener = nullptr;
  std::optional<TProjectFile> Current;
  std::vector<std::string> Pending;
  int HostErrors = 0;
  int Opened = 0;
};
