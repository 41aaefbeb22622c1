// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The library's three exports. Everything else in the library stays hidden (see exports.map).
#include "expert/application.h"
#include "expert/expert.h"
#include "expert/installations.h"
#include "expert/log.h"

#define KEZ_EXPORT extern "C" __attribute__((visibility("default")))

KEZ_EXPORT void DoneExpert();

KEZ_EXPORT bool INITEXPERT0017(TIToolServices* toolServices, TExpertRegisterProc registerProc,
                               TExpertTerminateProc* terminate) {
  ExpertLog("INITEXPERT0017() START\n");
  // The library initialises once.
  if (ToolServices) return false;
  if (!toolServices) return false;
  // The repository shows the installation this library was built as.
  try {
    InstallExpertRegistration(ThisInstallation().Registration);
  } catch (...) {
    return false;
  }
  ToolServices = toolServices;
  ApplicationWindow = ToolServices->GetHostWindow();
  if (terminate) *terminate = DoneExpert;
  if (registerProc) registerProc(new TApplicationExpert);
  ExpertLog("INITEXPERT0017() END\n");
  return true;
}

KEZ_EXPORT void DoneExpert() { ExpertLog("DoneExpert()\n"); }

KEZ_EXPORT int DllEntryPoint(void* instance, unsigned long /*reason*/, void* /*reserved*/) {
  ModuleInstance = instance;
  return 1;
}
