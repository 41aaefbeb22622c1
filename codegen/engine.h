// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The engine's free functions. Each takes the generator as This and works on its state directly,
// reading the script one character at a time from CurChar: no token list, no syntax tree.
#include <cstring>
#include <string>
#include <string_view>

#include "codegen/codegen.h"

namespace engine {

// Limits, each reported as a script error when passed.
// Nesting of blocks, parentheses, calls and includes: deep enough for any template, shallow
// enough that the recursion of the readers stays far from the end of the stack.
constexpr int kMaxNesting = 200;
// Argument texts a host callback can receive.
constexpr std::size_t kMaxHostArguments = 40;

// ---- messages (errors.cpp) ----

// printf-style text into MsgBuf, however long.
void FormatMessage(TCodeGenerator* This, const char* format, ...) __attribute__((format(printf, 2, 3)));
// printf-style text with the location ", Line %d, File %s" of the given line into MsgBuf: the one
// place that says where in the scripts something happened.
void FormatLocated(TCodeGenerator* This, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// The one error path, given what went wrong (printf-style): the location of the current line is
// added, then the message is traced and shown, the data after the error traced, the files closed
// and the host error raised.
[[noreturn]] void ReportError(TCodeGenerator* This, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// The same at a line other than the current one (an include names the including line).
[[noreturn]] void ReportErrorAtLine(TCodeGenerator* This, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// "Expected \"what\"" at the current line.
[[noreturn]] void ReportExpected(TCodeGenerator* This, const std::string& what);
[[noreturn]] void ReportEndOfFile(TCodeGenerator* This);
// "Text too long (limit is N bytes)", N the run's TextLimit.
[[noreturn]] void ReportTextTooLong(TCodeGenerator* This);
// A text of length have that is to grow by add: passing TextLimit is the error above.
inline void CheckTextLength(TCodeGenerator* This, std::size_t have, std::size_t add) {
  if (have > This->TextLimit || add > This->TextLimit - have) [[unlikely]]
    ReportTextTooLong(This);
}
// "Out of memory": an allocation failed somewhere in the run. The blocks have left their scopes
// on the way out and the failed allocation holds nothing, so the error path has what it needs.
[[noreturn]] void ReportOutOfMemory(TCodeGenerator* This);
[[noreturn]] void ReportNoInput();

// "Nesting too deep (limit is N)", N being kMaxNesting.
[[noreturn]] void ReportTooDeep(TCodeGenerator* This);
// Counts one level of nesting while it lives; passing kMaxNesting is a script error.
class DepthGuard {
public:
  explicit DepthGuard(TCodeGenerator* generator) : This(generator) {
    if (This->Depth >= kMaxNesting) [[unlikely]]
      ReportTooDeep(This);
    ++This->Depth;
  }
  ~DepthGuard() { --This->Depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

private:
  TCodeGenerator* This;
};

// A block's own macro and function scope, left on every path (an error passing through included).
class ScopeGuard {
public:
  explicit ScopeGuard(TCodeGenerator* generator) : This(generator) { This->EnterScope(); }
  ~ScopeGuard() { This->LeaveScope(); }
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
  TCodeGenerator* This;
};

// ---- character classes: ASCII only; bytes 0x80-0xFF are none of them ----

constexpr bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsWordStart(int c) { return IsLetter(c) || c == '@' || c == '_'; }
constexpr bool IsWordChar(int c) { return IsWordStart(c) || IsDigit(c); }
constexpr bool IsFileNameChar(int c) {
  return IsWordChar(c) || c == '.' || c == '/' || c == '\\';
}
constexpr int ToUpper(int c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }
// Whether text is word in any case, word being letters only: c | 0x20 is a given lower-case
// letter exactly when c is that letter in either case.
inline bool EqualsNoCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if ((text[i] | 0x20) != (word[i] | 0x20)) return false;
  return true;
}

// ---- expansion (expansion.cpp) ----

// What a reference needs beyond its text: the trace lines ("Replase macro", after the listing of
// a missing macro) and, for a missing macro under StrictMacros, the script error.
inline bool ReferenceNeedsNote(const TCodeGenerator* This, const TMacroText* macro) {
  return This->TraceFile || (!macro && This->StrictMacros);
}
void NoteReference(TCodeGenerator* This, std::string_view name, const TMacroText* macro);

// One reference "@name@": the macro's text (null for a missing macro, which expands to nothing),
// with the trace lines that ExpandMacros writes for it. The text copy resolves each of its
// references here, so the macro's text is handed out where it stands rather than copied.
inline const TMacroText* ExpandReference(TCodeGenerator* This, std::string_view name) {
  const TMacroText* macro = This->LocalValues.Find(name);
  if (ReferenceNeedsNote(This, macro)) [[unlikely]]
    NoteReference(This, name, macro);
  return macro;
}

// ---- scanner (scanner.cpp) ----

// Tells the input file how far the scanner read in its view, and drops the view: before the file
// is read any other way, suspended, replaced or deleted.
inline void SyncInput(TCodeGenerator* This) {
  if (This->InputNext != This->InputStart)
    This->ifd->SkipBuffered(static_cast<std::size_t>(This->InputNext - This->InputStart));
  This->InputStart = This->InputNext = This->InputEnd = nullptr;
}
// CurChar from the file itself (the view is used up, or a CR that may fold with its LF), and a
// new view of the bytes after it.
void ReadCharFromFile(TCodeGenerator* This);

// Moves CurChar to the following character of the input; the end of the input is an error.
inline void ReadChar(TCodeGenerator* This) {
  if (This->CurChar == '\n') ++This->Line;
  const char* next = This->InputNext;
  if (next < This->InputEnd && *next != '\r') [[likely]] {
    This->CurChar = static_cast<unsigned char>(*next);
    This->InputNext = next + 1;
    return;
  }
  ReadCharFromFile(This);
}

inline void SkipBlanks(TCodeGenerator* This) {
  while (IsBlank(This->CurChar)) ReadChar(This);
}

void SkipLineComment(TCodeGenerator* This);
bool ReadWord(TCodeGenerator* This);  // true for a plain word (not quoted, no leading '@')
// Any token but a line break, which ReadToken takes itself.
void ReadOtherToken(TCodeGenerator* This);
// The text of the line break token, with the sixteen bytes that TokenText may copy.
inline constexpr char kLineBreakText[16] = "\n";
inline void ReadToken(TCodeGenerator* This) {
  if (This->CurChar != '\n') {
    ReadOtherToken(This);
    return;
  }
  // The token after most statements: held back from Token like a keyword.
  std::memcpy(This->HeldToken, kLineBreakText, sizeof This->HeldToken);
  This->HeldSize = 1;
  ReadChar(This);
  This->TokenKind = TTokenKind::LineBreak;
}
void ReadFileName(TCodeGenerator* This);
void ReadInteger(TCodeGenerator* This);
bool ReadTruthLiteral(TCodeGenerator* This);  // true for T
// "Expected \"c\"" at the current line.
[[noreturn]] void ReportExpectedChar(TCodeGenerator* This, char c);
// CurChar is c, which is consumed with the blanks after it; anything else is the error above.
inline void RequireChar(TCodeGenerator* This, char c) {
  if (This->CurChar != static_cast<unsigned char>(c)) ReportExpectedChar(This, c);
  ReadChar(This);
  SkipBlanks(This);
}
// "Expected \"'word'\"" at the current line.
[[noreturn]] void ReportExpectedWord(TCodeGenerator* This, std::string_view word);
// Token from the bytes ReadToken held back for it.
void TakeHeldToken(TCodeGenerator* This);
// The current token's text: every reader of Token after ReadToken, TakeMarker or a word that
// may be a marker goes through here.
inline std::string& TokenText(TCodeGenerator* This) {
  if (This->HeldSize != 0) [[unlikely]]
    TakeHeldToken(This);
  return This->Token;
}
// The current token is word (letters only), in any case; anything else is the error above.
inline void RequireWord(TCodeGenerator* This, std::string_view word) {
  if (!EqualsNoCase(TokenText(This), word)) ReportExpectedWord(This, word);
}
TTokenKind KeywordKind(const std::string& word);
// A quoted text that ends its statement: CurChar the opening quote, then the text, the closing
// quote, blanks and ';', all in the input's view, the text holding no '@' and no CR and starting
// with a letter (so that it stays a text and needs no expansion). True with the text where it
// stands in the view (valid until the input is read on) and its line feeds counted; false, with
// nothing read, otherwise. PassQuotedStatementEnd then reads on after the ';' and its blanks.
struct TQuotedEnd {
  std::string_view Text;
  int LineFeeds = 0;
  const char* Semicolon = nullptr;
};
bool PeekQuotedStatementEnd(const TCodeGenerator* This, TQuotedEnd& end);
void PassQuotedStatementEnd(TCodeGenerator* This, const TQuotedEnd& end);
// A plain word (CurChar a letter or '_') that the view holds with the blanks after it and the
// byte after them, no CR: true with the word where it stands in the view (CurChar its first
// byte) and the place of that byte; false otherwise. Nothing is read either way:
// PassWordInView reads on to that byte.
bool PeekWordInView(const TCodeGenerator* This, std::string_view& word, const char*& after);
inline void PassWordInView(TCodeGenerator* This, const char* after) {
  This->CurChar = static_cast<unsigned char>(*after);
  This->InputNext = after + 1;
}
// The marker "##", its second '#' in CurChar, becomes Token; reading goes on after it and its
// blanks. TokenKind is left to the caller.
void TakeMarker(TCodeGenerator* This);
// The same with the marker as the current token: a statement line begins.
void AcceptMarker(TCodeGenerator* This);

// ---- expressions (expressions.cpp) ----

void ParseCondition(TCodeGenerator* This);
void ParseSum(TCodeGenerator* This);
void ParseArguments(TCodeGenerator* This, TCodeValueArray& arguments);
// The condition of an assignment to target: true when it is target's text and suffix, to be
// appended in place; false when Acc holds its value.
bool ParseAppendingCondition(TCodeGenerator* This, const std::string& target, std::string& suffix);

// ---- statements (statements.cpp) ----

void RunProgram(TCodeGenerator* This);
void RunDeclarations(TCodeGenerator* This);
TTokenKind RunStatements(TCodeGenerator* This, const std::string& exitLabel);
TTokenKind SkipStatements(TCodeGenerator* This);
// A block whose condition held (its first segment runs) or failed (its else segments run).
void RunBlock(TCodeGenerator* This, bool condition);
inline void RunTrueBlock(TCodeGenerator* This) { RunBlock(This, true); }
inline void RunFalseBlock(TCodeGenerator* This) { RunBlock(This, false); }
// Closes the output file and reports a write that did not reach it.
void CloseOutput(TCodeGenerator* This);

inline void PutChar(TCodeGenerator* This, int c) {
  if (This->ofd) This->ofd->WriteChar(c);
}

// ---- template text (textcopy.cpp) ----

void CopyTextBlock(TCodeGenerator* This, bool readFollowing);

// ---- listing statements (listing.cpp) ----

void RunLoop(TCodeGenerator* This);
void RunWhile(TCodeGenerator* This);
void RunRepeat(TCodeGenerator* This);
void RunFor(TCodeGenerator* This);
void RunDo(TCodeGenerator* This);
void RunBreak(TCodeGenerator* This, const std::string& exitLabel);
void RunReturn(TCodeGenerator* This);
void RunVar(TCodeGenerator* This);
void RunFunction(TCodeGenerator* This);
void SkipDeclarationWord(TCodeGenerator* This);

}  // namespace engine
