// Statements and blocks: a script is read once, forwards. Statement lines start with "##";
// every other line is template text, copied to the output file with its macro references
// expanded. A block whose condition fails is read in skip mode, which knows only enough of the
// language to find the block's end.
#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "codegen/engine.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

namespace engine {

namespace {

void RunIf(TCodeGenerator* This, const std::string& exitLabel);

// Closes the output file (if any) and reports a write that did not reach it.
void CloseOutputChecked(TCodeGenerator* This) {
  if (!This->ofd) return;
  std::unique_ptr<MOFile> file(This->ofd);
  This->ofd = nullptr;
  const std::string path = file->GetPath();
  if (!file->Commit()) {
    file.reset();
    FormatMessage(This, "Fault to write file: %s, Line %d, File %s", path.c_str(), This->Line,
                  This->FileName.c_str());
    ReportError(This, This->MsgBuf);
  }
}

// Characters that the text-block copy writes as they are: no reference, no carriage return, no
// '#' that might end the block, not the end of the input. A line feed is plain as well; passing
// one counts the line and sets the after-line-feed state, as the character loop would.
inline bool IsPlainText(int c) { return c != '@' && c != '\r' && c != '#' && c != kEndOfInput; }

// A run of plain characters at the start of a text: its length and the line feeds in it.
struct PlainRun {
  std::size_t Length = 0;
  int LineFeeds = 0;
};

#if defined(__SSE2__)
// The set bits of a block's line-feed mask. Template lines are long, so a block of sixteen bytes
// holds none or one as a rule: clearing bit by bit beats a library call where the processor
// has no population count of its own.
inline int CountBits(unsigned bits) {
  int count = 0;
  for (; bits != 0; bits &= bits - 1) ++count;
  return count;
}
#endif

PlainRun FindPlainRun(std::string_view text) {
  PlainRun run;
#if defined(__SSE2__)
  // Sixteen bytes at a time while none of them needs a decision, as most template text does.
  const __m128i at = _mm_set1_epi8('@');
  const __m128i hash = _mm_set1_epi8('#');
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  const __m128i lineFeed = _mm_set1_epi8('\n');
  for (; run.Length + 16 <= text.size(); run.Length += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + run.Length));
    const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, at), _mm_cmpeq_epi8(block, hash)),
                                       _mm_cmpeq_epi8(block, carriageReturn));
    const auto stop = static_cast<unsigned>(_mm_movemask_epi8(stops));
    auto lineFeeds = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineFeed)));
    if (stop != 0) {
      const int first = std::countr_zero(stop);
      run.LineFeeds += CountBits(lineFeeds & ((1u << first) - 1));
      run.Length += static_cast<std::size_t>(first);
      return run;
    }
    run.LineFeeds += CountBits(lineFeeds);
  }
#endif
  for (; run.Length < text.size(); ++run.Length) {
    const char c = text[run.Length];
    if (c == '@' || c == '#' || c == '\r') break;
    if (c == '\n') ++run.LineFeeds;
  }
  return run;
}

// The copy's fast path: a run of plain characters goes straight from the input to the output,
// a buffered span at a time where the input file offers one (PeekSpan), else a character at a
// time. The run ends in front of the first character that is not plain, which becomes CurChar,
// with Line and TokenKind as reading character by character would have left them: nothing can
// observe the state inside the run (no error can arise there), only at its end.
void CopyPlainRun(TCodeGenerator* This) {
  int c = This->CurChar;
  MIFile* const in = This->ifd;
  while (IsPlainText(c)) {
    PutChar(This, c);
    if (c == '\n') {
      This->TokenKind = kLineBreak;
      ++This->Line;  // counted as ReadChar counts it, on moving past the line feed
    }
    const std::string_view ahead = in->PeekSpan();
    const PlainRun run = FindPlainRun(ahead);
    if (run.Length > 0) {
      if (This->ofd) This->ofd->WriteSpan(ahead.data(), run.Length);
      in->SkipSpan(run.Length);
      if (run.LineFeeds > 0) {
        This->TokenKind = kLineBreak;
        This->Line += run.LineFeeds;
      }
    }
    c = in->GetChar();
  }
  This->CurChar = c;
  if (c == kEndOfInput) ReportEndOfFile(This);
}

