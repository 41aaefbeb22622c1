// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "tests/templates/wizard_answers.h"

#include "wizard/options/options.h"

namespace kez::test {
namespace {

// The wizard's one macro scope.
TStringStringMap MacrosOf(TWizardOptions& wizard) {
  const TMacroScopes& scopes = wizard.Generator().LocalValues;
  return scopes.ScopeMacros(scopes.Outermost());
}

// The document/view box as the target type page leaves it: the kinds 0 to 3 imply it.
bool DocViewOf(const WizardChoice& choice) {
  switch (choice.ApiType) {
    case 0: case 2: return true;
    case 1: case 3: return false;
    default: return choice.DocViewBox;
  }
}

}  // namespace

MacroList WizardMacros(const WizardChoice& choice, const std::string& kezRoot) {
  TWizardOptions defaults;
  defaults.InitApp();
  TWizardOptions wizard;
  wizard.InitApp();
  wizard.StoreTargetName(choice.AppName, ".", kezRoot, static_cast<std::uint8_t>(choice.ModuleType));
  wizard.StoreTargetType(static_cast<std::int8_t>(choice.ApiType), DocViewOf(choice), choice.AppName);
  // The client page that closes the kind's sequence; the dialog client's has no list.
  if (choice.ApiType == 0 || choice.ApiType == 2)
    wizard.StoreDocumentView(choice.ClassRow, choice.DocRow);
  else if (choice.ApiType == 1 || choice.ApiType == 3)
    wizard.StoreClientClass(choice.ClassRow);

  const TStringStringMap& base = MacrosOf(defaults);
  MacroList macros;
  for (const auto& [name, text] : MacrosOf(wizard)) {
    if (name == "FullProjDir") continue;
    const auto found = base.find(name);
    if (found == base.end() || found->second != text) macros.emplace_back(name, text);
  }
  return macros;
}

}  // namespace kez::test
