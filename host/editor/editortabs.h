// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The open files, a tab each: a modified file's tab ends in "*"; closing a modified tab, or all of
// them, asks whether to save first. The markers of the last build (or script run) are kept here
// and given to each file's editor, also to one opened later.
//
// The files are watched on disk. One that another program or a run changed or replaced is read
// again when its tab holds no unsaved change; a tab with unsaved changes asks whether to read the
// file again and lose them or to keep them (which the next save then writes over the file). A
// save never replaces a changed file without that question.
#include <QStringList>
#include <QTabWidget>

#include <vector>

#include "host/editor/severity.h"

class QFileSystemWatcher;
class QTimer;
class TEditorPage;

struct TLineMarker {
  QString File;  // a clean absolute path
  int Line = 0;  // 1-based
  TSeverity Severity = TSeverity::Error;
  QString Message;
};

class TEditorTabs : public QTabWidget {
  Q_OBJECT

public:
  explicit TEditorTabs(QWidget* parent = nullptr);

  // The tab of file (made a clean absolute path), opened when it is not open yet; a file changed on
  // disk is read again unless its tab holds unsaved changes. Never null.
  TEditorPage* Open(const QString& file);
  // Open, then the cursor at line and column with the line marked; false when the file has no such
  // line (it is open all the same).
  bool OpenAt(const QString& file, int line, int column);
  TEditorPage* Page(int index) const;
  TEditorPage* CurrentPage() const;
  TEditorPage* PageOf(const QString& file) const;

  // Saves the current tab; shows why when it cannot. False when it was not saved.
  bool SaveCurrent();
  // Saves every modified tab; false, with the file and the reason, at the first that fails.
  bool SaveAll(QString& failure);
  // Closes the tab, asking first when it holds unsaved changes; false when the user kept it.
  bool CloseTab(int index);
  // Closes every tab, asking once about all that hold unsaved changes; false when the user
  // cancelled (then none is closed).
  bool CloseAll();
  // Asks about the unsaved changes as CloseAll does, closing nothing; true when none are left
  // unsaved that the user wants to keep.
  bool MayDiscardChanges();
  QStringList ModifiedFiles() const;

  void AddMarker(TLineMarker marker);
  // Every marker, and the marked line of every editor.
  void ClearMarkers();

  // Reads again each file changed on disk whose tab holds no unsaved change, and asks about each
  // whose tab holds some.
  void ReloadChangedFiles();
  // The same a moment later, once no other dialog is open (a window activated again, files
  // that changed meanwhile).
  void ReloadChangedFilesSoon();

private:
  void ShowTitle(TEditorPage* page);
  void ApplyMarkers(TEditorPage* page);
  void RemovePage(int index);
  // Settles a page whose file changed on disk before it is saved: true when its text is to be
  // saved (kept over the file), false when it was read again instead.
  bool MaySave(TEditorPage* page);
  // Asks about the changed file of page, which then holds the answer: read again, or its text
  // kept over the file.
  void AskAboutChangedPage(TEditorPage* page);
  void FileChangedOnDisk(const QString& file);
  void CheckChangedFiles();

  std::vector<TLineMarker> Markers;
  QFileSystemWatcher* Watcher;
  QTimer* CheckSoon;  // a change seen on disk is looked at once the writes are likely done
  bool Asking = false;  // a question about a changed file is open
};

// The answers to "save the changes?".
enum class TSaveAnswer { Save, Discard, Cancel };
// Asks about files (native paths shown) in one question box (object name "SaveChangesQuestion").
TSaveAnswer AskToSave(QWidget* parent, const QStringList& files);

// The answers to a file changed on disk while its tab holds unsaved changes.
enum class TChangedAnswer { Reload, KeepMine };
// Asks about file (object name "ChangedOnDiskQuestion"); Escape keeps the edits.
TChangedAnswer AskAboutChangedFile(QWidget* parent, const QString& file);
