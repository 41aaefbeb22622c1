#include "expert/run.h"

#include <memory>
#include <optional>
#include <string>

#include "expert/application.h"
#include "expert/installations.h"
#include "expert/log.h"
#include "expert/qt_messagebox.h"
#include "expert/update_run.h"
#include "plan/commit.h"
#include "plan/record.h"
#include "generation/generation.h"
#include "platform/messagebox.h"
#include "resources/registration.h"
#include "wizard/form/wizard_dialog.h"
#include "expert/summary/summary_dialog.h"

namespace {

// One line in the IDE's message pane.
void Tell(const std::string& line) {
  if (ToolServices) ToolServices->ShowMessage(line);
}

// What the user decided when shown the plan, and the choices made on an update's conflicts and
// removals.
TGenerationSummary::TChoice AskToGenerate(const TFolderPlan& planned, TUpdateChoices& choices) {
  TSummaryContents contents = SummaryOf(planned.Update);
  contents.Update = planned.Recorded;
  TGenerationSummary summary(contents, ApplicationOwner());
  const auto choice = static_cast<TGenerationSummary::TChoice>(summary.exec());
  choices = summary.Choices();
  return choice;
}

// The plan of the wizard's answers against its folder; nullopt when the script stopped with an
// error (the engine has shown it and reported it to the IDE) or the folder's record cannot be
// read (shown here), so that the user is back in the wizard with every answer.
std::optional<TFolderPlan> PlanAnswers(TGenwright& wizard, const char* entryScript) {
  try {
    return PlanAgainstRecord(PlanCodeGeneration(wizard, entryScript));
  } catch (const TRecordError& error) {
    ExpertLog("ApplicationExpert() CATCH: %s\n", error.what());
    MessageBoxA(ApplicationOwner(), (std::string(error.what()) + "\n\nThe record of the project's last generation "
                                     "cannot be read: nothing can be merged with it.").c_str(),
                "KEZ Genwright", MB_OK);
  } catch (const Exception& error) {
    ExpertLog("ApplicationExpert() CATCH: %s\n", error.Message().c_str());
  } catch (...) {
    ExpertLog("ApplicationExpert() CATCH\n");
  }
  DoneCodeGeneration(wizard);
  return std::nullopt;
}

// The project the IDE asked to change cannot be: the user is told, the IDE gets one host error
// naming why, and the run ends.
void ReportProjectToChange(const std::string& failure) {
  MessageBoxA(ApplicationOwner(), failure.c_str(), "KEZ Genwright", MB_OK);
  Tell(NothingGeneratedLine(failure));
  try {
    RaiseHostError(failure);
  } catch (const Exception&) {
  }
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
    const std::string expertId = ExpertRegistration().Identifier;
    // Owned here, so the wizard (and its generator with every macro) goes on every way out.
    const auto wizard = std::make_unique<TGenwright>(installation.WizardTexts(), ApplicationOwner());
    try {
      StartWizard(*wizard, expertId);
    } catch (const TProjectToChangeError& error) {
      ReportProjectToChange(error.what());
      ActiveWizard = nullptr;
      return;
    }
    std::optional<TFolderPlan> planned;
    TUpdateChoices choices;
    // Answers are never lost: Back or Cancel on the summary, and a script error, show the wizard
    // again on its last page with every answer as it was (a run leaves them untouched: the
    // script's macros live in its own scopes). Only the wizard's own Cancel ends the run; its
    // closing line says why the last attempt wrote nothing.
    std::string nothingWritten = "the wizard was cancelled";
    for (bool generate = false; !generate;) {
      const bool finished = wizard->exec() == QDialog::Accepted;
      KeepLastAnswers(*wizard, expertId);
      if (!finished) {
        Tell(NothingGeneratedLine(nothingWritten));
        DoneCodeGeneration(*wizard);
        ActiveWizard = nullptr;
        return;
      }
      InitCodeGeneration(*wizard);
      planned = PlanAnswers(*wizard, installation.EntryScript);
      if (!planned) {
        nothingWritten = "the script stopped with an error";
        continue;
      }
      const TGenerationSummary::TChoice choice = AskToGenerate(*planned, choices);
      generate = choice == TGenerationSummary::Generate;
      nothingWritten = choice == TGenerationSummary::Cancel ? "cancelled before anything was written"
                                                            : "the wizard was cancelled";
    }

    const TGenerationPlan plan = ResolveUpdate(planned->Update, choices);
    const TCommitResult written = CommitPlan(plan);
    if (!written.Done) {
      ReportCommitFailure(written.Failure);
    } else {
      ForgetLastAnswers(expertId);
      // The modules reach the IDE only now that their files are on disk.
      HandModulesToIde(plan);
      if (ToolServices && ToolServices->CloseCurrentProject()) ToolServices->ProjectOpen(plan.ProjectFile);
      Tell(GeneratedLine(written, plan.ProjectDirectory));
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
