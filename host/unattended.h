// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// An unattended run: start one expert without showing the main window and drive its wizard from
// an answers file. The plan the run shows is printed on standard output, one line a path
// ("new PATH", "unchanged PATH", "replaces PATH", "mkdir PATH", "missing-source PATH", and in an
// update "update", "keep", "merge", "conflict", "remove", "keep-deleted PATH"), before anything
// is written; a plan that replaces files or misses a copy's source is written only with
// Overwrite, one with conflicts only with a choice for them (summary_answer.h). An Update run
// starts from the answers the project in the answers' AppPath keeps (the wizard's FullProjDir),
// the answers file's on top.
#include <memory>
#include <string>
#include <vector>

#include "host/expertlibrary.h"
#include "host/toolservices.h"

struct TUnattendedRun {
  std::string ExpertName;  // an expert's name or identifier
  std::string AnswersFile;
  bool Overwrite = false;  // Generate also when the plan replaces files or misses a source
  bool DryRun = false;     // print the plan and write nothing
  bool Update = false;     // start from the answers the project keeps
  std::string Conflicts;   // "mine", "theirs" or "markers": what each conflict writes; empty: none
  std::string ScreenshotDir;
};

// Exit statuses of an unattended run.
enum TRunStatus : int {
  kRunOpened = 0,         // the project was generated and opened (a dry run: the plan was shown)
  kRunHostError = 1,      // the run ended with a host error (or its project could not be opened)
  kRunNotFinished = 2,    // the wizard could not be finished, the plan would replace files or miss
                          // a source, holds conflicts no choice decides, or the folder changed
                          // before the commit
  kRunNoExpert = 3,       // the expert could not be loaded or found
};

int RunUnattended(const TUnattendedRun& run, const std::vector<std::unique_ptr<TExpertLibrary>>& libraries,
                  TIdeToolServices& services);
