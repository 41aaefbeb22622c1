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
#include "generation/project_paths.h"
#include "plan/folder_lock.h"
#include "plan/journal.h"
#include "plan/plan_listing.h"
#include "platform/paths.h"
#include "platform/win32.h"
#include "tools/genwright/binary_warning.h"
#include "tools/genwright/command_line.h"
#include "tools/genwright/manual.h"
#include "tools/genwright/signals.h"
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

int Stop(const std::string& reason) {
  std::fprintf(stderr, "genwright: %s\n", reason.c_str());
  return kExitScriptFailed;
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
void PrintPlan(TGenerationPlan& plan) {
  plan.SeeDisk();
  std::fputs(PlanText(ListPlan(plan)).c_str(), stdout);
  for (const std::string& module : plan.Modules()) std::printf("AddModule: %s\n", module.c_str());
  std::fflush(stdout);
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
  wizard.Generator().LocalValues.Reserve(request.Macros.size() + 1);
  bool fullProjDirGiven = false;
  for (const auto& [name, text] : request.Macros) {
    wizard.SetMacro(name, text);
    fullProjDirGiven = fullProjDirGiven || name == "FullProjDir";
  }
  if (request.OutputDir && !fullProjDirGiven)
    wizard.SetMacro("FullProjDir", FullPathName(*request.OutputDir));
}

// The folder the run may write in: -o, or else the current directory.
std::string OutputFolder(const TGenwrightRequest& request) { return FullPathName(request.OutputDir.value_or(".")); }

// A FullProjDir of the command line must lie inside the output folder: the empty text, or why not.
std::string ProjectFolderRefusal(const TGenwrightRequest& request, const TWizardOptions& wizard) {
  if (request.FullProjDirSource.empty()) return {};
  // An empty one names no folder: the script decides what that means (the shipped ones refuse).
  std::string projectDir;
  if (!wizard.GetMacro("FullProjDir", projectDir) || projectDir.empty()) return {};
  const std::string folder = OutputFolder(request);
  if (IsInsideFolder(ResolvedPath(projectDir), ResolvedPath(folder))) return {};
  return request.FullProjDirSource + ": the project folder lies outside the output directory " + folder;
}

int Run(const TGenwrightRequest& request) {
  if (request.OutputDir && !IsDirectory(*request.OutputDir))
    return RefuseCommandLine("the output directory " + *request.OutputDir + " does not exist");
  std::string reason;
  if (request.TraceFile) reason = TraceRefusal(*request.TraceFile, InputFiles(request));
  if (!reason.empty()) return RefuseCommandLine(reason);
  std::FILE* trace = request.TraceFile ? OpenTrace(*request.TraceFile, reason) : nullptr;
  if (request.TraceFile && !trace) return RefuseCommandLine(reason);

  TWizardOptions wizard;  // ActiveWizard points here for the whole run
  TCodeGenerator& generator = wizard.Generator();
  std::string scriptDir;
  std::string scriptName;
  SplitScript(request, scriptDir, scriptName);
  StoreMacros(request, scriptDir, wizard);
  if (const std::string refusal = ProjectFolderRefusal(request, wizard); !refusal.empty())
    return RefuseCommandLine(refusal);
  // One run at a time into the project folder; what one cut short left goes first, except in a
  // dry run, which writes nothing.
  TFolderLock lock;
  if (!lock.Acquire(ProjectDirectory(wizard), reason)) return Stop(reason);
  if (request.DryRun && IsReadableRegularFile(JournalPathOf(lock.Folder())))
    std::fprintf(stderr, "genwright: a run into %s was cut short; a run without --dry-run rolls it back first\n",
                 lock.Folder().c_str());
  else if (const std::string recovered = RecoverFolder(lock.Folder()); !recovered.empty())
    std::fprintf(stderr, "genwright: %s\n", recovered.c_str());
  TRunJournal journal;
  const bool journaled = !request.DryRun && journal.Begin(lock.Folder(), reason);
  InitCodeGeneration(wizard);
  RegisterWarningWriteBinary(generator);
  PrepareCodeGeneration(generator, scriptDir, request.OutputDir.value_or(""));
  generator.TraceFile = trace;
  generator.StrictMacros = request.Strict;

  TGenwrightServices services;
  ToolServices = &services;
  // A dry run captures what the script would write; a run writes as the script goes. Either
  // keeps inside the output folder.
  TGenerationPlan plan;
  TPlanTarget planTarget(plan, OutputFolder(request));
  TDiskTarget diskTarget(OutputFolder(request), journaled ? &journal : nullptr);
  std::optional<TOutputScope> output;
  output.emplace(request.DryRun ? static_cast<TOutputTarget&>(planTarget) : diskTarget);
  int status = kExitRan;
  try {
    // A missing SCRIPT is only a message box.
    if (!RunFoundScript(generator, scriptName.c_str())) status = kExitScriptFailed;
  } catch (const EHostError&) {
    status = kExitScriptFailed;  // the engine has shown the message
  } catch (const std::exception& error) {
    std::fprintf(stderr, "genwright: %s\n", error.what());
    status = kExitScriptFailed;
  }
  output.reset();
  ToolServices = nullptr;
  if (request.DryRun) PrintPlan(plan);
  // The engine closes the trace when the run ends; a stream it did not take is closed here.
  if (generator.TraceFile) std::fclose(std::exchange(generator.TraceFile, nullptr));
  if (generator.TraceLost)
    std::fprintf(stderr, "genwright: the trace could not be written completely to %s\n",
                 request.TraceFile->c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  HandleSignals();
  const TParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.Error.empty()) return RefuseCommandLine(parsed.Error);
  switch (parsed.Request.What) {
    case TGenwrightRequest::Action::Help:
      std::fputs(ManualText().c_str(), stdout);
      return kExitRan;
    case TGenwrightRequest::Action::Version:
      std::printf("genwright %s\n", KEZ_VERSION);
      return kExitRan;
    case TGenwrightRequest::Action::Run:
      break;
  }
  return Run(parsed.Request);
}
