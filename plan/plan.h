// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// What a generation run would change on disk, captured while its script runs: the folders it
// creates, every output file with its final bytes, the WriteBinary copies, the modules it hands
// to the IDE and the project file. A run that plans (generation's TPlanTarget) adds to it
// instead of touching the disk or the IDE; the script sees what it would see on disk: the same
// macros, the same results, the same "Fault to open file" for an output into a folder that
// neither exists nor was created earlier in the run.
//
// The disk is only read while planning: the existing folders and files decide what can be
// created. A script therefore cannot read in the same run what it writes. When the script has
// run, SeeDisk records what each planned path holds; the listing shows that, and the commit
// writes nothing when any of them has changed since.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "files/files.h"
#include "platform/paths.h"

// What a path holds, as far as a commit compares it: nothing, or a file (or a folder) of this
// identity. Writing the file, renaming another over it or changing its mode or owner all change
// it; a link to it, or its being renamed away and back, does not (the commit does both).
struct TDiskState {
  bool Exists = false;
  std::uint32_t Mode = 0;
  std::uint32_t Owner = 0;
  std::uint32_t Group = 0;
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::int64_t Size = 0;
  std::int64_t ModifiedNs = 0;

  friend bool operator==(const TDiskState&, const TDiskState&) = default;
};

// The state of path now, through symbolic links.
TDiskState DiskStateOf(const std::string& path);

// One file of the plan: an output file with its bytes, or a copy of another file.
struct TPlannedFile {
  std::string Path;    // full path; one entry per path, the last write wins
  std::string Bytes;   // an output file's bytes as on disk (CR LF or LF line ends)
  std::string Source;  // a copy's source, full path; empty for an output file
  TDiskState Seen;        // what the path held when the plan was shown (SeeDisk)
  bool SeenSame = false;  // it held these very bytes then
  std::string Resolved;   // then: Path with its symbolic links resolved, where the file is written
  bool Updates = false;   // an update writes it over the last run's own file (MarkUpdate): the
                          // file is updated, not replaced

  bool IsCopy() const { return !Source.empty(); }
};

// A symbolic link along a path of the run that leads out of the project folder.
struct TPlannedLink {
  std::string Path;
  std::string Target;  // where it leads, resolved
};

class TGenerationPlan {
public:
  // The output file path, captured in memory; null when the disk would refuse to create it
  // (its folder neither exists nor is planned, or it is a folder or no regular file).
  MOFile* OpenOutput(const std::string& path, TLineEnds lineEnds = TLineEnds::CrLf);

  enum class TCopy {
    Planned,        // the copy is part of the plan
    MissingSource,  // the source is no readable regular file: passed over, as on disk
    Refused,        // the destination could not receive it: a write fault, as on disk
  };
  TCopy PlanCopy(const std::string& source, const std::string& destination);

  // CreateDirectoryA's rule: only the last component, and only when its parent exists or is
  // planned; an existing folder is no error and adds nothing.
  void PlanDirectory(const std::string& path);
  void PlanModule(const std::string& file) { ModuleList.push_back(file); }
  void PlanLink(const std::string& path, const std::string& target) { LinkList.push_back({path, target}); }
  // A file with bytes of the caller's own, written with the script's files in the same commit.
  void PlanFile(const std::string& path, std::string bytes);

  // Records what each planned file holds now, for the listing and the commit.
  void SeeDisk();

  std::string ProjectDirectory;  // FullProjDir of the run
  std::string ProjectFile;       // the project file the run opens
  std::string MacrosFile;        // the answers the run keeps (full path); empty when it keeps none

  const std::vector<std::string>& Directories() const { return DirectoryList; }
  const std::vector<TPlannedFile>& Files() const { return FileList; }
  const std::vector<std::string>& MissingSources() const { return MissingList; }
  const std::vector<std::string>& Modules() const { return ModuleList; }
  const std::vector<TPlannedLink>& Links() const { return LinkList; }
  // The planned file at path (any spelling of it), or null.
  const TPlannedFile* Find(const std::string& path) const;

  // What an update makes of a planned file once the user has decided: leave it out (the file on
  // disk stays as it is), or write these bytes in place of what the script wrote or copied.
  void Drop(const std::string& path);
  void SetBytes(const std::string& path, std::string bytes);
  // The planned file at path takes the place of the file the last run wrote there.
  void MarkUpdate(const std::string& path);
  // A file the commit deletes, after every planned file is in place.
  void PlanRemoval(const std::string& path) { RemovalList.push_back(FullPathName(path)); }
  const std::vector<std::string>& Removals() const { return RemovalList; }

private:
  friend class MOPlannedFile;

  bool WillBeFolder(const std::string& fullPath) const;
  bool FolderWillExist(const std::string& fullPath) const;  // the folder path is in
  TPlannedFile& Entry(const std::string& fullPath);

  std::vector<std::string> DirectoryList;
  std::vector<TPlannedFile> FileList;
  std::map<std::string, std::size_t> FileIndex;  // full path -> FileList position
  std::vector<std::string> MissingList;
  std::vector<std::string> ModuleList;
  std::vector<std::string> RemovalList;
  std::vector<TPlannedLink> LinkList;
};
