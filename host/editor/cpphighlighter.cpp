// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/editor/cpphighlighter.h"

#include <QSet>

#include "host/editor/syntax_formats.h"

namespace {

// The block's state: whether it ends inside a block comment.
enum TState { kCode = 0, kInComment = 1 };

bool IsKeyword(const QString& word) {
  // Built at the first call and kept, as every word of every line is looked up here.
  static const QSet<QString> keywords = {
      "alignas", "alignof", "asm", "auto", "break", "case", "catch", "class", "co_await", "co_return",
      "co_yield", "concept", "const", "const_cast", "consteval", "constexpr", "constinit", "continue",
      "decltype", "default", "delete", "do", "dynamic_cast", "else", "enum", "explicit", "export", "extern",
      "final", "for", "friend", "goto", "if", "inline", "mutable", "namespace", "new", "noexcept", "operator",
      "override", "private", "protected", "public", "register", "reinterpret_cast", "requires", "return",
      "sizeof", "static", "static_assert", "static_cast", "struct", "switch", "template", "this",
      "thread_local", "throw", "try", "typedef", "typeid", "typename", "union", "using", "virtual",
      "volatile", "while"};
  return keywords.contains(word);
}

bool IsTypeOrLiteral(const QString& word) {
  static const QSet<QString> types = {"bool", "char", "char8_t", "char16_t", "char32_t", "double", "float",
                                      "int", "long", "short", "signed", "unsigned", "void", "wchar_t",
                                      "true", "false", "nullptr"};
  return types.contains(word);
}

// The end (one past) of a quoted literal opened at start, its escapes passed over; the line's
// end when it is not closed.
int QuotedEnd(const QString& text, int start, QChar quote) {
  // Starts past the opening quote, which would otherwise close the literal at once.
  for (int i = start + 1; i < text.size(); ++i) {
    // Skips the escaped character: in "a\"b" the quote at index 3 is passed over and the one at 5
    // closes, giving 6. A backslash at the line's end just ends the loop.
    if (text[i] == '\\') ++i;
    else if (text[i] == quote) return i + 1;
  }
  return static_cast<int>(text.size());
}

// R"delimiter( ... )delimiter" on one line, opened at start (on the R).
int RawStringEnd(const QString& text, int start) {
  const int open = static_cast<int>(text.indexOf('(', start + 2));
  if (open < 0) return static_cast<int>(text.size());
  // The delimiter is part of the close. For R"x(a)x" the parenthesis is at 3, the close )x" is
  // found at 5 and the end is 8; a plain )" inside would not end it.
  const QString close = ')' + text.mid(start + 2, open - start - 2) + '"';
  const int end = static_cast<int>(text.indexOf(close, open + 1));
  return end < 0 ? static_cast<int>(text.size()) : end + static_cast<int>(close.size());
}

// Takes digits, suffixes, dots and digit separators as one run, without checking that they form a
// valid number.
int NumberEnd(const QString& text, int start) {
  int i = start;
  while (i < text.size()) {
    const QChar c = text[i];
    // A sign belongs to the number only right after an exponent letter: 1e-5 is one number, 1-5
    // stops at the minus. After 0x an e is a digit, so no sign is taken there.
    const bool exponentSign = (c == '+' || c == '-') && i > start && QString("eEpP").contains(text[i - 1]) &&
                              !text.mid(start, 2).startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    if (!IsWordChar(c) && c != '.' && c != '\'' && !exponentSign) break;
    ++i;
  }
  return i;
}

}  // namespace

