// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The merge module (plan/kez_merge.h), opened on first use. It is looked for relative to the file
// this code is linked into, where it is installed and where the build tree has it: from a program
// in bin/, in lib/kez-genwright/modules/ beside bin/; from an expert library installed in
// lib/kez-genwright/experts/NAME/, in lib/kez-genwright/modules/; from an expert library of the
// build tree, lib/NAME/, in lib/kez-genwright/modules/ again.
#include <stdexcept>
#include <string>
#include <vector>

#include "plan/kez_merge.h"

// Why a text could not be merged or diffed: the merge module could not be loaded ("the merge
// module PATH could not be loaded: REASON"), or its call failed.
class TTextMergeError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The module's functions; the first call opens it. Throws TTextMergeError, on every call, when
// it is missing or cannot be opened.
const TKezMergeFunctions& MergeModule();

// Where the module is looked for, for the code in holderFile (a program when isProgram): the
// first of these that exists is opened.
std::vector<std::string> MergeModuleCandidates(const std::string& holderFile, bool isProgram);
