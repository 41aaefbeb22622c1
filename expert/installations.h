// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The expert installations this library can be built as. An installation is one row: the
// texts it registers with in the IDE's repository, the entry script of its template set (in the
// script/ folder beside the library), and the wizard's texts and defaults. The build names the
// row each copy of the library is (kez_add_expert in expert/CMakeLists.txt); its template set
// is copied beside it from its own folder.
#include <string_view>

#include "resources/registration.h"
#include "wizard/form/wizard_texts.h"

struct TExpertInstallation {
  const char* Folder;                    // its folder under lib/, which names the row in the build
  TExpertRegistration Registration;
  const char* EntryScript;
  TWizardTexts (*WizardTexts)();         // made when a wizard opens: defaults may ask the system
  // The boxes the script engine shows during a run (a script error, a script's msgbox, a missing
  // main script) take the wizard's caption; otherwise the engine's own, kEngineCaption.
  bool EngineBoxesTakeWizardCaption = false;
};

// The row of folder; throws std::logic_error for a folder no row names.
const TExpertInstallation& InstallationNamed(std::string_view folder);

// The installation this copy of the library was built as.
const TExpertInstallation& ThisInstallation();
