// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/editor/editortabs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "host/editor/codeeditor.h"
#include "host/editor/editorpage.h"

namespace {

// Tabs and markers are matched by comparing paths as strings, so each path goes through here
// first: /a/b/../c.cpp becomes /a/c.cpp. Symbolic links are not resolved, so two links to one file
// count as two files.
QString CleanPath(const QString& file) { return QDir::cleanPath(QFileInfo(file).absoluteFilePath()); }

// How long after a change on disk the files are looked at: a program that writes a file in
// several steps is done by then, and a run that rewrites many files is seen once.
constexpr int kCheckDelayMs = 100;

}  // namespace

TChangedAnswer AskAboutChangedFile(QWidget* parent, const QString& file) {
  QMessageBox box(QMessageBox::Warning, QObject::tr("File Changed"),
                  QObject::tr("%1 has changed on disk, and its tab holds changes that are not saved.")
                      .arg(QDir::toNativeSeparators(file)),
                  QMessageBox::NoButton, parent);
  box.setObjectName("ChangedOnDiskQuestion");
  QPushButton* reload = box.addButton(QObject::tr("Reload and lose the edits"), QMessageBox::DestructiveRole);
  QPushButton* keep = box.addButton(QObject::tr("Keep mine"), QMessageBox::RejectRole);
  reload->setObjectName("ReloadButton");
  keep->setObjectName("KeepMineButton");
  // Enter and Escape both keep the edits; losing them takes a click on the other button or
  // choosing it on purpose.
  box.setDefaultButton(keep);
  box.setEscapeButton(keep);
  box.exec();
  return box.clickedButton() == reload ? TChangedAnswer::Reload : TChangedAnswer::KeepMine;
}

// Expects at least one file: a single one is named in the question, several are listed below it.
TSaveAnswer AskToSave(QWidget* parent, const QStringList& files) {
  QStringList shown;
  for (const QString& file : files) shown << QDir::toNativeSeparators(file);
  QMessageBox box(QMessageBox::Question, QObject::tr("Save Changes"),
                  files.size() == 1 ? QObject::tr("Save the changes to %1?").arg(shown.front())
                                    : QObject::tr("Save the changes to these files?\n%1").arg(shown.join('\n')),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  box.setObjectName("SaveChangesQuestion");
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save: return TSaveAnswer::Save;
    case QMessageBox::Discard: return TSaveAnswer::Discard;
    // Closing the box or pressing Escape counts as Cancel, so nothing is saved or lost.
    default: return TSaveAnswer::Cancel;
  }
}

// Changes on disk take two steps: the watcher's signal only starts the timer, and the timer's end
// looks at the files.
TEditorTabs::TEditorTabs(QWidget* parent) : QTabWidget(parent) {
  setObjectName("Editors");
  setTabsClosable(true);
  setDocumentMode(true);
  setMovable(true);
  connect(this, &QTabWidget::tabCloseRequested, this, &TEditorTabs::CloseTab);
  Watcher = new QFileSystemWatcher(this);
  CheckSoon = new QTimer(this);
  // Starting a running timer begins its wait anew, so a burst of changes leads to one check, 100
  // ms after the last.
  CheckSoon->setSingleShot(true);
  CheckSoon->setInterval(kCheckDelayMs);
  connect(Watcher, &QFileSystemWatcher::fileChanged, this, &TEditorTabs::FileChangedOnDisk);
  connect(CheckSoon, &QTimer::timeout, this, &TEditorTabs::CheckChangedFiles);
}

// Null for an index without a tab. The loops over count() use the result unchecked, which holds as
// long as every tab is a page, as those Open adds are.
TEditorPage* TEditorTabs::Page(int index) const { return qobject_cast<TEditorPage*>(widget(index)); }
TEditorPage* TEditorTabs::CurrentPage() const { return qobject_cast<TEditorPage*>(currentWidget()); }

TEditorPage* TEditorTabs::PageOf(const QString& file) const {
  const QString path = CleanPath(file);
  for (int i = 0; i < count(); ++i)
    if (Page(i)->File() == path) return Page(i);
  return nullptr;
}

