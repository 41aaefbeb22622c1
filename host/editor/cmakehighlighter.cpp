// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/editor/cmakehighlighter.h"

#include "host/editor/syntax_formats.h"

namespace {

// The block's state: where it ends. A bracket keeps its level (the count of '=') in the low bits.
constexpr int kCode = 0;
constexpr int kInQuoted = 1;
constexpr int kInBracketComment = 0x100;
constexpr int kInBracketArgument = 0x200;
constexpr int kLevelMask = 0xff;

// The level of a bracket opened at from ("[[", "[=[", ...), or -1 when none opens there.
int BracketLevel(const QString& text, int from) {
  if (from >= text.size() || text[from] != '[') return -1;
  int i = from + 1;
  while (i < text.size() && text[i] == '=') ++i;
  if (i >= text.size() || text[i] != '[' || i - from - 1 > kLevelMask) return -1;
  return i - from - 1;
}

// The end (one past) of a ${...}, $ENV{...} or $<...> at from (nested ones included), or from
// when none starts there.
int VariableEnd(const QString& text, int from) {
  if (from + 1 >= text.size() || text[from] != '$') return from;
  int i = from + 1;
  while (i < text.size() && IsWordChar(text[i])) ++i;  // ENV, CACHE
  if (i >= text.size() || (text[i] != '{' && text[i] != '<') || (text[i] == '<' && i != from + 1)) return from;
  const QChar open = text[i];
  const QChar close = open == '{' ? '}' : '>';
  int depth = 0;
  for (; i < text.size(); ++i) {
    if (text[i] == open) ++depth;
    else if (text[i] == close && --depth == 0) return i + 1;
  }
  return static_cast<int>(text.size());
}

bool IsUpperCaseWord(const QString& word) {
  if (word.size() < 2) return false;
  for (const QChar c : word)
    if (!(c == '_' || IsDigit(c) || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

}  // namespace

// A quoted argument from from (inside it: the quote already passed); its variables coloured.
// Answers where it ends, or -1 when it goes on in the next line.
int TCMakeHighlighter::QuotedArgument(const QString& text, int from) {
  int i = from;
  while (i < text.size()) {
    if (text[i] == '\\') {
      i += 2;
      continue;
    }
    if (text[i] == '"') {
      setFormat(from, i + 1 - from, FormatOf(TSyntaxRole::String));
      Quoted.emplace_back(from, i);
      return i + 1;
    }
    ++i;
  }
  setFormat(from, static_cast<int>(text.size()) - from, FormatOf(TSyntaxRole::String));
  Quoted.emplace_back(from, static_cast<int>(text.size()));
  return -1;
}

// The rest of a bracket comment or argument of level from from; where it ends, or -1.
int TCMakeHighlighter::Bracket(const QString& text, int from, int level, bool comment) {
  const QString close = ']' + QString(level, '=') + ']';
  const int end = static_cast<int>(text.indexOf(close, from));
  const TSyntaxRole role = comment ? TSyntaxRole::Comment : TSyntaxRole::String;
  if (end < 0) {
    setFormat(from, static_cast<int>(text.size()) - from, FormatOf(role));
    return -1;
  }
  setFormat(from, end + static_cast<int>(close.size()) - from, FormatOf(role));
  return end + static_cast<int>(close.size());
}

void TCMakeHighlighter::highlightBlock(const QString& text) {
  const int size = static_cast<int>(text.size());
  const int before = std::max(previousBlockState(), kCode);
  int i = 0;
  setCurrentBlockState(kCode);
  Quoted.clear();
  if (before == kInQuoted) {
    i = QuotedArgument(text, 0);
    if (i < 0) setCurrentBlockState(kInQuoted);
  } else if (before & (kInBracketComment | kInBracketArgument)) {
    i = Bracket(text, 0, before & kLevelMask, before & kInBracketComment);
    if (i < 0) setCurrentBlockState(before);
  }

  while (i >= 0 && i < size) {
    const QChar c = text[i];
    if (c == '#') {
      const int level = BracketLevel(text, i + 1);
      if (level < 0) {
        setFormat(i, size - i, FormatOf(TSyntaxRole::Comment));
        break;
      }
      i = Bracket(text, i, level, true);
      if (i < 0) setCurrentBlockState(kInBracketComment | level);
      continue;
    }
    if (c == '"') {
      const int end = QuotedArgument(text, i + 1);
      setFormat(i, 1, FormatOf(TSyntaxRole::String));
      if (end < 0) setCurrentBlockState(kInQuoted);
      i = end;
      continue;
    }
    if (const int level = BracketLevel(text, i); level >= 0) {
      i = Bracket(text, i, level, false);
      if (i < 0) setCurrentBlockState(kInBracketArgument | level);
      continue;
    }
    if (c == '$' && VariableEnd(text, i) > i) {
      const int end = VariableEnd(text, i);
      setFormat(i, end - i, FormatOf(TSyntaxRole::Variable));
      i = end;
      continue;
    }
    if (IsWordStart(c)) {
      int end = i;
      while (end < size && IsWordChar(text[end])) ++end;
      int next = end;
      while (next < size && (text[next] == ' ' || text[next] == '\t')) ++next;
      const QString word = text.mid(i, end - i);
      if (next < size && text[next] == '(') setFormat(i, end - i, FormatOf(TSyntaxRole::Keyword));
      else if (IsUpperCaseWord(word)) setFormat(i, end - i, FormatOf(TSyntaxRole::Type));
      i = end;
      continue;
    }
    ++i;
  }
  // A quoted argument expands its variables (a bracket argument does not): coloured over it.
  for (const auto& [from, to] : Quoted)
    for (int at = static_cast<int>(text.indexOf('$', from)); at >= 0 && at < to;
         at = static_cast<int>(text.indexOf('$', at + 1))) {
      const int end = std::min(VariableEnd(text, at), to);
      if (end > at) setFormat(at, end - at, FormatOf(TSyntaxRole::Variable));
    }
}
