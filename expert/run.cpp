#include "expert/run.h"

#include <memory>

#include "expert/application.h"
#include "expert/log.h"
#include "expert/qt_messagebox.h"
#include "generation/generation.h"
#include "platform/win32.h"
#include "wizard/form/wizard_dialog.h"

void DoneCodeGeneration(TGenwright& /*wizard*/) { ExpertLog("TGenwright::DoneCodeGeneration()\n"); }

bool ConfirmOverwrite(const std::string& projectFile) {
  const DWORD attributes = GetFileAttributesA(projectFile.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  const std::string question = projectFile + " already exists. Replace the project?";
  return MessageBoxA(ApplicationWindow, question.c_str(), "KEZ Genwright", MB_YESNO) == IDYES;
}

void ApplicationExpert(TIToolServices* toolServices) {
  ExpertLog("ApplicationExpert() START\n");
  try {
    ToolServices = toolServices;
    const TQtMessageBoxes messageBoxes;
    // Owned here, so the wizard (and its generator with every macro) goes on every way out.
    const auto wizard = std::make_unique<TGenwright>(ApplicationOwner());
    if (wizard->exec() != QDialog::Accepted) return;
    // The project file is the one the script is asked to write; asking before the host
    // functions are registered leaves a refused run without any trace.
    if (!ConfirmOverwrite(ProjectFilePath(*wizard))) return;

    InitCodeGeneration(*wizard);
    std::string projectFile;
    try {
      projectFile = RunCodeGeneration(*wizard, "newproj.inf");
    } catch (const Exception& error) {
      ExpertLog("ApplicationExpert() CATCH: %s\n", error.Message().c_str());
      DoneCodeGeneration(*wizard);
      RaiseHostError("Error");
    } catch (...) {
      ExpertLog("ApplicationExpert() CATCH\n");
      DoneCodeGeneration(*wizard);
      RaiseHostError("Error");
    }
    if (ToolServices && ToolServices->CloseCurrentProject()) ToolServices->ProjectOpen(projectFile);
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
