// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The summary a planned run shows before it writes anything: the project folder, every path the
// run will write, each marked new, unchanged or replaces, the folders it creates, the copies
// whose source is missing, and the modules of an existing project of the same name that the new
// one drops. Generate writes, Back shows the wizard again, Cancel ends the run. When anything
// would be replaced, when a copy's source is missing or when the folder changed since the summary
// before, the dialog says so and Generate is not the default button: Enter alone never replaces
// a file, leaves a project without a file it needs, or writes into a folder that changed.
//
// An update (plan/three_way.h) shows its classes: update, keep, merge, conflict, remove and
// keep deleted. Each conflict takes a choice in the Choice column (keep mine, take theirs, write
// with conflict markers), and each removal whether to remove; while a conflict is undecided
// Generate cannot be pressed. The choices made when the same update was shown before come
// chosen. Double-clicking a file shows its changes in a small read-only
// window.
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "plan/plan_listing.h"
#include "plan/three_way.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDiffView;

struct TSummaryContents {
  std::string Folder;       // the project folder
  std::string ProjectFile;  // the project file the run opens
  std::vector<TPlanLine> Lines;
  std::vector<std::string> DroppedModules;
  // The diff a double-click on a file's line shows, by the line; null: no diffs. It may throw
  // (libgit2 could not diff): the window then says why.
  std::function<std::string(const TPlanLine& line)> Diff;
  bool Update = false;  // the lines are an update's, against the record of the last run
  std::vector<std::string> Changed{};  // the paths that changed after the summary before this one
  // The choices of the conflicts and removals that were made when the same update was shown
  // before (CarriedChoices): the summary offers them chosen already.
  TUpdateChoices Chosen{};
};

// What a plan shows, against the disk as it stands now: for each file the diff from the file on
// disk to what the run writes. plan must outlive the contents.
TSummaryContents SummaryOf(const TGenerationPlan& plan);
// What an update shows: its lines and, for each, the diff of UpdateDiff. update must outlive
// the contents.
TSummaryContents SummaryOf(const TUpdatePlan& update);

class TGenerationSummary : public QDialog {
  Q_OBJECT

public:
  // exec() answers one of these; Escape and closing the window are Cancel.
  enum TChoice { Cancel = QDialog::Rejected, Generate = QDialog::Accepted, Back = 2 };

  TGenerationSummary(const TSummaryContents& contents, QWidget* owner);

  // What the user chose for the conflicts and the removals of an update.
  TUpdateChoices Choices() const;
  // The conflicts still without a choice.
  int UndecidedConflicts() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void SizeColumns();
  void FillPlan(const TSummaryContents& contents);
  void AddChoice(QTreeWidgetItem* item, const TPlanLine& line);
  void FillDroppedModules(const TSummaryContents& contents);
  void AddWarning(const char* name, const QString& text, bool shown);
  void PlaceButtons();
  void PlaceConflictNote();
  void ChoiceMade();
  void ShowDiff(QTreeWidgetItem* item);

  TSummaryContents Contents;
  QTreeWidget* Plan = nullptr;
  QLabel* ConflictNote = nullptr;
  QPushButton* BackButton = nullptr;
  QPushButton* GenerateButton = nullptr;
  QPushButton* CancelButton = nullptr;
  TDiffView* DiffView = nullptr;  // made on the first double-click
  bool Deliberate = false;  // files replaced, a source missing or the folder changed
  bool ColumnsSized = false;
};
