// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "generation/output_target.h"

#include <climits>
#include <filesystem>
#include <memory>

#include "codegen/codegen.h"
#include "files/file_replacement.h"
#include "files/replacing_file.h"
#include "generation/module_creator.h"
#include "generation/project_paths.h"
#include "ide/ide.h"
#include "plan/journal.h"
#include "plan/plan.h"
#include "platform/paths.h"
#include "platform/win32.h"
#include "wizard/options/options.h"

#include <sys/stat.h>

namespace {

TOutputTarget* Installed = nullptr;

// The longest name and path the system takes; a path keeps room for the temporary file that is
// written beside it first.
constexpr std::size_t kMaxName = NAME_MAX;
constexpr std::size_t kMaxPath = PATH_MAX - 1 - kTemporaryPathRoom;

// The run ends here: inside a script as its error at the script's line, after it (the kept
// macros) as the host's error.
[[noreturn]] void RefuseOutput(const std::string& reason) {
  if (ActiveWizard && ActiveWizard->Generator().ifd) ActiveWizard->Generator().ReportFault(reason);
  RaiseHostError(reason);
}

// Why a name or the whole of a resolved path passes the system's limits; empty when neither does.
std::string LimitPassed(const std::string& resolved) {
  if (resolved.size() > kMaxPath)
    return "Path too long (limit is " + std::to_string(kMaxPath) + " bytes): " + resolved;
  std::size_t start = 0;
  while (start < resolved.size()) {
    std::size_t end = resolved.find(kPathSeparator, start);
    if (end == std::string::npos) end = resolved.size();
    if (end - start > kMaxName)
      return "File name too long (limit is " + std::to_string(kMaxName) + " bytes): " + resolved;
    start = end + 1;
  }
  return {};
}

bool IsSymbolicLink(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// Whether destination names the file source names: a copy onto itself fails, but the
// destination holds the source's bytes all the same.
bool IsSameFile(const std::string& source, const std::string& destination) {
  std::error_code ec;
  return std::filesystem::equivalent(NativePath(source), NativePath(destination), ec) && !ec;
}

}  // namespace

std::string TOutputTarget::FolderPath() const {
  if (Folder) return FullPathName(Folder->empty() ? "." : *Folder);
  const std::string project = ActiveWizard ? ProjectDirectory(*ActiveWizard) : std::string();
  return FullPathName(project.empty() ? "." : project);
}

void TOutputTarget::Check(const std::string& path, bool limits) {
  const std::string full = FullPathName(path.empty() ? "." : path);
  const std::string folder = ResolvedFolder();
  const std::string resolved = Resolved(full);
  if (!IsInsideFolder(resolved, folder)) {
    // Name the link that leads out: the first one along the path whose parent lies inside.
    for (std::size_t cut = full.find(kPathSeparator, 1); ; cut = full.find(kPathSeparator, cut + 1)) {
      const std::string prefix = full.substr(0, cut);
      if (IsSymbolicLink(prefix) && !IsInsideFolder(ResolvedPath(prefix), folder) &&
          IsInsideFolder(ResolvedPath(std::filesystem::path(prefix).parent_path().string()), folder)) {
        LinkLeadsOut(prefix, ResolvedPath(prefix));
        break;
      }
      if (cut == std::string::npos) break;
    }
    RefuseOutput("Path outside the project folder: " + full);
  }
  if (!limits) return;
  if (std::string reason = LimitPassed(resolved); !reason.empty()) RefuseOutput(reason);
}

std::unique_ptr<MOFile> TOutputTarget::OpenOutput(const std::string& path, TLineEnds lineEnds) {
  Check(path, true);
  return Open(path, lineEnds);
}

bool TOutputTarget::CopyBinary(const std::string& source, const std::string& destination, std::string& reason) {
  Check(destination, true);
  return Copy(source, destination, reason);
}

void TOutputTarget::MakeFolder(const std::string& path) {
  Check(path, true);
  Make(path);
}

void TOutputTarget::AddModule(const std::string& file) {
  const std::string native = NativePath(file);
  Check(!native.empty() && native.front() == kPathSeparator ? native : FolderPath() + kPathSeparatorText + native, false);
  Add(file);
}

std::unique_ptr<MOFile> TDiskTarget::Open(const std::string& path, TLineEnds lineEnds) {
  auto file = std::make_unique<MOReplacingFile>(lineEnds);
  if (!file->Open(path.c_str())) return nullptr;
  if (Journal) Journal->NoteTemporary(file->TemporaryPath());
  return file;
}

// The copy replaces the destination at once, as an output file does, so a copy that fails (a
// full disk) leaves what was there.
bool TDiskTarget::Copy(const std::string& source, const std::string& destination, std::string& reason) {
  if (!IsReadableRegularFile(source) || IsSameFile(source, destination)) return true;
  TFileReplacement replacement;
  std::string refusal;
  if (!replacement.Begin(destination, refusal)) return false;
  if (Journal) Journal->NoteTemporary(replacement.TemporaryPath());
  return replacement.CopyFrom(source, reason) && replacement.Install(reason);
}

void TDiskTarget::Make(const std::string& path) { CreateDirectoryA(path.c_str(), nullptr); }

void TDiskTarget::Add(const std::string& file) { HandModuleToIde(file); }

TPlanTarget::TPlanTarget(TGenerationPlan& plan, std::optional<std::string> folder)
    : TOutputTarget(folder ? std::move(folder) : plan.ProjectDirectory, true), Plan(plan) {}

std::unique_ptr<MOFile> TPlanTarget::Open(const std::string& path, TLineEnds lineEnds) {
  return std::unique_ptr<MOFile>(Plan.OpenOutput(path, lineEnds));
}

bool TPlanTarget::Copy(const std::string& source, const std::string& destination, std::string&) {
  return Plan.PlanCopy(source, destination) != TGenerationPlan::TCopy::Refused;
}

void TPlanTarget::Make(const std::string& path) { Plan.PlanDirectory(path); }

void TPlanTarget::Add(const std::string& file) { Plan.PlanModule(file); }

void TPlanTarget::LinkLeadsOut(const std::string& link, const std::string& target) { Plan.PlanLink(link, target); }

TOutputTarget& ActiveOutput() {
  static TDiskTarget disk;
  return Installed ? *Installed : disk;
}

TOutputScope::TOutputScope(TOutputTarget& target) : Previous(Installed) { Installed = &target; }

TOutputScope::~TOutputScope() { Installed = Previous; }
