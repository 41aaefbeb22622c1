// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// genwright's texts for its user: the usage that follows a refused command line, and the manual
// of --help.

#include <string>

// "Usage: ..." and the option list.
const char* UsageText();
// The usage followed by what a template author needs to write and run a script.
const std::string& ManualText();
