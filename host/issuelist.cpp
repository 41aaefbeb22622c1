// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/issuelist.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>

#include "host/pane_actions.h"

namespace {

// Keeps a two-level tree of diagnostics, with the resolved place and the text to copy stored as
// item data on column 0. Add and ReplaceLast both write their rows through Fill and their totals
// through Count, and keep Shown in step with the top-level rows. Clicks, activation and Step all
// end in Open, which emits OpenRequested only for a row whose file was resolved; the list itself
// opens no file.
constexpr int kFileRole = Qt::UserRole;  // the resolved file; absent when it is not there
constexpr int kLineRole = Qt::UserRole + 1;
constexpr int kColumnRole = Qt::UserRole + 2;
constexpr int kLineTextRole = Qt::UserRole + 3;  // the issue as a compiler line, for Copy

QString SeverityWord(TSeverity severity) {
  switch (severity) {
    case TSeverity::Error: return QStringLiteral("error");
    case TSeverity::Warning: return QStringLiteral("warning");
    case TSeverity::Note: break;
  }
  return QStringLiteral("note");
}

QString CompilerLine(const TDiagnostic& diagnostic) {
  QString place = diagnostic.File;
  if (diagnostic.Line > 0) place += ':' + QString::number(diagnostic.Line);
  if (diagnostic.Column > 0) place += ':' + QString::number(diagnostic.Column);
  return (place.isEmpty() ? QString() : place + ": ") + SeverityWord(diagnostic.Severity) + ": " + diagnostic.Message;
}

QIcon SeverityIcon(TSeverity severity) {
  switch (severity) {
    case TSeverity::Error: return qApp->style()->standardIcon(QStyle::SP_MessageBoxCritical);
    case TSeverity::Warning: return qApp->style()->standardIcon(QStyle::SP_MessageBoxWarning);
    case TSeverity::Note: break;
  }
  return qApp->style()->standardIcon(QStyle::SP_MessageBoxInformation);
}

}  // namespace

TIssueList::TIssueList(QWidget* parent) : QTreeWidget(parent) {
  setObjectName("IssuesList");
  setHeaderLabels({tr("Issue"), tr("File"), tr("Line")});
  setRootIsDecorated(true);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(0, QHeaderView::Stretch);
  header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  AddCopyAndClearActions(this, [this] { return SelectedText(); }, [this] { ClearIssues(); });
  connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { Open(item, true); });
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { Open(item, false); });
}

void TIssueList::Fill(QTreeWidgetItem* item, const TDiagnostic& diagnostic) {
  // Resolved once, when the row is filled: a resolver that later answers differently does not move
  // rows already shown. Without a resolver the name is taken as it is.
  const QString file = Resolve ? Resolve(diagnostic.File) : diagnostic.File;
  item->setText(0, diagnostic.Message);
  item->setIcon(0, SeverityIcon(diagnostic.Severity));
  item->setText(1, QFileInfo(diagnostic.File).fileName());
  item->setText(2, diagnostic.Line > 0 ? QString::number(diagnostic.Line) : QString());
  item->setData(0, kLineTextRole, CompilerLine(diagnostic));
  const QString where = QDir::toNativeSeparators(file.isEmpty() ? diagnostic.File : file);
  item->setToolTip(0, diagnostic.Message);
  if (!file.isEmpty()) {
    item->setData(0, kFileRole, file);
    item->setData(0, kLineRole, diagnostic.Line);
    item->setData(0, kColumnRole, diagnostic.Column);
    item->setToolTip(1, where);
  } else if (!diagnostic.File.isEmpty()) {
    item->setToolTip(1, tr("%1 is not there").arg(where));
  }
}

void TIssueList::Count(const TDiagnostic& diagnostic, int sign) {
  if (diagnostic.Severity == TSeverity::Error) ErrorCount += sign;
  if (diagnostic.Severity == TSeverity::Warning) WarningCount += sign;
}

void TIssueList::Add(const TDiagnostic& diagnostic) {
  auto* item = new QTreeWidgetItem(this);
  Fill(item, diagnostic);
  for (const TDiagnostic& note : diagnostic.Notes) Fill(new QTreeWidgetItem(item), note);
  Shown.push_back(diagnostic);
  Count(diagnostic, +1);
  scrollToItem(item);
}

void TIssueList::ReplaceLast(const TDiagnostic& diagnostic) {
  if (Shown.empty()) return Add(diagnostic);
  QTreeWidgetItem* item = topLevelItem(topLevelItemCount() - 1);
  // Has to come before Shown.back() is overwritten, since the old severity may differ from the new
  // one.
  Count(Shown.back(), -1);
  // takeChildren only detaches the notes and hands over their ownership, so they are deleted here
  // and the whole set is built again.
  qDeleteAll(item->takeChildren());
  Fill(item, diagnostic);
  for (const TDiagnostic& note : diagnostic.Notes) Fill(new QTreeWidgetItem(item), note);
  Shown.back() = diagnostic;
  Count(diagnostic, +1);
}

void TIssueList::ClearIssues() {
  clear();
  Shown.clear();
  ErrorCount = WarningCount = 0;
}

void TIssueList::Open(QTreeWidgetItem* item, bool focus) {
  if (!item || item->data(0, kFileRole).isNull()) return;
  emit OpenRequested(item->data(0, kFileRole).toString(), item->data(0, kLineRole).toInt(),
                     item->data(0, kColumnRole).toInt(), focus);
}

void TIssueList::Step(int direction) {
  const int rows = topLevelItemCount();
  if (rows == 0) return;
  QTreeWidgetItem* current = currentItem();
  while (current && current->parent()) current = current->parent();
  // With no current row, going forward starts at -1 and lands on row 0, going back starts at rows
  // and lands on the last.
  int row = current ? indexOfTopLevelItem(current) : (direction > 0 ? -1 : rows);
  for (int tried = 0; tried < rows; ++tried) {
    // Adding rows keeps the remainder from going negative: with 4 rows, row 0 and direction -1
    // give (0 - 1 + 4) % 4 = 3. The last try is the current row itself, so a sole issue with a
    // place is opened again.
    row = (row + direction + rows) % rows;
    QTreeWidgetItem* item = topLevelItem(row);
    if (item->data(0, kFileRole).isNull()) continue;
    setCurrentItem(item);
    scrollToItem(item);
    Open(item, true);
    return;
  }
}

QString TIssueList::SelectedText() const {
  QStringList lines;
  // In the list's order, not the order of selecting.
  for (QTreeWidgetItemIterator it(const_cast<TIssueList*>(this)); *it; ++it)
    if ((*it)->isSelected()) lines << ((*it)->parent() ? "  " : "") + (*it)->data(0, kLineTextRole).toString();
  return lines.join('\n');
}


