// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/outputpane.h"

#include <QDir>

#include "host/pane_actions.h"

namespace {

// Keeps each output line as a list item whose own data can hold a file, line and column under
// these roles: PointLastAt writes them, and activating the item reads them back into
// OpenRequested.
constexpr int kFileRole = Qt::UserRole;
constexpr int kLineRole = Qt::UserRole + 1;
constexpr int kColumnRole = Qt::UserRole + 2;

}  // namespace

TOutputPane::TOutputPane(QWidget* parent) : QListWidget(parent) {
  setObjectName("MessagePane");
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  AddCopyAndClearActions(this, [this] { return SelectedText(); }, [this] { clear(); });
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    if (item && !item->data(kFileRole).isNull())
      emit OpenRequested(item->data(kFileRole).toString(), item->data(kLineRole).toInt(),
                         item->data(kColumnRole).toInt(), true);
  });
}

QListWidgetItem* TOutputPane::Add(const QString& text) {
  // The list owns the item, so the returned pointer is good only until the pane is cleared.
  auto* item = new QListWidgetItem(text, this);
  scrollToBottom();
  return item;
}

void TOutputPane::PointLastAt(const QString& file, int line, int column) {
  // In an empty pane this is item(-1), which is null. Call this right after Add, before another
  // line becomes the last.
  QListWidgetItem* last = item(count() - 1);
  if (!last || file.isEmpty()) return;
  last->setData(kFileRole, file);
  last->setData(kLineRole, line);
  last->setData(kColumnRole, column);
  last->setToolTip(tr("Activate to open %1 at line %2").arg(QDir::toNativeSeparators(file)).arg(line));
}

QString TOutputPane::SelectedText() const {
  QStringList lines;
  // Going by row keeps the lines in the order shown, whatever order they were selected in.
  for (int i = 0; i < count(); ++i)
    if (item(i)->isSelected()) lines << item(i)->text();
  return lines.join('\n');
}


