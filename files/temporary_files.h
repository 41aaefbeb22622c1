// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The temporary files that exist at this moment, so that a signal handler can remove them before
// the process ends: a file that was to replace another must never stay behind beside it.
//
// The list is changed only while the catchable signals are held back (TSignalsHeld), so a
// handler always finds it whole; RemoveTemporaryFiles makes only async-signal-safe calls.
#include <csignal>
#include <string>

// Holds back SIGINT, SIGTERM, SIGHUP and the other catchable signals of this thread while it
// lives; a signal that arrives meanwhile is delivered when it goes.
class TSignalsHeld {
public:
  TSignalsHeld();
  ~TSignalsHeld();
  TSignalsHeld(const TSignalsHeld&) = delete;
  TSignalsHeld& operator=(const TSignalsHeld&) = delete;

private:
  sigset_t Previous;
};

// One temporary file on the list, from Note to Forget (or its destruction). Create the file and
// note it under one TSignalsHeld, so that no signal falls between the two.
class TTemporaryFileNote {
public:
  TTemporaryFileNote() = default;
  ~TTemporaryFileNote() { Forget(); }
  TTemporaryFileNote(const TTemporaryFileNote&) = delete;
  TTemporaryFileNote& operator=(const TTemporaryFileNote&) = delete;

  void Note(std::string path);
  void Forget();
  bool Noted() const { return IsNoted; }
  const std::string& Path() const { return FilePath; }

private:
  friend void RemoveTemporaryFiles() noexcept;
  std::string FilePath;
  bool IsNoted = false;
  TTemporaryFileNote* Next = nullptr;
  TTemporaryFileNote* Previous = nullptr;
};

// Removes every file on the list; for signal handlers.
void RemoveTemporaryFiles() noexcept;