TEditorPage* TEditorTabs::Open(const QString& file) {
  if (TEditorPage* page = PageOf(file)) {
    // An open page without edits is brought up to date; one with unsaved edits is shown as it is,
    // with no question here.
    page->ReloadIfChanged();
    setCurrentWidget(page);
    return page;
  }
  auto* page = new TEditorPage(CleanPath(file));
  Watcher->addPath(page->File());
  connect(page, &TEditorPage::ModifiedChanged, this, [this, page] { ShowTitle(page); });
  // The markers live in the text's blocks and go when a reload replaces the text; the list kept
  // here puts them back.
  connect(page, &TEditorPage::Reloaded, this, [this, page] { ApplyMarkers(page); });
  // Added without a title, because ShowTitle needs the page's index, which exists only once the
  // tab does.
  setCurrentIndex(addTab(page, QString()));
  ShowTitle(page);
  // Markers may have come before the file was opened.
  ApplyMarkers(page);
  return page;
}

bool TEditorTabs::OpenAt(const QString& file, int line, int column) {
  TEditorPage* page = Open(file);
  // When the line does not exist the file stays open all the same, and only the answer tells.
  const bool found = page->Editor()->GoTo(line, column);
  page->Editor()->setFocus();
  return found;
}

void TEditorTabs::ShowTitle(TEditorPage* page) {
  const int index = indexOf(page);
  if (index < 0) return;
  setTabText(index, QFileInfo(page->File()).fileName() + (page->IsModified() ? "*" : ""));
  setTabToolTip(index, QDir::toNativeSeparators(page->File()));
}

void TEditorTabs::AskAboutChangedPage(TEditorPage* page) {
  // The box runs its own event loop, in which a timer or a window activation can call
  // ReloadChangedFiles; the flag makes that call return at once.
  Asking = true;
  const TChangedAnswer answer = AskAboutChangedFile(this, page->File());
  Asking = false;
  // Either answer takes a new stamp of the file, so the same change is not asked about again.
  if (answer == TChangedAnswer::Reload) page->Reload();
  else page->KeepTextOverDisk();
}

// Settles a change on disk before a save, as Save refuses a file that changed. False means that
// nothing is left to save, not that something failed.
bool TEditorTabs::MaySave(TEditorPage* page) {
  if (!page->ChangedOnDisk()) return true;
  if (!page->IsModified()) {
    page->Reload();
    return false;
  }
  AskAboutChangedPage(page);
  // After a reload the page is unmodified, which gives false; after keeping the text it is still
  // modified and its stamp is new, which gives true.
  return !page->ChangedOnDisk() && page->IsModified();
}

bool TEditorTabs::SaveCurrent() {
  TEditorPage* page = CurrentPage();
  if (!page) return false;
  // A file read again holds no change left to save.
  if (!MaySave(page)) return true;
  QString error;
  if (page->Save(error)) return true;
  QMessageBox::warning(this, tr("Save"),
                       tr("%1 cannot be saved: %2").arg(QDir::toNativeSeparators(page->File()), error));
  return false;
}

// Stops at the first page that fails, with failure set; the pages before it are already saved.
bool TEditorTabs::SaveAll(QString& failure) {
  for (int i = 0; i < count(); ++i) {
    TEditorPage* page = Page(i);
    // IsModified is asked first, so a page without edits is neither reloaded nor asked about here.
    if (!page->IsModified() || !MaySave(page)) continue;
    QString error;
    if (!page->Save(error)) {
      failure = tr("%1 cannot be saved: %2").arg(QDir::toNativeSeparators(page->File()), error);
      return false;
    }
  }
  return true;
}

QStringList TEditorTabs::ModifiedFiles() const {
  QStringList files;
  for (int i = 0; i < count(); ++i)
    if (Page(i)->IsModified()) files << Page(i)->File();
  return files;
}

