// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// One run at a time writes into a project folder. A run holds an exclusive lock (flock) on the
// folder itself from before it plans until its commit has ended; a second run into the same
// folder waits a moment for the first and then gives up. genwright takes the same lock.
#include <chrono>
#include <string>

// The folder a run into projectDirectory locks and keeps its journal in: the project folder, or
// its nearest parent that exists when it does not exist yet; the current directory for an empty
// one. Absolute.
std::string RunFolderOf(const std::string& projectDirectory);

inline constexpr std::chrono::milliseconds kLockWait{1000};

class TFolderLock {
public:
  TFolderLock() = default;
  ~TFolderLock() { Release(); }
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

  // Locks RunFolderOf(projectDirectory). False with the reason when another run keeps the lock
  // for longer than wait ("another run is writing into FOLDER"), or when the folder cannot be
  // opened.
  bool Acquire(const std::string& projectDirectory, std::string& reason, std::chrono::milliseconds wait = kLockWait);
  void Release();

  bool Held() const { return Fd >= 0; }
  const std::string& Folder() const { return LockedFolder; }

private:
  int Fd = -1;
  std::string LockedFolder;
};
