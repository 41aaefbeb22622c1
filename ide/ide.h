// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The host IDE's expert interface: the objects the expert hands to the IDE, the tool services the
// IDE hands to the expert, and the host error. The virtual operations stand in the order the
// IDE's interface declares them; the IDE calls them by slot, so never reorder them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/exception.h"
#include "platform/messagebox.h"

using HICON = const void*;  // an icon of the module that loaded it, valid while it stays loaded

// Base of every object handed to the IDE, kept alive by its reference count.
class TInterface {
public:
  TInterface() = default;
  TInterface(const TInterface&) = delete;
  TInterface& operator=(const TInterface&) = delete;
  virtual ~TInterface() = default;

  virtual int AddRef();          // count + 1, returns the new count
  virtual int Release();         // count - 1, destroys the object at 0, returns the new count
  virtual int GetVersion();      // the interface version, 3

private:
  int RefCount = 1;
};

// An expert as the repository shows it.
class TIExpert : public TInterface {
public:
  virtual std::string GetName() = 0;
  virtual std::string GetAuthor() = 0;
  virtual std::string GetComment() = 0;
  virtual std::string GetPage() = 0;
  virtual HICON GetGlyph() = 0;
  virtual int GetStyle() = 0;
  virtual int GetState() = 0;
  virtual std::string GetIDString() = 0;
  virtual std::string GetMenuLabel() = 0;
  virtual void Execute() = 0;
};

class TIFormInterface;  // the IDE's form object; the system never looks inside it

// What the IDE asks while it creates a module for a file.
class TIModuleCreator : public TInterface {
public:
  virtual bool Existing() = 0;
  virtual std::string GetFileSystem() = 0;
  virtual std::string GetFileName() = 0;
  virtual std::string GetFormName() = 0;
  virtual std::string GetAncestorName() = 0;
  virtual std::string NewModuleSource(const std::string& unitIdent, const std::string& formIdent,
                                      const std::string& ancestorIdent) = 0;
  virtual void FormCreated(TIFormInterface* form) = 0;
};

// Module creation flags the system passes to AddProjectModule.
constexpr std::uint16_t cmAddToProject = 0x0001;
constexpr std::uint16_t cmExisting = 0x0200;

// The IDE's tool services, as far as the system calls them.
class TIToolServices : public TInterface {
public:
  virtual bool CloseCurrentProject() = 0;
  virtual bool ProjectOpen(const std::string& projectFile) = 0;
  virtual HWND GetHostWindow() = 0;
  // Raises the host's error carrying message; never returns normally.
  virtual void RaiseHostError(const std::string& message) = 0;
  virtual bool AddProjectModule(TIModuleCreator* creator, std::uint16_t createFlags) = 0;
  // Not one of the IDE's own operations: appended after them, so that theirs keep their slots.
  // A script error's message, as its message box has just shown it, and the include statements
  // the failing script was reached through, innermost first, one line each
  // ("  included from FILE, Line N"): for the IDE to list where it lists messages. Called
  // before the host error is raised; by default nothing is shown.
  virtual void ScriptErrorShown(const std::string& /*message*/, const std::vector<std::string>& /*includedFrom*/) {}
  // Appended after ScriptErrorShown for the same reason: one line for the IDE's message pane
  // (what a run wrote, why it wrote nothing). An IDE that shows no messages keeps this default.
  virtual void ShowMessage(const std::string& /*text*/) {}
  // Appended after ShowMessage for the same reason: where the IDE asks an expert's wizard to
  // start. A folder here is a project generated before, whose answers the wizard starts from
  // ("Change answers…"): its run is then an update of it. Empty: the wizard starts as usual.
  virtual std::string ProjectToChange() { return {}; }
  // The answers of the expert expertId's last wizard that generated nothing, which the IDE keeps
  // across its sessions, as the text of a macros file; empty when it keeps none (an unattended
  // run keeps none, so that it depends on its answers file alone). A wizard that starts as
  // usual starts from them.
  virtual std::string LastAnswers(const std::string& /*expertId*/) { return {}; }
  // The answers of the expert's wizard as it closed, for the IDE to keep; empty once a run has
  // generated its project, which keeps them itself (its next wizard then starts afresh).
  virtual void KeepAnswers(const std::string& /*expertId*/, const std::string& /*answers*/) {}
};

// The host's error: what RaiseHostError throws, of the class library's Exception family.
class EHostError : public Exception {
public:
  explicit EHostError(const std::string& message) : Exception(message, "EHostError") {}
};

// The IDE's tool services of this module; null until the IDE or a generation run sets them.
extern TIToolServices* ToolServices;

// Hands a script error's message and its include lines to ToolServices, when they are set.
void ShowScriptError(const std::string& message, const std::vector<std::string>& includedFrom);

// Reports message into the IDE through ToolServices; without tool services (the command-line tool,
// tests) throws the host error itself. Never returns.
[[noreturn]] void RaiseHostError(const std::string& message);

// ---- The expert library's entry points, as the IDE finds them by name ----

// The IDE's register procedure: takes one expert (the IDE then owns its reference); the answer
// is not examined.
using TExpertRegisterProc = bool (*)(TIExpert* expert);
// The procedure the IDE calls when it shuts the experts down.
using TExpertTerminateProc = void (*)();
// INITEXPERT0017(tool services, register procedure, place for the terminate procedure).
using TExpertInitProc = bool (*)(TIToolServices* toolServices, TExpertRegisterProc registerProc,
                                 TExpertTerminateProc* terminate);
// DllEntryPoint(module instance, reason, reserved); answers 1.
using TDllEntryProc = int (*)(void* instance, unsigned long reason, void* reserved);

inline constexpr const char* kExpertInitName = "INITEXPERT0017";
inline constexpr const char* kExpertDoneName = "DoneExpert";
inline constexpr const char* kDllEntryName = "DllEntryPoint";
inline constexpr unsigned long DLL_PROCESS_DETACH = 0;
inline constexpr unsigned long DLL_PROCESS_ATTACH = 1;

// Handles across the boundary (Qt is the class library on both sides): GetHostWindow's HWND is
// the IDE's main window as a QWidget*; GetGlyph's HICON points to a QIcon owned by the expert
// library, valid while the library stays loaded.
