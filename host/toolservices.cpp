// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/toolservices.h"

#include <filesystem>
#include <optional>
#include <set>

namespace {

std::string Canonical(const std::string& path) {
  std::error_code ignored;
  const auto full = std::filesystem::weakly_canonical(std::filesystem::path(path), ignored);
  return full.empty() ? path : full.string();
}

}  // namespace

bool TIdeToolServices::CloseCurrentProject() {
  if (Current) {
    if (Listener && !Listener->MayCloseProject()) return false;
    Current.reset();
    if (Listener) Listener->ProjectClosed();
  }
  return true;
}

bool TIdeToolServices::ProjectOpen(const std::string& projectFile) {
  // Opening a project replaces the open one.
  if (Current && Listener && !Listener->MayCloseProject()) return false;
  try {
    TProjectFile project = ReadProjectFile(projectFile);
    AdoptPendingModules(project);
    Current = std::move(project);
  } catch (const TProjectFileError& error) {
    if (Listener) Listener->ProjectOpenFailed(error.what());
    return false;
  }
  ++Opened;
  if (Listener) Listener->ProjectOpened(*Current);
  return true;
}

void TIdeToolServices::RaiseHostError(const std::string& message) {
  ++HostErrors;
  if (Listener) Listener->HostErrorRaised(message);
  throw EHostError(message);
}

void TIdeToolServices::ScriptErrorShown(const std::string& message, const std::vector<std::string>& includedFrom) {
  if (Listener) Listener->ScriptErrorShown(message, includedFrom);
}

bool TIdeToolServices::AddProjectModule(TIModuleCreator* creator, std::uint16_t createFlags) {
  if (creator == nullptr) return false;
  // Ask what an IDE asks before it creates a module; only the file name matters to us, the
  // other answers are read because a creator must be able to give them.
  std::string fileName;
  try {
    const bool existing = creator->Existing();
    (void)creator->GetFileSystem();
    fileName = creator->GetFileName();
    (void)creator->GetFormName();
    (void)creator->GetAncestorName();
    if (!existing || (createFlags & cmExisting) == 0) (void)creator->NewModuleSource(fileName, "", "");
    creator->FormCreated(nullptr);
  } catch (...) {
    creator->Release();
    throw;
  }
  creator->Release();
  if (fileName.empty()) return false;
  if ((createFlags & cmAddToProject) != 0) Pending.push_back(fileName);
  if (Listener) Listener->ModuleAdded(fileName);
  return true;
}

void TIdeToolServices::ShowMessage(const std::string& text) {
  if (Listener) Listener->MessageShown(text);
}

std::string TIdeToolServices::LastAnswers(const std::string& expertId) {
  return Answers ? Answers->Load(expertId) : std::string();
}

void TIdeToolServices::KeepAnswers(const std::string& expertId, const std::string& answers) {
  if (Answers) Answers->Save(expertId, answers);
}

void TIdeToolServices::AdoptPendingModules(TProjectFile& project) {
  // A module the project lists in the very words it was added in is listed: the common case, a
  // project the run has just written. Any other is compared by its canonical path, each path
  // made canonical once (a file-system walk a path, not one for each pair), and only when one
  // is needed.
  std::set<std::string> written;
  for (const TProjectModule& module : project.Modules) written.insert(project.ModuleFilePath(module.Path));
  std::optional<std::set<std::string>> canonical;
  for (const std::string& file : Pending) {
    if (written.count(file)) continue;
    if (!canonical) {
      canonical.emplace();
      for (const std::string& path : written) canonical->insert(Canonical(path));
    }
    if (canonical->insert(Canonical(file)).second) {
      project.Modules.push_back({file, "other"});
      written.insert(file);
    }
  }
  Pending.clear();
}
