// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// A plan as the user is shown it: one line a path, each file marked against the disk as the plan
// saw it (TGenerationPlan::SeeDisk), and the modules of an existing project of the same name that
// the new one drops.
#include <string>
#include <vector>

#include "plan/plan.h"

enum class TPlanAction {
  MakeFolder,     // a folder the run creates
  New,            // a file that does not exist yet
  Unchanged,      // a file that holds these very bytes already
  Replaces,       // an existing file with other contents
  MissingSource,  // a copy whose source is missing: not copied
  Link,           // a symbolic link that leads out of the project folder: refused
  // An update's classes (plan/three_way.h), against the record of the last run:
  Update,       // unedited since the last run: the new contents are written
  Keep,         // edited, and the new run changes nothing there (or no longer writes it): it stays
  Merge,        // edited, and the new run's changes merge with the edits
  Conflict,     // edited where the new run changes it too: the user decides
  Remove,       // unedited, and the new run no longer writes it: deleted, when the user agrees
  KeepDeleted,  // deleted by the user: not written again
};

struct TPlanLine {
  TPlanAction Action;
  std::string Path;
  std::string Target{};  // a link's: where it leads
};

// New, Unchanged or Replaces: what writing file would do to the disk as the plan saw it (Update
// for the record of the last run, which is no file of the user's).
TPlanAction FileAction(const TPlannedFile& file);

// "mkdir", "new", "unchanged", "replaces", "missing-source", "link", "update", "keep", "merge",
// "conflict", "remove", "keep-deleted": the word a plan line starts with.
const char* PlanKeyword(TPlanAction action);

// The folders first (the order they are created in), then every file in the order the script
// first wrote it, then the files the commit removes, then the copies whose source is missing,
// then the links that lead out.
std::vector<TPlanLine> ListPlan(const TGenerationPlan& plan);

// How many lines carry action.
int CountLines(const std::vector<TPlanLine>& lines, TPlanAction action);

// "KEYWORD PATH\n" for every line ("link PATH -> TARGET\n" for a link).
std::string PlanText(const std::vector<TPlanLine>& lines);

// When a project file already stands where the plan writes its project file: the full paths of
// its modules that the planned project file does not list. They stay on disk, out of the
// project. Empty when there is no such file or either cannot be read as a project file.
std::vector<std::string> DroppedModules(const TGenerationPlan& plan);
