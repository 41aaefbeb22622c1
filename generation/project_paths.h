// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Where a generation run takes place, from the wizard's macros: the script folder beside the
// expert, the project folder and the project file the run writes and the IDE opens.
#include <string>

class TWizardOptions;

// BIN_DIRECTORY + separator + "script"; just "script" without BIN_DIRECTORY.
std::string ScriptDirectory(const TWizardOptions& wizard);
// The text of FullProjDir; empty without it.
std::string ProjectDirectory(const TWizardOptions& wizard);
// The project directory [+ separator when it is not empty] + Target + ".bpr".
std::string ProjectFilePath(const TWizardOptions& wizard);
