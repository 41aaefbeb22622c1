// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Syntax colouring of the editor: which highlighter a file gets, by its name.
#include <QString>

class QSyntaxHighlighter;
class QTextDocument;

enum class TSyntax { Plain, Cpp, CMake, Template };

// C++ (.cpp, .h, ...), CMake (CMakeLists.txt, .cmake), the template language (.inf), or plain.
TSyntax SyntaxOf(const QString& fileName);

// A highlighter of syntax for document, owned by the document; null for plain text.
QSyntaxHighlighter* AttachHighlighter(QTextDocument* document, TSyntax syntax);
