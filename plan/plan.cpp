// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "plan/plan.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "files/file_replacement.h"
#include "files/line_ends.h"
#include "platform/paths.h"
#include "platform/textlines.h"

#include <sys/stat.h>

// An output file of a plan: the text goes into the plan's entry, line ends as on disk.
class MOPlannedFile : public MOFile {
public:
  MOPlannedFile(TGenerationPlan& plan, std::size_t entry, std::string path, TLineEnds lineEnds)
      : Plan(plan), Entry(entry), Path(std::move(path)), LineEnds(lineEnds) {}

  bool IsOpen() override { return Open; }
  std::string GetPath() override { return Path; }
  // Bytes go in as they are, without line end conversion. A negative size is refused because the
  // cast would turn it into a huge count.
  bool WriteBlock(const void* data, int size) override {
    if (!Open || size < 0) return false;
    Bytes().append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    return true;
  }
  bool WriteText(const char* text) override {
    if (!Open || !text) return false;
    WriteSpan(text, std::strlen(text));
    // An empty text answers false, just as a null text or a closed file does.
    return *text != '\0';
  }
  bool WriteChar(int c) override {
    const char byte = static_cast<char>(c);
    return WriteSpan(&byte, 1);
  }
  // The line ends as a disk file of the same kind writes them.
  bool WriteSpan(const char* data, std::size_t size) override {
    if (Open) AppendWithLineEnds(Bytes(), std::string_view(data, size), LineEnds);
    return true;
  }
  // Memory takes every byte: nothing can fail here.
  bool Commit() override {
    // The text is in the plan already, so this only closes the file: WriteBlock and WriteText
    // answer false from here on.
    Open = false;
    return true;
  }

private:
  // Looked up by index at each write, so that no reference into the list is held while other
  // entries are added.
  std::string& Bytes() { return Plan.FileList[Entry].Bytes; }

  TGenerationPlan& Plan;
  std::size_t Entry;
  std::string Path;
  TLineEnds LineEnds;
  bool Open = true;
};

