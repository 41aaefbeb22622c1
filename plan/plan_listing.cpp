// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "plan/plan_listing.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "ide/projectfile.h"
#include "plan/record.h"
#include "platform/paths.h"

namespace {

// Turns a plan into the lines the user is shown and finds the modules a new project file would
// drop. ListPlan classes each planned file through FileAction, which reads only the state SeeDisk
// stored, so SeeDisk has to run first: before it every file counts as new. CountLines and PlanText
// work on the finished lines alone. DroppedModules instead reads the existing project file from
// disk at the time of the call.
bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

}  // namespace

TPlanAction FileAction(const TPlannedFile& file) {
  if (!file.Seen.Exists) return TPlanAction::New;
  // Tested before the record's path, so a record whose bytes stay the same is listed as unchanged,
  // not as an update.
  if (file.SeenSame) return TPlanAction::Unchanged;
  // The record of the last run is the run's own, never the user's.
  return IsRecordFilePath(file.Path) ? TPlanAction::Update : TPlanAction::Replaces;
}

namespace {

// DroppedModules builds the existing modules' paths by the same two calls; if the two differed, a
// module kept by the new project could look dropped.
std::set<std::string> ModulePaths(const TProjectFile& project) {
  std::set<std::string> paths;
  for (const TProjectModule& module : project.Modules)
    paths.insert(FullPathName(project.ModuleFilePath(module.Path)));
  return paths;
}

}  // namespace

const char* PlanKeyword(TPlanAction action) {
  switch (action) {
    case TPlanAction::MakeFolder: return "mkdir";
    case TPlanAction::New: return "new";
    case TPlanAction::Unchanged: return "unchanged";
    case TPlanAction::Replaces: return "replaces";
    case TPlanAction::MissingSource: return "missing-source";
    case TPlanAction::Update: return "update";
    case TPlanAction::Keep: return "keep";
    case TPlanAction::Merge: return "merge";
    case TPlanAction::Conflict: return "conflict";
    case TPlanAction::Remove: return "remove";
    case TPlanAction::KeepDeleted: return "keep-deleted";
    case TPlanAction::Link: return "link";
  }
  return "";
}

// Keep, Merge, Conflict and KeepDeleted do not come from here: FileAction yields only New,
// Unchanged, Replaces or Update.
std::vector<TPlanLine> ListPlan(const TGenerationPlan& plan) {
  std::vector<TPlanLine> lines;
  for (const std::string& folder : plan.Directories()) lines.push_back({TPlanAction::MakeFolder, folder});
  for (const TPlannedFile& file : plan.Files()) lines.push_back({FileAction(file), file.Path});
  for (const std::string& removed : plan.Removals()) lines.push_back({TPlanAction::Remove, removed});
  for (const std::string& source : plan.MissingSources()) lines.push_back({TPlanAction::MissingSource, source});
  for (const TPlannedLink& link : plan.Links()) lines.push_back({TPlanAction::Link, link.Path, link.Target});
  return lines;
}

int CountLines(const std::vector<TPlanLine>& lines, TPlanAction action) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [action](const TPlanLine& line) { return line.Action == action; }));
}

std::string PlanText(const std::vector<TPlanLine>& lines) {
  std::string text;
  for (const TPlanLine& line : lines) {
    text += std::string(PlanKeyword(line.Action)) + " " + line.Path;
    if (line.Action == TPlanAction::Link) text += " -> " + line.Target;
    text += "\n";
  }
  return text;
}

std::vector<std::string> DroppedModules(const TGenerationPlan& plan) {
  const TPlannedFile* planned = plan.Find(plan.ProjectFile);
  // A copy is passed over because its contents lie in its source, not in Bytes.
  if (!planned || planned->IsCopy() || !Exists(NativePath(plan.ProjectFile))) return {};
  std::set<std::string> kept;
  std::optional<TProjectFile> existing;
  try {
    existing = ReadProjectFile(plan.ProjectFile);
    kept = ModulePaths(ParseProjectFile(planned->Bytes, plan.ProjectFile));
  } catch (const TProjectFileError&) {
    return {};  // nothing to compare: the summary lists no modules then
  }
  std::vector<std::string> dropped;
  for (const TProjectModule& module : existing->Modules) {
    const std::string path = FullPathName(existing->ModuleFilePath(module.Path));
    // A module listed twice in the existing file is reported once, and the result keeps that
    // file's order.
    if (!kept.count(path) && std::find(dropped.begin(), dropped.end(), path) == dropped.end())
      dropped.push_back(path);
  }
  return dropped;
}
