// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "files/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "files/block_writer.h"
#include "platform/paths.h"

namespace {

// Replaces a file by way of a temporary one in the same folder, so the target keeps its old
// content until a single rename puts the new one in place. Begin checks the target and creates the
// temporary, WriteAll or CopyFrom fills it, and Install renames it over the target or Abandon
// deletes it. The steps share the target path and the noted temporary, which is reopened by name
// for filling. A step that fails answers false and leaves the cause in reason.
constexpr std::size_t kCopyBlock = 64 * 1024;

std::string ErrorText(int error) { return std::strerror(error); }

// A symbolic link is replaced through the file it names, so the link stays a link.
std::string ResolveLink(const std::string& path) {
  struct stat status {};
  // lstat looks at the link itself, where stat would follow it; a rename onto the link's own path
  // would put a regular file in its place.
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  std::error_code ignored;
  const auto target = std::filesystem::weakly_canonical(path, ignored);
  return target.empty() ? path : target.string();
}

bool WriteBytes(int fd, std::string_view bytes, std::string& reason) {
  const int error = WriteWhole(fd, bytes);
  if (error != 0) reason = ErrorText(error);
  return error == 0;
}

// Closes fd; a close that fails (a quota met late) keeps its reason unless one is there.
bool CloseChecked(int fd, bool fine, std::string& reason) {
  // The close stands first in the condition, so fd is closed even when an earlier step failed.
  if (::close(fd) != 0 && fine) {
    reason = ErrorText(errno);
    return false;
  }
  return fine;
}

// Opens a regular file for reading; a pipe, which would block the open, is refused.
int OpenRegularForReading(const std::string& path, std::string& reason) {
  bool notRegular = false;
  const int fd = OpenRegularFileForReading(path, &notRegular);
  if (fd < 0) reason = notRegular ? "it is no regular file" : ErrorText(errno);
  return fd;
}

}  // namespace

// The folder stays the same, so a later rename never crosses file systems. With the suffix
// ".kez-XXXXXX", "/a/b" gives "/a/.b.kez-XXXXXX", "/b" gives "/.b.kez-XXXXXX" and a bare "b" gives
// "./.b.kez-XXXXXX". A path that ends in a separator names no file and gives an empty string.
std::string PathBeside(const std::string& path, const std::string& suffix) {
  const std::size_t cut = path.rfind(kPathSeparator);
  const std::string folder = cut == std::string::npos ? "." : path.substr(0, cut == 0 ? 1 : cut);
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  if (name.empty()) return {};
  return folder + (folder == kPathSeparatorText ? "" : kPathSeparatorText) + "." + name.substr(0, kNameInTemporary) + suffix;
}

bool IsSpecialFile(const std::string& path) {
  struct stat status {};
  return ::stat(NativePath(path).c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
         !S_ISDIR(status.st_mode);
}

mode_t NewFileMode() {
  // The mask can only be read by setting it, which for a moment changes it for the whole process,
  // so this happens once and the result is kept. A mask of 022 gives 0644.
  static const mode_t mode = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

std::string ReplacementRefusal(const std::string& path) {
  struct stat status {};
  const std::string native = NativePath(path);
  // A path that cannot be examined, such as a file that does not exist yet, is not refused here.
  if (::stat(native.c_str(), &status) != 0) return {};
  if (S_ISDIR(status.st_mode)) return "it is a folder";
  if (!S_ISREG(status.st_mode)) return "it is no regular file";
  // The mode bits are tested as well because access lets root write to a file that has no write
  // bit.
  if ((status.st_mode & 0222) == 0 || ::access(native.c_str(), W_OK) != 0) return "it is read-only";
  return {};
}

bool TFileReplacement::Begin(const std::string& path, std::string& reason) {
  Abandon();
  Target = ResolveLink(NativePath(path));
  reason = ReplacementRefusal(Target);
  if (!reason.empty()) return false;

  struct stat existing {};
  const bool exists = ::stat(Target.c_str(), &existing) == 0;
  const std::string text = PathBeside(Target, ".kez-XXXXXX");
  if (text.empty()) {
    reason = "it names no file";
    return false;
  }
  // mkostemp writes the name it chose over the X's, so it needs a writable buffer with its own
  // terminator.
  std::vector<char> pattern;
  pattern.assign(text.begin(), text.end());
  pattern.push_back('\0');

  // Created and noted with the signals held back: a signal in between would leave it behind.
  const TSignalsHeld held;
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    reason = ErrorText(errno);
    return false;
  }
  // Noted before the mode is set, so that Abandon can find and delete the temporary if a later
  // step fails.
  Temporary.Note(pattern.data());
  // The replacement keeps what the file had: its mode and, where we may, its owner.
  bool fine = ::fchmod(fd, exists ? existing.st_mode & 07777 : NewFileMode()) == 0;
  if (!fine) reason = ErrorText(errno);
  if (exists && fine && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()))
    (void)!::fchown(fd, existing.st_uid, existing.st_gid);
  if (!CloseChecked(fd, fine, reason)) {
    Abandon();
    return false;
  }
  return true;
}

bool TFileReplacement::WriteAll(std::string_view bytes, std::string& reason) {
  // O_TRUNC drops what an earlier call wrote, so the last filling counts.
  const int fd = ::open(TemporaryPath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) {
    reason = ErrorText(errno);
    return false;
  }
  return CloseChecked(fd, WriteBytes(fd, bytes, reason), reason);
}

bool TFileReplacement::CopyFrom(const std::string& source, std::string& reason) {
  const int from = OpenRegularForReading(source, reason);
  if (from < 0) {
    reason = source + ": " + reason;
    return false;
  }
  const int to = ::open(TemporaryPath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (to < 0) {
    reason = ErrorText(errno);
    ::close(from);
    return false;
  }
  // Not zero-filled: every byte written was read first.
  const auto block = std::make_unique_for_overwrite<char[]>(kCopyBlock);
  bool fine = true;
  for (;;) {
    const ssize_t got = ::read(from, block.get(), kCopyBlock);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = source + ": " + ErrorText(errno);
      fine = false;
    }
    // Ends the loop both at the end of the source and after a failed read, which has already
    // cleared fine.
    if (got <= 0) break;
    if (!WriteBytes(to, std::string_view(block.get(), static_cast<std::size_t>(got)), reason)) {
      fine = false;
      break;
    }
  }
  ::close(from);
  return CloseChecked(to, fine, reason);
}

bool TFileReplacement::Install(std::string& reason) {
  if (!Temporary.Noted()) {
    reason = "nothing to install";
    return false;
  }
  const TSignalsHeld held;
  // After a failed rename the temporary stays noted, so Install can be tried again or Abandon can
  // delete it.
  if (::rename(TemporaryPath().c_str(), Target.c_str()) != 0) {
    reason = ErrorText(errno);
    return false;
  }
  Temporary.Forget();
  return true;
}

// Does nothing without a noted temporary, which is why Begin can call it first each time and why
// it is harmless after Install.
void TFileReplacement::Abandon() {
  if (!Temporary.Noted()) return;
  const TSignalsHeld held;
  ::unlink(TemporaryPath().c_str());
  Temporary.Forget();
}
