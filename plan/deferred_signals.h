// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Holds off the catchable signals that would end the process, for a piece of work that must end
// in a state of its own choosing (a commit): while a TDeferredSignals lives, such a signal is
// only noted, whichever thread of the process it reaches (a program with threads of its own, Qt's
// for one, does not block them there), and the thread that made it holds them back besides.
// End lets them in again, puts back what each did before and answers the first one that came.
// A signal the process ignores stays ignored.
class TDeferredSignals {
public:
  TDeferredSignals();
  ~TDeferredSignals() { End(); }
  TDeferredSignals(const TDeferredSignals&) = delete;
  TDeferredSignals& operator=(const TDeferredSignals&) = delete;

  // The first signal noted so far, or one this thread holds back; 0 when none came.
  int Received() const;
  // Ends the deferral (once); the first signal noted, or 0.
  int End();
};

// The first signal the TDeferredSignals that lives now has noted, or 0 (for tests).
int DeferredSignalNoted();

// "SIGTERM" for SIGTERM, and so on for the deferred signals; "a signal" for another.
const char* SignalName(int signal);
