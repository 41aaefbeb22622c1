#include "tools/genwright/binary_warning.h"

#include <cstdio>

#include "codegen/codegen.h"
#include "generation/hostfuncs.h"
#include "platform/win32.h"
#include "wizard/options/options.h"

namespace {

bool IsMissingFile(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool WarningWriteBinary(std::uint32_t userData, const char** args, char* result) {
  const char* source = args && args[0] ? args[0] : "";
  if (IsMissingFile(source) && ActiveWizard) {
    const TCodeGenerator& generator = ActiveWizard->Generator();
    std::fprintf(stderr, "genwright: warning: WriteBinary has no file %s to copy, Line %d, File %s\n",
                 source, generator.Line, generator.FileName.c_str());
  }
  return WriteBinary(userData, args, result);
}

}  // namespace

void RegisterWarningWriteBinary(TCodeGenerator& generator) {
  generator.RegisterHostFunction("WriteBinary", WarningWriteBinary, 0);
}
