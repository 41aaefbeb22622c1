// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "tools/genwright/standard_streams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/messagebox.h"

namespace {

// Both streams go through Put, which writes, flushes and throws EStandardStreamLost if any step
// failed; message boxes arrive here too, by way of PutStandardError.
void Put(std::FILE* stream, const char* name, std::string_view text) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  // A full fwrite may only have filled the stream's buffer, so a full disk or a closed pipe can
  // first show here.
  const bool flushed = std::fflush(stream) == 0;
  if (written && flushed && !std::ferror(stream)) return;
  // Copied before the string building below can change errno; 0 means no cause was reported.
  const int error = errno;
  throw EStandardStreamLost(std::string("cannot write to ") + name + ": " +
                            (error != 0 ? std::strerror(error) : "the write failed"));
}

}  // namespace

void PutStandardOutput(std::string_view text) { Put(stdout, "standard output", text); }

void PutStandardError(std::string_view text) { Put(stderr, "standard error", text); }

void ShowMessageBoxesOnStandardError() {
  SetMessageBoxHandler([](HWND, const std::string& text, const std::string& caption, unsigned) {
    PutStandardError(caption + ": " + text + "\n");
    // Nobody is asked: the caller gets IDOK at once, whatever buttons it wanted.
    return IDOK;
  });
}
