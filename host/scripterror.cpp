// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/scripterror.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The generator counts the lines of the script it starts with from 0; a script run by an include
// counts them from 1, because the line feed of the include statement is counted in it.
int EditorLine(const QString& generatorLine, bool included) {
  return std::max(1, generatorLine.toInt() + (included ? 0 : 1));
}

}  // namespace

TDiagnostic ScriptErrorDiagnostic(const QString& message, const QStringList& includedFrom) {
  static const QRegularExpression located(QStringLiteral("^(.*), Line (-?\\d+), File ?(.*)$"));
  static const QRegularExpression includeSite(QStringLiteral("^\\s*(included from) (.*), Line (-?\\d+)$"));

  TDiagnostic diagnostic{TSeverity::Error, QString(), 0, 0, message.trimmed(), {}};
  if (const QRegularExpressionMatch m = located.match(message); m.hasMatch()) {
    diagnostic.Message = m.captured(1);
    diagnostic.File = m.captured(3);
    // An error the script raised outside any file names none.
    if (!diagnostic.File.isEmpty()) diagnostic.Line = EditorLine(m.captured(2), !includedFrom.isEmpty());
  }
  for (qsizetype i = 0; i < includedFrom.size(); ++i) {
    TDiagnostic note{TSeverity::Note, QString(), 0, 0, includedFrom[i].trimmed(), {}};
    if (const QRegularExpressionMatch m = includeSite.match(includedFrom[i]); m.hasMatch()) {
      note.Message = m.captured(1);
      note.File = m.captured(2);
      // The outermost include stands in the script the run started with.
      note.Line = EditorLine(m.captured(3), i + 1 < includedFrom.size());
    }
    diagnostic.Notes.push_back(std::move(note));
  }
  return diagnostic;
}
