// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The module creator handed to the IDE for one generated file: it carries the file name and
// nothing else, so every other text the IDE asks for is empty.
#include <string>

#include "ide/ide.h"

class TModuleCreator : public TIModuleCreator {
public:
  // The file name exactly as the script passed it; null reads as the empty name.
  explicit TModuleCreator(const char* fileName);

  bool Existing() override { return true; }
  std::string GetFileSystem() override { return {}; }
  std::string GetFileName() override { return FileName; }
  std::string GetFormName() override { return {}; }
  std::string GetAncestorName() override { return {}; }
  std::string NewModuleSource(const std::string& unitIdent, const std::string& formIdent,
                              const std::string& ancestorIdent) override;
  void FormCreated(TIFormInterface* form) override;

private:
  const std::string FileName;
};

// The creation flags a module is handed to the IDE with.
constexpr std::uint16_t kAddModuleFlags = cmAddToProject | cmExisting;

// One new creator for file to the IDE (released when there is no IDE): what AddModule does on
// a run that writes directly, and what a plan's commit does for each of its modules.
void HandModuleToIde(const std::string& file);
