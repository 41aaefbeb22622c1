#pragma once
// The generation steps after the wizard has closed, shared by the expert's run and the
// command-line tool: register the host functions, point the generator at the script and
// project directories, install the output opener, run the template script.
#include <string>

class TCodeGenerator;
class TWizardOptions;

// Registers WriteBinary, CreateDir and AddModule, in this order, with user data 0, then the text
// functions (textfuncs.h).
void InitCodeGeneration(TWizardOptions& wizard);

// BIN_DIRECTORY + separator + "script"; just "script" without BIN_DIRECTORY.
std::string ScriptDirectory(const TWizardOptions& wizard);
// The text of FullProjDir; empty without it.
std::string ProjectDirectory(const TWizardOptions& wizard);
// The project directory [+ separator when it is not empty] + Target + ".bpr".
std::string ProjectFilePath(const TWizardOptions& wizard);

// Sets ScriptDir and OutputDir and installs OMDiskFileCreate as the output opener.
void PrepareCodeGeneration(TCodeGenerator& generator, const std::string& scriptDir,
                           const std::string& outputDir);

// generator.RunScript(scriptName), and whether the script was there: false when the generator
// could not open it and only said so in a message box.
bool RunFoundScript(TCodeGenerator& generator, const char* scriptName);

// Prepares the wizard's generator from its macros, runs scriptName, keeps the macros it ran with
// beside the project when the script was there (KeepMacros) and returns the project file the script was to write. A script
// error passes out as the host error, and then nothing is kept.
std::string RunCodeGeneration(TWizardOptions& wizard, const char* scriptName = "newproj.inf");