bool TEditorTabs::CloseTab(int index) {
  TEditorPage* page = Page(index);
  if (!page) return false;
  if (page->IsModified()) {
    // SaveCurrent works on the current tab, so the page has to be that one; the user also sees
    // what the question is about.
    setCurrentIndex(index);
    switch (AskToSave(this, {page->File()})) {
      case TSaveAnswer::Cancel: return false;
      case TSaveAnswer::Save:
        // A failed save keeps the tab open and its edits with it.
        if (!SaveCurrent()) return false;
        break;
      case TSaveAnswer::Discard: break;
    }
  }
  RemovePage(index);
  return true;
}

// One question for all the modified files. Discard changes nothing in the pages: they stay
// modified until the caller drops them.
bool TEditorTabs::MayDiscardChanges() {
  const QStringList modified = ModifiedFiles();
  if (modified.isEmpty()) return true;
  switch (AskToSave(this, modified)) {
    case TSaveAnswer::Cancel: return false;
    case TSaveAnswer::Discard: return true;
    case TSaveAnswer::Save: break;
  }
  QString failure;
  if (SaveAll(failure)) return true;
  QMessageBox::warning(this, tr("Save"), failure);
  return false;
}

bool TEditorTabs::CloseAll() {
  // Asked before the first tab goes, so Cancel or a failed save leaves all of them open;
  // RemovePage itself asks nothing.
  if (!MayDiscardChanges()) return false;
  while (count() > 0) RemovePage(0);
  return true;
}

// Needs a valid index and drops unsaved edits without a word, so callers ask first.
void TEditorTabs::RemovePage(int index) {
  TEditorPage* page = Page(index);
  Watcher->removePath(page->File());
  removeTab(index);
  // removeTab only takes the page out of the tabs and does not delete it.
  delete page;
}

void TEditorTabs::AddMarker(TLineMarker marker) {
  marker.File = CleanPath(marker.File);
  // Comes before the move below, which empties marker. A file without a tab gets its markers from
  // the list when it is opened.
  if (TEditorPage* page = PageOf(marker.File)) page->Editor()->AddMarker(marker.Line, marker.Severity, marker.Message);
  Markers.push_back(std::move(marker));
}

void TEditorTabs::ClearMarkers() {
  // The list goes together with the marks in the pages; otherwise the next reload would bring them
  // back.
  Markers.clear();
  // The line an issue was opened at goes with the issues.
  for (int i = 0; i < count(); ++i) {
    Page(i)->Editor()->ClearMarkers();
    Page(i)->Editor()->ClearMarkedLine();
  }
}

void TEditorTabs::ApplyMarkers(TEditorPage* page) {
  for (const TLineMarker& marker : Markers)
    if (marker.File == page->File()) page->Editor()->AddMarker(marker.Line, marker.Severity, marker.Message);
}

void TEditorTabs::ReloadChangedFiles() {
  // One question at a time: the box's own window activation must not ask again.
  if (Asking) return;
  for (int i = 0; i < count(); ++i) {
    TEditorPage* page = Page(i);
    // ReloadIfChanged says false both for an unchanged file and for one with unsaved edits;
    // ChangedOnDisk tells them apart, and only the second leads to a question.
    if (!page->ReloadIfChanged() && page->ChangedOnDisk()) AskAboutChangedPage(page);
  }
}

void TEditorTabs::ReloadChangedFilesSoon() { CheckSoon->start(); }

void TEditorTabs::FileChangedOnDisk(const QString& file) {
  // A file replaced through a rename is no longer watched: the new one is.
  if (QFileInfo::exists(file) && !Watcher->files().contains(file)) Watcher->addPath(file);
  // Started for a file that is gone too; its page then counts as unchanged and keeps its text.
  CheckSoon->start();
}

void TEditorTabs::CheckChangedFiles() {
  // Not over another dialog (the summary of a run, a question of the build): once it is gone.
  if (QApplication::activeModalWidget()) {
    // Tries again after each delay until the dialog is closed, so the change is put off and not
    // forgotten.
    CheckSoon->start();
    return;
  }
  ReloadChangedFiles();
}
