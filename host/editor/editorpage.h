// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// One open file: its editor, its find bar and, for a file that can only be read, a line above the
// text that says why. The page knows the file's line ends and when it last read it, so that it
// saves what it read the way it was, and reads a file changed on disk again while it holds no
// unsaved change.
#include <QDateTime>
#include <QString>
#include <QWidget>

class QLabel;
class QSyntaxHighlighter;
class TCodeEditor;
class TFindBar;

class TEditorPage : public QWidget {
  Q_OBJECT

public:
  // file: a clean absolute path.
  explicit TEditorPage(const QString& file, QWidget* parent = nullptr);

  const QString& File() const { return FilePath; }
  TCodeEditor* Editor() const { return Edit; }
  TFindBar* FindBar() const { return Find; }

  bool IsModified() const;
  // Why the file cannot be edited here; empty when it can.
  const QString& ReadOnlyReason() const { return Reason; }

  // Writes the text into the file through a temporary file renamed into place. False with the
  // reason, the text staying modified.
  bool Save(QString& error);
  // Reads the file again when it changed on disk since it was read and the page holds no unsaved
  // change; true when it did.
  bool ReloadIfChanged();

signals:
  // The text was changed from the file's (true) or saved or read again (false).
  void ModifiedChanged(bool modified);
  // The file was read again: what was marked in it is gone.
  void Reloaded();

private:
  void Load();

  QString FilePath;
  QString Reason;
  bool CrLf = false;
  QDateTime DiskTime;  // when the file was changed last, as it was read or saved
  QLabel* Note;
  TCodeEditor* Edit;
  TFindBar* Find;
  QSyntaxHighlighter* Highlighter = nullptr;
};
