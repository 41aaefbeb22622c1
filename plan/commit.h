// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Writes a plan to the disk all at once or not at all. The commit first compares every planned
// path with what the plan saw (TGenerationPlan::SeeDisk): when any has changed, it writes nothing
// and says which. Otherwise it notes in the folder's journal (journal.h) what it is about to do,
// creates the folders, writes every new or changed file into a temporary file beside it, and
// only when all of them are complete renames them into place: a path planned as new without
// replacing anything that appeared meanwhile, a replaced file kept aside until every rename has
// succeeded. Any failure on the way puts every file back, removes what was new and the folders
// the commit made, so the folder is exactly as it was; a kill on the way leaves the journal, from
// which the next run does the same (RecoverFolder). The files an update removes are moved aside
// after the renames and deleted with the kept files once everything stands.
//
// No catchable signal acts during a commit, in whichever thread of the process it arrives: the
// commit finishes (or rolls back when the renames had not begun), then the process ends with
// 128 + the signal.
#include <functional>
#include <string>
#include <vector>

#include "plan/plan.h"

struct TCommitResult {
  enum class TOutcome {
    Written,        // every file is on disk as planned
    Failed,         // nothing changed: Failure says why
    FolderChanged,  // nothing written: Changed lists what differs from what the plan saw
  };
  TOutcome Outcome = TOutcome::Failed;
  std::string Failure;               // "Fault to write file: PATH: REASON" (or to create a folder,
                                     // or to remove a file)
  std::vector<std::string> Changed;  // the planned paths that changed after the plan saw them
  int Files = 0;                     // the plan's files (unchanged ones included)
  int Replaced = 0;                  // of those, the files whose earlier contents were replaced
  int Updated = 0;                   // and those an update wrote over the last run's own file
  int Removed = 0;                   // the files an update removed

  bool Written() const { return Outcome == TOutcome::Written; }
};

// The commit of plan, journal and lock in RunFolderOf(plan.ProjectDirectory); call it with that
// folder's lock held (folder_lock.h).
TCommitResult CommitPlan(const TGenerationPlan& plan);

// The closing lines of a run in the IDE's message pane.
// "Generated N files in FOLDER (M replaced)"; an update's says "(U updated, M replaced, R
// removed)", the updated and the removed files when there are any.
std::string GeneratedLine(const TCommitResult& result, const std::string& folder);
std::string NothingGeneratedLine(const std::string& reason);                         // "Nothing generated: REASON"

// A seam for tests: called before each step of a commit that changes the disk, with the path the
// step is about. An answer other than 0 makes the step fail with that errno; the hook may also
// change the disk or send a signal there.
enum class TCommitStep {
  CreateFolder,  // path: the folder
  WriteFile,     // path: the planned file, whose temporary file is written now
  Rename,        // path: the planned file, renamed into place now
  Finish,        // path: the project folder; every rename is done, the kept files go now
};
using TCommitFault = std::function<int(TCommitStep step, const std::string& path)>;
void SetCommitFaultForTests(TCommitFault fault);
