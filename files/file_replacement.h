// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// A file's new contents go into a temporary file in the file's own folder and are moved over it
// in one rename, so that the file holds either its old contents or all of the new ones, never a
// part. Until then the temporary file is on the list a signal handler clears
// (files/temporary_files.h); a replacement that is not installed removes it.
#include <sys/types.h>

#include <string>
#include <string_view>

#include "files/temporary_files.h"

// A file written beside another before it takes its place (or a file kept while it is replaced)
// is named "." + the first kNameInTemporary bytes of the other's name + a suffix: its path is at
// most kTemporaryPathRoom bytes longer, and its name stays within the system's limit.
constexpr std::size_t kNameInTemporary = 200;
constexpr std::size_t kTemporaryPathRoom = 32;

// The path "FOLDER/.NAME" + suffix beside path (suffix at most kTemporaryPathRoom - 1 bytes); the
// empty text when path names no file (it ends in a separator).
std::string PathBeside(const std::string& path, const std::string& suffix);

class TFileReplacement {
public:
  TFileReplacement() = default;
  ~TFileReplacement() { Abandon(); }
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  // Creates the empty temporary file beside path (beside the file a symbolic link names), with
  // the mode path has, or the mode a new file gets. False with a reason when path cannot be
  // replaced: it is a folder or no regular file, it is read-only, or its folder takes no file.
  bool Begin(const std::string& path, std::string& reason);
  // Writes bytes as the temporary file's whole contents; false with a reason (a full disk).
  bool WriteAll(std::string_view bytes, std::string& reason);
  // Copies the regular file source, byte for byte, as the temporary file's whole contents.
  bool CopyFrom(const std::string& source, std::string& reason);
  // Moves the temporary file over the destination.
  bool Install(std::string& reason);
  // Removes the temporary file, if there is one; the destination stays as it is.
  void Abandon();

  const std::string& TemporaryPath() const { return Temporary.Path(); }
  const std::string& Destination() const { return Target; }

private:
  TTemporaryFileNote Temporary;
  std::string Target;
};

// Whether path names something that exists but is no regular file and no folder: a device, a
// pipe or a socket, which is never written.
bool IsSpecialFile(const std::string& path);

// The mode the C library gives a file it creates: everything the umask lets through of 0666.
mode_t NewFileMode();

// The reason an existing file at path may not be replaced, or empty when it may (or does not
// exist): a folder, no regular file, or read-only (no write permission for us, or none for
// anybody, which even the super-user respects here).
std::string ReplacementRefusal(const std::string& path);
