// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "expert/update_run.h"

#include <utility>
#include <vector>

#include "generation/macros_file.h"
#include "ide/ide.h"
#include "plan/record.h"
#include "platform/paths.h"
#include "wizard/form/wizard_dialog.h"

namespace {

// What the IDE keeps is the wizard's answers, not where this expert is.
const std::vector<std::string> kNotKept = {"BIN_DIRECTORY"};

// The kept answers of the project in folder, with the folder as its project folder.
TMacroList ProjectAnswers(const std::string& folder) {
  std::optional<TGenerationRecord> record;
  TMacroList answers;
  try {
    record = ReadRecord(folder);
    if (!record) throw TProjectToChangeError(folder + " holds no record of a generation (" + RecordFilePath(folder) + ")");
    if (!record->MacrosFile.empty()) answers = ReadMacrosFile(folder + kPathSeparatorText + record->MacrosFile);
  } catch (const TRecordError& error) {
    throw TProjectToChangeError(error.what());
  } catch (const TMacrosFileError& error) {
    throw TProjectToChangeError(error.what());
  }
  answers.emplace_back("FullProjDir", folder);
  return answers;
}

}  // namespace

void StartWizard(TGenwright& wizard, const std::string& expertId) {
  if (!ToolServices) return;
  if (const std::string project = ToolServices->ProjectToChange(); !project.empty()) {
    wizard.StartFrom(ProjectAnswers(FullPathName(project)));
    return;
  }
  const std::string last = ToolServices->LastAnswers(expertId);
  if (last.empty()) return;
  try {
    wizard.StartFrom(ParseMacrosText(last, "the last answers"));
  } catch (const TMacrosFileError&) {
    // Kept answers that no longer read are no answers: the wizard starts from its defaults.
  }
}

void KeepLastAnswers(TGenwright& wizard, const std::string& expertId) {
  if (ToolServices) ToolServices->KeepAnswers(expertId, FormatMacrosFile(wizard.Generator().VisibleMacros(), kNotKept));
}

void ForgetLastAnswers(const std::string& expertId) {
  if (ToolServices) ToolServices->KeepAnswers(expertId, {});
}

TFolderPlan PlanAgainstRecord(TGenerationPlan plan) {
  TFolderPlan planned;
  const std::optional<TGenerationRecord> record = ReadRecord(FullPathName(plan.ProjectDirectory));
  planned.Recorded = record.has_value();
  planned.Update = PlanUpdate(std::move(plan), record.value_or(TGenerationRecord{}));
  return planned;
}
