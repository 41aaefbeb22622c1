// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Statements and blocks: a script is read once, forwards. Statement lines start with "##";
// every other line is template text, copied to the output file with its macro references
// expanded. A block whose condition fails is read in skip mode, which knows only enough of the
// language to find the block's end.
#include <algorithm>
#include <bit>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "codegen/engine.h"
#include "codegen/referencecache.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

namespace engine {

namespace {

void RunIf(TCodeGenerator* This, const std::string& exitLabel);

// Closes the output file (if any) and reports a write that did not reach it.
void CloseOutputChecked(TCodeGenerator* This) {
  if (!This->ofd) return;
  std::unique_ptr<MOFile> file = std::move(This->ofd);
  const std::string path = file->GetPath();
  if (!file->Commit()) {
    const std::string reason = file->FailureReason();
    file.reset();
    if (reason.empty()) ReportError(This, "Fault to write file: %s", path.c_str());
    ReportError(This, "Fault to write file: %s: %s", path.c_str(), reason.c_str());
  }
}

// The first '#' in [from, end), or end; lines grows by the line feeds before it.
const char* FindHashCountingLines(const char* from, const char* end, int& lines) {
  const char* p = from;
#if defined(__SSE2__)
  // Sixteen bytes at a time, the line feeds summed in byte lanes (each at most 255 blocks, then
  // added up), as the copy of template text scans its blocks.
  const __m128i hash = _mm_set1_epi8('#');
  const __m128i lineFeed = _mm_set1_epi8('\n');
  while (end - p >= 16) {
    __m128i counts = _mm_setzero_si128();
    const char* const stop = p + 16 * std::min<std::ptrdiff_t>(255, (end - p) / 16);
    const char* found = nullptr;
    for (; p < stop; p += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const auto hashes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, hash)));
      const __m128i feeds = _mm_cmpeq_epi8(block, lineFeed);
      if (hashes != 0) {
        const int at = std::countr_zero(hashes);
        // Few line feeds stand before it (mostly the one that ends the line above): a bit at a
        // time costs less than std::popcount, a library call without the processor's instruction.
        for (auto before = static_cast<unsigned>(_mm_movemask_epi8(feeds)) & ((1u << at) - 1); before != 0;
             before &= before - 1)
          ++lines;
        found = p + at;
        break;
      }
      counts = _mm_sub_epi8(counts, feeds);  // a match is -1
    }
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    lines += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
    if (found) return found;
  }
#endif
  for (; p < end; ++p) {
    if (*p == '#') return p;
    if (*p == '\n') ++lines;
  }
  return end;
}

// Moves CurChar, which is no '#', to the following '#', passing the bytes between in the input's
// view with one vector scan that counts their line feeds.
void SkipToHash(TCodeGenerator* This) {
  for (;;) {
    const char* const from = This->InputNext;
    const char* const end = This->InputEnd;
    if (from == end) {  // the file reads on
      ReadChar(This);
      if (This->CurChar == '#') return;
      continue;
    }
    int lines = This->CurChar == '\n' ? 1 : 0;
    const char* const hash = FindHashCountingLines(from, end, lines);
    if (hash == end) {
      // All of the view is passed but its last byte, which becomes CurChar. A CR there is taken as
      // it stands: it is no '#', and a line feed after it is counted when it is passed.
      if (end[-1] == '\n') --lines;
      This->Line += lines;
      This->CurChar = static_cast<unsigned char>(end[-1]);
      This->InputNext = end;
      continue;
    }
    This->Line += lines;
    This->CurChar = '#';
    This->InputNext = hash + 1;
    return;
  }
}

// Passes over everything up to and including the following "##" (wherever it stands): the rest
// of a statement line and any template text below it. A CR LF pair counts as one line feed, as
// the file delivers it, and no CR is a '#'.
void SkipToMarker(TCodeGenerator* This) {
  for (;;) {
    if (This->CurChar != '#') SkipToHash(This);
    ReadChar(This);
    if (This->CurChar == '#') break;
  }
  AcceptMarker(This);
}

