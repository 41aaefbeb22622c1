// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The raw output beside the Issues list: every line the IDE, its experts and the build write, in
// order. A line that points into a file opens it when activated. Its context menu copies the
// selected lines and clears the pane.
#include <QListWidget>

class TOutputPane : public QListWidget {
  Q_OBJECT

public:
  explicit TOutputPane(QWidget* parent = nullptr);

  QListWidgetItem* Add(const QString& text);
  // The last line added opens file at line and column (1-based; 0: none).
  void PointLastAt(const QString& file, int line, int column);
  QString SelectedText() const;

signals:
  void OpenRequested(const QString& file, int line, int column, bool focus);
};
