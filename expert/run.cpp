#include "expert/run.h"

#include <memory>
#include <optional>
#include <string>

#include "expert/application.h"
#include "expert/installations.h"
#include "expert/log.h"
#include "expert/qt_messagebox.h"
#include "plan/commit.h"
#include "generation/generation.h"
#include "wizard/form/wizard_dialog.h"
#include "expert/summary/summary_dialog.h"

namespace {

// One line in the IDE's message pane.
void Tell(const std::string& line) {
  if (ToolServices) ToolServices->ShowMessage(line);
}

// What the user decided when shown the plan.
TGenerationSummary::TChoice AskToGenerate(const TGenerationPlan& plan) {
  TGenerationSummary summary(SummaryOf(plan), ApplicationOwner());
  return static_cast<TGenerationSummary::TChoice>(summary.exec());
}

// The inner handler's report: the closing line, then the host's error. The script error's own
// text reached the IDE already, from the engine, with the includes it was reached through.
[[noreturn]] void FailPlanning(TGenwright& wizard) {
  Tell(NothingGeneratedLine("the script stopped with an error"));
  DoneCodeGeneration(wizard);
  RaiseHostError("Error");
}

// A commit that could not complete changed nothing: one host error names the file and the
// reason, and the run ends.
void ReportCommitFailure(const std::string& failure) {
  Tell(NothingGeneratedLine(failure));
  try {
    RaiseHostError(failure);
  } catch (const Exception&) {
  }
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
    std::optional<TGenerationPlan> plan;
    // Back on the summary shows the wizard again on its last page, every answer as it was; a
    // run leaves the answers untouched (the script's macros live in its own scopes).
    for (TGenerationSummary::TChoice choice = TGenerationSummary::Back; choice == TGenerationSummary::Back;) {
      if (wizard->exec() != QDialog::Accepted) {
        Tell(NothingGeneratedLine("the wizard was cancelled"));
        return;
      }
      InitCodeGeneration(*wizard);
      try {
        plan = PlanCodeGeneration(*wizard, installation.EntryScript);
      } catch (const Exception& error) {
        ExpertLog("ApplicationExpert() CATCH: %s\n", error.Message().c_str());
        FailPlanning(*wizard);
      } catch (...) {
        ExpertLog("ApplicationExpert() CATCH\n");
        FailPlanning(*wizard);
      }
      choice = AskToGenerate(*plan);
      if (choice == TGenerationSummary::Cancel) {
        Tell(NothingGeneratedLine("cancelled before anything was written"));
        DoneCodeGeneration(*wizard);
        ActiveWizard = nullptr;
        return;
      }
    }

    const TCommitResult written = CommitPlan(*plan);
    if (!written.Done) {
      ReportCommitFailure(written.Failure);
    } else {
      // The modules reach the IDE only now that their files are on disk.
      HandModulesToIde(*plan);
      if (ToolServices && ToolServices->CloseCurrentProject()) ToolServices->ProjectOpen(plan->ProjectFile);
      Tell(GeneratedLine(written, plan->ProjectDirectory));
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
