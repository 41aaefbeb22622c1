// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The class library's header control: a row of resizable column titles above a list, with no
// view of its own beneath it.
#include <QHeaderView>
#include <QStringList>

class QStandardItemModel;

class THeaderControl : public QHeaderView {
  Q_OBJECT
public:
  explicit THeaderControl(QWidget* parent = nullptr);

  // Replaces the sections: one per title, with the widths given.
  void SetSections(const QStringList& titles, const QList<int>& widths);

private:
  QStandardItemModel* Sections;
};
