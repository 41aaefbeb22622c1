#pragma once
// The generation run: shows the wizard and, when the user finishes it, runs the template script
// "newproj.inf" and asks the IDE to open the project the script wrote.
#include "ide/ide.h"

class TGenwright;

// The whole run. May end by raising the host's error.
void ApplicationExpert(TIToolServices* toolServices);

// Ends a generation; there is nothing to release.
void DoneCodeGeneration(TGenwright& wizard);

// Before a run writes into a directory that already holds the project file it would write,
// asks whether to replace it. True when there is nothing to replace or the user said yes.
bool ConfirmOverwrite(const std::string& projectFile);