// One pass from left to right in which each branch colours a piece and moves i past it, so no
// piece is read twice. Only an open block comment carries over to the next line, through the
// block's state.
void TCppHighlighter::highlightBlock(const QString& text) {
  const int size = static_cast<int>(text.size());
  int i = 0;
  if (previousBlockState() == kInComment) {
    const int end = static_cast<int>(text.indexOf(QLatin1String("*/")));
    if (end < 0) {
      setFormat(0, size, FormatOf(TSyntaxRole::Comment));
      // Set before leaving, or the next line would be read as code.
      setCurrentBlockState(kInComment);
      return;
    }
    setFormat(0, end + 2, FormatOf(TSyntaxRole::Comment));
    i = end + 2;
  }
  // A block keeps its state from the last pass, so an old kInComment must be cleared; an unclosed
  // comment below sets it again.
  setCurrentBlockState(kCode);

  // A directive: the # and its word.
  int first = i;
  while (first < size && text[first].isSpace()) ++first;
  // Holds for this line only, and makes < open a file name instead of being an operator.
  bool include = false;
  if (first < size && text[first] == '#') {
    int end = first + 1;
    while (end < size && text[end].isSpace()) ++end;
    // Blanks may stand between the # and its word, as in "#  include".
    const int word = end;
    while (end < size && IsWordChar(text[end])) ++end;
    include = text.mid(word, end - word) == QLatin1String("include");
    setFormat(first, end - first, FormatOf(TSyntaxRole::Preprocessor));
    // Going on behind the word keeps the if of #if from being coloured again as a keyword.
    i = end;
  }

  while (i < size) {
    const QChar c = text[i];
    if (c == '/' && i + 1 < size && text[i + 1] == '/') {
      setFormat(i, size - i, FormatOf(TSyntaxRole::Comment));
      return;
    }
    if (c == '/' && i + 1 < size && text[i + 1] == '*') {
      const int end = static_cast<int>(text.indexOf(QLatin1String("*/"), i + 2));
      if (end < 0) {
        setFormat(i, size - i, FormatOf(TSyntaxRole::Comment));
        setCurrentBlockState(kInComment);
        return;
      }
      setFormat(i, end + 2 - i, FormatOf(TSyntaxRole::Comment));
      i = end + 2;
      continue;
    }
    if (c == '"' || c == '\'' || (include && c == '<')) {
      // In #include <map> the < is at 9 and the > at 13, so the end is 14. Without a > the search
      // gives -1, and max leaves just the < coloured.
      const int end = c == '<' ? std::max(i + 1, static_cast<int>(text.indexOf('>', i)) + 1) : QuotedEnd(text, i, c);
      setFormat(i, (end > i ? end : size) - i, FormatOf(TSyntaxRole::String));
      i = end > i ? end : size;
      continue;
    }
    // Must come before the word branch, which would take the R alone and leave the rest to the
    // rules of ordinary strings, with escapes and an end at the first quote.
    if (c == 'R' && i + 1 < size && text[i + 1] == '"' && (i == 0 || !IsWordChar(text[i - 1]))) {
      const int end = RawStringEnd(text, i);
      setFormat(i, end - i, FormatOf(TSyntaxRole::String));
      i = end;
      continue;
    }
    // A dot starts a number only before a digit, as in .5. The digits of a name such as x2 do not
    // get here, as the word branch takes the name whole.
    if (IsDigit(c) || (c == '.' && i + 1 < size && IsDigit(text[i + 1]))) {
      const int end = NumberEnd(text, i);
      setFormat(i, end - i, FormatOf(TSyntaxRole::Number));
      i = end;
      continue;
    }
    if (IsWordStart(c)) {
      int end = i;
      while (end < size && IsWordChar(text[end])) ++end;
      const QString word = text.mid(i, end - i);
      // A prefix of a literal (u8"", L'x') belongs to it.
      if (end < size && (text[end] == '"' || text[end] == '\'') && QSet<QString>{"u8", "u", "U", "L"}.contains(word)) {
        // Read from the quote but coloured from the prefix: L"a" ends at 4 and is coloured from 0.
        const int close = QuotedEnd(text, end, text[end]);
        setFormat(i, close - i, FormatOf(TSyntaxRole::String));
        i = close;
        continue;
      }
      // Whole words are compared, so format is not coloured for its for. Other names keep the
      // default format.
      if (IsKeyword(word)) setFormat(i, end - i, FormatOf(TSyntaxRole::Keyword));
      else if (IsTypeOrLiteral(word)) setFormat(i, end - i, FormatOf(TSyntaxRole::Type));
      i = end;
      continue;
    }
    ++i;
  }
}
