// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/summary_reader.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

#include "ide/window_names.h"

// Lets the unattended driver read and operate the summary dialog without its class, through object
// names and the data its plan rows carry. A null widget is not a summary.
bool IsSummaryDialog(const QWidget* widget) { return widget && widget->objectName() == kSummaryName; }

std::vector<TPlanRow> ReadPlanRows(const QWidget* summary) {
  std::vector<TPlanRow> rows;
  const auto* list = summary->findChild<const QTreeWidget*>(kSummaryPlanName);
  if (!list) return rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    // Both values lie under the same role: the keyword in column 0, the path in column 1.
    const QString keyword = item->data(0, kSummaryPlanRole).toString();
    if (keyword.isEmpty()) continue;  // "no file" says so in words only
    // The path is converted to the local 8-bit encoding, not to UTF-8 as the keyword is.
    rows.push_back({keyword.toStdString(), item->data(1, kSummaryPlanRole).toString().toLocal8Bit().toStdString()});
  }
  return rows;
}

bool SaysFolderChanged(const QWidget* summary) {
  const auto* warning = summary->findChild<const QLabel*>("ChangedWarning");
  // isHidden tells whether the label itself was hidden; isVisible would also be false while the
  // dialog is not yet on screen.
  return warning && !warning->isHidden();
}

QAbstractButton* FindSummaryButton(QWidget* summary, TSummaryButton button) {
  const char* name = button == TSummaryButton::Generate ? kSummaryGenerateName
                     : button == TSummaryButton::Back   ? kSummaryBackName
                                                        : kSummaryCancelName;
  // Null when the summary has no button of that name.
  return summary->findChild<QAbstractButton*>(name);
}

bool ChooseForConflicts(QWidget* summary, const std::string& word) {
  auto* list = summary->findChild<QTreeWidget*>(kSummaryPlanName);
  if (!list) return false;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list->topLevelItem(i);
    if (item->data(0, kSummaryPlanRole).toString() != "conflict") continue;
    auto* choice = qobject_cast<QComboBox*>(list->itemWidget(item, kSummaryChoiceColumn));
    // A row without a combo box, or whose box lacks the word, gives -1 and ends the search.
    // Conflict rows handled before it keep their new choice.
    const int row = choice ? choice->findData(QString::fromStdString(word), kSummaryPlanRole) : -1;
    if (row < 0) return false;
    choice->setCurrentIndex(row);
  }
  // Also true when the plan has no conflict row at all.
  return true;
}
