// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// How an unattended run answers the summary its expert shows: the plan goes to standard output,
// one line a path; a dry run stops there, and so does a plan that would replace files or leave a
// copy without its source, unless Overwrite, or that holds conflicts no choice decides, naming
// those paths on standard error. A summary
// shown again because the project folder changed before the commit is never answered with
// Generate: its plan, for the folder as it is now, goes to standard error.
#include <functional>
#include <string>
#include <vector>

#include "host/summary_reader.h"

class TSummaryAnswer {
public:
  using TLine = std::function<void(const std::string& line)>;

  TSummaryAnswer(bool dryRun, bool overwrite, TLine out, TLine error)
      : DryRun(dryRun), Overwrite(overwrite), Out(std::move(out)), Error(std::move(error)) {}

  TSummaryButton operator()(const std::vector<TPlanRow>& rows, bool folderChanged);

  bool ConflictsDecided = false;  // the run chose for every conflict (--conflicts)
  bool Seen = false;     // a plan was printed
  bool Refused = false;  // the run stopped at its summary: it ends with 2

private:
  bool DryRun;
  bool Overwrite;
  TLine Out;
  TLine Error;
};
