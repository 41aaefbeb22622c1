// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "plan/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>

#include "platform/paths.h"
#include "platform/textlines.h"

namespace {

// Each entry is its kind's letter followed by its texts, every one ending in a NUL byte: a path
// may hold any other byte, a line feed included.
constexpr struct {
  TJournalEntry::TKind Kind;
  char Letter;
  int Texts;
} kKinds[] = {
    {TJournalEntry::TKind::Temporary, 'T', 1}, {TJournalEntry::TKind::Folder, 'F', 1},
    {TJournalEntry::TKind::New, 'N', 2},       {TJournalEntry::TKind::Replace, 'R', 3},
    {TJournalEntry::TKind::Renaming, 'S', 0},  {TJournalEntry::TKind::Done, 'D', 0},
};

std::string Encode(const TJournalEntry& entry) {
  for (const auto& kind : kKinds) {
    if (kind.Kind != entry.Kind) continue;
    std::string text(1, kind.Letter);
    const std::string* texts[] = {&entry.Target, &entry.Temporary, &entry.Kept};
    for (int i = 0; i < kind.Texts; ++i) text += *texts[i] + '\0';
    return text;
  }
  return {};
}

bool WriteAllBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

using TPlace = TFoldersBeneath::TPlace;

// Whether nothing of what the errno of a failed look-up concerns is there: no folder, or a file
// where a folder was.
bool IsGone(int error) { return error == ENOENT || error == ENOTDIR; }

bool ExistsAt(const TPlace& at) {
  struct stat status {};
  return ::fstatat(at.Folder, at.Name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

bool SameFileAt(const TPlace& one, const TPlace& other) {
  struct stat a {}, b {};
  return ::fstatat(one.Folder, one.Name.c_str(), &a, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstatat(other.Folder, other.Name.c_str(), &b, AT_SYMLINK_NOFOLLOW) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// Removes path when it is there; false only when it is there and stays (or lies out of reach).
bool RemoveFile(TFoldersBeneath& folders, const std::string& path, int& removed) {
  if (path.empty()) return true;  // a removal's entry has no temporary file
  TPlace at;
  if (!folders.Place(path, at)) return IsGone(errno);
  if (::unlinkat(at.Folder, at.Name.c_str(), 0) == 0) {
    ++removed;
    return true;
  }
  return IsGone(errno);
}

// A new file's entry: the target goes when the temporary file has become it.
bool UndoNew(TFoldersBeneath& folders, const TJournalEntry& entry, bool renaming, TRollBack& done) {
  bool fine = true;
  if (!done.WasDone && renaming) {
    TPlace target, temporary;
    const bool placed = folders.Place(entry.Target, target);
    fine = placed || IsGone(errno);
    // Every temporary file existed when the renames began: one that is gone has become its
    // target (made with a link and not yet unlinked, it is still both).
    if (placed && ExistsAt(target)) {
      const bool temporaryThere = folders.Place(entry.Temporary, temporary) && ExistsAt(temporary);
      if (!temporaryThere || SameFileAt(temporary, target)) fine = RemoveFile(folders, entry.Target, done.Removed);
    }
  }
  return RemoveFile(folders, entry.Temporary, done.Removed) && fine;
}

// A replaced file's entry: the kept file back over the target; when it is still the target
// itself (a link), it just goes.
bool UndoReplace(TFoldersBeneath& folders, const TJournalEntry& entry, TRollBack& done) {
  bool fine = true;
  TPlace kept, target;
  if (!done.WasDone && folders.Place(entry.Kept, kept) && ExistsAt(kept)) {
    if (folders.Place(entry.Target, target) &&
        ::renameat(kept.Folder, kept.Name.c_str(), target.Folder, target.Name.c_str()) == 0)
      ++done.Restored;
    else
      fine = false;
  }
  fine = RemoveFile(folders, entry.Kept, done.Removed) && fine;
  return RemoveFile(folders, entry.Temporary, done.Removed) && fine;
}

bool HasKind(const std::vector<TJournalEntry>& entries, TJournalEntry::TKind kind) {
  for (const TJournalEntry& entry : entries)
    if (entry.Kind == kind) return true;
  return false;
}

}  // namespace

std::string JournalPathOf(const std::string& folder) {
  return folder + (folder == kPathSeparatorText ? "" : kPathSeparatorText) + kJournalName;
}

TRunJournal::~TRunJournal() {
  if (Fd < 0) return;
  ::close(Fd);
  if (Note.Noted()) ::unlink(FilePath.c_str());
  Note.Forget();
}

bool TRunJournal::Begin(const std::string& folder, std::string& reason) {
  FilePath = JournalPathOf(folder);
  // Created and noted with the signals held back, so that a signal leaves no journal of a run
  // that wrote nothing.
  const TSignalsHeld held;
  Fd = ::open(FilePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
  if (Fd < 0) {
    reason = errno == EEXIST ? "the journal of an interrupted run is still there and could not be rolled back"
                             : std::strerror(errno);
    return false;
  }
  Note.Note(FilePath);
  return true;
}

bool TRunJournal::Add(const std::vector<TJournalEntry>& entries, bool sync, std::string& reason) {
  std::string bytes;
  for (const TJournalEntry& entry : entries) bytes += Encode(entry);
  if (Fd < 0 || !WriteAllBytes(Fd, bytes) || (sync && ::fdatasync(Fd) != 0)) {
    reason = Fd < 0 ? "no journal" : std::strerror(errno);
    return false;
  }
  return true;
}

void TRunJournal::NoteTemporary(const std::string& path) {
  std::string ignored;
  (void)Add({{TJournalEntry::TKind::Temporary, path}}, false, ignored);
}

void TRunJournal::Keep() { Note.Forget(); }

std::vector<TJournalEntry> ReadJournal(const std::string& path) {
  std::vector<TJournalEntry> entries;
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return entries;
  std::size_t at = 0;
  while (at < bytes->size()) {
    const char letter = (*bytes)[at++];
    const auto* kind = std::find_if(std::begin(kKinds), std::end(kKinds), [letter](const auto& k) { return k.Letter == letter; });
    if (kind == std::end(kKinds)) break;
    TJournalEntry entry{kind->Kind};
    std::string* texts[] = {&entry.Target, &entry.Temporary, &entry.Kept};
    bool whole = true;
    for (int i = 0; i < kind->Texts && whole; ++i) {
      const std::size_t end = bytes->find('\0', at);
      whole = end != std::string::npos;
      if (whole) *texts[i] = bytes->substr(at, end - at);
      at = whole ? end + 1 : bytes->size();
    }
    if (!whole) break;  // cut short while it was written: nothing after it happened
    entries.push_back(std::move(entry));
  }
  return entries;
}

TRollBack RollBack(const std::vector<TJournalEntry>& entries, TFoldersBeneath& folders) {
  using TKind = TJournalEntry::TKind;
  TRollBack done;
  done.WasDone = HasKind(entries, TKind::Done);
  const bool renaming = HasKind(entries, TKind::Renaming);
  // Backwards: the files first, then the folders they were in.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    bool fine = true;
    switch (entry->Kind) {
      case TKind::Temporary:
        fine = RemoveFile(folders, entry->Target, done.Removed);
        break;
      case TKind::New:
        fine = UndoNew(folders, *entry, renaming, done);
        break;
      case TKind::Replace:
        fine = UndoReplace(folders, *entry, done);
        break;
      case TKind::Folder:
        if (TPlace at; !done.WasDone && folders.Place(entry->Target, at) &&
                       ::unlinkat(at.Folder, at.Name.c_str(), AT_REMOVEDIR) == 0)
          ++done.Removed;
        break;
      case TKind::Renaming:
      case TKind::Done:
        break;
    }
    done.Complete = done.Complete && fine;
  }
  return done;
}

std::string RecoverFolder(const std::string& folder) {
  const std::string path = JournalPathOf(folder);
  if (!Exists(path)) return {};
  TFoldersBeneath folders(folder);
  const TRollBack done = RollBack(ReadJournal(path), folders);
  if (!done.Complete) return "A run into " + folder + " was cut short, and " + path + " could not all be rolled back";
  ::unlink(path.c_str());
  if (done.WasDone)
    return "A run into " + folder + " was cut short after it had written everything: its leftovers are removed";
  return "A run into " + folder + " was cut short: it is rolled back (" + std::to_string(done.Restored) +
         " files restored, " + std::to_string(done.Removed) + " removed)";
}