// After a line break: where the line starts with the marker "##" (both in the input's view), it
// is taken as the text copy would take it, and true; false, with nothing read, where the line
// may be template text.
bool TakeStatementLine(TCodeGenerator* This) {
  if (This->CurChar != '#' || This->InputNext == This->InputEnd || *This->InputNext != '#') return false;
  ReadChar(This);
  AcceptMarker(This);
  return true;
}

// skipped-block -> condition [ "begin" { statements } "end" ]; the condition is evaluated
void SkipNestedBlock(TCodeGenerator* This) {
  ParseCondition(This);
  if (ToUpper(This->CurChar) != 'B') return;
  ReadToken(This);
  if (This->TraceFile) This->Trace("Process BEGIN");
  RequireWord(This, "BEGIN");
  while (This->TokenKind != TTokenKind::End) SkipStatements(This);
  if (This->TraceFile) This->Trace("Process END");
  RequireWord(This, "END");
}

// assignment -> name "=" condition ";"
void RunAssignment(TCodeGenerator* This) {
  RequireChar(This, '=');  // Token, the name, stays
  TQuotedEnd quoted;
  if (PeekQuotedStatementEnd(This, quoted)) {
    // name = "text";, the most common assignment: the text goes from the read buffer into the
    // macro, and the registers are left as reading it as a condition leaves them (a text that
    // starts with a letter reads as 0).
    This->LocalValues.Set(TokenText(This), quoted.Text, quoted.LineFeeds > 0);
    This->Acc.SetText(std::string());
    This->Cond = false;
    PassQuotedStatementEnd(This, quoted);
    return;
  }
  const std::string name = std::move(TokenText(This));  // the next token replaces it anyway
  std::string suffix;
  if (ParseAppendingCondition(This, name, suffix)) {
    RequireChar(This, ';');
    // name = name + ...: the macro grows where it stands, so that appending is linear.
    This->LocalValues.AppendInInnermost(name, suffix);
    This->Acc.SetText(std::string());  // as a text moved into the macro leaves it
    return;
  }
  RequireChar(This, ';');
  // The text moves into the macro: every reader sets Acc before it looks at it, so a long text
  // is not copied once more.
  if (This->Acc.IsString)
    This->SetMacro(name, std::move(This->Acc.Text));
  else
    This->SetMacro(name, DecimalText(This->Acc.AsInteger()));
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
  if (!This->ofd) ReportError(This, "Fault to open file: %s", path.c_str());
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
  const std::string text = TokenText(This);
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
  SyncInput(This);
  std::unique_ptr<MIFile> including = std::move(This->ifd);
  if (including) including->Suspend();  // its buffer serves the included script
  const int line = This->Line;
  const std::string fileName = This->FileName;
  const std::string name = This->Token;
  // Named before the open, so that a missing script's message says where it was included.
  This->Includes.push_back({fileName, line});
  const struct IncludeEnd {
    TCodeGenerator* This;
    ~IncludeEnd() { This->Includes.pop_back(); }
  } includeEnd{This};
  if (!This->OpenScript(name.c_str())) {
    including.reset();
    // The including line, and the path of the missing file.
    ReportErrorAtLine(This, line, "Input script file: \"%s\" not found", name.c_str());
  }
  try {
    ReadChar(This);
    SkipBlanks(This);
    RunProgram(This);
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory(This);  // here, while the include lines still name the way in
  }
  SyncInput(This);
  This->ifd = std::move(including);
  This->Line = line;
  This->FileName = fileName;
  This->TokenKind = TTokenKind::LineBreak;
  ReadChar(This);
}

// if -> "if" condition "begin" block
void RunIf(TCodeGenerator* This, const std::string& exitLabel) {
  if (This->TraceFile) This->Trace("Process DoIf: label %s", exitLabel.c_str());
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
  if (This->TokenKind != TTokenKind::Marker) ReportExpected(This, "## operator");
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
      case TTokenKind::Var: RunVar(This); break;
      case TTokenKind::Label:
      case TTokenKind::Constant:
      case TTokenKind::Type:
      case TTokenKind::Procedure: SkipDeclarationWord(This); break;
      case TTokenKind::Function: RunFunction(This); break;
      case TTokenKind::Marker: ReadToken(This); break;
      case TTokenKind::LineBreak: CopyTextBlock(This, true); break;
      default: return;
    }
  }
}

