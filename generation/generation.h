// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The generation steps after the wizard has closed, shared by the expert's run and the
// command-line tool: register the host functions, point the generator at the script and
// project directories, install the output opener, run the template script; and the steps of a
// planned run: plan the script's changes, hand the modules to the IDE once they are on disk.
#include <string>

#include "codegen/codegen.h"
#include "plan/plan.h"

class TWizardOptions;

// Registers WriteBinary, CreateDir and AddModule, in this order, with user data 0, then the text
// functions (textfuncs.h); adds the plain macros derived from the wizard's macros (plain_macros.h).
void InitCodeGeneration(TWizardOptions& wizard);

// Sets ScriptDir and OutputDir and installs OMDiskFileCreate as the output opener.
void PrepareCodeGeneration(TCodeGenerator& generator, const std::string& scriptDir,
                           const std::string& outputDir);

// generator.RunScript(scriptName), and whether the script was there: false when the generator
// could not open it and only said so in a message box.
bool RunFoundScript(TCodeGenerator& generator, const char* scriptName);

// Runs scriptName on the prepared generator and, when the script was there, keeps the macros it
// ran with beside the project (KeepMacros, with the line ends of the last file the script
// opened); whether the script was there. A script error passes out as the host error, and then
// nothing is kept.
bool RunKeepingAnswers(TWizardOptions& wizard, const char* scriptName);

// Prepares the wizard's generator from its macros (PrepareCodeGeneration with the script folder
// beside the expert and FullProjDir), runs scriptName as RunKeepingAnswers does and returns the
// project file the script was to write.
std::string RunCodeGeneration(TWizardOptions& wizard, const char* scriptName = "newproj.inf");

// Runs scriptName on the prepared generator as RunKeepingAnswers does, with every change it
// would make to the disk and every module it adds captured in the plan it returns: nothing is
// written and the IDE is not called. The plan's ProjectDirectory, ProjectFile and MacrosFile are
// set, and when the script was there (*scriptFound) the plan ends with the record of the run
// (plan/record.h); what its paths hold now is seen (TGenerationPlan::SeeDisk). A script error
// passes out as the host error, and so does a path outside the project folder.
TGenerationPlan PlanPreparedRun(TWizardOptions& wizard, const char* scriptName, bool* scriptFound = nullptr);

// PlanPreparedRun of a generator prepared as RunCodeGeneration prepares it.
TGenerationPlan PlanCodeGeneration(TWizardOptions& wizard, const char* scriptName = "newproj.inf");

// Hands the plan's modules to the IDE, in the order the script added them.
void HandModulesToIde(const TGenerationPlan& plan);
