// genwright: runs a template script with macros from the command line, the host functions and
// the output-file opener of a generation run, and an optional trace.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "codegen/codegen.h"
#include "generation/generation.h"
#include "generation/output_target.h"
#include "kez_version.h"
#include "plan/plan_listing.h"
#include "platform/paths.h"
#include "platform/win32.h"
#include "tools/genwright/binary_warning.h"
#include "tools/genwright/command_line.h"
#include "tools/genwright/manual.h"
#include "tools/genwright/signals.h"
#include "tools/genwright/standard_streams.h"
#include "tools/genwright/tool_services.h"
#include "tools/genwright/trace_file.h"
#include "wizard/options/options.h"

namespace {

constexpr int kExitRan = 0;
constexpr int kExitScriptFailed = 1;
constexpr int kExitBadCommandLine = 2;

int RefuseCommandLine(const std::string& reason) {
  std::fprintf(stderr, "genwright: %s\n%s", reason.c_str(), UsageText());
  return kExitBadCommandLine;
}

// Where SCRIPT is looked up and the name it is opened by: -s DIR and SCRIPT as given, or else
// SCRIPT's own directory and its file name, so that the scripts it includes are found beside it.
void SplitScript(const TGenwrightRequest& request, std::string& scriptDir, std::string& name) {
  name = request.Script;
  if (request.ScriptDir) {
    scriptDir = *request.ScriptDir;
    return;
  }
  const std::size_t cut = FindLastSeparator(name);
  if (cut == std::string::npos) return;
  scriptDir = cut == 0 ? name.substr(0, 1) : name.substr(0, cut);
  name.erase(0, cut + 1);
}

// The files the command line names for the run to read, as the run will open them.
std::vector<std::string> InputFiles(const TGenwrightRequest& request) {
  std::string scriptDir;
  std::string scriptName;
  SplitScript(request, scriptDir, scriptName);
  std::vector<std::string> inputs = request.MacrosFiles;
  inputs.push_back(scriptDir.empty() ? scriptName : scriptDir + kPathSeparatorText + scriptName);
  return inputs;
}

// A dry run's report: the plan, one line a path, then the modules it would hand to the IDE.
void PrintPlan(const TGenerationPlan& plan) {
  std::string report = PlanText(ListPlan(plan));
  for (const std::string& module : plan.Modules()) report += "AddModule: " + module + "\n";
  PutStandardOutput(report);
}

bool IsDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// BIN_DIRECTORY as a generation run has it: the folder that holds the script folder, so that
// the shipped scripts find their pictures at @BIN_DIRECTORY@/script/...
std::string ScriptFolderParent(const std::string& scriptDir) {
  return FullPathName((scriptDir.empty() ? std::string(".") : scriptDir) + kPathSeparatorText + "..");
}

void StoreMacros(const TGenwrightRequest& request, const std::string& scriptDir,
                 TWizardOptions& wizard) {
  if (request.Defaults) wizard.InitApp();
  wizard.SetMacro("BIN_DIRECTORY", ScriptFolderParent(scriptDir));
  wizard.Generator().ReserveMacros(request.Macros.size() + 1);
  bool fullProjDirGiven = false;
  for (const auto& [name, text] : request.Macros) {
    wizard.SetMacro(name, text);
    fullProjDirGiven = fullProjDirGiven || name == "FullProjDir";
  }
  if (request.OutputDir && !fullProjDirGiven)
    wizard.SetMacro("FullProjDir", FullPathName(*request.OutputDir));
}

int Run(const TGenwrightRequest& request) {
  if (request.OutputDir && !IsDirectory(*request.OutputDir))
    return RefuseCommandLine("the output directory " + *request.OutputDir + " does not exist");
  TTraceFile trace;
  std::string reason;
  if (request.TraceFile && !trace.Open(*request.TraceFile, reason)) return RefuseCommandLine(reason);
  // The inputs the command line names are known before the run: the trace among them is a bad
  // command line. The scripts it includes and the sources it copies are checked as it opens them.
  for (const std::string& input : InputFiles(request))
    if (std::string refusal = trace.InputRefusal(input); !refusal.empty()) return RefuseCommandLine(refusal);

  TWizardOptions wizard;  // ActiveWizard points here for the whole run
  TCodeGenerator& generator = wizard.Generator();
  std::string scriptDir;
  std::string scriptName;
  SplitScript(request, scriptDir, scriptName);
  StoreMacros(request, scriptDir, wizard);
  InitCodeGeneration(wizard);
  RegisterWarningWriteBinary(generator, &trace);
  PrepareCodeGeneration(generator, scriptDir, request.OutputDir.value_or(""));
  generator.OpenInput = [&trace, open = generator.OpenInput](const char* path) -> std::unique_ptr<MIFile> {
    trace.CheckInput(path);
    return open ? open(path) : nullptr;
  };
  generator.TraceFile = trace.TakeStream();
  generator.StrictMacros = request.Strict;

  TGenwrightServices services;
  ToolServices = &services;
  // A dry run captures what the script would write; a run writes as the script goes.
  TGenerationPlan plan;
  TPlanTarget planTarget(plan);
  TDiskTarget diskTarget;
  std::optional<TOutputScope> output;
  output.emplace(request.DryRun ? static_cast<TOutputTarget&>(planTarget) : diskTarget);
  int status = kExitRan;
  bool traceIsInput = false;
  try {
    // A missing SCRIPT is only a message box.
    if (!RunFoundScript(generator, scriptName.c_str())) status = kExitScriptFailed;
  } catch (const EHostError&) {
    status = kExitScriptFailed;  // the engine has shown the message
  } catch (const ETraceIsInput& refusal) {
    std::fprintf(stderr, "genwright: %s\n", refusal.what());
    traceIsInput = true;
    status = kExitScriptFailed;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "genwright: %s\n", error.what());
    status = kExitScriptFailed;
  }
  output.reset();
  ToolServices = nullptr;
  try {
    if (request.DryRun) PrintPlan(plan);
  } catch (const EStandardStreamLost& lost) {
    std::fprintf(stderr, "genwright: %s\n", lost.what());
    status = kExitScriptFailed;
  }
  // The engine closes the trace when the run ends; a stream it did not take is closed here.
  if (generator.TraceFile) std::fclose(std::exchange(generator.TraceFile, nullptr));
  if (generator.TraceLost) {
    std::fprintf(stderr, "genwright: the trace could not be written completely to %s\n",
                 request.TraceFile->c_str());
    if (*request.TraceFile == "-") status = kExitScriptFailed;  // standard error failed
  }
  // A trace that is an input of the run never takes its place: the input stays as it was.
  if (!trace.Finish(!traceIsInput, reason))
    std::fprintf(stderr, "genwright: the trace could not be written to %s: %s\n", request.TraceFile->c_str(),
                 reason.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  HandleSignals();
  ShowMessageBoxesOnStandardError();
  const TParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.Error.empty()) return RefuseCommandLine(parsed.Error);
  try {
    switch (parsed.Request.What) {
      case TGenwrightRequest::Action::Help:
        PutStandardOutput(ManualText());
        return kExitRan;
      case TGenwrightRequest::Action::Version:
        PutStandardOutput(std::string("genwright ") + KEZ_VERSION + "\n");
        return kExitRan;
      case TGenwrightRequest::Action::Run:
        break;
    }
  } catch (const EStandardStreamLost& lost) {
    std::fprintf(stderr, "genwright: %s\n", lost.what());
    return kExitScriptFailed;
  }
  return Run(parsed.Request);
}
