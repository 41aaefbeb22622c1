// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The generation run: shows the wizard of this installation and, when the user finishes it, plans
// the entry script of its template set ("newproj.inf") in memory, shows the summary of what it
// would write, and on Generate writes it all at once, hands the modules to the IDE and asks it to
// open the project.
#include "ide/ide.h"

class TGenwright;

// The whole run. May end by raising the host's error.
void ApplicationExpert(TIToolServices* toolServices);

// Ends a generation; there is nothing to release.
void DoneCodeGeneration(TGenwright& wizard);
