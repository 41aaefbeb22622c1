// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The IDE's side of the expert interface: the tool services an expert calls, over the IDE's
// state (the open project and the modules experts added). Plain C++: the windows of the IDE, or
// the reporter of an unattended run, listen to it.
#include <optional>
#include <string>
#include <utility>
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

// Where the IDE keeps the answers of each expert's last wizard across its sessions.
class TAnswerStore {
public:
  virtual ~TAnswerStore() = default;
  virtual std::string Load(const std::string& expertId) = 0;  // empty when none are kept
  virtual void Save(const std::string& expertId, const std::string& answers) = 0;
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
  std::string ProjectToChange() override { return ChangedProject; }
  std::string LastAnswers(const std::string& expertId) override;
  void KeepAnswers(const std::string& expertId, const std::string& answers) override;

  // "Change answers…": the expert runs from now on start from the project in folder, until
  // it is set empty again.
  void SetProjectToChange(std::string folder) { ChangedProject = std::move(folder); }
  // Where the last answers are kept; null (an unattended run): none are kept or given.
  void SetAnswerStore(TAnswerStore* store) { Answers = store; }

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
  std::string ChangedProject;
  TAnswerStore* Answers = nullptr;
  std::optional<TProjectFile> Current;
  std::vector<std::string> Pending;
  int HostErrors = 0;
  int Opened = 0;
};
