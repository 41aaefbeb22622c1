// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "generation/generation.h"

#include <optional>
#include <utility>

#include "codegen/codegen.h"
#include "generation/hostfuncs.h"
#include "generation/macros_file.h"
#include "generation/module_creator.h"
#include "generation/output_target.h"
#include "generation/plain_macros.h"
#include "generation/project_paths.h"
#include "generation/textfuncs.h"
#include "plan/record.h"
#include "platform/paths.h"
#include "wizard/options/options.h"

// The functions below build on each other: a wizard is set up here, its generator is then pointed
// at its folders, and RunKeepingAnswers runs the script through RunFoundScript and keeps the
// macros. Direct and planned runs share that path and differ in which output target is active
// meanwhile.
void InitCodeGeneration(TWizardOptions& wizard) {
  TCodeGenerator& generator = wizard.Generator();
  generator.RegisterHostFunction("WriteBinary", WriteBinary, 0);
  generator.RegisterHostFunction("CreateDir", CreateDir, 0);
  generator.RegisterHostFunction("AddModule", AddModule, 0);
  RegisterTextFunctions(generator);
  AddPlainMacros(wizard);
}

void PrepareCodeGeneration(TCodeGenerator& generator, const std::string& scriptDir,
                           const std::string& outputDir) {
  generator.ScriptDir = scriptDir;
  generator.OutputDir = outputDir;
  // Despite its name this opener goes through ActiveOutput(), so the same one serves a run that
  // writes and a run that only plans.
  generator.OpenOutput = OMDiskFileCreate;
}

bool RunFoundScript(TCodeGenerator& generator, const char* scriptName) {
  // The first input the generator opens is the script itself.
  std::optional<bool> found;
  TOpenInput open = generator.OpenInput;
  generator.OpenInput = [&found, &open](const char* path) {
    std::unique_ptr<MIFile> file = open ? open(path) : nullptr;
    // Only the first open decides: once the script has opened, a later input that is missing
    // leaves the answer true.
    if (!found) found = file != nullptr;
    return file;
  };
  // A destructor puts the opener back even when RunScript throws; the wrapper refers to locals of
  // this call and must not outlive it.
  struct Restore {
    TCodeGenerator& Generator;
    TOpenInput& Open;
    ~Restore() { Generator.OpenInput = std::move(Open); }
  } restore{generator, open};
  generator.RunScript(scriptName);
  return found.value_or(false);
}

bool RunKeepingAnswers(TWizardOptions& wizard, const char* scriptName) {
  TCodeGenerator& generator = wizard.Generator();
  // The answers as the script gets them, before its own assignments and output macros.
  const TStringStringMap answers = generator.VisibleMacros();
  // The script usually sets LINE_ENDS in a block of its own, gone when the run ends; the kept
  // macros are written the way the script's last file was.
  TLineEnds lastLineEnds = TLineEnds::CrLf;
  TOpenOutput open = generator.OpenOutput;
  generator.OpenOutput = [&wizard, &lastLineEnds, &open](const char* path) {
    // Read at every open, so the last file wins; a script that opens none leaves CR LF.
    lastLineEnds = LineEndsOf(wizard);
    return open ? open(path) : nullptr;
  };
  struct Restore {
    TCodeGenerator& Generator;
    TOpenOutput& Open;
    ~Restore() { Generator.OpenOutput = std::move(Open); }
  } restore{generator, open};
  // Nothing was generated from a script that is not there.
  if (!RunFoundScript(generator, scriptName)) return false;
  // Reached only when RunScript returned normally, since a script error leaves the function before
  // it.
  KeepMacros(wizard, answers, lastLineEnds);
  return true;
}

std::string RunCodeGeneration(TWizardOptions& wizard, const char* scriptName) {
  PrepareCodeGeneration(wizard.Generator(), ScriptDirectory(wizard), ProjectDirectory(wizard));
  RunKeepingAnswers(wizard, scriptName);
  return ProjectFilePath(wizard);
}

TGenerationPlan PlanPreparedRun(TWizardOptions& wizard, const char* scriptName, bool* scriptFound) {
  TGenerationPlan plan;
  // Must be set before the target is built: TPlanTarget takes its folder from it, and paths are
  // checked against that folder.
  plan.ProjectDirectory = ProjectDirectory(wizard);
  bool found = false;
  {
    TPlanTarget target(plan);
    // The block ends the capture right after the run, and also when the run throws.
    const TOutputScope planning(target);
    found = RunKeepingAnswers(wizard, scriptName);
  }
  plan.ProjectFile = ProjectFilePath(wizard);
  if (found) {
    plan.MacrosFile = FullPathName(MacrosFilePath(wizard));
    AddRecord(plan);
  }
  // Comes after AddRecord, so the disk is looked at once the plan is complete.
  plan.SeeDisk();
  if (scriptFound) *scriptFound = found;
  return plan;
}

TGenerationPlan PlanCodeGeneration(TWizardOptions& wizard, const char* scriptName) {
  PrepareCodeGeneration(wizard.Generator(), ScriptDirectory(wizard), ProjectDirectory(wizard));
  return PlanPreparedRun(wizard, scriptName);
}

void HandModulesToIde(const TGenerationPlan& plan) {
  // Calls the IDE directly rather than through ActiveOutput(), so an installed plan target cannot
  // capture the modules again.
  for (const std::string& module : plan.Modules()) HandModuleToIde(module);
}
