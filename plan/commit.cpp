#include "plan/commit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <list>

#include "files/file_replacement.h"
#include "plan/plan_listing.h"
#include "files/temporary_files.h"

namespace {

// The folders a commit created; removed again (when still empty) unless the commit is kept.
class TCreatedFolders {
public:
  ~TCreatedFolders() {
    for (auto folder = Folders.rbegin(); folder != Folders.rend(); ++folder) ::rmdir(folder->c_str());
  }
  void Add(const std::string& folder) { Folders.push_back(folder); }
  void Keep() { Folders.clear(); }

private:
  std::list<std::string> Folders;
};

bool IsFolder(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(path, ignored);
}

TCommitResult Failed(const std::string& what, const std::string& path, const std::string& reason) {
  TCommitResult result;
  result.Failure = what + path + ": " + reason;
  return result;
}

}  // namespace

TCommitResult CommitPlan(const TGenerationPlan& plan) {
  // An interrupt on the way removes the temporary files before it ends the program.
  const TTemporaryFilesSignalGuard interrupts;
  TCreatedFolders folders;
  for (const std::string& folder : plan.Directories()) {
    if (IsFolder(folder)) continue;
    if (::mkdir(folder.c_str(), 0777) != 0) return Failed("Fault to create folder: ", folder, std::strerror(errno));
    folders.Add(folder);
  }

  // Each temporary file goes when its replacement does: on every way out but the last.
  std::list<TFileReplacement> replacements;
  TCommitResult result;
  std::string reason;
  for (const TPlannedFile& file : plan.Files()) {
    const TPlanAction action = FileAction(file);
    ++result.Files;
    if (action == TPlanAction::Unchanged) continue;
    if (action == TPlanAction::Replaces) ++result.Replaced;
    TFileReplacement& replacement = replacements.emplace_back();
    const bool written = replacement.Begin(file.Path, reason) &&
                         (file.IsCopy() ? replacement.CopyFrom(file.Source, reason)
                                        : replacement.WriteAll(file.Bytes, reason));
    if (!written) return Failed("Fault to write file: ", file.Path, reason);
  }
  // A removal that would fail fails here, before anything has changed.
  for (const std::string& removed : plan.Removals())
    if (::access(std::filesystem::path(removed).parent_path().c_str(), W_OK | X_OK) != 0)
      return Failed("Fault to remove file: ", removed, std::strerror(errno));
  // Every file is complete: now they take their places. A rename within one folder fails only
  // in rare cases (the file system turned read-only); the files renamed before it stay.
  for (TFileReplacement& replacement : replacements)
    if (!replacement.Install(reason)) return Failed("Fault to write file: ", replacement.Destination(), reason);
  // An update's removals come last, once the new files are in place.
  for (const std::string& removed : plan.Removals()) {
    if (::unlink(removed.c_str()) != 0 && errno != ENOENT)
      return Failed("Fault to remove file: ", removed, std::strerror(errno));
    ++result.Removed;
  }
  folders.Keep();
  result.Done = true;
  return result;
}

std::string GeneratedLine(const TCommitResult& result, const std::string& folder) {
  return "Generated " + std::to_string(result.Files) + " files in " + folder + " (" +
         std::to_string(result.Replaced) + " replaced)";
}

std::string NothingGeneratedLine(const std::string& reason) { return "Nothing generated: " + reason; }
