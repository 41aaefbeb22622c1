// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The Issues list beside the build's output: one row for each error and warning (a script error
// included), its notes below it. Double-click or Enter opens the file at the line and column, a
// single click shows the place without leaving the list; F4 and Shift+F4 go to the next and the
// previous issue. Its context menu copies the selected rows and clears the list.
#include <QTreeWidget>

#include <functional>

#include "host/diagnostics.h"

class TIssueList : public QTreeWidget {
  Q_OBJECT

public:
  explicit TIssueList(QWidget* parent = nullptr);

  // How a file as a message names it is found: a clean path, or empty when it is not there.
  void SetResolver(std::function<QString(const QString&)> resolver) { Resolve = std::move(resolver); }

  // A new row for diagnostic (notes are counted in no total).
  void Add(const TDiagnostic& diagnostic);
  // The last row shows diagnostic again (a note was added, the message grew).
  void ReplaceLast(const TDiagnostic& diagnostic);
  void ClearIssues();
  int Errors() const { return ErrorCount; }
  int Warnings() const { return WarningCount; }

  // The next (previous) row that has a place, going round the end: selected and opened.
  void GoToNext() { Step(+1); }
  void GoToPrevious() { Step(-1); }

  // The selected rows as compiler lines, notes indented below their issue.
  QString SelectedText() const;

signals:
  // focus: the editor takes the keyboard (double-click, Enter, F4); else the list keeps it.
  void OpenRequested(const QString& file, int line, int column, bool focus);

private:
  void Fill(QTreeWidgetItem* item, const TDiagnostic& diagnostic);
  void Count(const TDiagnostic& diagnostic, int sign);
  void Open(QTreeWidgetItem* item, bool focus);
  void Step(int direction);

  std::function<QString(const QString&)> Resolve;
  std::vector<TDiagnostic> Shown;  // one for each top-level row, for the counts
  int ErrorCount = 0;
  int WarningCount = 0;
};
