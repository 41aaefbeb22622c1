// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/editor/editortabs.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "host/editor/codeeditor.h"
#include "host/editor/editorpage.h"

namespace {

QString CleanPath(const QString& file) { return QDir::cleanPath(QFileInfo(file).absoluteFilePath()); }

}  // namespace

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
    default: return TSaveAnswer::Cancel;
  }
}

TEditorTabs::TEditorTabs(QWidget* parent) : QTabWidget(parent) {
  setObjectName("Editors");
  setTabsClosable(true);
  setDocumentMode(true);
  setMovable(true);
  connect(this, &QTabWidget::tabCloseRequested, this, &TEditorTabs::CloseTab);
}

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
    page->ReloadIfChanged();
    setCurrentWidget(page);
    return page;
  }
  auto* page = new TEditorPage(CleanPath(file));
  connect(page, &TEditorPage::ModifiedChanged, this, [this, page] { ShowTitle(page); });
  connect(page, &TEditorPage::Reloaded, this, [this, page] { ApplyMarkers(page); });
  setCurrentIndex(addTab(page, QString()));
  ShowTitle(page);
  ApplyMarkers(page);
  return page;
}

bool TEditorTabs::OpenAt(const QString& file, int line, int column) {
  TEditorPage* page = Open(file);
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

bool TEditorTabs::SaveCurrent() {
  TEditorPage* page = CurrentPage();
  if (!page) return false;
  QString error;
  if (page->Save(error)) return true;
  QMessageBox::warning(this, tr("Save"),
                       tr("%1 cannot be saved: %2").arg(QDir::toNativeSeparators(page->File()), error));
  return false;
}

bool TEditorTabs::SaveAll(QString& failure) {
  for (int i = 0; i < count(); ++i) {
    TEditorPage* page = Page(i);
    if (!page->IsModified()) continue;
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
    setCurrentIndex(index);
    switch (AskToSave(this, {page->File()})) {
      case TSaveAnswer::Cancel: return false;
      case TSaveAnswer::Save:
        if (!SaveCurrent()) return false;
        break;
      case TSaveAnswer::Discard: break;
    }
  }
  RemovePage(index);
  return true;
}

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
  if (!MayDiscardChanges()) return false;
  while (count() > 0) RemovePage(0);
  return true;
}

void TEditorTabs::RemovePage(int index) {
  QWidget* page = widget(index);
  removeTab(index);
  delete page;
}

void TEditorTabs::AddMarker(TLineMarker marker) {
  marker.File = CleanPath(marker.File);
  if (TEditorPage* page = PageOf(marker.File)) page->Editor()->AddMarker(marker.Line, marker.Severity, marker.Message);
  Markers.push_back(std::move(marker));
}

void TEditorTabs::ClearMarkers() {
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
  for (int i = 0; i < count(); ++i) Page(i)->ReloadIfChanged();
}
