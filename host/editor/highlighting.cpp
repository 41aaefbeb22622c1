// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/editor/highlighting.h"

#include <QFileInfo>
#include <QSet>

#include "host/editor/cmakehighlighter.h"
#include "host/editor/cpphighlighter.h"
#include "host/editor/templatehighlighter.h"

// Chooses the syntax from the file name alone, without reading the file, and creates the
// highlighter that belongs to it.
TSyntax SyntaxOf(const QString& fileName) {
  const QFileInfo file(fileName);
  // Tested before the suffix, since "txt" would end as Plain. This comparison is case-sensitive,
  // while the suffix is lower-cased: "main.test.CPP" gives "cpp" and is C++.
  if (file.fileName() == QLatin1String("CMakeLists.txt")) return TSyntax::CMake;
  const QString suffix = file.suffix().toLower();
  static const QSet<QString> cpp = {"c", "cc", "cpp", "cxx", "c++", "h", "hh", "hpp", "hxx", "h++", "inl", "ipp"};
  if (cpp.contains(suffix)) return TSyntax::Cpp;
  if (suffix == QLatin1String("cmake")) return TSyntax::CMake;
  if (suffix == QLatin1String("inf")) return TSyntax::Template;
  return TSyntax::Plain;
}

QSyntaxHighlighter* AttachHighlighter(QTextDocument* document, TSyntax syntax) {
  switch (syntax) {
    case TSyntax::Cpp: return new TCppHighlighter(document);
    case TSyntax::CMake: return new TCMakeHighlighter(document);
    case TSyntax::Template: return new TTemplateHighlighter(document);
    case TSyntax::Plain: break;
  }
  return nullptr;
}
