// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "plan/deferred_signals.h"

#include <pthread.h>

#include <atomic>
#include <csignal>

namespace {

// The asynchronous signals whose default action ends the process. The synchronous ones (SIGSEGV
// and its kind) are faults of the program and keep their course; the stops only pause it.
constexpr struct {
  int Signal;
  const char* Name;
} kDeferred[] = {
    {SIGINT, "SIGINT"},   {SIGTERM, "SIGTERM"},   {SIGHUP, "SIGHUP"},     {SIGQUIT, "SIGQUIT"},
    {SIGUSR1, "SIGUSR1"}, {SIGUSR2, "SIGUSR2"},   {SIGALRM, "SIGALRM"},   {SIGPIPE, "SIGPIPE"},
    {SIGVTALRM, "SIGVTALRM"}, {SIGPROF, "SIGPROF"}, {SIGXCPU, "SIGXCPU"}, {SIGPOLL, "SIGPOLL"},
};
constexpr int kCount = sizeof kDeferred / sizeof kDeferred[0];

std::atomic<int> First{0};
static_assert(std::atomic<int>::is_always_lock_free, "noted from a signal handler");
struct sigaction Previous[kCount];
bool Installed[kCount];
sigset_t PreviousMask;
bool Active = false;

void NoteSignal(int signal) {
  int none = 0;
  First.compare_exchange_strong(none, signal);
}

sigset_t DeferredSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const auto& deferred : kDeferred) sigaddset(&set, deferred.Signal);
  return set;
}

}  // namespace

TDeferredSignals::TDeferredSignals() {
  First = 0;
  struct sigaction noting {};
  noting.sa_handler = NoteSignal;
  noting.sa_flags = SA_RESTART;
  sigfillset(&noting.sa_mask);
  for (int i = 0; i < kCount; ++i) {
    ::sigaction(kDeferred[i].Signal, nullptr, &Previous[i]);
    Installed[i] = Previous[i].sa_handler != SIG_IGN;
    if (Installed[i]) ::sigaction(kDeferred[i].Signal, &noting, nullptr);
  }
  const sigset_t set = DeferredSet();
  pthread_sigmask(SIG_BLOCK, &set, &PreviousMask);
  Active = true;
}

int TDeferredSignals::Received() const {
  if (const int noted = First.load()) return noted;
  sigset_t pending;
  sigpending(&pending);
  for (const auto& deferred : kDeferred)
    if (sigismember(&pending, deferred.Signal)) return deferred.Signal;
  return 0;
}

int DeferredSignalNoted() { return First.load(); }

int TDeferredSignals::End() {
  if (!Active) return First.load();
  Active = false;
  // What this thread held back arrives now, at the noting handler.
  pthread_sigmask(SIG_SETMASK, &PreviousMask, nullptr);
  for (int i = 0; i < kCount; ++i)
    if (Installed[i]) ::sigaction(kDeferred[i].Signal, &Previous[i], nullptr);
  return First.load();
}

const char* SignalName(int signal) {
  for (const auto& deferred : kDeferred)
    if (deferred.Signal == signal) return deferred.Name;
  return "a signal";
}
