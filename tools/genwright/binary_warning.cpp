// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "tools/genwright/binary_warning.h"

#include <string>

#include "codegen/codegen.h"
#include "generation/hostfuncs.h"
#include "platform/paths.h"
#include "tools/genwright/standard_streams.h"
#include "tools/genwright/trace_file.h"
#include "wizard/options/options.h"

namespace {

// Puts a check and a warning in front of WriteBinary, which still does the copying and gives the
// result. Registration leaves the trace in RunTrace, where the callback finds it; the pointer is
// shared, so the latest registration counts.
const TTraceFile* RunTrace = nullptr;

bool WarningWriteBinary(std::uint32_t userData, const char** args, char* result) {
  const char* source = args && args[0] ? args[0] : "";
  // Must come first: an exception thrown here leaves before the warning and the copy.
  if (RunTrace) RunTrace->CheckInput(source);
  // What WriteBinary passes over: a source that is missing or no regular file.
  if (!IsReadableRegularFile(source) && ActiveWizard) {
    // The generator's current line and file place the warning in the running script.
    const TCodeGenerator& generator = ActiveWizard->Generator();
    PutStandardError(std::string("genwright: warning: WriteBinary has no file ") + source + " to copy, Line " +
                     std::to_string(generator.Line) + ", File " + generator.FileName + "\n");
  }
  return WriteBinary(userData, args, result);
}

}  // namespace

void RegisterWarningWriteBinary(TCodeGenerator& generator, const TTraceFile* trace) {
  RunTrace = trace;
  generator.RegisterHostFunction("WriteBinary", WarningWriteBinary, 0);
}
