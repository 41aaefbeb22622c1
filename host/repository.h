// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The repository (File > New): one tab per page the experts name, each expert with its icon and
// name, its comment and author as tool tip. Choosing one closes the dialog with it as the choice.
#include <QDialog>
#include <QIcon>
#include <QString>

#include <vector>

#include "ide/ide.h"

class QListWidgetItem;
class QTabWidget;

// What the repository shows of one expert, asked from it once.
struct TExpertEntry {
  TIExpert* Expert = nullptr;
  QString Name;
  QString Author;
  QString Comment;
  QString Page;
  QIcon Icon;
};

// Asks the expert for its texts and icon; the expert's host errors pass on.
TExpertEntry DescribeExpert(TIExpert* expert);

class TRepositoryDialog : public QDialog {
  Q_OBJECT

public:
  TRepositoryDialog(const std::vector<TExpertEntry>& experts, QWidget* parent);

  TIExpert* Chosen() const { return Choice; }

private:
  void Choose(QListWidgetItem* item);
  void AcceptCurrent();

  QTabWidget* Tabs;
  TIExpert* Choice = nullptr;
};
