// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// "Change answers…": an expert run on a project it generated before. The expert's wizard
// starts from the answers the project keeps, and the run is an update of the project: every
// hand edit the new answers do not touch stays. The IDE only names the folder (the tool
// services' ProjectToChange); reading the answers and the record is the expert's.
#include <string>

#include "host/toolservices.h"
#include "ide/ide.h"

// Whether folder holds the record of a generation, and so answers to change.
bool HoldsGeneratedProject(const std::string& folder);

// Runs expert as ExecuteExpert does, its wizard starting from the project in folder.
bool ExecuteOnProject(TIExpert* expert, TIdeToolServices& services, const std::string& folder, std::string& failure);
