// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "files/temporary_files.h"

#include <pthread.h>
#include <unistd.h>

namespace {

// The first note; volatile, because a signal handler reads the list between any two statements
// of the code that is not holding the signals back.
TTemporaryFileNote* volatile First = nullptr;

}  // namespace

TSignalsHeld::TSignalsHeld() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &Previous);
}

TSignalsHeld::~TSignalsHeld() { pthread_sigmask(SIG_SETMASK, &Previous, nullptr); }

void TTemporaryFileNote::Note(std::string path) {
  const TSignalsHeld held;
  Forget();
  FilePath = std::move(path);
  Next = First;
  Previous = nullptr;
  if (Next) Next->Previous = this;
  First = this;
  IsNoted = true;
}

void TTemporaryFileNote::Forget() {
  if (!IsNoted) return;
  const TSignalsHeld held;
  if (Previous) Previous->Next = Next;
  else First = Next;
  if (Next) Next->Previous = Previous;
  Next = Previous = nullptr;
  IsNoted = false;
}

void RemoveTemporaryFiles() noexcept {
  for (TTemporaryFileNote* note = First; note; note = note->Next) ::unlink(note->FilePath.c_str());
}
