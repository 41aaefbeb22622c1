#include "generation/output_target.h"

#include <filesystem>
#include <memory>

#include "files/file_replacement.h"
#include "files/replacing_file.h"
#include "generation/module_creator.h"
#include "plan/plan.h"
#include "platform/paths.h"
#include "platform/win32.h"

namespace {

TOutputTarget* Installed = nullptr;

// Whether destination names the file source names: a copy onto itself fails, but the
// destination holds the source's bytes all the same.
bool IsSameFile(const std::string& source, const std::string& destination) {
  std::error_code ec;
  return std::filesystem::equivalent(NativePath(source), NativePath(destination), ec) && !ec;
}

}  // namespace

MOFile* TDiskTarget::OpenOutput(const std::string& path, TLineEnds lineEnds) {
  auto file = std::make_unique<MOReplacingFile>(lineEnds);
  return file->Open(path.c_str()) ? file.release() : nullptr;
}

// The copy replaces the destination at once, as an output file does, so a copy that fails (a
// full disk) leaves what was there; a device takes the bytes in place (/dev/null), a pipe none.
bool TDiskTarget::CopyBinary(const std::string& source, const std::string& destination) {
  if (!IsReadableRegularFile(source) || IsSameFile(source, destination)) return true;
  if (IsSpecialFile(destination))
    return !IsPipeOrSocket(destination) && CopyFileA(source.c_str(), destination.c_str(), 0);
  TFileReplacement replacement;
  std::string reason;
  return replacement.Begin(destination, reason) && replacement.CopyFrom(source, reason) &&
         replacement.Install(reason);
}

void TDiskTarget::MakeFolder(const std::string& path) { CreateDirectoryA(path.c_str(), nullptr); }

void TDiskTarget::AddModule(const std::string& file) { HandModuleToIde(file); }

MOFile* TPlanTarget::OpenOutput(const std::string& path, TLineEnds lineEnds) {
  return Plan.OpenOutput(path, lineEnds);
}

bool TPlanTarget::CopyBinary(const std::string& source, const std::string& destination) {
  return Plan.PlanCopy(source, destination) != TGenerationPlan::TCopy::Refused;
}

void TPlanTarget::MakeFolder(const std::string& path) { Plan.PlanDirectory(path); }

void TPlanTarget::AddModule(const std::string& file) { Plan.PlanModule(file); }

TOutputTarget& ActiveOutput() {
  static TDiskTarget disk;
  return Installed ? *Installed : disk;
}

TOutputScope::TOutputScope(TOutputTarget& target) : Previous(Installed) { Installed = &target; }

TOutputScope::~TOutputScope() { Installed = Previous; }