// The name of a reference in a text block, from CurChar up to the closing '@', which becomes
// CurChar. Where the buffered view holds the rest of the name it is taken from there in one
// piece; Line then counts the line feeds passed as ReadChar would have counted them.
void ReadReferenceName(TCodeGenerator* This, std::string& name) {
  name.clear();
  while (This->CurChar != '@') {
    name += static_cast<char>(This->CurChar);
    const std::string_view ahead = This->ifd->PeekSpan();
    const std::size_t close = ahead.find('@');
    if (close == std::string_view::npos) {
      ReadChar(This);
      continue;
    }
    const std::string_view rest = ahead.substr(0, close);
    name.append(rest);
    if (This->CurChar == '\n') ++This->Line;
    This->Line += static_cast<int>(std::count(rest.begin(), rest.end(), '\n'));
    This->ifd->SkipSpan(close + 1);
    This->CurChar = '@';
  }
}

// Passes over everything up to and including the following "##": the rest of a statement line
// and any template text below it.
void SkipToMarker(TCodeGenerator* This) {
  for (;;) {
    if (This->CurChar == '\n') ReadChar(This);
    if (This->CurChar == '#') {
      ReadChar(This);
      if (This->CurChar == '#') break;
    }
    ReadChar(This);
    SkipBlanks(This);
  }
  This->Token = "##";
  ReadChar(This);
  SkipBlanks(This);
  This->TokenKind = kMarker;
}

// skipped-block -> condition [ "begin" { statements } "end" ]; the condition is evaluated
void SkipNestedBlock(TCodeGenerator* This) {
  ParseCondition(This);
  if (ToUpper(This->CurChar) != 'B') return;
  ReadToken(This);
  This->Trace("Process BEGIN");
  RequireWord(This, "BEGIN");
  while (This->TokenKind != kEnd) SkipStatements(This);
  This->Trace("Process END");
  RequireWord(This, "END");
}

// assignment -> name "=" condition ";"
void RunAssignment(TCodeGenerator* This) {
  const std::string name = This->Token;
  RequireChar(This, '=');
  ParseCondition(This);
  RequireChar(This, ';');
  This->SetMacro(name, This->Acc.IsString ? This->Acc.Text : DecimalText(This->Acc.AsInteger()));
}

// fopen -> "fopen" file-name; an output file still open is closed first
void RunFopen(TCodeGenerator* This) {
  RequireWord(This, "fopen");
  ReadFileName(This);
  const std::string path =
      This->OutputDir.empty() ? This->Token : This->OutputDir + kPathSeparatorText + This->Token;
  CloseOutputChecked(This);
  This->Trace("Open file: %s", path.c_str());
  This->ofd = This->OpenOutput ? This->OpenOutput(path.c_str()) : nullptr;
  if (!This->ofd) {
    FormatMessage(This, "Fault to open file: %s, Line %d, File %s", path.c_str(), This->Line,
                  This->FileName.c_str());
    ReportError(This, This->MsgBuf);
  }
}

// fclose -> "fclose" file-name; the name is read but not used
void RunFclose(TCodeGenerator* This) {
  RequireWord(This, "fclose");
  ReadFileName(This);
  This->Trace("Close file ");
  CloseOutputChecked(This);
}

// msgbox -> "msgbox" word ";"
void RunMsgbox(TCodeGenerator* This) {
  ReadWord(This);
  const std::string text = This->Token;
  RequireChar(This, ';');
  MessageBoxA(nullptr, text.c_str(), "Genwright", MB_OK);
}

