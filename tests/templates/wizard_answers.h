// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The macros the wizard leaves for a choice of project, on top of its defaults: what the option
// model derives on leaving the target pages and the client page of the chosen kind, with every
// other answer left at its default. Tests add the feature answers they vary.
#include <string>

#include "tests/templates/generated_project.h"

namespace kez::test {

struct WizardChoice {
  std::string AppName;
  int ModuleType = 0;   // 0 GUI program, 1 dynamic library, 2 console program
  int ApiType = 0;      // 0 MDI+DV, 1 MDI, 2 SDI+DV, 3 SDI, 4 dialog client, 5 empty
  int ClassRow = 0;     // the row picked in the client page's class list
  int DocRow = 0;       // the row picked in the document class list
  bool DocViewBox = true;  // "Use Document/View Apchitecture" for kinds 4 and 5
};

// The project directory is not among them: genwright's -o names it.
MacroList WizardMacros(const WizardChoice& choice, const std::string& kezRoot);

}  // namespace kez::test
