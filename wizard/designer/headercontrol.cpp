// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "wizard/designer/headercontrol.h"

#include <QStandardItemModel>

// QHeaderView takes its sections from a model, so the control keeps one of its own, with columns
// but no rows, as a child that is deleted with it.
THeaderControl::THeaderControl(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), Sections(new QStandardItemModel(this)) {
  setModel(Sections);
  setSectionsClickable(false);
  setHighlightSections(false);
  setStretchLastSection(false);
  setSectionResizeMode(QHeaderView::Interactive);
  setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void THeaderControl::SetSections(const QStringList& titles, const QList<int>& widths) {
  Sections->clear();
  Sections->setColumnCount(static_cast<int>(titles.size()));
  Sections->setHorizontalHeaderLabels(titles);
  // Widths come last, since resizeSection needs existing sections; titles without a width keep the
  // default size, surplus widths are ignored.
  for (int i = 0; i < titles.size() && i < widths.size(); ++i) resizeSection(i, widths[i]);
}
