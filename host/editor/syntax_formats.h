// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The formats the editor's highlighters share. Each highlighter tags its formats with the role it
// gives the text, so that a test can read what was recognised.
#include <QChar>
#include <QTextCharFormat>

enum class TSyntaxRole {
  None,
  Keyword,       // C++ keywords, CMake commands, the template language's statements
  Type,          // C++ literals and types of the language; CMake's upper-case arguments; host functions
  Comment,
  String,
  Number,
  Preprocessor,  // a C++ directive
  Variable,      // a CMake ${VARIABLE} or generator expression, a template's @MACRO@
  Marker,        // a template's ## statement marker
};

// The format of role, its role recorded as QTextFormat::UserProperty.
QTextCharFormat FormatOf(TSyntaxRole role);
TSyntaxRole RoleOf(const QTextFormat& format);

// ASCII only: scripts and sources are read as bytes of that class.
inline bool IsWordStart(QChar c) { return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool IsDigit(QChar c) { return c >= '0' && c <= '9'; }
inline bool IsWordChar(QChar c) { return IsWordStart(c) || IsDigit(c); }
