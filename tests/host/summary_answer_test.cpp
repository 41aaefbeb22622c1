// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// How an unattended run answers its summary, for each kind of plan.
#include "host/summary_answer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each case is one plan with its flags, and fixes four results: the button, Refused, and the lines
// sent to each of the two sinks. A row that replaces a file or lacks its source turns Generate
// into Cancel unless overwrite is set; a changed folder cancels even with overwrite set.
TEST(SummaryAnswer, GeneratesOnlyWhatNeedsNoConsentOrOverwrite) {
  const std::vector<TPlanRow> fresh = {{"mkdir", "/p/res"}, {"new", "/p/a.cpp"}};
  const std::vector<TPlanRow> replacing = {{"replaces", "/p/a.cpp"}, {"new", "/p/b.cpp"}};
  const std::vector<TPlanRow> missing = {{"new", "/p/a.cpp"}, {"missing-source", "/s/app.ico"}};
  // A row is printed as its kind, a space and its path, in plan order, so {"new", "/p/a.cpp"}
  // becomes "new /p/a.cpp".
  const std::vector<std::string> freshLines = {"mkdir /p/res", "new /p/a.cpp"};
  const struct {
    const char* name;
    // Bound to the vectors above, not copied; they outlive the table.
    const std::vector<TPlanRow>& rows;
    bool dryRun, overwrite, folderChanged;
    TSummaryButton button;
    // Tells the two kinds of Cancel apart: a dry run cancels with this false and no error lines, a
    // blocked run with it true.
    bool refused;
    // A blocked plan goes whole to out, while error gets a headline and just the blocking rows.
    // With a changed folder out stays empty and the whole plan follows the headline in error.
    std::vector<std::string> out, error;
  } cases[] = {
      {"a new project", fresh, false, false, false, TSummaryButton::Generate, false, freshLines, {}},
      {"a dry run", replacing, true, false, false, TSummaryButton::Cancel, false,
       {"replaces /p/a.cpp", "new /p/b.cpp"}, {}},
      {"a replacement", replacing, false, false, false, TSummaryButton::Cancel, true,
       {"replaces /p/a.cpp", "new /p/b.cpp"},
       {"kez-ide: the run would replace 1 file; nothing was written (--overwrite replaces them):",
        "replaces /p/a.cpp"}},
      {"a missing source", missing, false, false, false, TSummaryButton::Cancel, true,
       {"new /p/a.cpp", "missing-source /s/app.ico"},
       {"kez-ide: the run would leave 1 file uncopied, their source missing; nothing was written "
        "(--overwrite generates without them):",
        "missing-source /s/app.ico"}},
      {"a missing source with overwrite", missing, false, true, false, TSummaryButton::Generate, false,
       {"new /p/a.cpp", "missing-source /s/app.ico"}, {}},
      {"the folder changed, overwrite or not", fresh, false, true, true, TSummaryButton::Cancel, true, {},
       {"kez-ide: the project folder changed after the plan was made; nothing was written. The plan for "
        "the folder as it is now:",
        "mkdir /p/res", "new /p/a.cpp"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> out, error;
    // Built anew for each case, so Refused and the collected lines can't carry over from the one
    // before.
    TSummaryAnswer answer(c.dryRun, c.overwrite, [&out](const std::string& line) { out.push_back(line); },
                          [&error](const std::string& line) { error.push_back(line); });
    // This call has to come first: it fills out and error and settles Refused, which the checks
    // below read.
    EXPECT_EQ(answer(c.rows, c.folderChanged), c.button);
    EXPECT_EQ(answer.Refused, c.refused);
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
