// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The output file of a run that writes as its script goes (genwright): the text goes into a
// temporary file beside the file and is moved over it when the file is closed, so a write that
// fails (a full disk) leaves the file's previous contents as they were. Only a regular file, or
// one that does not exist yet, is written: a device, a pipe or a socket is refused.
#include <string>

#include "files/files.h"
#include "files/file_replacement.h"

class MOReplacingFile : public MOFile {
public:
  explicit MOReplacingFile(TLineEnds lineEnds = TLineEnds::CrLf) : Disk(lineEnds) {}
  MOReplacingFile(const MOReplacingFile&) = delete;
  MOReplacingFile& operator=(const MOReplacingFile&) = delete;
  // Closes as Commit does: what was written takes the file's place.
  ~MOReplacingFile() override;

  // False when path cannot be written: its folder is missing or takes no file, it is a folder or
  // no regular file, or it is read-only.
  bool Open(const char* path);
  // The file the text goes into until Commit.
  const std::string& TemporaryPath() const { return Replacement.TemporaryPath(); }

  bool IsOpen() override { return Disk.IsOpen(); }
  std::string GetPath() override { return Path; }  // the file's own path, not the temporary one
  bool WriteBlock(const void* data, int size) override { return Disk.WriteBlock(data, size); }
  bool WriteText(const char* text) override { return Disk.WriteText(text); }
  bool WriteChar(int c) override { return Disk.WriteChar(c); }
  bool WriteSpan(const char* data, std::size_t size) override { return Disk.WriteSpan(data, size); }
  // The text copy writes straight into the temporary file's block, as into any disk file.
  std::span<char> BeginDirectWrite(std::size_t least) override { return Disk.BeginDirectWrite(least); }
  void EndDirectWrite(std::size_t used) override { Disk.EndDirectWrite(used); }
  bool ConvertsLineFeeds() const override { return Disk.ConvertsLineFeeds(); }
  // Closes the temporary file and moves it over the file; when anything did not reach the
  // disk, removes it instead and answers false.
  bool Commit() override;
  std::string FailureReason() const override { return Reason.empty() ? Disk.FailureReason() : Reason; }

private:
  MODiskFile Disk;  // the temporary file
  TFileReplacement Replacement;
  std::string Path;
  std::string Reason;  // why the temporary file could not take the file's place
};