// include -> "include" file-name; the included file is a complete script that shares the
// macros, the scopes and the output file. Afterwards the including script writes to the output
// file that is open when the included one ends.
void RunInclude(TCodeGenerator* This) {
  RequireWord(This, "include");
  ReadFileName(This);
  const DepthGuard depth(This);
  // The including input is held here while the included one is current; an error on the way
  // releases it with everything else.
  std::unique_ptr<MIFile> including(This->ifd);
  This->ifd = nullptr;
  const int line = This->Line;
  const std::string fileName = This->FileName;
  const std::string name = This->Token;
  if (!This->OpenScript(name.c_str())) {
    including.reset();
    FormatMessage(This, "Input script file: \"%s\" not found, Line %d, File %s", name.c_str(), line,
                  This->FileName.c_str());
    ReportError(This, This->MsgBuf);
  }
  ReadChar(This);
  SkipBlanks(This);
  RunProgram(This);
  delete This->ifd;
  This->ifd = including.release();
  This->Line = line;
  This->FileName = fileName;
  This->TokenKind = kLineBreak;
  ReadChar(This);
}

// if -> "if" condition "begin" block
void RunIf(TCodeGenerator* This, const std::string& exitLabel) {
  This->Trace("Process DoIf: label %s", exitLabel.c_str());
  ParseCondition(This);
  if (ToUpper(This->CurChar) != 'B') ReportExpected(This, "BEGIN");
  ReadToken(This);
  if (This->Cond)
    RunTrueBlock(This);
  else
    RunFalseBlock(This);
}

}  // namespace

void CloseOutput(TCodeGenerator* This) { CloseOutputChecked(This); }

// program -> "##" "SCRIPT" name ";" declarations block "."
void RunProgram(TCodeGenerator* This) {
  ReadToken(This);
  if (This->TokenKind != kMarker) ReportExpected(This, "## operator");
  ReadToken(This);
  RequireWord(This, "SCRIPT");
  ReadWord(This);
  RequireChar(This, ';');
  ReadToken(This);
  RunDeclarations(This);
  RunTrueBlock(This);
  RequireChar(This, '.');
}

// declarations -> { var | label | constant | type | procedure | function | "##" | text }
void RunDeclarations(TCodeGenerator* This) {
  for (;;) {
    switch (This->TokenKind) {
      case kVar: RunVar(This); break;
      case kLabel:
      case kConstant:
      case kType:
      case kProcedure: SkipDeclarationWord(This); break;
      case kFunction: RunFunction(This); break;
      case kMarker: ReadToken(This); break;
      case kLineBreak: CopyTextBlock(This, true); break;
      default: return;
    }
  }
}

// statements -> { statement } up to "end", "else" or "until"
std::uint8_t RunStatements(TCodeGenerator* This, const std::string& exitLabel) {
  const DepthGuard depth(This);
  ReadToken(This);
  while (This->TokenKind != kEnd && This->TokenKind != kElse && This->TokenKind != kUntil) {
    switch (This->TokenKind) {
      case kLineBreak: CopyTextBlock(This, false); break;
      case kMarker: break;
      case kIf: RunIf(This, exitLabel); break;
      case kFopen: RunFopen(This); break;
      case kFclose: RunFclose(This); break;
      case kMsgbox: RunMsgbox(This); break;
      case kInclude: RunInclude(This); break;
      case kWhile: RunWhile(This); break;
      case kLoop: RunLoop(This); break;
      case kRepeat: RunRepeat(This); break;
      case kFor: RunFor(This); break;
      case kDo: RunDo(This); break;
      case kBreak: RunBreak(This, exitLabel); break;
      case kReturn: RunReturn(This); break;
      default: RunAssignment(This); break;
    }
    ReadToken(This);
  }
  return This->TokenKind;
}

// skipped-statements -> { nested block | "##" | anything up to the following "##" }
std::uint8_t SkipStatements(TCodeGenerator* This) {
  const DepthGuard depth(This);
  ReadToken(This);
  while (This->TokenKind != kEnd && This->TokenKind != kElse) {
    switch (This->TokenKind) {
      case kIf:
      case kDo:
      case kFor:
      case kWhile:
      case kRepeat:
      case kLoop: SkipNestedBlock(This); break;
      case kMarker: break;
      default: SkipToMarker(This); break;
    }
    ReadToken(This);
  }
  return This->TokenKind;
}

