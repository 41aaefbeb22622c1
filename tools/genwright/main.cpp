// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// genwright: runs a template script with macros from the command line, the host functions and
// the output-file opener of a generation run, and an optional trace.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "codegen/codegen.h"
#include "generation/generation.h"
#include "generation/macros_file.h"
#include "generation/output_target.h"
#include "generation/project_paths.h"
#include "kez_version.h"
#include "plan/commit.h"
#include "plan/folder_lock.h"
#include "plan/journal.h"
#include "plan/merge_module.h"
#include "plan/plan_listing.h"
#include "plan/record.h"
#include "plan/three_way.h"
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
constexpr int kExitNotWritten = 2;  // an update with undecided conflicts or files it would replace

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


bool IsDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// BIN_DIRECTORY as a generation run has it: the folder that holds the script folder, so that
// the shipped scripts find their pictures at @BIN_DIRECTORY@/script/...
std::string ScriptFolderParent(const std::string& scriptDir) {
  return FullPathName((scriptDir.empty() ? std::string(".") : scriptDir) + kPathSeparatorText + "..");
}

// The macros of a run: the wizard's defaults when asked for, BIN_DIRECTORY, then macros in
// order; FullProjDir is projectDir made absolute unless one of them sets it (an update's always
// is its folder).
void StoreMacros(const TGenwrightRequest& request, const TMacroList& macros, const std::string& scriptDir,
                 const std::optional<std::string>& projectDir, bool projectDirWins, TWizardOptions& wizard) {
  if (request.Defaults) wizard.InitApp();
  wizard.SetMacro("BIN_DIRECTORY", ScriptFolderParent(scriptDir));
  wizard.Generator().ReserveMacros(macros.size() + 1);
  bool fullProjDirGiven = false;
  for (const auto& [name, text] : macros) {
    wizard.SetMacro(name, text);
    fullProjDirGiven = fullProjDirGiven || name == "FullProjDir";
  }
  if (projectDir && (projectDirWins || !fullProjDirGiven)) wizard.SetMacro("FullProjDir", FullPathName(*projectDir));
}

// What an update starts from: the record of the folder's last generation (none for a folder
// never generated into) and the answers it kept, then the command line's macros.
struct TUpdateStart {
  std::optional<TGenerationRecord> Record;
  TMacroList Macros;
};

// Why the update cannot start; empty when start is filled in.
std::string StartUpdate(const TGenwrightRequest& request, TUpdateStart& start) {
  const std::string folder = FullPathName(*request.UpdateDir);
  if (!IsDirectory(folder)) return "the project folder " + *request.UpdateDir + " does not exist";
  try {
    start.Record = ReadRecord(folder);
    if (start.Record && !start.Record->MacrosFile.empty())
      start.Macros = ReadMacrosFile(folder + kPathSeparatorText + start.Record->MacrosFile);
  } catch (const TRecordError& error) {
    return error.what();
  } catch (const TMacrosFileError& error) {
    return error.what();
  }
  start.Macros.insert(start.Macros.end(), request.Macros.begin(), request.Macros.end());
  return {};
}

void PrintLines(const std::vector<TPlanLine>& lines, const TGenerationPlan& plan) {
  std::string report = PlanText(lines);
  for (const std::string& module : plan.Modules()) report += "AddModule: " + module + "\n";
  PutStandardOutput(report);
}

// A dry run's report: the plan, one line a path, then the modules it would hand to the IDE.
void PrintPlan(TGenerationPlan& plan) {
  plan.SeeDisk();
  PrintLines(ListPlan(plan), plan);
}

int RefuseToWrite(const std::vector<std::string>& paths, const std::string& what, const std::string& how) {
  std::fprintf(stderr, "genwright: %zu %s; nothing was written (%s):\n", paths.size(), what.c_str(), how.c_str());
  for (const std::string& path : paths) std::fprintf(stderr, "%s\n", path.c_str());
  return kExitNotWritten;
}

