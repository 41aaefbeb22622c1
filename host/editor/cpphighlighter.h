// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// C++ colouring: keywords, literals, comments (a block comment over several lines), strings and
// characters with their escapes, raw strings on one line, numbers and preprocessor directives.
#include <QSyntaxHighlighter>

class TCppHighlighter : public QSyntaxHighlighter {
public:
  using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
  void highlightBlock(const QString& text) override;
};