// text-block -> { character | "@@" | "@" name "@" } up to a "##" after a copied line feed.
// Called on a line break, with CurChar the first character of the following line. This is the
// engine's hot loop: the characters that need a decision go through CurChar one at a time, the
// runs between them through CopyPlainRun.
void CopyTextBlock(TCodeGenerator* This, bool readFollowing) {
  bool hash = false;
  if (This->CurChar == '#') {
    ReadChar(This);
    hash = true;
  }
  if (hash && This->CurChar == '#') {  // a statement line
    This->Token = "##";
    ReadChar(This);
    SkipBlanks(This);
    This->TokenKind = kMarker;
    return;
  }
  This->TokenKind = kNoToken;
  if (hash) PutChar(This, '#');
  std::string name;
  for (;;) {
    bool referenceStart = false;
    if (This->CurChar == '@') {
      ReadChar(This);
      referenceStart = true;
    }
    if (referenceStart && This->CurChar != '@') {
      // "@NAME@", which may cross line ends; the whole reference is the name's one expansion.
      ReadReferenceName(This, name);
      const std::string* text = ExpandReference(This, name);
      if (text && This->ofd) This->ofd->WriteSpan(text->data(), text->size());
    } else {
      // "@@" arrives here at its second '@' and writes one.
      if (This->CurChar != '\r') PutChar(This, This->CurChar);
      if (This->CurChar == '\n') This->TokenKind = kLineBreak;
    }
    ReadChar(This);
    CopyPlainRun(This);
    // From the first copied line feed on, "##" ends the block wherever it stands.
    if (This->TokenKind == kLineBreak && This->CurChar == '#') {
      ReadChar(This);
      if (This->CurChar == '#') break;
      PutChar(This, '#');
    }
  }
  This->Token = "##";
  ReadChar(This);
  SkipBlanks(This);
  This->TokenKind = kMarker;
  if (readFollowing) ReadToken(This);
}

// block -> "begin" { segment } "end"; with a true condition the first segment runs and the
// segments after an "else" are skipped. Every segment has a scope of its own.
void RunTrueBlock(TCodeGenerator* This) {
  This->Trace("Process BEGIN");
  RequireWord(This, "BEGIN");
  while (This->TokenKind != kEnd) {
    const ScopeGuard scope(This);
    if (This->TokenKind == kElse)
      SkipStatements(This);
    else
      RunStatements(This, std::string());
  }
  This->Trace("Process END");
  RequireWord(This, "END");
}

// The same block with a false condition: the first segment is skipped, those after "else" run.
void RunFalseBlock(TCodeGenerator* This) {
  This->Trace("Process BEGIN");
  RequireWord(This, "BEGIN");
  while (This->TokenKind != kEnd) {
    const ScopeGuard scope(This);
    if (This->TokenKind == kElse) {
      This->Trace("Process else");
      RunStatements(This, std::string());
    } else {
      SkipStatements(This);
    }
  }
  This->Trace("Process END");
  RequireWord(This, "END");
}

}  // namespace engine

void TCodeGenerator::RunScript(const char* name) {
  // Whatever ends the run (its end, a script error, an exception of a host callback), the files
  // are closed with what was written so far and the trace is closed.
  struct RunEnd {
    TCodeGenerator* This;
    ~RunEnd() {
      This->CloseFiles();
      if (This->TraceFile) {
        const bool failed = std::ferror(This->TraceFile) != 0;
        if (std::fclose(This->TraceFile) != 0 || failed) This->TraceLost = true;
      }
      This->TraceFile = nullptr;
    }
  } runEnd{this};
  if (!OpenScript(name)) {
    const std::string text = std::string("Input script file: ") + name + " Not found.";
    MessageBoxA(nullptr, text.c_str(), "Genwright", MB_OK);
    return;
  }
  engine::ReadChar(this);
  engine::SkipBlanks(this);
  engine::RunProgram(this);
  engine::CloseOutput(this);  // checked: a write fault is a script error
}
