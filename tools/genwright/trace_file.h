// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// genwright's trace file (-t). The trace goes into a temporary file beside the trace file and
// takes its place when the run ends, so the trace file stays as it was while the run reads: each
// input is compared with it (device and inode, whatever the name) when it is opened, and a run
// that would read it stops ("the trace file is an input of this run: PATH") and leaves it alone.
// Standard error ("-") and a file that cannot be replaced (a device, a pipe) are written in place.
#include <sys/types.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "files/file_replacement.h"

// A run stopped because an input it was about to read is the trace file.
class ETraceIsInput : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TTraceFile {
public:
  TTraceFile() = default;
  ~TTraceFile();
  TTraceFile(const TTraceFile&) = delete;
  TTraceFile& operator=(const TTraceFile&) = delete;

  // Opens the trace for target; false with a reason. Line buffering keeps the trace in step with
  // the message boxes on standard error.
  bool Open(const std::string& target, std::string& reason);
  // The stream, handed to the engine, which closes it when the script ends; null without a trace.
  std::FILE* TakeStream() { return std::exchange(OpenStream, nullptr); }

  // "the trace file is an input of this run: PATH" when the file at path is the trace file (or
  // the temporary file it is written to); empty otherwise, and when there is no trace.
  std::string InputRefusal(const std::string& path) const;
  // Throws ETraceIsInput with InputRefusal's text, if there is one.
  void CheckInput(const std::string& path) const;

  // Once the stream is closed: the trace takes the trace file's place, or (keep false) its
  // temporary file goes and the trace file stays as it was. False with a reason when the trace
  // could not take its place.
  bool Finish(bool keep, std::string& reason);

private:
  void NoteIdentity(dev_t device, ino_t inode) { Identities.emplace_back(device, inode); }

  std::FILE* OpenStream = nullptr;
  TFileReplacement Replacement;
  bool Replacing = false;
  std::vector<std::pair<dev_t, ino_t>> Identities;  // the trace file's, its temporary file's
};
