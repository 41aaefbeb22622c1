// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "plan/commit.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <utility>

#include "files/file_replacement.h"
#include "plan/beneath.h"
#include "plan/deferred_signals.h"
#include "plan/folder_lock.h"
#include "plan/journal.h"
#include "plan/plan_listing.h"
#include "platform/paths.h"

namespace {

using TKind = TJournalEntry::TKind;
using TPlace = TFoldersBeneath::TPlace;

TCommitFault Fault;

constexpr std::size_t kCopyBlock = 64 * 1024;

// The seam's answer for a step: 0, or the errno the step fails with.
int Injected(TCommitStep step, const std::string& path) { return Fault ? Fault(step, path) : 0; }

// One file the commit writes: from Temporary it becomes Target (the planned path with its links
// resolved, so that a link inside the project is written through); a replaced file is kept as Kept.
// All three are names in one folder, At, opened beneath the project folder.
struct TWrite {
  const TPlannedFile* File;
  std::string Target;
  std::string Temporary;
  std::string Kept;  // empty for a new file
  TPlace At{};
};

// A file an update removes: moved aside as Kept after the renames, deleted when the commit stands.
struct TRemoval {
  std::string Target;
  std::string Kept;
  TPlace At{};
};

std::string NameOf(const std::string& path) { return path.substr(path.rfind(kPathSeparator) + 1); }

// Moves removal's file aside; a file that is gone already needs no removing.
bool MoveAside(const TRemoval& removal, std::string& reason) {
  if (const int error = Injected(TCommitStep::Rename, removal.Target)) {
    reason = std::strerror(error);
    return false;
  }
  const int folder = removal.At.Folder;
  if (::renameat(folder, removal.At.Name.c_str(), folder, NameOf(removal.Kept).c_str()) == 0 || errno == ENOENT)
    return true;
  reason = std::strerror(errno);
  return false;
}

bool IsReadOnly(const TDiskState& seen, const std::string& path) {
  // No write permission for anybody: even the super-user respects that here.
  if ((seen.Mode & 0222) == 0) return true;
  if (::geteuid() == 0) return false;
  if (seen.Owner == ::geteuid()) return (seen.Mode & 0200) == 0;
  return ::access(path.c_str(), W_OK) != 0;
}

bool WriteBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool CopyInto(int to, const std::string& source, std::string& reason) {
  bool notRegular = false;
  const int from = OpenRegularFileForReading(source, &notRegular);
  if (from < 0) {
    reason = source + ": " + (notRegular ? "it is no regular file" : std::strerror(errno));
    return false;
  }
  // Not zero-filled: every byte written was read first.
  const auto block = std::make_unique_for_overwrite<char[]>(kCopyBlock);
  bool fine = true;
  for (;;) {
    const ssize_t got = ::read(from, block.get(), kCopyBlock);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) reason = source + ": " + std::strerror(errno);
    if (got <= 0) {
      fine = got == 0;
      break;
    }
    if (!WriteBytes(to, std::string_view(block.get(), static_cast<std::size_t>(got)))) {
      reason = std::strerror(errno);
      fine = false;
      break;
    }
  }
  ::close(from);
  return fine;
}

