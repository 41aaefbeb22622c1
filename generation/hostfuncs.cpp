// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "generation/hostfuncs.h"

#include <cstring>

#include "codegen/codegen.h"
#include "generation/output_target.h"
#include "platform/ascii.h"
#include "platform/paths.h"
#include "wizard/options/options.h"

namespace {

// The wizard's true value: what every host function answers.
constexpr const char* kHostTrue = "-1";

bool AnswerTrue(char* result) {
  std::strncpy(result, kHostTrue, kHostResultSize - 1);
  result[kHostResultSize - 1] = '\0';
  return true;
}

// Argument text i; the engine hands missing arguments over as empty texts.
const char* Argument(const char** args, int i) { return args && args[i] ? args[i] : ""; }

}  // namespace

bool WriteBinary(std::uint32_t, const char** args, char* result) {
  const char* source = Argument(args, 0);
  const char* destination = Argument(args, 1);
  // A missing source is no error (the answer is "-1" all the same), but a copy whose source was
  // there and whose destination did not receive it (a full disk, a missing folder) is output
  // that did not reach the disk: the run must not end as if it had.
  std::string reason;
  if (!ActiveOutput().CopyBinary(source, destination, reason) && ActiveWizard)
    ActiveWizard->Generator().ReportFault(std::string("Fault to write file: ") + destination +
                                          (reason.empty() ? "" : ": " + reason));
  return AnswerTrue(result);
}

bool CreateDir(std::uint32_t, const char** args, char* result) {
  std::string path;
  std::string projectDir;
  // An empty FullProjDir means the current directory, never the root of the file system.
  if (ActiveWizard && ActiveWizard->GetMacro("FullProjDir", projectDir) && !projectDir.empty())
    path = projectDir + kPathSeparatorText;
  path += Argument(args, 0);
  ActiveOutput().MakeFolder(path);
  return AnswerTrue(result);
}

bool AddModule(std::uint32_t, const char** args, char* result) {
  ActiveOutput().AddModule(Argument(args, 0));
  return AnswerTrue(result);
}

std::string OutputBaseName(const std::string& path) {
  std::string name = path;
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  const std::size_t separator = FindLastSeparator(name);
  if (separator != std::string::npos) name.erase(0, separator + 1);
  return name;
}

TLineEnds LineEndsOf(const TWizardOptions& wizard) {
  std::string lineEnds;
  return wizard.GetMacro("LINE_ENDS", lineEnds) && lineEnds == "LF" ? TLineEnds::Lf : TLineEnds::CrLf;
}

TLineEnds OutputLineEnds() { return ActiveWizard ? LineEndsOf(*ActiveWizard) : TLineEnds::CrLf; }

std::unique_ptr<MOFile> OMDiskFileCreate(const char* path) {
  const std::string fullPath = path ? path : "";
  const std::string name = OutputBaseName(fullPath);
  if (ActiveWizard) {
    ActiveWizard->SetMacro("CURRENT_FILE", name);
    ActiveWizard->SetMacro("Filename", AsciiLower(name));
  }
  return ActiveOutput().OpenOutput(fullPath, OutputLineEnds());
}
