// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The summary a planned run shows before it writes, as the unattended driver meets it: found by
// its object name, its plan read from the list's rows (each keeps its keyword and full path),
// its buttons found by name. The host knows the dialog only through these names.
#include <string>
#include <vector>

class QAbstractButton;
class QWidget;

struct TPlanRow {
  std::string Keyword;  // mkdir, new, unchanged, replaces, missing-source, link, or of an
                        // update update, keep, merge, conflict, remove, keep-deleted
  std::string Path;     // full path
};

enum class TSummaryButton { Generate, Back, Cancel };

bool IsSummaryDialog(const QWidget* widget);
std::vector<TPlanRow> ReadPlanRows(const QWidget* summary);
// Whether the summary is shown again because the project folder changed before the commit.
bool SaysFolderChanged(const QWidget* summary);
QAbstractButton* FindSummaryButton(QWidget* summary, TSummaryButton button);
// Chooses word ("mine", "theirs", "markers") in the choice of every conflict row of the
// summary, as picking it from the list does; false when a conflict row offers no such choice.
bool ChooseForConflicts(QWidget* summary, const std::string& word);
