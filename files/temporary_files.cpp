#include "files/temporary_files.h"

#include <pthread.h>
#include <unistd.h>

namespace {

// The first note; volatile, because a signal handler reads the list between any two statements
// of the code that is not holding the signals back.
TTemporaryFileNote* volatile First = nullptr;

constexpr int kGuardedSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kGuardedCount = sizeof kGuardedSignals / sizeof kGuardedSignals[0];
// What each guarded signal did before the guard, and whether the guard replaced it.
struct sigaction PreviousActions[kGuardedCount];
bool Replaced[kGuardedCount];

// Only async-signal-safe calls. The signal is held back while its handler runs, so the raise
// takes effect, with the earlier action back in place, as soon as the handler returns.
void RemoveThenPassOn(int signal) {
  RemoveTemporaryFiles();
  for (int i = 0; i < kGuardedCount; ++i)
    if (kGuardedSignals[i] == signal) ::sigaction(signal, &PreviousActions[i], nullptr);
  ::raise(signal);
}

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

TTemporaryFilesSignalGuard::TTemporaryFilesSignalGuard() {
  struct sigaction action {};
  action.sa_handler = RemoveThenPassOn;
  sigfillset(&action.sa_mask);
  for (int i = 0; i < kGuardedCount; ++i) {
    ::sigaction(kGuardedSignals[i], nullptr, &PreviousActions[i]);
    Replaced[i] = PreviousActions[i].sa_handler != SIG_IGN;
    if (Replaced[i]) ::sigaction(kGuardedSignals[i], &action, nullptr);
  }
}

TTemporaryFilesSignalGuard::~TTemporaryFilesSignalGuard() {
  for (int i = 0; i < kGuardedCount; ++i)
    if (Replaced[i]) ::sigaction(kGuardedSignals[i], &PreviousActions[i], nullptr);
}
