// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The class library's list boxes have one chosen entry, the highlighted one. A Qt list also has
// a current row that focus alone can set without highlighting anything; only the selection
// counts as the user's choice.
#include <QListWidget>

// The row of the highlighted entry, or -1 when nothing is highlighted.
inline int ChosenRow(const QListWidget& list) {
  const QList<QListWidgetItem*> chosen = list.selectedItems();
  return chosen.isEmpty() ? -1 : list.row(chosen.first());
}
