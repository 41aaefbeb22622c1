// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The one error path of the engine, and the one place that writes where in the scripts a
// message belongs.
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "codegen/engine.h"
#include "ide/ide.h"
#include "platform/messagebox.h"

namespace engine {

namespace {

// Characters of the input shown in the trace after an error.
constexpr int kDataAfterError = 80;

// printf-style text, however long. Texts given as %s end at their first NUL, as they always did.
std::string FormatText(const char* format, va_list args) {
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

// MsgBuf = the text and the location of line in the current script.
void FormatLocatedText(TCodeGenerator* This, int line, const char* format, va_list args) {
  std::string text = FormatText(format, args);
  FormatMessage(This, "%s, Line %d, File %s", text.c_str(), line, This->FileName.c_str());
}

// One line for each include statement the current script was reached through, innermost first.
std::vector<std::string> IncludedFrom(const TCodeGenerator* This) {
  std::vector<std::string> lines;
  for (auto site = This->Includes.rbegin(); site != This->Includes.rend(); ++site)
    lines.push_back("  included from " + site->FileName + ", Line " + std::to_string(site->Line));
  return lines;
}

// Traces and shows the message in MsgBuf, the message with the includes it was reached through to
// the host as well, traces the data after the error, closes the files and raises the host error.
[[noreturn]] void EndRun(TCodeGenerator* This) {
  const std::string shown = This->MsgBuf;  // MsgBuf is reused below
  const std::vector<std::string> includedFrom = IncludedFrom(This);
  This->Trace("%s", shown.c_str());
  for (const std::string& line : includedFrom) This->Trace("%s", line.c_str());
  // The box shows the message alone, as it always did; the host lists the includes below it.
  MessageBoxA(nullptr, shown.c_str(), "Genwright", MB_OK);
  ShowScriptError(shown, includedFrom);
  This->MsgBuf = " Data after error:\n";
  if (This->ifd) {
    engine::SyncInput(This);
    // Straight from the file: neither the line count nor the end-of-input check takes part.
    for (int i = 0; i < kDataAfterError; ++i) {
      const int c = This->ifd->GetChar();
      if (c == kEndOfInput) break;
      This->MsgBuf += static_cast<char>(c);
    }
  }
  This->Trace("%s", This->MsgBuf.c_str());
  This->CloseFiles();
  RaiseHostError("KEZ Genwright");
}

}  // namespace

void FormatMessage(TCodeGenerator* This, const char* format, ...) {
  va_list args;
  va_start(args, format);
  This->MsgBuf = FormatText(format, args);
  va_end(args);
}

void FormatLocated(TCodeGenerator* This, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatLocatedText(This, line, format, args);
  va_end(args);
}

void ReportError(TCodeGenerator* This, const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatLocatedText(This, This->Line, format, args);
  va_end(args);
  EndRun(This);
}

void ReportErrorAtLine(TCodeGenerator* This, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatLocatedText(This, line, format, args);
  va_end(args);
  EndRun(This);
}

void ReportExpected(TCodeGenerator* This, const std::string& what) {
  ReportError(This, "Expected \"%s\"", what.c_str());
}

void ReportEndOfFile(TCodeGenerator* This) { ReportError(This, "End of File encoured"); }

void ReportTextTooLong(TCodeGenerator* This) {
  ReportError(This, "Text too long (limit is %zu bytes)", This->TextLimit);
}

void ReportOutOfMemory(TCodeGenerator* This) { ReportError(This, "Out of memory"); }

void ReportNoInput() {
  // Reading without an open script is a programming error, not a script error.
  std::fprintf(stderr, "Assertion failed: This->ifd, file codegen\n");
  std::abort();
}

void ReportTooDeep(TCodeGenerator* This) { ReportError(This, "Nesting too deep (limit is %d)", kMaxNesting); }

}  // namespace engine

void TCodeGenerator::ReportFault(const std::string& text) { engine::ReportError(this, "%s", text.c_str()); }
