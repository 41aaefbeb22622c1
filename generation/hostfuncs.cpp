#include "generation/hostfuncs.h"

#include <cstring>
#include <filesystem>
#include <memory>

#include "codegen/codegen.h"
#include "generation/file_replacement.h"
#include "generation/module_creator.h"
#include "generation/plan.h"
#include "generation/replacing_file.h"
#include "platform/ascii.h"
#include "platform/paths.h"
#include "platform/win32.h"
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

// Whether destination names the file source names: a copy onto itself fails, but the
// destination holds the source's bytes all the same.
bool IsSameFile(const char* source, const char* destination) {
  std::error_code ec;
  return std::filesystem::equivalent(NativePath(source), NativePath(destination), ec) && !ec;
}

// Copies on disk; false when the copy did not arrive although its source was there. The copy
// replaces the destination at once, as an output file does, so a copy that fails (a full disk)
// leaves what was there; a device takes the bytes in place (/dev/null), a pipe none. A write that
// fails on the way gives its reason; a destination that cannot take a file at all (no folder, a
// folder) gives none, as a planned run refuses it.
bool CopyArrived(const char* source, const char* destination, std::string& reason) {
  if (!IsReadableRegularFile(source) || IsSameFile(source, destination)) return true;
  if (IsSpecialFile(destination)) return !IsPipeOrSocket(destination) && CopyFileA(source, destination, 0);
  TFileReplacement replacement;
  std::string refusal;
  return replacement.Begin(destination, refusal) && replacement.CopyFrom(source, reason) &&
         replacement.Install(reason);
}

}  // namespace

bool WriteBinary(std::uint32_t, const char** args, char* result) {
  const char* source = Argument(args, 0);
  const char* destination = Argument(args, 1);
  // A missing source is no error (the answer is "-1" all the same), but a copy whose source was
  // there and whose destination did not receive it (a full disk, a missing folder) is output
  // that did not reach the disk: the run must not end as if it had.
  std::string reason;
  const bool arrived = ActivePlan ? ActivePlan->PlanCopy(source, destination) != TGenerationPlan::TCopy::Refused
                                  : CopyArrived(source, destination, reason);
  if (!arrived && ActiveWizard)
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
  if (ActivePlan)
    ActivePlan->PlanDirectory(path);
  else
    CreateDirectoryA(path.c_str(), nullptr);
  return AnswerTrue(result);
}

bool AddModule(std::uint32_t, const char** args, char* result) {
  if (ActivePlan)
    ActivePlan->PlanModule(Argument(args, 0));
  else
    HandModuleToIde(Argument(args, 0));
  return AnswerTrue(result);
}

void HandModuleToIde(const std::string& file) {
  auto* creator = new TModuleCreator(file.c_str());
  if (ToolServices) {
    // The IDE owns the creator from here on, through its reference count.
    ToolServices->AddProjectModule(creator, kAddModuleFlags);
  } else {
    creator->Release();  // nobody to hand it to
  }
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

MOFile* OMDiskFileCreate(const char* path) {
  const std::string fullPath = path ? path : "";
  const std::string name = OutputBaseName(fullPath);
  if (ActiveWizard) {
    ActiveWizard->SetMacro("CURRENT_FILE", name);
    ActiveWizard->SetMacro("Filename", AsciiLower(name));
  }
  return CreateOutputFile(fullPath, OutputLineEnds());
}

MOFile* CreateOutputFile(const std::string& path, TLineEnds lineEnds) {
  if (ActivePlan) return ActivePlan->OpenOutput(path, lineEnds);
  auto file = std::make_unique<MOReplacingFile>(lineEnds);
  return file->Open(path.c_str()) ? file.release() : nullptr;
}
