// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "platform/messagebox.h"

#include <cstdio>
#include <utility>

namespace {

int WriteToStandardError(HWND, const std::string& text, const std::string& caption, unsigned) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
  return IDOK;
}

// Built on first use, so even a call during another file's static initialization finds the default
// handler in place.
MessageBoxHandler& CurrentHandler() {
  static MessageBoxHandler handler = WriteToStandardError;
  return handler;
}

}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  // Calling an empty std::function throws, so one is never stored.
  if (!handler) handler = WriteToStandardError;
  return std::exchange(CurrentHandler(), std::move(handler));
}

int MessageBoxA(HWND owner, const char* text, const char* caption, unsigned type) {
  // A std::string must not be built from a null pointer, so null becomes empty text.
  return CurrentHandler()(owner, text ? text : "", caption ? caption : "", type);
}
