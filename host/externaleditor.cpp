// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/externaleditor.h"

#include <QDesktopServices>
#include <QDir>
#include <QObject>
#include <QProcess>
#include <QUrl>

// Turns the command text of an environment variable into a program with its arguments and starts
// it detached, the file as its last argument. The splitter walks the text once, building one word
// at a time; the flag inWord records that a word has begun, so that "" yields an empty word while
// a run of blanks yields none. OpenInExternalEditor takes its words from ExternalEditorCommand and
// falls back to the desktop when it gets none.
std::optional<QStringList> SplitCommandWords(const QString& command) {
  QStringList words;
  QString word;
  bool inWord = false;
  for (qsizetype i = 0; i < command.size(); ++i) {
    const QChar c = command[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      if (inWord) words << std::exchange(word, QString());
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\'') {
      const qsizetype end = command.indexOf('\'', i + 1);
      if (end < 0) return std::nullopt;
      word += command.mid(i + 1, end - i - 1);
      // The loop's own ++i then steps over the closing quote.
      i = end;
    } else if (c == '"') {
      // Inside double quotes a backslash escapes only what the shell would expand or end.
      for (++i;; ++i) {
        if (i >= command.size()) return std::nullopt;
        if (command[i] == '"') break;
        // Before other characters the backslash is kept: "a\"b" gives a"b, but "a\b" gives a\b.
        if (command[i] == '\\' && i + 1 < command.size() && QStringLiteral("\\\"$`").contains(command[i + 1])) ++i;
        word += command[i];
      }
    } else if (c == '\\' && i + 1 < command.size()) {
      word += command[++i];
    } else {
      word += c;
    }
  }
  if (inWord) words << word;
  return words;
}

QStringList ExternalEditorCommand(const QProcessEnvironment& environment) {
  for (const char* variable : {"VISUAL", "EDITOR"}) {
    // An unset variable reads as empty and splits into no words, so VISUAL falls through to EDITOR
    // when unset, blank or left with an open quote.
    const std::optional<QStringList> command = SplitCommandWords(environment.value(QString::fromLatin1(variable)));
    if (command && !command->isEmpty()) return *command;
  }
  return {};
}

bool OpenInExternalEditor(const QString& file, const QProcessEnvironment& environment, QString& error) {
  QStringList command = ExternalEditorCommand(environment);
  if (command.isEmpty()) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(file))) return true;
    error = QObject::tr("no application opens %1 (set VISUAL or EDITOR to your editor)").arg(QDir::toNativeSeparators(file));
    return false;
  }
  const QString program = command.takeFirst();
  // "--" is not added: not every editor knows it. A file name that starts with "-" is made a
  // path that does not.
  const QString argument = file.startsWith('-') ? "./" + file : file;
  if (QProcess::startDetached(program, command << argument)) return true;
  error = QObject::tr("%1 cannot be started").arg(program);
  return false;
}
