// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "tools/genwright/signals.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

#include "files/temporary_files.h"

namespace {

// Only async-signal-safe calls: the message is a constant, written with write.
void Stop(int signal) {
  RemoveTemporaryFiles();
  const char* text = signal == SIGINT    ? "genwright: stopped by SIGINT; no file was left half-written\n"
                     : signal == SIGTERM ? "genwright: stopped by SIGTERM; no file was left half-written\n"
                                         : "genwright: stopped by SIGHUP; no file was left half-written\n";
  (void)!::write(STDERR_FILENO, text, std::strlen(text));
  ::_exit(128 + signal);
}

}  // namespace

void HandleSignals() {
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  struct sigaction action {};
  action.sa_handler = Stop;
  sigfillset(&action.sa_mask);  // one signal at a time
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}
