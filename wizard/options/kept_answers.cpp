// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// A wizard that starts from answers given before: the macros, and the wizard state they stand
// for, read back from the texts the pages' exit handlers wrote.
#include "wizard/options/options.h"

namespace {

// BIN_DIRECTORY names the expert's own folder: a run sets it, no answer does.
constexpr const char* kNoAnswer = "BIN_DIRECTORY";

}  // namespace

void TWizardOptions::LoadAnswers(const std::vector<std::pair<std::string, std::string>>& answers) {
  for (const auto& [name, text] : answers)
    if (name != kNoAnswer) SetMacro(name, text);

  ModuleType = IsFlagSet(ModuleTypeMacros[1]) ? 1 : IsFlagSet(ModuleTypeMacros[2]) ? 2 : 0;
  // A library or a console program keeps no kind: the defaults stand for it.
  if (IsFlagSet(ArchitectureMacros[1])) DocView = true;
  else if (IsFlagSet(ArchitectureMacros[0])) DocView = false;
  for (std::size_t row = 0; row < ApiTypeMacros.size(); ++row)
    if (IsFlagSet(ApiTypeMacros[row])) ApiType = ApplicationKind(static_cast<TKindChoice>(row), DocView);
  LoadStartupState();

  std::string text;
  GetMacro("BACKCOLOR", text);
  BackColorKind = IsFlagSet("OPT_APPL_SETBKCOLOR") ? BackColorOf(text).Kind : 0;
  text.clear();
  GetMacro("MAINWIN_ATTR", text);
  MainStyle = IsFlagSet("OPT_APPL_OVERRIDE_ATTR") ? MainStyleOf(text) : static_cast<std::uint16_t>(kDefaultMainStyle);

  TKeptNames kept;
  GetMacro("Target", kept.Root);
  kept.DocView = DocView;
  Kept = kept;
}

bool TWizardOptions::KeepsNames(const std::string& root) {
  if (!Kept) return false;
  Kept->Names = Kept->Names && root == Kept->Root;
  return Kept->Names;
}

bool TWizardOptions::KeepsViewClass(const std::string& appNameText) {
  if (!Kept) return false;
  Kept->ViewClass = Kept->ViewClass && appNameText == Kept->Root && DocView == Kept->DocView;
  return Kept->ViewClass;
}
