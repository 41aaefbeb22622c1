#include "tools/genwright/binary_warning.h"

#include <cstdio>

#include "codegen/codegen.h"
#include "generation/hostfuncs.h"
#include "platform/paths.h"
#include "tools/genwright/trace_file.h"
#include "wizard/options/options.h"

namespace {

const TTraceFile* RunTrace = nullptr;

bool WarningWriteBinary(std::uint32_t userData, const char** args, char* result) {
  const char* source = args && args[0] ? args[0] : "";
  if (RunTrace) RunTrace->CheckInput(source);
  // What WriteBinary passes over: a source that is missing or no regular file.
  if (!IsReadableRegularFile(source) && ActiveWizard) {
    const TCodeGenerator& generator = ActiveWizard->Generator();
    std::fprintf(stderr, "genwright: warning: WriteBinary has no file %s to copy, Line %d, File %s\n",
                 source, generator.Line, generator.FileName.c_str());
  }
  return WriteBinary(userData, args, result);
}

}  // namespace

void RegisterWarningWriteBinary(TCodeGenerator& generator, const TTraceFile* trace) {
  RunTrace = trace;
  generator.RegisterHostFunction("WriteBinary", WarningWriteBinary, 0);
}
