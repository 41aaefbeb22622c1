// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// CMake colouring: commands (a word before its parenthesis), upper-case keyword arguments,
// comments (line and bracket comments), quoted arguments (over several lines), bracket arguments,
// and variable references and generator expressions, also inside quoted arguments.
#include <QSyntaxHighlighter>

#include <utility>
#include <vector>

class TCMakeHighlighter : public QSyntaxHighlighter {
public:
  using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
  void highlightBlock(const QString& text) override;

private:
  int QuotedArgument(const QString& text, int from);
  int Bracket(const QString& text, int from, int level, bool comment);

  std::vector<std::pair<int, int>> Quoted;  // the line's quoted arguments, from and to
};
