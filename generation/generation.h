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

// Prepares the wizard's generator from its macros, runs scriptName, keeps the macros it ran with
// beside the project when the script was there (KeepMacros, with the line ends of the last file
// the script opened) and returns the project file the script was to write. A script error passes
// out as the host error, and then nothing is kept.
std::string RunCodeGeneration(TWizardOptions& wizard, const char* scriptName = "newproj.inf");

// Runs scriptName as RunCodeGeneration does, with every change it would make to the disk and
// every module it adds captured in the plan it returns (its ProjectDirectory and ProjectFile
// set, what its paths hold now seen): nothing is written and the IDE is not called. A script
// error passes out as the host error, and so does a path outside the project folder.
TGenerationPlan PlanCodeGeneration(TWizardOptions& wizard, const char* scriptName = "newproj.inf");

// Hands the plan's modules to the IDE, in the order the script added them.
void HandModulesToIde(const TGenerationPlan& plan);
