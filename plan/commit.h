#pragma once
// Writes a plan to the disk at once: the folders first, then every new or changed file into a
// temporary file in its own folder, and only when all of them are complete are they renamed
// into place. A failure on the way (a full disk, no permission, a path that is a folder) removes
// the temporary files and the folders the commit created, so the disk is left as it was; so does
// SIGINT, SIGTERM or SIGHUP for the temporary files, before the signal takes its course. The
// files an update removes are deleted after that, when everything else is in place.
#include <string>

#include "plan/plan.h"

struct TCommitResult {
  bool Done = false;
  std::string Failure;  // when not Done: "Fault to write file: PATH: REASON" (or to create a
                        // folder, or to remove a file)
  int Files = 0;        // the plan's files that are on disk as planned (unchanged ones included)
  int Replaced = 0;     // of those, the files whose earlier contents were replaced
  int Removed = 0;      // the files an update removed
};

TCommitResult CommitPlan(const TGenerationPlan& plan);

// The closing lines of a run in the IDE's message pane.
std::string GeneratedLine(const TCommitResult& result, const std::string& folder);  // "Generated N files in FOLDER (M replaced)"
std::string NothingGeneratedLine(const std::string& reason);                         // "Nothing generated: REASON"
