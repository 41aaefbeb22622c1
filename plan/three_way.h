// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// An update: the new run's plan (theirs) set against the record of the last run (base) and the
// files on disk as they stand (mine), path by path:
//
//   mine vs base   theirs vs base          class
//   same           same                    unchanged
//   same           changed                 update (theirs is written)
//   changed        same                    keep (mine stays)
//   changed        changed, merge cleanly  merge (the merged text is written)
//   changed        changed, conflicting    conflict (the user's choice: mine, theirs, markers)
//   not recorded, on disk, planned         replaces (or unchanged: the same bytes)
//   recorded, not planned                  remove when unedited (offered), keep when edited
//   deleted by the user, planned           keep-deleted (not written again)
//
// A file that already holds what the run plans is unchanged whatever the record says. Text
// merges line by line (plan/text_merge.h); a copy, or bytes that look binary, never merge. The
// run's own bookkeeping, the record and the kept answers, is always taken from the new run.
//
// The new record the plan carries is the record of theirs: for a kept or conflicted file, what
// theirs would have been, so the next update merges from there. ResolveUpdate turns the update
// with the user's choices into a plain plan for CommitPlan.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "plan/plan.h"
#include "plan/plan_listing.h"
#include "plan/record.h"

struct TUpdateEntry {
  TPlanAction Action = TPlanAction::Unchanged;
  std::string Path;                   // full path
  // Never merged: a copy, or bytes that look binary. The bytes are looked at only where a merge
  // would be tried (the file changed on both sides).
  bool Binary = false;
  std::optional<std::string> Base;    // the recorded bytes; nullopt when not recorded or a copy
  std::optional<std::string> Mine;    // the file on disk; nullopt when there is none
  std::optional<std::string> Theirs;  // what the new run writes there; nullopt when nothing
  std::string Merged;  // Merge: the merged text; a Conflict of texts: the text with the markers
};

struct TUpdatePlan {
  TGenerationPlan Theirs;             // the new run's plan, its new record included
  std::vector<TUpdateEntry> Entries;  // the planned files in plan order, then the recorded ones
                                      // the run no longer writes, in record order

  const TUpdateEntry* Find(const std::string& path) const;  // by full path (any spelling)
  std::vector<std::string> Paths(TPlanAction action) const;
};

// Sets theirs against base and the disk. Throws TRecordError when a recorded path leads out of
// the project folder through a symbolic link.
TUpdatePlan PlanUpdate(TGenerationPlan theirs, const TGenerationRecord& base);

// The folders first, then one line an entry, then the copies whose source is missing.
std::vector<TPlanLine> ListUpdate(const TUpdatePlan& update);

enum class TConflictChoice {
  Mine,     // the file on disk stays as it is
  Theirs,   // the new run's file replaces it
  Markers,  // the merged text with the conflicting regions between markers (for a binary
            // file, which cannot hold them, the file on disk stays)
};

// "mine", "theirs", "markers"; nullopt for any other word.
std::optional<TConflictChoice> ConflictChoiceNamed(const std::string& word);

struct TUpdateChoices {
  std::map<std::string, TConflictChoice> Conflicts;  // by full path
  std::optional<TConflictChoice> OtherConflicts;     // for every conflict not in Conflicts
  std::set<std::string> KeptFiles;                   // full paths of removals declined
};

// The choices made on an update shown before (before, with made), for the same run planned
// again (now): a conflict's choice, and a removal declined, hold for a path whose entry is the
// same as when the choice was made (the same class, and the same recorded, disk and planned
// bytes); an entry that changed starts undecided again. A choice for every other conflict
// (OtherConflicts) is not carried: a conflict that was not there before is decided afresh.
TUpdateChoices CarriedChoices(const TUpdatePlan& before, const TUpdateChoices& made, const TUpdatePlan& now);

// The full paths of the conflicts choices leave undecided.
std::vector<std::string> UndecidedConflicts(const TUpdatePlan& update, const TUpdateChoices& choices);

// The plan the commit writes: theirs, less what stays as it is on disk, with the merged texts
// and the chosen conflict texts, and the removals agreed to. Throws std::invalid_argument when a
// conflict is undecided.
TGenerationPlan ResolveUpdate(const TUpdatePlan& update, const TUpdateChoices& choices);

// What the user reads for an entry: the diff from mine to the merged text for a merge, from mine
// to theirs for every other planned file, from mine to nothing for a removal. Empty when the
// bytes are the same.
std::string UpdateDiff(const TUpdateEntry& entry);
