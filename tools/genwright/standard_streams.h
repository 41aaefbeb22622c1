// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// genwright's standard output and standard error. A write there that fails (a pipe whose reader
// has gone, a full disk) ends the run: EStandardStreamLost, whose text main shows on standard
// error where it still can. SIGPIPE is ignored (HandleSignals), so a pipe whose reader has gone
// is such a failed write, not a silent death.
#include <stdexcept>
#include <string_view>

class EStandardStreamLost : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Writes text and flushes it at once; throws EStandardStreamLost ("cannot write to standard
// output: REASON") when it did not get there.
void PutStandardOutput(std::string_view text);
void PutStandardError(std::string_view text);

// Message boxes as one line "CAPTION: TEXT" on standard error, through PutStandardError.
void ShowMessageBoxesOnStandardError();
