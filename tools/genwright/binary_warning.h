// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// genwright's WriteBinary: the host function of a generation run, which passes over a missing
// source in silence, with a warning on standard error for each copy that has nothing to copy, so
// that a template author sees a wrong path (often BIN_DIRECTORY) at once. A source that is the
// trace file stops the run before anything is copied (ETraceIsInput).
class TCodeGenerator;
class TTraceFile;

// Replaces the WriteBinary the generation steps registered; the result stays "-1". trace: the
// run's trace file, or null; it must outlive the run.
void RegisterWarningWriteBinary(TCodeGenerator& generator, const TTraceFile* trace);
