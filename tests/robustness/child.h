// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Runs a program as a child process under limits the parent sets: address space, file size (what
// a write past it does, SIGXFSZ or a failed write, is the program's own choice), a wall-clock
// timeout after which the child is killed, and optionally an unprivileged user.
#include <functional>
#include <string>
#include <vector>

namespace kez::test {

// Where one of the child's output streams goes.
enum class ChildStream {
  Captured,    // a pipe the parent reads into the result
  Full,        // /dev/full: every write fails with ENOSPC
  ReaderGone,  // a pipe whose reading end is closed before the child starts: EPIPE, or SIGPIPE
};

struct ChildLimits {
  unsigned long long AddressSpaceBytes = 0;  // 0: unlimited
  unsigned long long FileSizeBytes = 0;      // 0: unlimited
  int TimeoutSeconds = 30;
  bool DropPrivileges = false;  // when root: run as the user and group nobody (65534)
  ChildStream StandardOutput = ChildStream::Captured;
  ChildStream StandardError = ChildStream::Captured;
  // When Signal is set: the child's standard output is left unread (a child that writes much
  // blocks on it) until Ready answers true, then the child gets Signal.
  struct {
    int Signal = 0;
    std::function<bool()> Ready;
  } Interrupt;
};

struct ChildResult {
  int ExitStatus = -1;   // exit code, or -1 when the child did not exit normally
  int Signal = 0;        // the signal that ended the child, 0 when it exited
  bool TimedOut = false;
  long PeakMemoryKb = 0; // the child's maximum resident set
  std::string StandardOutput;
  std::string StandardError;
};

// Runs program with args in directory workDir; standard input is /dev/null. Output beyond
// kCapturedBytes per stream is read and dropped; a stream that is not captured stays empty.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::string& workDir, const ChildLimits& limits);

inline constexpr std::size_t kCapturedBytes = 1 << 20;

}  // namespace kez::test
