// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/editor/templatehighlighter.h"

#include <QSet>

#include "host/editor/syntax_formats.h"

namespace {

// The block's state: what the line after it continues.
enum TState {
  kAfterStatements = 0,  // the next text line is the first of a text block
  kAfterText = 1,
  kInReference = 2,      // template text inside an @ reference that goes on
};

bool IsKeyword(const QString& word) {
  static const QSet<QString> keywords = {
      "script", "begin", "end", "if", "else", "fopen", "fclose", "include", "msgbox",
      // Words of the listing outline: the generator knows them, and they cannot be macro names.
      "while", "loop", "repeat", "for", "do", "break", "return", "var", "function", "label", "constant", "type",
      "procedure"};
  return keywords.contains(word.toLower());
}

bool TakesFileName(const QString& word) {
  const QString lower = word.toLower();
  return lower == QLatin1String("fopen") || lower == QLatin1String("fclose") || lower == QLatin1String("include");
}

}  // namespace

void TTemplateHighlighter::highlightBlock(const QString& text) {
  const int before = std::max(previousBlockState(), static_cast<int>(kAfterStatements));
  if (before != kInReference && text.startsWith(QLatin1String("##"))) {
    setCurrentBlockState(kAfterStatements);
    Statements(text, 0);
    return;
  }
  setCurrentBlockState(Text(text, 0, before == kInReference, before == kAfterStatements));
}

// Template text from from: its references; answers the state the line ends in.
int TTemplateHighlighter::Text(const QString& text, int from, bool inReference, bool firstTextLine) {
  const int size = static_cast<int>(text.size());
  int i = from;
  if (inReference) {
    const int end = static_cast<int>(text.indexOf('@'));
    if (end < 0) {
      setFormat(0, size, FormatOf(TSyntaxRole::Variable));
      return kInReference;
    }
    setFormat(0, end + 1, FormatOf(TSyntaxRole::Variable));
    i = end + 1;
  }
  while (i < size) {
    if (!firstTextLine && text[i] == '#' && i + 1 < size && text[i + 1] == '#') {
      Statements(text, i);
      return kAfterStatements;
    }
    if (text[i] != '@') {
      ++i;
      continue;
    }
    if (i + 1 < size && text[i + 1] == '@') {  // @@ writes one @
      i += 2;
      continue;
    }
    const int end = static_cast<int>(text.indexOf('@', i + 1));
    if (end < 0) {
      setFormat(i, size - i, FormatOf(TSyntaxRole::Variable));
      return kInReference;
    }
    setFormat(i, end + 1 - i, FormatOf(TSyntaxRole::Variable));
    i = end + 1;
  }
  return kAfterText;
}

// A statement line, or the statements after a ## in the middle of text, from the ## at from.
void TTemplateHighlighter::Statements(const QString& text, int from) {
  const int size = static_cast<int>(text.size());
  setFormat(from, 2, FormatOf(TSyntaxRole::Marker));
  bool fileNameNext = false;
  int i = from + 2;
  while (i < size) {
    const QChar c = text[i];
    if (c == '/' && i + 1 < size && text[i + 1] == '/') {
      setFormat(i, size - i, FormatOf(TSyntaxRole::Comment));
      return;
    }
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    if (fileNameNext && c != '"') {
      // fopen NAME, fclose NAME, include NAME: the name runs to a blank or ';'.
      int end = i;
      while (end < size && text[end] != ' ' && text[end] != '\t' && text[end] != ';') ++end;
      setFormat(i, end - i, FormatOf(TSyntaxRole::String));
      fileNameNext = false;
      i = end;
      continue;
    }
    fileNameNext = false;
    if (c == '"') {
      const int close = static_cast<int>(text.indexOf('"', i + 1));
      const int end = close < 0 ? size : close + 1;
      setFormat(i, end - i, FormatOf(TSyntaxRole::String));
      for (int at = static_cast<int>(text.indexOf('@', i + 1)); at >= 0 && at < end;) {
        const int refEnd = static_cast<int>(text.indexOf('@', at + 1));
        if (refEnd < 0 || refEnd >= end) break;
        setFormat(at, refEnd + 1 - at, FormatOf(TSyntaxRole::Variable));
        at = static_cast<int>(text.indexOf('@', refEnd + 1));
      }
      i = end;
      continue;
    }
    if (c == '@') {
      const int close = static_cast<int>(text.indexOf('@', i + 1));
      const int end = close < 0 ? size : close + 1;
      setFormat(i, end - i, FormatOf(TSyntaxRole::Variable));
      i = end;
      continue;
    }
    if (IsDigit(c)) {
      int end = i;
      while (end < size && IsDigit(text[end])) ++end;
      setFormat(i, end - i, FormatOf(TSyntaxRole::Number));
      i = end;
      continue;
    }
    if (IsWordStart(c)) {
      int end = i;
      while (end < size && IsWordChar(text[end])) ++end;
      const QString word = text.mid(i, end - i);
      if (IsKeyword(word)) {
        setFormat(i, end - i, FormatOf(TSyntaxRole::Keyword));
        fileNameNext = TakesFileName(word);
      } else if (end < size && text[end] == '(') {
        setFormat(i, end - i, FormatOf(TSyntaxRole::Type));
      }
      i = end;
      continue;
    }
    ++i;
  }
}