// statements -> { statement } up to "end", "else" or "until"
TTokenKind RunStatements(TCodeGenerator* This, const std::string& exitLabel) {
  const DepthGuard depth(This);
  ReadToken(This);
  while (This->TokenKind != TTokenKind::End && This->TokenKind != TTokenKind::Else &&
         This->TokenKind != TTokenKind::Until) {
    switch (This->TokenKind) {
      case TTokenKind::LineBreak:
        if (!TakeStatementLine(This)) CopyTextBlock(This, false);
        break;
      case TTokenKind::Marker: break;
      case TTokenKind::If: RunIf(This, exitLabel); break;
      case TTokenKind::Fopen: RunFopen(This); break;
      case TTokenKind::Fclose: RunFclose(This); break;
      case TTokenKind::Msgbox: RunMsgbox(This); break;
      case TTokenKind::Include: RunInclude(This); break;
      case TTokenKind::While: RunWhile(This); break;
      case TTokenKind::Loop: RunLoop(This); break;
      case TTokenKind::Repeat: RunRepeat(This); break;
      case TTokenKind::For: RunFor(This); break;
      case TTokenKind::Do: RunDo(This); break;
      case TTokenKind::Break: RunBreak(This, exitLabel); break;
      case TTokenKind::Return: RunReturn(This); break;
      default: RunAssignment(This); break;
    }
    ReadToken(This);
  }
  return This->TokenKind;
}

// skipped-statements -> { nested block | "##" | anything up to the following "##" }
TTokenKind SkipStatements(TCodeGenerator* This) {
  const DepthGuard depth(This);
  ReadToken(This);
  while (This->TokenKind != TTokenKind::End && This->TokenKind != TTokenKind::Else) {
    switch (This->TokenKind) {
      case TTokenKind::If:
      case TTokenKind::Do:
      case TTokenKind::For:
      case TTokenKind::While:
      case TTokenKind::Repeat:
      case TTokenKind::Loop: SkipNestedBlock(This); break;
      case TTokenKind::Marker: break;
      default: SkipToMarker(This); break;
    }
    ReadToken(This);
  }
  return This->TokenKind;
}

// block -> "begin" { segment } "end"; with a condition that held the first segment runs and the
// segments after an "else" are skipped, with one that failed the other way round. Every segment
// has a scope of its own.
void RunBlock(TCodeGenerator* This, bool condition) {
  if (This->TraceFile) This->Trace("Process BEGIN");
  // The token was read with its kind (ReadToken), which tells "begin" and "end" in any case.
  if (This->TokenKind != TTokenKind::Begin) RequireWord(This, "BEGIN");
  while (This->TokenKind != TTokenKind::End) {
    const ScopeGuard scope(This);
    const bool elseSegment = This->TokenKind == TTokenKind::Else;
    if (elseSegment && !condition && This->TraceFile) This->Trace("Process else");
    if (elseSegment != condition)
      RunStatements(This, std::string());
    else
      SkipStatements(This);
  }
  // The loop ends on the token "end" itself: nothing is left to check.
  if (This->TraceFile) This->Trace("Process END");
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
  // The records of references hold what the rules of the run they were made in wrote.
  if (ReferenceTexts) ReferenceTexts->Clear(LocalValues.Generation());
  // No look-ahead yet: the last run's final line feed would count as a line of this one.
  CurChar = 0;
  if (!OpenScript(name)) {
    const std::string text = std::string("Input script file: ") + name + " Not found.";
    MessageBoxA(nullptr, text.c_str(), "Genwright", MB_OK);
    return;
  }
  try {
    engine::ReadChar(this);
    engine::SkipBlanks(this);
    engine::RunProgram(this);
    engine::CloseOutput(this);  // checked: a write fault is a script error
  } catch (const std::bad_alloc&) {
    engine::ReportOutOfMemory(this);
  }
}
