// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "expert/run.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "expert/application.h"
#include "expert/installations.h"
#include "expert/log.h"
#include "expert/qt_messagebox.h"
#include "expert/update_run.h"
#include "generation/generation.h"
#include "generation/project_paths.h"
#include "plan/commit.h"
#include "plan/folder_lock.h"
#include "plan/journal.h"
#include "plan/merge_module.h"
#include "plan/record.h"
#include "plan/three_way.h"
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
// removals, which the summary starts from; changed: the paths that changed after the plan
// before it, which the summary names.
TGenerationSummary::TChoice AskToGenerate(const TFolderPlan& planned, const std::vector<std::string>& changed,
                                          TUpdateChoices& choices) {
  TSummaryContents contents = SummaryOf(planned.Update);
  contents.Update = planned.Recorded;
  contents.Changed = changed;
  contents.Chosen = choices;
  TGenerationSummary summary(contents, ApplicationOwner());
  const auto choice = static_cast<TGenerationSummary::TChoice>(summary.exec());
  choices = summary.Choices();
  return choice;
}

// The plan of the wizard's answers against its folder; nullopt when the script stopped with an
// error (the engine has shown it and reported it to the IDE) or the folder's record cannot be
// read (shown here), so that the user is back in the wizard with every answer.
std::optional<TFolderPlan> PlanAnswers(TGenwright& wizard, const TExpertInstallation& installation) {
  InitCodeGeneration(wizard);
  try {
    return PlanAgainstRecord(PlanCodeGeneration(wizard, installation.EntryScript));
  } catch (const TRecordError& error) {
    ExpertLog("ApplicationExpert() CATCH: %s\n", error.what());
    MessageBoxA(ApplicationOwner(), (std::string(error.what()) + "\n\nThe record of the project's last generation "
                                     "cannot be read: nothing can be merged with it.").c_str(),
                "KEZ Genwright", MB_OK);
  } catch (const TTextMergeError& error) {
    ExpertLog("ApplicationExpert() CATCH: %s\n", error.what());
    MessageBoxA(ApplicationOwner(), (std::string(error.what()) + "\n\nThe project's files cannot be merged with the "
                                     "new ones: nothing was written.").c_str(),
                "KEZ Genwright", MB_OK);
  } catch (const Exception& error) {
    ExpertLog("ApplicationExpert() CATCH: %s\n", error.Message().c_str());
  } catch (...) {
    ExpertLog("ApplicationExpert() CATCH\n");
  }
  DoneCodeGeneration(wizard);
  return std::nullopt;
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

// The project the IDE asked to change cannot be: the user is told, the IDE gets one host error
// naming why, and the run ends.
void ReportProjectToChange(const std::string& failure) {
  MessageBoxA(ApplicationOwner(), failure.c_str(), "KEZ Genwright", MB_OK);
  ReportNothingGenerated(failure);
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
    const TExpertInstallation& installation = ThisInstallation();
    const TWizardTexts texts = installation.WizardTexts();
    TQtMessageBoxes messageBoxes(installation.EngineBoxesTakeWizardCaption ? texts.Caption.toLocal8Bit().toStdString()
                                                                          : std::string());
    const std::string expertId = ExpertRegistration().Identifier;
    // Owned here, so the wizard (and its generator with every macro) goes on every way out.
    const auto wizard = std::make_unique<TGenwright>(texts, ApplicationOwner());
    try {
      StartWizard(*wizard, expertId);
    } catch (const TProjectToChangeError& error) {
      ReportProjectToChange(error.what());
      ActiveWizard = nullptr;
      return;
    }
    // The phases: the wizard's answers, the plan against the folder's record (with the folder
    // locked), the summary, the commit. Answers are never lost: Back or Cancel on the summary,
    // and a script error, show the wizard again on its last page with every answer as it was (a
    // run leaves them untouched: the script's macros live in its own scopes); only the wizard's
    // own Cancel ends the run, its closing line saying why the last attempt wrote nothing. A
    // folder that changed before the commit is planned again and shown in a new summary.
    std::string nothingWritten = "the wizard was cancelled";
    std::vector<std::string> changed;
    // The plan the last summary showed and the choices made on it: a conflict or a removal that
    // is the same when the summary comes again keeps its choice.
    std::optional<TFolderPlan> shown;
    TUpdateChoices shownChoices;
    for (bool askWizard = true;;) {
      if (std::exchange(askWizard, true)) {
        const bool finished = wizard->exec() == QDialog::Accepted;
        KeepLastAnswers(*wizard, expertId);
        if (!finished) {
          Tell(NothingGeneratedLine(nothingWritten));
          break;
        }
      }
      TFolderLock lock;
      if (!TakeFolder(lock, *wizard)) break;
      std::optional<TFolderPlan> planned = PlanAnswers(*wizard, installation);
      if (!planned) {
        nothingWritten = "the script stopped with an error";
        continue;
      }
      TUpdateChoices choices = shown ? CarriedChoices(shown->Update, shownChoices, planned->Update) : TUpdateChoices{};
      const TGenerationSummary::TChoice choice = AskToGenerate(*planned, changed, choices);
      changed.clear();
      const auto remember = [&] {
        shownChoices = choices;
        shown = std::move(planned);
      };
      if (choice != TGenerationSummary::Generate) {
        nothingWritten = choice == TGenerationSummary::Cancel ? "cancelled before anything was written"
                                                              : "the wizard was cancelled";
        remember();
        continue;
      }
      const TGenerationPlan plan = ResolveUpdate(planned->Update, choices);
      const TCommitResult written = CommitPlan(plan);
      if (written.Outcome == TCommitResult::TOutcome::FolderChanged) {
        changed = written.Changed;
        askWizard = false;
        remember();
        continue;
      }
      if (written.Written()) {
        ForgetLastAnswers(expertId);
        Open(plan, written);
      } else {
        ReportNothingGenerated(written.Failure);
      }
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
