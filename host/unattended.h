#pragma once
// An unattended run: start one expert without showing the main window and drive its wizard from
// an answers file.
#include <memory>
#include <string>
#include <vector>

#include "host/expertlibrary.h"
#include "host/toolservices.h"

struct TUnattendedRun {
  std::string ExpertName;  // an expert's name or identifier
  std::string AnswersFile;
  bool Overwrite = false;
  std::string ScreenshotDir;
};

// Exit statuses of an unattended run.
enum TRunStatus : int {
  kRunOpened = 0,         // the project was generated and opened
  kRunHostError = 1,      // the run ended with a host error (or its project could not be opened)
  kRunNotFinished = 2,    // the wizard could not be finished
  kRunNoExpert = 3,       // the expert could not be loaded or found
};

int RunUnattended(const TUnattendedRun& run, const std::vector<std::unique_ptr<TExpertLibrary>>& libraries,
                  TIdeToolServices& services);
