// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// bench_measure [-i INPUT] [-o OUTPUT] -- PROGRAM ARGS...: runs the program once with standard
// input and output redirected to the files given, and prints one line
//   SECONDS PEAK_KB EXIT
// (wall-clock seconds of the run, the child's peak resident set in KiB from wait4, its exit
// status or 128 + the signal). The time covers fork to reaped child, nothing of this tool.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int Usage() {
  std::fprintf(stderr, "usage: bench_measure [-i INPUT] [-o OUTPUT] -- PROGRAM ARGS...\n");
  return 2;
}

void Redirect(const std::string& path, int flags, int target) {
  if (path.empty()) return;
  const int fd = open(path.c_str(), flags, 0644);
  if (fd < 0 || dup2(fd, target) < 0) {
    std::perror(path.c_str());
    _exit(126);
  }
  close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  std::string input;
  std::string output;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if ((arg == "-i" || arg == "-o") && i + 1 < argc) {
      (arg == "-i" ? input : output) = argv[++i];
    } else {
      return Usage();
    }
  }
  if (i >= argc) return Usage();
  std::vector<char*> command(argv + i, argv + argc);
  command.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    Redirect(input, O_RDONLY, 0);
    Redirect(output, O_WRONLY | O_CREAT | O_TRUNC, 1);
    execvp(command[0], command.data());
    std::perror(command[0]);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) return 1;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%.6f %ld %d\n", elapsed.count(), usage.ru_maxrss, exitStatus);
  return 0;
}
