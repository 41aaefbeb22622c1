// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "tests/robustness/child.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

namespace kez::test {

namespace {

constexpr uid_t kNobody = 65534;

void LimitResource(int resource, unsigned long long bytes) {
  if (bytes == 0) return;
  const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  if (setrlimit(resource, &limit) != 0) _exit(126);
}

// Runs between fork and exec, so only async-signal-safe calls.
[[noreturn]] void BecomeChild(const std::string& program, std::vector<char*>& argv,
                              const std::string& workDir, const ChildLimits& limits, int outFd,
                              int errFd) {
  const int devNull = open("/dev/null", O_RDONLY);
  const int devFull = open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (limits.StandardOutput == ChildStream::Full) outFd = devFull;
  if (limits.StandardError == ChildStream::Full) errFd = devFull;
  if (devNull < 0 || outFd < 0 || errFd < 0 || dup2(devNull, 0) < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0)
    _exit(126);
  if (chdir(workDir.c_str()) != 0) _exit(126);
  // An ignored signal stays ignored across exec: the program, not whoever started the tests,
  // decides what a write past the file-size limit or into a pipe without a reader does.
  signal(SIGXFSZ, SIG_DFL);
  signal(SIGPIPE, SIG_DFL);
  LimitResource(RLIMIT_AS, limits.AddressSpaceBytes);
  LimitResource(RLIMIT_FSIZE, limits.FileSizeBytes);
  // Opened before privileges go, so the program runs even from a directory that nobody may enter.
  const int executable = open(program.c_str(), O_PATH | O_CLOEXEC);
  if (executable < 0) _exit(127);
  if (limits.DropPrivileges && geteuid() == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(126);
  }
  fexecve(executable, argv.data(), environ);
  _exit(127);
}

// Appends what fd has to offer to text (up to the capture limit); false at the end of the stream.
bool Drain(int fd, std::string& text) {
  std::array<char, 65536> buffer;
  const ssize_t got = read(fd, buffer.data(), buffer.size());
  if (got < 0) return errno == EINTR || errno == EAGAIN;
  if (got == 0) return false;
  const auto room = kCapturedBytes > text.size() ? kCapturedBytes - text.size() : 0;
  text.append(buffer.data(), std::min(room, static_cast<std::size_t>(got)));
  return true;
}

// Reads both streams until they close or the deadline passes; true when the deadline passed.
bool CollectUntil(std::chrono::steady_clock::time_point deadline, int outFd, int errFd,
                  ChildResult& result) {
  std::array<pollfd, 2> fds{pollfd{outFd, POLLIN, 0}, pollfd{errFd, POLLIN, 0}};
  std::array<std::string*, 2> texts{&result.StandardOutput, &result.StandardError};
  int open = static_cast<int>(std::count_if(fds.begin(), fds.end(), [](const pollfd& fd) { return fd.fd >= 0; }));
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return true;
    if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0 && errno != EINTR)
      return false;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      if (!Drain(fds[i].fd, *texts[i])) {
        fds[i].fd = -1;
        --open;
      }
    }
  }
  return false;
}

// Sends the interrupt once its moment has come (or the deadline has passed: the collection that
// follows reports the timeout).
void InterruptWhenReady(pid_t pid, const ChildLimits& limits, std::chrono::steady_clock::time_point deadline) {
  while (std::chrono::steady_clock::now() < deadline) {
    if (limits.Interrupt.Ready()) {
      kill(pid, limits.Interrupt.Signal);
      return;
    }
    usleep(2000);
  }
}

}  // namespace

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::string& workDir, const ChildLimits& limits) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int outPipe[2];
  int errPipe[2];
  ChildResult result;
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) return result;
  // A stream that is not captured is never read: its pipe's reading end goes before the child
  // starts, so that a reader is gone from its first write on.
  if (limits.StandardOutput != ChildStream::Captured) close(std::exchange(outPipe[0], -1));
  if (limits.StandardError != ChildStream::Captured) close(std::exchange(errPipe[0], -1));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.TimeoutSeconds);
  const pid_t pid = fork();
  if (pid == 0) BecomeChild(program, argv, workDir, limits, outPipe[1], errPipe[1]);
  close(outPipe[1]);
  close(errPipe[1]);
  if (pid > 0 && limits.Interrupt.Signal != 0) InterruptWhenReady(pid, limits, deadline);
  if (pid > 0 && CollectUntil(deadline, outPipe[0], errPipe[0], result)) {
    result.TimedOut = true;
    kill(pid, SIGKILL);
  }
  if (outPipe[0] >= 0) close(outPipe[0]);
  if (errPipe[0] >= 0) close(errPipe[0]);
  if (pid < 0) return result;

  // The streams can close before the child ends: the deadline holds for the exit too.
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid || (done < 0 && errno != EINTR)) break;
    if (std::chrono::steady_clock::now() >= deadline && !result.TimedOut) {
      result.TimedOut = true;
      kill(pid, SIGKILL);
    }
    usleep(5000);
  }
  result.PeakMemoryKb = usage.ru_maxrss;
  if (WIFEXITED(status)) result.ExitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.Signal = WTERMSIG(status);
  return result;
}

}  // namespace kez::test
