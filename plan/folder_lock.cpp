// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "plan/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/paths.h"

// Finds an existing folder for a project path and holds an exclusive flock on it through an open
// descriptor. RunFolderOf climbs until it meets a folder: with only /a on disk, /a/b/c gives /a.
// Acquire drops any lock held before, then tries until the deadline. Fd and LockedFolder are set
// only on success, so Release has nothing to undo after a failure.
std::string RunFolderOf(const std::string& projectDirectory) {
  std::filesystem::path folder = FullPathName(projectDirectory.empty() ? "." : projectDirectory);
  std::error_code ignored;
  while (!std::filesystem::is_directory(folder, ignored) && folder.has_relative_path()) folder = folder.parent_path();
  return folder.string();
}

bool TFolderLock::Acquire(const std::string& projectDirectory, std::string& reason, std::chrono::milliseconds wait) {
  Release();
  const std::string folder = RunFolderOf(projectDirectory);
  // An flock belongs to the open file, so a descriptor inherited by an executed program would keep
  // the folder locked after Release.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    reason = "the folder " + folder + " cannot be opened: " + std::strerror(errno);
    return false;
  }
  // A few tries within the wait: the other run is usually about to end.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    if (errno != EWOULDBLOCK && errno != EINTR) {
      reason = "the folder " + folder + " cannot be locked: " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    // Tested after the try, so a wait of zero still makes one attempt.
    if (std::chrono::steady_clock::now() >= deadline) {
      reason = "another run is writing into " + folder;
      ::close(fd);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Fd = fd;
  LockedFolder = folder;
  return true;
}

void TFolderLock::Release() {
  if (Fd < 0) return;
  ::close(Fd);  // closing the last descriptor of the open folder ends the lock
  Fd = -1;
  LockedFolder.clear();
}
