// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// How genwright meets the signals that end a run from outside. A file-size limit (SIGXFSZ) would
// kill it silently with the file cut: it is ignored, so the write fails and is reported as a
// write fault. SIGPIPE is ignored too, so that a standard output whose reader has gone is a
// failed write, which ends the run with a message. SIGINT, SIGTERM and SIGHUP remove the
// temporary file of the output being written (the file itself keeps its previous contents, every
// file closed before it stays), say so on standard error and end with 128 + the signal.
void HandleSignals();
