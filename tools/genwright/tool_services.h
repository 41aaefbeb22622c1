// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// genwright's stand-in for the IDE's tool services: it has no project to open, reports every
// module the script adds on standard output, lists where a script error was reached from on
// standard error, and raises the host error as an exception. A write to either stream that
// fails ends the run (EStandardStreamLost).
#include "ide/ide.h"

class TGenwrightServices : public TIToolServices {
public:
  bool CloseCurrentProject() override { return false; }
  bool ProjectOpen(const std::string&) override { return false; }
  HWND GetHostWindow() override { return nullptr; }
  [[noreturn]] void RaiseHostError(const std::string& message) override;
  // Prints "AddModule: FILE" and releases the creator, as the IDE would once it is done.
  bool AddProjectModule(TIModuleCreator* creator, std::uint16_t createFlags) override;
  // The message is on standard error already, as its message box; the include lines follow it.
  void ScriptErrorShown(const std::string& message, const std::vector<std::string>& includedFrom) override;
};
