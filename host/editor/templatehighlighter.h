// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Colouring of the template language (.inf scripts): the ## marker of a statement line, its
// keywords, quoted texts, numbers, comments, calls and file names; @MACRO@ references in template
// text and statements, a reference that goes on over lines included. In template text after the
// first line of a text block, a ## ends the text wherever it stands: what follows is coloured as
// statements, which shows the author where the generator will read them.
#include <QSyntaxHighlighter>

class TTemplateHighlighter : public QSyntaxHighlighter {
public:
  using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
  void highlightBlock(const QString& text) override;

private:
  void Statements(const QString& text, int from);
  int Text(const QString& text, int from, bool inReference, bool firstTextLine);
};