namespace {

// Asked of the system directly: a std::filesystem path made of the text takes it apart first.
bool IsFolderOnDisk(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool ExistsOnDisk(const std::string& path) {
  struct stat status {};
  // lstat does not follow links, so a link whose target is gone still counts as existing, while
  // IsFolderOnDisk follows it and says no.
  return ::lstat(path.c_str(), &status) == 0;
}

std::string ParentOf(const std::string& fullPath) {
  return !fullPath.empty() && fullPath.front() == kPathSeparator ? ParentFolder(fullPath)
                                                                  : std::filesystem::path(fullPath).parent_path().string();
}

}  // namespace

// Follows links, so the state is that of a link's target. The last value is the modification time
// in nanoseconds: 2 s and 5 ns give 2000000005.
TDiskState DiskStateOf(const std::string& path) {
  struct stat status {};
  if (::stat(NativePath(path).c_str(), &status) != 0) return {};
  return {true,
          status.st_mode,
          status.st_uid,
          status.st_gid,
          status.st_dev,
          status.st_ino,
          status.st_size,
          status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec};
}

bool TGenerationPlan::WillBeFolder(const std::string& fullPath) const {
  // Planned folders are compared as text, so fullPath must have the form FullPathName gives.
  return IsFolderOnDisk(fullPath) ||
         std::find(DirectoryList.begin(), DirectoryList.end(), fullPath) != DirectoryList.end();
}

bool TGenerationPlan::FolderWillExist(const std::string& fullPath) const {
  return WillBeFolder(ParentOf(fullPath));
}

// Gives the one entry for a path. The list's size before the append is the index of the new
// element. A path planned again keeps its place and its Updates mark but loses its bytes and
// source, so the last plan for it wins.
TPlannedFile& TGenerationPlan::Entry(const std::string& fullPath) {
  const auto [found, added] = FileIndex.try_emplace(fullPath, FileList.size());
  if (added) {
    FileList.emplace_back();
    FileList.back().Path = fullPath;
  }
  TPlannedFile& entry = FileList[found->second];
  entry.Bytes.clear();
  entry.Source.clear();
  return entry;
}

const TPlannedFile* TGenerationPlan::Find(const std::string& path) const {
  const auto found = FileIndex.find(FullPathName(path));
  return found == FileIndex.end() ? nullptr : &FileList[found->second];
}

void TGenerationPlan::Drop(const std::string& path) {
  const auto found = FileIndex.find(FullPathName(path));
  if (found == FileIndex.end()) return;
  FileList.erase(FileList.begin() + static_cast<std::ptrdiff_t>(found->second));
  // Erasing moves the later entries down, so their indexes are rebuilt: of a, b and c, dropping b
  // takes c from 2 to 1.
  FileIndex.clear();
  for (std::size_t i = 0; i < FileList.size(); ++i) FileIndex.emplace(FileList[i].Path, i);
}

void TGenerationPlan::SetBytes(const std::string& path, std::string bytes) {
  const auto found = FileIndex.find(FullPathName(path));
  if (found == FileIndex.end()) return;
  TPlannedFile& file = FileList[found->second];
  // A planned copy becomes a file with bytes of its own.
  file.Source.clear();
  file.Bytes = std::move(bytes);
  // What the disk held was compared with the bytes planned before: these are written in any case.
  file.SeenSame = false;
}

void TGenerationPlan::MarkUpdate(const std::string& path) {
  const auto found = FileIndex.find(FullPathName(path));
  if (found != FileIndex.end()) FileList[found->second].Updates = true;
}

MOFile* TGenerationPlan::OpenOutput(const std::string& path, TLineEnds lineEnds) {
  // "src/" names no file: the disk would not create one, and neither does the plan.
  if (path.empty() || IsPathSeparator(path.back())) return nullptr;
  const std::string full = FullPathName(path);
  if (WillBeFolder(full) || IsSpecialFile(full) || !FolderWillExist(full)) return nullptr;
  Entry(full);
  // The file refers to this plan, which must outlive it; the plan keeps no pointer to it, so it
  // belongs to the caller. GetPath answers the path as it was given, not the full one.
  return new MOPlannedFile(*this, FileIndex.at(full), path, lineEnds);
}

TGenerationPlan::TCopy TGenerationPlan::PlanCopy(const std::string& source,
                                                 const std::string& destination) {
  // The source is tested first, so a missing one is listed even when the destination would be
  // refused too.
  if (!IsReadableRegularFile(source)) {
    MissingList.push_back(FullPathName(source));
    return TCopy::MissingSource;
  }
  const std::string full = FullPathName(destination);
  if (destination.empty() || WillBeFolder(full) || IsSpecialFile(full) || !FolderWillExist(full))
    return TCopy::Refused;
  // Only the source's path is recorded here; SeeDisk reads its contents for the comparison.
  Entry(full).Source = FullPathName(source);
  return TCopy::Planned;
}

void TGenerationPlan::PlanFile(const std::string& path, std::string bytes) {
  // Unlike OpenOutput, this tests neither the folder nor what is at the path: that is left to the
  // caller.
  Entry(FullPathName(path)).Bytes = std::move(bytes);
}

// Compares the entries planned so far with the disk, so it belongs after the planning. SetBytes
// may still follow: it clears SeenSame itself.
void TGenerationPlan::SeeDisk() {
  TPathResolver paths;  // the files share their folders
  for (TPlannedFile& file : FileList) {
    file.Seen = DiskStateOf(file.Path);
    file.Resolved = paths.Resolve(file.Path);
    file.SeenSame = false;
    if (!file.Seen.Exists) continue;
    const std::optional<std::string> present = ReadWholeFile(file.Path);
    const std::optional<std::string> wanted = file.IsCopy() ? ReadWholeFile(file.Source) : file.Bytes;
    // When either side cannot be read the file counts as different.
    file.SeenSame = present && wanted && *present == *wanted;
  }
}

void TGenerationPlan::PlanDirectory(const std::string& path) {
  const std::string full = FullPathName(path);
  // A folder planned twice is stopped by WillBeFolder, so the list holds no duplicates. A parent
  // must exist or be planned already, so "out" comes before "out/gen" and the list can be created
  // from front to back.
  if (full.empty() || WillBeFolder(full) || ExistsOnDisk(full) || FileIndex.count(full) ||
      !FolderWillExist(full))
    return;
  DirectoryList.push_back(full);
}
