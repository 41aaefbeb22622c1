#include "expert/run.h"

#include <memory>
#include <string>
#include <vector>

#include "expert/application.h"
#include "expert/installations.h"
#include "expert/log.h"
#include "expert/qt_messagebox.h"
#include "generation/generation.h"
#include "generation/project_paths.h"
#include "plan/commit.h"
#include "plan/folder_lock.h"
#include "plan/journal.h"
#include "wizard/form/wizard_dialog.h"
#include "expert/summary/summary_dialog.h"

namespace {

// One line in the IDE's message pane.
void Tell(const std::string& line) {
  if (ToolServices) ToolServices->ShowMessage(line);
}

// What the user decided when shown the plan; changed: the paths that changed after the plan
// before it, which the summary names.
TGenerationSummary::TChoice AskToGenerate(const TGenerationPlan& plan, const std::vector<std::string>& changed) {
  TSummaryContents contents = SummaryOf(plan);
  contents.Changed = changed;
  TGenerationSummary summary(contents, ApplicationOwner());
  return static_cast<TGenerationSummary::TChoice>(summary.exec());
}

// The inner handler's report: the closing line, then the host's error. The script error's own
// text reached the IDE already, from the engine, with the includes it was reached through.
[[noreturn]] void FailPlanning(TGenwright& wizard) {
  Tell(NothingGeneratedLine("the script stopped with an error"));
  DoneCodeGeneration(wizard);
  RaiseHostError("Error");
}

// A run that cannot go on and changed nothing: the closing line and one host error with the
// reason, and the run ends.
void ReportNothingGenerated(const std::string& reason) {
  Tell(NothingGeneratedLine(reason));
  try {
    RaiseHostError(reason);
  } catch (const Exception&) {
  }
}

// The project folder is this run's until lock goes: a second run waits a moment and gives up.
// What a run into it that was cut short left is rolled back first. False, with the run ended,
// when another run keeps the folder.
bool TakeFolder(TFolderLock& lock, const TGenwright& wizard) {
  std::string reason;
  if (!lock.Acquire(ProjectDirectory(wizard), reason)) {
    ReportNothingGenerated(reason);
    return false;
  }
  if (const std::string recovered = RecoverFolder(lock.Folder()); !recovered.empty()) Tell(recovered);
  return true;
}

TGenerationPlan Plan(TGenwright& wizard, const TExpertInstallation& installation) {
  InitCodeGeneration(wizard);
  try {
    return PlanCodeGeneration(wizard, installation.EntryScript);
  } catch (const Exception& error) {
    ExpertLog("ApplicationExpert() CATCH: %s\n", error.Message().c_str());
  } catch (...) {
    ExpertLog("ApplicationExpert() CATCH\n");
  }
  FailPlanning(wizard);
}

// The plan's files are on disk: the modules go to the IDE and the project opens.
void Open(const TGenerationPlan& plan, const TCommitResult& written) {
  HandModulesToIde(plan);
  if (ToolServices && ToolServices->CloseCurrentProject()) ToolServices->ProjectOpen(plan.ProjectFile);
  Tell(GeneratedLine(written, plan.ProjectDirectory));
}

}  // namespace

void DoneCodeGeneration(TGenwright& /*wizard*/) { ExpertLog("TGenwright::DoneCodeGeneration()\n"); }

void ApplicationExpert(TIToolServices* toolServices) {
  ExpertLog("ApplicationExpert() START\n");
  try {
    ToolServices = toolServices;
    TQtMessageBoxes messageBoxes;
    const TExpertInstallation& installation = ThisInstallation();
    // Owned here, so the wizard (and its generator with every macro) goes on every way out.
    const auto wizard = std::make_unique<TGenwright>(installation.WizardTexts(), ApplicationOwner());
    // The phases: the wizard's answers, the plan (with the folder locked), the summary, the
    // commit. Back on the summary shows the wizard again on its last page, every answer as it
    // was (a run leaves the answers untouched: the script's macros live in its own scopes); a
    // folder that changed before the commit is planned again and shown in a new summary.
    std::vector<std::string> changed;
    for (bool askWizard = true;;) {
      if (askWizard && wizard->exec() != QDialog::Accepted) {
        Tell(NothingGeneratedLine("the wizard was cancelled"));
        return;
      }
      TFolderLock lock;
      if (!TakeFolder(lock, *wizard)) break;
      const TGenerationPlan plan = Plan(*wizard, installation);
      const TGenerationSummary::TChoice choice = AskToGenerate(plan, changed);
      changed.clear();
      askWizard = choice == TGenerationSummary::Back;
      if (askWizard) continue;
      if (choice == TGenerationSummary::Cancel) {
        Tell(NothingGeneratedLine("cancelled before anything was written"));
        break;
      }
      const TCommitResult written = CommitPlan(plan);
      if (written.Outcome == TCommitResult::TOutcome::FolderChanged) {
        changed = written.Changed;
        continue;
      }
      if (written.Written())
        Open(plan, written);
      else
        ReportNothingGenerated(written.Failure);
      break;
    }
    DoneCodeGeneration(*wizard);
    ActiveWizard = nullptr;
  } catch (const Exception& error) {
    ExpertLog("ApplicationExpert() CATCH: %s\n", error.Message().c_str());
    RaiseHostError("Error");
  } catch (...) {
    ExpertLog("ApplicationExpert() CATCH\n");
    RaiseHostError("Error");
  }
  ExpertLog("ApplicationExpert() END\n");
}