// The temporary file of write, complete, with the mode (and where we may the owner) of the file
// it replaces. Four calls for a file of one block: open, write, close, and a change of mode
// only when the replaced file's differs from a new file's.
bool WriteTemporary(const TWrite& write, std::string& reason) {
  if (const int error = Injected(TCommitStep::WriteFile, write.Target)) {
    reason = std::strerror(error);
    return false;
  }
  const int fd = ::openat(write.At.Folder, NameOf(write.Temporary).c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  const TPlannedFile& file = *write.File;
  bool fine = file.IsCopy() ? CopyInto(fd, file.Source, reason) : WriteBytes(fd, file.Bytes);
  if (!fine && !file.IsCopy()) reason = std::strerror(errno);
  const TDiskState& seen = file.Seen;
  if (fine && seen.Exists && (seen.Mode & 07777) != NewFileMode() && ::fchmod(fd, seen.Mode & 07777) != 0) {
    reason = std::strerror(errno);
    fine = false;
  }
  if (fine && seen.Exists && (seen.Owner != ::geteuid() || seen.Group != ::getegid()))
    (void)!::fchown(fd, seen.Owner, seen.Group);
  if (::close(fd) != 0 && fine) {
    reason = std::strerror(errno);
    fine = false;
  }
  return fine;
}

// Moves a new file into place, from and to being names in folder, without replacing a file that
// appeared meanwhile.
bool RenameAsNew(int folder, const std::string& from, const std::string& to) {
  if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without it: a link fails on an existing name as well.
  if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return false;
  ::unlinkat(folder, from.c_str(), 0);
  return true;
}

// Keeps the replaced file as write.Kept and moves the temporary file over it: the target always
// names a whole file. Where the file system has no links, the file is moved aside first.
bool RenameOver(const TWrite& write) {
  const int folder = write.At.Folder;
  const std::string& target = write.At.Name;
  const std::string kept = NameOf(write.Kept);
  const std::string temporary = NameOf(write.Temporary);
  if (::linkat(folder, target.c_str(), folder, kept.c_str(), 0) != 0) {
    if (errno == EEXIST || (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != EOPNOTSUPP)) return false;
    if (::renameat(folder, target.c_str(), folder, kept.c_str()) != 0) return false;
    return RenameAsNew(folder, temporary, target);
  }
  return ::renameat(folder, temporary.c_str(), folder, target.c_str()) == 0;
}

bool Rename(const TWrite& write, std::string& reason) {
  if (const int error = Injected(TCommitStep::Rename, write.Target)) {
    reason = std::strerror(error);
    return false;
  }
  if (write.Kept.empty() ? RenameAsNew(write.At.Folder, NameOf(write.Temporary), write.At.Name) : RenameOver(write))
    return true;
  reason = std::strerror(errno);
  return false;
}

bool MakeFolder(const TPlace& at, const std::string& folder, std::string& reason) {
  if (const int error = Injected(TCommitStep::CreateFolder, folder)) {
    reason = std::strerror(error);
    return false;
  }
  if (::mkdirat(at.Folder, at.Name.c_str(), 0777) == 0) return true;
  reason = std::strerror(errno);
  return false;
}

bool IsFolder(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool Exists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

// Of a full path without taking it apart: a std::filesystem path made of it would.
std::string ParentOf(const std::string& path) {
  return !path.empty() && path.front() == kPathSeparator ? ParentFolder(path)
                                                          : std::filesystem::path(path).parent_path().string();
}

// One commit: the journal and the steps, and the way back from any of them.
class TCommit {
public:
  TCommit(const TGenerationPlan& plan, const TDeferredSignals& signals)
      : Plan(plan), Signals(signals), Beneath(plan.ProjectDirectory) {}

  TCommitResult Run() {
    if (!Prepare() || !ReachFolders()) return Result;
    std::string reason;
    if (!Journal.Begin(RunFolderOf(Plan.ProjectDirectory), reason) || !Journal.Add(Entries, true, reason))
      return Fail("Fault to write file: ", Journal.Path(), reason);
    for (const TFolder& folder : Folders) {
      TPlace at;
      if (!Reach(folder.Resolved, at, reason)) return Unreachable("Fault to create folder: ", folder.Path, reason);
      if (!MakeFolder(at, folder.Path, reason)) return Fail("Fault to create folder: ", folder.Path, reason);
    }
    for (TWrite& write : Writes) {
      if (const int signal = Signals.Received()) return Fail("", "", std::string("stopped by ") + SignalName(signal));
      if (!Reach(write.Target, write.At, reason)) return Unreachable("Fault to write file: ", write.File->Path, reason);
      if (!WriteTemporary(write, reason)) return Fail("Fault to write file: ", write.File->Path, reason);
    }
    // The one look before anything is replaced, as late as it can be: the folder is as the
    // plan saw it.
    if (std::vector<std::string> changed = Changed(); !changed.empty()) return FolderChanged(std::move(changed));
    if (!Note({TKind::Renaming}, reason)) return Fail("Fault to write file: ", Journal.Path(), reason);
    for (const TWrite& write : Writes)
      if (!Rename(write, reason)) return Fail("Fault to write file: ", write.File->Path, reason);
    // An update's removals come once the new files are in place: each file is moved aside, where
    // a roll back finds it as it finds a replaced one.
    for (TRemoval& removal : Removals) {
      if (!Reach(removal.Target, removal.At, reason)) return Unreachable("Fault to remove file: ", removal.Target, reason);
      if (!MoveAside(removal, reason)) return Fail("Fault to remove file: ", removal.Target, reason);
    }
    // The commit stands; what is left are the kept files and the journal.
    (void)Note({TKind::Done}, reason);
    (void)Injected(TCommitStep::Finish, Plan.ProjectDirectory);
    for (const TWrite& write : Writes)
      if (!write.Kept.empty()) ::unlinkat(write.At.Folder, NameOf(write.Kept).c_str(), 0);
    for (const TRemoval& removal : Removals)
      if (::unlinkat(removal.At.Folder, NameOf(removal.Kept).c_str(), 0) == 0) ++Result.Removed;
    Result.Outcome = TCommitResult::TOutcome::Written;
    return Result;
  }

private:
  // What to write, and the journal's entries for it; false when a file may not be replaced.
  bool Prepare() {
    const std::string tag = ".kez-" + std::to_string(::getpid()) + "-";
    int index = 0;
    for (const std::string& folder : Plan.Directories()) {
      if (IsFolder(folder)) continue;  // made meanwhile: not the commit's to remove
      Folders.push_back({folder, ResolvedPath(folder)});
      Entries.push_back({TKind::Folder, Folders.back().Resolved});
    }
    for (const TPlannedFile& file : Plan.Files()) {
      ++Result.Files;
      if (FileAction(file) == TPlanAction::Unchanged) continue;
      // Where the plan saw the file; a plan never seen resolves it now (and takes every file as
      // new: one that exists then stops the commit as a changed folder).
      TWrite write{&file, file.Resolved.empty() ? ResolvedPath(file.Path) : file.Resolved, {}, {}};
      const std::string number = std::to_string(index++);
      write.Temporary = PathBeside(write.Target, tag + number);
      if (file.Seen.Exists) {
        ++(file.Updates ? Result.Updated : Result.Replaced);
        if (IsReadOnly(file.Seen, write.Target)) {
          Fail("Fault to write file: ", file.Path, "it is read-only");
          return false;
        }
        write.Kept = PathBeside(write.Target, tag + "old-" + number);
        Entries.push_back({TKind::Replace, write.Target, write.Temporary, write.Kept});
      } else {
        Entries.push_back({TKind::New, write.Target, write.Temporary});
      }
      Writes.push_back(std::move(write));
    }
    for (const std::string& removed : Plan.Removals()) {
      // A removal that would fail fails here, before anything has changed.
      const std::string target = ResolvedPath(removed);
      if (::access(std::filesystem::path(target).parent_path().c_str(), W_OK | X_OK) != 0) {
        Fail("Fault to remove file: ", removed, std::strerror(errno));
        return false;
      }
      TRemoval removal{target, PathBeside(target, tag + "old-" + std::to_string(index++))};
      Entries.push_back({TKind::Replace, removal.Target, {}, removal.Kept});
      Removals.push_back(std::move(removal));
    }
    return true;
  }

  // Opens, beneath the project folder, every folder the commit writes in that is there already,
  // before anything is written: one that has become a link out of the project folder, or is
  // gone, ends the commit here. (A folder the commit creates is opened once it is made.)
  bool ReachFolders() {
    std::set<std::string> made;
    for (const TFolder& folder : Folders) made.insert(folder.Resolved);
    const auto reachable = [&](const std::string& path, const std::string& named, const char* what) {
      if (made.count(ParentOf(path))) return true;
      TPlace at;
      std::string reason;
      if (Reach(path, at, reason)) return true;
      Refuse(what, named, reason);
      return false;
    };
    for (const TFolder& folder : Folders)
      if (!reachable(folder.Resolved, folder.Path, "Fault to create folder: ")) return false;
    for (const TWrite& write : Writes)
      if (!reachable(write.Target, write.File->Path, "Fault to write file: ")) return false;
    for (const TRemoval& removal : Removals)
      if (!reachable(removal.Target, removal.Target, "Fault to remove file: ")) return false;
    return true;
  }

  // The folder of path, opened beneath the project folder; false with the reason when it cannot
  // be (Outside tells whether it leads out).
  bool Reach(const std::string& path, TPlace& at, std::string& reason) {
    if (Beneath.Place(path, at)) return true;
    Outside = errno == EXDEV;
    reason = std::strerror(errno);
    return false;
  }

  // The planned paths that no longer hold what the plan saw: a file written, replaced, created
  // or removed, a planned folder that became something else.
  std::vector<std::string> Changed() const {
    std::vector<std::string> changed;
    for (const std::string& folder : Plan.Directories())
      if (Exists(folder) && !IsFolder(folder)) changed.push_back(folder);
    for (const TPlannedFile& file : Plan.Files())
      if (DiskStateOf(file.Path) != file.Seen) changed.push_back(file.Path);
    return changed;
  }

  bool Note(TJournalEntry entry, std::string& reason) {
    Entries.push_back(entry);
    return Journal.Add({std::move(entry)}, false, reason);
  }

  // Everything back as it was; the journal stays for the next run when that did not work out.
  void Undo() {
    if (!RollBack(Entries, Beneath).Complete) Journal.Keep();
  }

  // A folder of the commit could not be opened: everything back. One that leads out of the
  // project folder is named as such, whatever else changed.
  TCommitResult Unreachable(const std::string& what, const std::string& path, const std::string& reason) {
    if (!Outside) return Fail(what, path, reason);
    Undo();
    return Refuse(what, path, reason);
  }

  TCommitResult FolderChanged(std::vector<std::string> changed) {
    Undo();
    Result.Outcome = TCommitResult::TOutcome::FolderChanged;
    Result.Changed = std::move(changed);
    return Result;
  }

  // A step failed: everything back. When the folder, back as it was, differs from what the plan
  // saw, that is the reason (a folder that cannot be made because a file of its name appeared).
  TCommitResult Fail(const std::string& what, const std::string& path, const std::string& reason) {
    Undo();
    return Refuse(what, path, reason);
  }

  // The commit ends with nothing to undo: its reason, or the change of the folder behind it.
  TCommitResult Refuse(const std::string& what, const std::string& path, const std::string& reason) {
    if (Outside) {
      Result.Outcome = TCommitResult::TOutcome::Failed;
      Result.Failure = "Path outside the project folder: " + path;
      return Result;
    }
    if (std::vector<std::string> changed = Changed(); !changed.empty()) {
      Result.Outcome = TCommitResult::TOutcome::FolderChanged;
      Result.Changed = std::move(changed);
      return Result;
    }
    Result.Outcome = TCommitResult::TOutcome::Failed;
    Result.Failure = what + path + (path.empty() ? "" : ": ") + reason;
    return Result;
  }

  const TGenerationPlan& Plan;
  const TDeferredSignals& Signals;
  TCommitResult Result;
  TRunJournal Journal;
  TFoldersBeneath Beneath;
  bool Outside = false;  // a folder of the commit lies or leads outside the project folder
  std::vector<TJournalEntry> Entries;
  // A folder the commit creates: as planned, and with the links that lead to it resolved.
  struct TFolder {
    std::string Path;
    std::string Resolved;
  };
  std::vector<TFolder> Folders;
  std::vector<TWrite> Writes;
  std::vector<TRemoval> Removals;
};

// The commit has ended one way or the other: now the signal that came meanwhile takes its course.
[[noreturn]] void StopAfter(int signal, const TCommitResult& result, const std::string& folder) {
  const std::string line = std::string("KEZ Genwright: stopped by ") + SignalName(signal) +
                           (result.Written() ? " after the project was written completely into "
                                             : "; nothing was written into ") +
                           folder + "\n";
  (void)!::write(STDERR_FILENO, line.data(), line.size());
  ::_exit(128 + signal);
}

}  // namespace

TCommitResult CommitPlan(const TGenerationPlan& plan) {
  TDeferredSignals signals;
  const TCommitResult result = TCommit(plan, signals).Run();
  if (const int signal = signals.End()) StopAfter(signal, result, RunFolderOf(plan.ProjectDirectory));
  return result;
}

std::string GeneratedLine(const TCommitResult& result, const std::string& folder) {
  std::string counts = std::to_string(result.Replaced) + " replaced";
  if (result.Updated > 0) counts = std::to_string(result.Updated) + " updated, " + counts;
  if (result.Removed > 0) counts += ", " + std::to_string(result.Removed) + " removed";
  return "Generated " + std::to_string(result.Files) + " files in " + folder + " (" + counts + ")";
}

std::string NothingGeneratedLine(const std::string& reason) { return "Nothing generated: " + reason; }

void SetCommitFaultForTests(TCommitFault fault) { Fault = std::move(fault); }
