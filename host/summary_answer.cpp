// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/summary_answer.h"

namespace {

// Decides which button an unattended run presses on the summary. The call operator prints the
// plan, sorts out the paths that need consent, and returns Generate when none is left open;
// otherwise it names them through Error and returns Cancel. Seen and Refused tell the caller
// afterwards what happened.
std::string Files(std::size_t count) { return std::to_string(count) + (count == 1 ? " file" : " files"); }

}  // namespace

TSummaryButton TSummaryAnswer::operator()(const std::vector<TPlanRow>& rows, bool folderChanged) {
  // Comes before everything else, so neither Overwrite nor ConflictsDecided can let a changed
  // folder through.
  if (folderChanged) {
    Refused = true;
    Error("kez-ide: the project folder changed after the plan was made; nothing was written. "
          "The plan for the folder as it is now:");
    for (const TPlanRow& row : rows) Error(row.Keyword + " " + row.Path);
    return TSummaryButton::Cancel;
  }
  Seen = true;
  std::vector<std::string> replaced;
  std::vector<std::string> missing;
  std::vector<std::string> conflicts;
  for (const TPlanRow& row : rows) {
    Out(row.Keyword + " " + row.Path);
    if (row.Keyword == "replaces") replaced.push_back(row.Path);
    if (row.Keyword == "missing-source") missing.push_back(row.Path);
    if (row.Keyword == "conflict") conflicts.push_back(row.Path);
  }
  // A dry run cancels without setting Refused, even when the plan holds conflicts, so it does not
  // count as refused.
  if (DryRun) return TSummaryButton::Cancel;
  // The two consents are separate: with Overwrite set, one replaced file and one undecided
  // conflict still refuse the run, and only the conflict is reported.
  const bool undecided = !conflicts.empty() && !ConflictsDecided;
  const bool unconsented = (!replaced.empty() || !missing.empty()) && !Overwrite;
  if (!undecided && !unconsented) return TSummaryButton::Generate;
  Refused = true;
  if (undecided) {
    Error("kez-ide: " + (conflicts.size() == 1 ? std::string("1 conflict") : std::to_string(conflicts.size()) + " conflicts") +
          "; nothing was written (--conflicts=mine|theirs|markers decides them):");
    for (const std::string& path : conflicts) Error("conflict " + path);
  }
  // Reached when conflicts alone stopped the run. If consent is lacking too, both reasons are
  // printed, so the user can settle them in one go.
  if (!unconsented) return TSummaryButton::Cancel;
  if (!replaced.empty()) {
    Error("kez-ide: the run would replace " + Files(replaced.size()) +
          "; nothing was written (--overwrite replaces them):");
    for (const std::string& path : replaced) Error("replaces " + path);
  }
  if (!missing.empty()) {
    Error("kez-ide: the run would leave " + Files(missing.size()) +
          " uncopied, their source missing; nothing was written (--overwrite generates without them):");
    for (const std::string& path : missing) Error("missing-source " + path);
  }
  return TSummaryButton::Cancel;
}
