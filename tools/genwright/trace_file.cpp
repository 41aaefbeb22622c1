// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "tools/genwright/trace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/paths.h"

namespace {

// Opens the trace on standard error, in place or in a temporary file, and notes the device and
// inode of the regular files involved. While the run reads, CheckInput compares each input with
// these identities. Finish comes last, once the stream is closed, and installs or drops the
// temporary file.
std::FILE* OpenStandardError() {
  // A stream of its own: the engine closes its trace stream when the script ends.
  const int fd = ::dup(STDERR_FILENO);
  std::FILE* stream = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
  // fdopen takes over the descriptor only when it succeeds.
  if (!stream && fd >= 0) ::close(fd);
  return stream;
}

}  // namespace

bool TTraceFile::Open(const std::string& target, std::string& reason) {
  const std::string path = NativePath(target);
  struct stat status {};
  if (target == "-") {
    OpenStream = OpenStandardError();
  } else if (IsSpecialFile(path)) {
    OpenStream = std::fopen(path.c_str(), "w");
  } else {
    // A trace file that does not exist yet has no identity to note.
    if (::stat(path.c_str(), &status) == 0) NoteIdentity(status.st_dev, status.st_ino);
    if (!Replacement.Begin(path, reason)) {
      reason = "cannot write the trace " + target + ": " + reason;
      return false;
    }
    Replacing = true;
    OpenStream = std::fopen(Replacement.TemporaryPath().c_str(), "w");
  }
  if (!OpenStream) {
    // The reason is built first, because Abandon may change errno.
    reason = "cannot write the trace " + target + ": " + std::strerror(errno);
    Replacement.Abandon();
    return false;
  }
  // Covers the temporary file, and standard error redirected to a regular file. Devices and pipes
  // are not noted, so /dev/null can be both trace and input.
  if (::fstat(::fileno(OpenStream), &status) == 0 && S_ISREG(status.st_mode))
    NoteIdentity(status.st_dev, status.st_ino);
  std::setvbuf(OpenStream, nullptr, _IOLBF, 0);
  return true;
}

std::string TTraceFile::InputRefusal(const std::string& path) const {
  struct stat status {};
  // An input that cannot be examined is not refused here.
  if (Identities.empty() || ::stat(NativePath(path).c_str(), &status) != 0) return {};
  for (const auto& [device, inode] : Identities)
    if (status.st_dev == device && status.st_ino == inode) return "the trace file is an input of this run: " + path;
  return {};
}

void TTraceFile::CheckInput(const std::string& path) const {
  if (std::string refusal = InputRefusal(path); !refusal.empty()) throw ETraceIsInput(refusal);
}

TTraceFile::~TTraceFile() {
  if (OpenStream) std::fclose(OpenStream);  // never handed over: the run did not start
}

bool TTraceFile::Finish(bool keep, std::string& reason) {
  if (!Replacing) return true;
  // A second call finds nothing to replace and returns true.
  Replacing = false;
  if (keep) return Replacement.Install(reason);
  Replacement.Abandon();
  return true;
}
