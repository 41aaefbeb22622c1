// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "generation/project_paths.h"

#include "platform/paths.h"
#include "wizard/options/options.h"

namespace {

std::string MacroOrEmpty(const TWizardOptions& wizard, const char* name) {
  std::string text;
  wizard.GetMacro(name, text);
  return text;
}

}  // namespace

std::string ScriptDirectory(const TWizardOptions& wizard) {
  std::string directory;
  // The separator goes in only when the macro was found, so that without it the result stays a
  // relative path.
  if (wizard.GetMacro("BIN_DIRECTORY", directory)) directory += kPathSeparatorText;
  return directory + "script";
}

std::string ProjectDirectory(const TWizardOptions& wizard) {
  return MacroOrEmpty(wizard, "FullProjDir");
}

std::string ProjectFilePath(const TWizardOptions& wizard) {
  std::string path = ProjectDirectory(wizard);
  // With an empty project folder, a separator would turn the relative name "App.bpr" into a path
  // that starts at the root.
  if (!path.empty()) path += kPathSeparatorText;
  return path + MacroOrEmpty(wizard, "Target") + ".bpr";
}
