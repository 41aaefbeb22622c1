// The one error path of the engine.
#include <cstdarg>
#include <cstdio>

#include "codegen/engine.h"
#include "ide/ide.h"
#include "platform/messagebox.h"

namespace engine {

namespace {
// Characters of the input shown in the trace after an error.
constexpr int kDataAfterError = 80;
}  // namespace

void FormatMessage(TCodeGenerator* This, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  This->MsgBuf.assign(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(This->MsgBuf.data(), This->MsgBuf.size() + 1, format, again);
  va_end(again);
}

void ReportError(TCodeGenerator* This, const std::string& message) {
  const std::string shown = message;  // message may be MsgBuf, which is reused below
  This->Trace("%s", shown.c_str());
  MessageBoxA(nullptr, shown.c_str(), "Genwright", MB_OK);
  This->MsgBuf = " Data after error:\n";
  if (This->ifd) {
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

void ReportExpected(TCodeGenerator* This, const std::string& what) {
  FormatMessage(This, "Expected \"%s\", Line %d, File %s", what.c_str(), This->Line,
                This->FileName.c_str());
  ReportError(This, This->MsgBuf);
}

void ReportEndOfFile(TCodeGenerator* This) {
  FormatMessage(This, "End of File encoured, Line %d, File %s", This->Line, This->FileName.c_str());
  ReportError(This, This->MsgBuf);
}

void ReportNoInput() {
  // Reading without an open script is a programming error, not a script error.
  std::fprintf(stderr, "Assertion failed: This->ifd, file codegen\n");
  std::abort();
}

DepthGuard::DepthGuard(TCodeGenerator* generator) : This(generator) {
  if (This->Depth >= kMaxNesting) {
    FormatMessage(This, "Nesting too deep (limit is %d), Line %d, File %s", kMaxNesting, This->Line,
                  This->FileName.c_str());
    ReportError(This, This->MsgBuf);
  }
  ++This->Depth;
}

}  // namespace engine

void TCodeGenerator::ReportFault(const std::string& text) {
  engine::FormatMessage(this, "%s, Line %d, File %s", text.c_str(), Line, FileName.c_str());
  engine::ReportError(this, MsgBuf);
}
