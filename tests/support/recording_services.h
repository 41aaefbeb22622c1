// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Tool services that record what the host functions and the generation run ask of the IDE.
#include <string>
#include <vector>

#include "ide/ide.h"

namespace kez::test {

class RecordingServices : public TIToolServices {
public:
  struct Module {
    TIModuleCreator* Creator;  // one reference held until the recorder goes
    std::uint16_t Flags;
  };

  RecordingServices() : Previous(ToolServices) { ToolServices = this; }
  ~RecordingServices() override {
    ToolServices = Previous;
    for (const Module& module : Modules) module.Creator->Release();
  }

  bool CloseCurrentProject() override { return true; }
  bool ProjectOpen(const std::string& path) override {
    Opened.push_back(path);
    return true;
  }
  HWND GetHostWindow() override { return nullptr; }
  void RaiseHostError(const std::string& message) override {
    Errors.push_back(message);
    throw EHostError(message);
  }
  bool AddProjectModule(TIModuleCreator* creator, std::uint16_t flags) override {
    Modules.push_back({creator, flags});
    return true;
  }

  std::vector<Module> Modules;
  std::vector<std::string> Opened;
  std::vector<std::string> Errors;

private:
  TIToolServices* Previous;
};

}  // namespace kez::test
