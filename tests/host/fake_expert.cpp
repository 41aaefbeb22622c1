// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Libraries the loader must refuse: one without the entry points, one whose INITEXPERT0017
// answers false.
#ifdef KEZ_TEST_EXPORT_ENTRY_POINTS
#include "ide/ide.h"

extern "C" int DllEntryPoint(void*, unsigned long, void*) { return 1; }
extern "C" bool INITEXPERT0017(TIToolServices*, TExpertRegisterProc, TExpertTerminateProc*) { return false; }
#else
extern "C" int NotAnExpert() { return 0; }
#endif
