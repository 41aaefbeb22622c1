// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// What a run of the expert makes of the project it runs on: where its wizard starts (the
// project the IDE names, or the answers the IDE kept of this expert's last wizard), the answers
// it gives the IDE to keep, and its plan set against the record a project keeps of its last
// generation, which makes a run on a generated project an update of it.
#include <stdexcept>
#include <string>

#include "plan/plan.h"
#include "plan/three_way.h"

class TGenwright;

// Why the project the IDE named cannot be changed: its record or its kept answers cannot be
// read ("FILE:LINE: REASON"), or it holds no record.
class TProjectToChangeError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Starts wizard from the answers kept by the project ToolServices names (its folder the project
// folder, wherever it was generated), or else from the answers ToolServices kept of expertId's
// last wizard; as usual without either. Last answers that cannot be read are passed over.
void StartWizard(TGenwright& wizard, const std::string& expertId);

// Hands the wizard's answers to ToolServices to keep for expertId's next wizard; after a
// generation, none: the project keeps them, and "Change answers…" starts from there.
void KeepLastAnswers(TGenwright& wizard, const std::string& expertId);
void ForgetLastAnswers(const std::string& expertId);

// A planned run set against its folder: the three-way plan against the record of the last run,
// or, in a folder without one, against nothing (every file new, unchanged or replaces).
struct TFolderPlan {
  TUpdatePlan Update;
  bool Recorded = false;  // the folder holds a record: the run is an update
};

// Throws TRecordError when the folder's record cannot be read, or a recorded path leads out of
// the folder.
TFolderPlan PlanAgainstRecord(TGenerationPlan plan);