// The update after its run: the plan against the record and the disk, printed; then, unless it
// is a dry run, the user's decisions applied and everything written at once.
int FinishUpdate(const TGenwrightRequest& request, TGenerationPlan plan, const TUpdateStart& start) {
  TUpdatePlan update;
  try {
    update = PlanUpdate(std::move(plan), start.Record.value_or(TGenerationRecord{}));
  } catch (const TRecordError& error) {
    std::fprintf(stderr, "genwright: %s\n", error.what());
    return kExitNotWritten;
  } catch (const TTextMergeError& error) {  // the merge module is missing, or a merge failed
    std::fprintf(stderr, "genwright: %s\n", error.what());
    return kExitNotWritten;
  }
  PrintLines(ListUpdate(update), update.Theirs);
  if (request.DryRun) return kExitRan;
  TUpdateChoices choices;
  if (request.Conflicts) choices.OtherConflicts = ConflictChoiceNamed(*request.Conflicts);
  if (const std::vector<std::string> undecided = UndecidedConflicts(update, choices); !undecided.empty())
    return RefuseToWrite(undecided, undecided.size() == 1 ? "conflict" : "conflicts",
                         "--conflicts=mine|theirs|markers decides them");
  if (const std::vector<std::string> replaced = update.Paths(TPlanAction::Replaces); !replaced.empty() && !request.Overwrite)
    return RefuseToWrite(replaced, replaced.size() == 1 ? "file would be replaced" : "files would be replaced",
                         "--overwrite replaces them");
  const std::string folder = update.Theirs.ProjectDirectory;
  const TCommitResult written = CommitPlan(ResolveUpdate(update, choices));
  if (written.Written()) {
    PutStandardOutput(GeneratedLine(written, folder) + "\n");
    return kExitRan;
  }
  if (written.Outcome == TCommitResult::TOutcome::FolderChanged)
    return RefuseToWrite(written.Changed, written.Changed.size() == 1 ? "path changed" : "paths changed",
                         "the folder changed while the update was planned; run it again");
  std::fprintf(stderr, "genwright: %s\n", written.Failure.c_str());
  return kExitScriptFailed;
}

// The folder the run may write in: the project folder of an update, -o, or else the current
// directory.
std::string OutputFolder(const TGenwrightRequest& request) {
  return FullPathName(request.UpdateDir.value_or(request.OutputDir.value_or(".")));
}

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
  TUpdateStart update;
  if (request.UpdateDir) {
    if (std::string refusal = StartUpdate(request, update); !refusal.empty()) return RefuseCommandLine(refusal);
  }
  TTraceFile trace;
  std::string reason;
  if (request.TraceFile && !trace.Open(*request.TraceFile, reason)) return RefuseCommandLine(reason);
  // The inputs the command line names are known before the run: the trace among them is a bad
  // command line. The scripts it includes and the sources it copies are checked as it opens them.
  std::vector<std::string> inputs = InputFiles(request);
  if (request.UpdateDir) {
    // What the update reads from the folder is an input as well.
    const std::string folder = FullPathName(*request.UpdateDir);
    inputs.push_back(RecordFilePath(folder));
    if (update.Record && !update.Record->MacrosFile.empty())
      inputs.push_back(folder + kPathSeparatorText + update.Record->MacrosFile);
  }
  for (const std::string& input : inputs)
    if (std::string refusal = trace.InputRefusal(input); !refusal.empty()) return RefuseCommandLine(refusal);

  TWizardOptions wizard;  // ActiveWizard points here for the whole run
  TCodeGenerator& generator = wizard.Generator();
  std::string scriptDir;
  std::string scriptName;
  SplitScript(request, scriptDir, scriptName);
  const std::optional<std::string> projectDir = request.UpdateDir ? request.UpdateDir : request.OutputDir;
  StoreMacros(request, request.UpdateDir ? update.Macros : request.Macros, scriptDir, projectDir,
              request.UpdateDir.has_value(), wizard);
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
  // An update commits its plan with a journal of the commit's own.
  const bool journaled = !request.DryRun && !request.UpdateDir && journal.Begin(lock.Folder(), reason);
  InitCodeGeneration(wizard);
  RegisterWarningWriteBinary(generator, &trace);
  PrepareCodeGeneration(generator, scriptDir,
                        request.UpdateDir ? FullPathName(*request.UpdateDir) : request.OutputDir.value_or(""));
  generator.OpenInput = [&trace, open = generator.OpenInput](const char* path) -> std::unique_ptr<MIFile> {
    trace.CheckInput(path);
    return open ? open(path) : nullptr;
  };
  generator.TraceFile = trace.TakeStream();
  generator.StrictMacros = request.Strict;

  TGenwrightServices services;
  ToolServices = &services;
  // An update plans its run (PlanPreparedRun) and writes it at once afterwards; a dry run only
  // plans; a run writes as the script goes. Each keeps inside the output folder.
  TGenerationPlan plan;
  TPlanTarget planTarget(plan, OutputFolder(request));
  TDiskTarget diskTarget(OutputFolder(request), journaled ? &journal : nullptr);
  std::optional<TOutputScope> output;
  if (!request.UpdateDir) output.emplace(request.DryRun ? static_cast<TOutputTarget&>(planTarget) : diskTarget);
  int status = kExitRan;
  bool traceIsInput = false;
  try {
    bool found = false;
    // A missing SCRIPT is only a message box.
    if (request.UpdateDir)
      plan = PlanPreparedRun(wizard, scriptName.c_str(), &found);
    else
      found = RunFoundScript(generator, scriptName.c_str());
    if (!found) status = kExitScriptFailed;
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
    if (request.DryRun && !request.UpdateDir) PrintPlan(plan);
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
  if (request.UpdateDir && status == kExitRan) {
    try {
      status = FinishUpdate(request, std::move(plan), update);
    } catch (const EStandardStreamLost& lost) {
      std::fprintf(stderr, "genwright: %s\n", lost.what());
      status = kExitScriptFailed;
    }
  }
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
