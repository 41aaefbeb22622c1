// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/change_answers.h"

#include <filesystem>

#include "host/expertlibrary.h"
#include "ide/projectfile.h"

bool HoldsGeneratedProject(const std::string& folder) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(std::filesystem::path(folder) / kRecordFolderName / kRecordFileName, ignored);
}

bool ExecuteOnProject(TIExpert* expert, TIdeToolServices& services, const std::string& folder, std::string& failure) {
  // Set only for this run, also when it ends with an exception.
  struct TProjectScope {
    TIdeToolServices& Services;
    ~TProjectScope() { Services.SetProjectToChange({}); }
  } scope{services};
  services.SetProjectToChange(folder);
  return ExecuteExpert(expert, failure);
}
