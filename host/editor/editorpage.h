// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// One open file: its editor, its find bar and, for a file that can only be read, a line above the
// text that says why. The page knows the file's line ends and when it last read it, so that it
// saves what it read the way it was, and knows when the file on disk is no longer the one it read
// or saved last: another program or a run changed or replaced it.
#include <QByteArray>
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
  // reason, the text staying modified; also when the file changed on disk (ChangedOnDisk):
  // saving would replace what nobody has seen.
  bool Save(QString& error);

  // The file on disk is another than the one the page read or saved last, and the user has not
  // chosen to keep the text over it. A file that is gone counts as unchanged: the text stays,
  // and saving writes the file again.
  bool ChangedOnDisk() const;
  // Reads the file again, the edits lost.
  void Reload();
  // Reads the file again when it changed on disk and the page holds no unsaved change; true when
  // it did.
  bool ReloadIfChanged();
  // The user keeps the text over the changed file: the next save writes it there.
  void KeepTextOverDisk();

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
  QByteArray DiskStamp;  // the file on disk as it was read or saved (DiskStampOf)
  QLabel* Note;
  TCodeEditor* Edit;
  TFindBar* Find;
  QSyntaxHighlighter* Highlighter = nullptr;
};
