#pragma once
// An unattended run: start one expert without showing the main window and drive its wizard from
// an answers file. The plan the run shows is printed on standard output, one line a path
// ("new PATH", "unchanged PATH", "replaces PATH", "mkdir PATH", "missing-source PATH"), before
// anything is written; a plan that replaces files or misses a copy's source is written only with
// Overwrite (summary_answer.h).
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
  std::string ScreenshotDir;
};

// Exit statuses of an unattended run.
enum TRunStatus : int {
  kRunOpened = 0,         // the project was generated and opened (a dry run: the plan was shown)
  kRunHostError = 1,      // the run ended with a host error (or its project could not be opened)
  kRunNotFinished = 2,    // the wizard could not be finished, the plan would replace files or miss
                          // a source, or the folder changed before the commit
  kRunNoExpert = 3,       // the expert could not be loaded or found
};

int RunUnattended(const TUnattendedRun& run, const std::vector<std::unique_ptr<TExpertLibrary>>& libraries,
                  TIdeToolServices& services);
