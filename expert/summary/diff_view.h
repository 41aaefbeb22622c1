// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The small read-only window the summary shows a file's changes in: a unified diff, its added
// lines green, its removed lines red and its hunk heads blue, in the system's fixed font.
#include <QDialog>

class QLabel;
class QPlainTextEdit;

class TDiffView : public QDialog {
  Q_OBJECT

public:
  explicit TDiffView(QWidget* owner);

  // Shows diff under heading, captioned with the file's name; an empty diff says the file
  // would not change.
  void ShowDiff(const QString& name, const QString& heading, const QString& diff);

private:
  QLabel* Heading;
  QPlainTextEdit* Text;
};
