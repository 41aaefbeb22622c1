#pragma once
// The summary a planned run shows before it writes, as the unattended driver meets it: found by
// its object name, its plan read from the list's rows (each keeps its keyword and full path),
// its buttons found by name. The host knows the dialog only through these names.
#include <string>
#include <vector>

class QAbstractButton;
class QWidget;

struct TPlanRow {
  std::string Keyword;  // mkdir, new, unchanged, replaces, missing-source or link
  std::string Path;     // full path
};

enum class TSummaryButton { Generate, Back, Cancel };

bool IsSummaryDialog(const QWidget* widget);
std::vector<TPlanRow> ReadPlanRows(const QWidget* summary);
// Whether the summary is shown again because the project folder changed before the commit.
bool SaysFolderChanged(const QWidget* summary);
QAbstractButton* FindSummaryButton(QWidget* summary, TSummaryButton button);
