// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// A wizard that starts from answers given before: the macros, and the wizard state they stand
// for, read back from the texts the pages' exit handlers wrote.
#include "wizard/options/options.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// BIN_DIRECTORY names the expert's own folder: a run sets it, no answer does.
constexpr const char* kNoAnswer = "BIN_DIRECTORY";

// Whether word stands in text among words separated by spaces.
bool HasWord(std::string_view text, std::string_view word) {
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    if (text.substr(start, end - start) == word) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

void TWizardOptions::LoadAnswers(const std::vector<std::pair<std::string, std::string>>& answers) {
  for (const auto& [name, text] : answers)
    if (name != kNoAnswer) SetMacro(name, text);

  ModuleType = IsFlagSet(ModuleTypeMacros[1]) ? 1 : IsFlagSet(ModuleTypeMacros[2]) ? 2 : 0;
  // A GUI program's kind is in its flags; a library's or a console program's in WIZARD_KIND
  // (without it, as in answers kept before there was one, the defaults stand for it).
  std::string keptKind;
  const bool kindKept = ModuleType != 0 && GetMacro(WizardKindMacro, keptKind);
  const auto says = [&](const char* flag) { return kindKept ? HasWord(keptKind, flag) : IsFlagSet(flag); };
  if (says(ArchitectureMacros[1])) DocView = true;
  else if (says(ArchitectureMacros[0])) DocView = false;
  for (std::size_t row = 0; row < ApiTypeMacros.size(); ++row)
    if (says(ApiTypeMacros[row])) ApiType = ApplicationKind(static_cast<TKindChoice>(row), DocView);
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
