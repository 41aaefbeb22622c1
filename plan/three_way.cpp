// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "plan/three_way.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "plan/text_merge.h"
#include "platform/paths.h"
#include "platform/textlines.h"

namespace fs = std::filesystem;

namespace {

// The file on disk at a path.
struct TMine {
  bool Present = false;              // something is there (a file, a folder, a link)
  std::optional<std::string> Bytes;  // its bytes, when it is a regular file that reads
};

TMine ReadMine(const std::string& path) {
  std::error_code ignored;
  TMine mine;
  mine.Present = fs::exists(fs::symlink_status(path, ignored));
  if (mine.Present) mine.Bytes = ReadWholeFile(path);
  return mine;
}

std::string RelativeTo(const std::string& folder, const std::string& fullPath) {
  if (fullPath.size() <= folder.size() + 1 || !fullPath.starts_with(folder) || fullPath[folder.size()] != kPathSeparator)
    return {};
  return fullPath.substr(folder.size() + 1);
}

// A recorded path is plain (the reader saw to that), but a folder on the way may be a symbolic
// link by now: the update acts on a recorded path only where it really is inside the folder.
void RefuseOutside(const std::string& folder, const std::string& relative, const std::string& fullPath) {
  std::error_code ignored;
  const fs::path real = fs::weakly_canonical(fs::path(fullPath).parent_path(), ignored);
  const fs::path root = fs::weakly_canonical(fs::path(folder), ignored);
  const fs::path inside = real.lexically_relative(root);
  if (inside.empty() || *inside.begin() == "..")
    throw TRecordError(RecordFilePath(folder) + ": the recorded path " + relative +
                       " leads out of the project folder through a symbolic link");
}

bool AnyBinary(const TUpdateEntry& entry) {
  for (const std::optional<std::string>* bytes : {&entry.Base, &entry.Mine, &entry.Theirs})
    if (*bytes && IsBinaryContent(**bytes)) return true;
  return false;
}

// The class of a file the new run writes: the table of three_way.h.
// The run's own files: the record (which the update has just read) and the kept answers (which
// the run started from) are always written anew; only an answers file the record does not name
// would be replaced.
TPlanAction ClassifyOwn(const TMine& mine, const std::string& theirs, bool recorded) {
  if (!mine.Present) return TPlanAction::New;
  if (mine.Bytes && *mine.Bytes == theirs) return TPlanAction::Unchanged;
  return recorded ? TPlanAction::Update : TPlanAction::Replaces;
}

TPlanAction ClassifyPlanned(TUpdateEntry& entry, const TRecordedFile* base, const TMine& mine) {
  const std::string& theirs = *entry.Theirs;
  if (!mine.Present) return base ? TPlanAction::KeepDeleted : TPlanAction::New;
  if (mine.Bytes && *mine.Bytes == theirs) return TPlanAction::Unchanged;
  if (!base) return TPlanAction::Replaces;
  if (!mine.Bytes) return TPlanAction::Conflict;  // a folder or an unreadable file: nothing to merge
  const bool mineEdited = !base->Holds(*mine.Bytes);
  const bool theirsChanged = !base->Holds(theirs);
  if (!mineEdited) return TPlanAction::Update;
  if (!theirsChanged) return TPlanAction::Keep;
  // Only here, where both sides changed, is a merge tried: the test for binary bytes sets libgit2
  // up, which a run whose files are new or unchanged need not pay for.
  entry.Binary = entry.Binary || AnyBinary(entry);
  if (entry.Binary) return TPlanAction::Conflict;
  TMergedText merged = MergeTexts(*entry.Base, *mine.Bytes, theirs);
  entry.Merged = std::move(merged.Text);
  return merged.Clean ? TPlanAction::Merge : TPlanAction::Conflict;
}

// runsOwn: the record, or the answers; ownRecorded: the folder has that file from the last run.
TUpdateEntry PlannedEntry(const TPlannedFile& file, const TRecordedFile* base, bool runsOwn, bool ownRecorded) {
  TUpdateEntry entry;
  entry.Path = file.Path;
  // The source of a copy was readable when the run planned it; the commit copies what is there.
  entry.Theirs = file.IsCopy() ? ReadWholeFile(file.Source).value_or(std::string()) : file.Bytes;
  if (base && !base->IsCopy) entry.Base = base->Bytes;
  const TMine mine = ReadMine(file.Path);
  entry.Mine = mine.Bytes;
  entry.Binary = file.IsCopy() || (base && base->IsCopy);
  entry.Action = runsOwn ? ClassifyOwn(mine, *entry.Theirs, ownRecorded) : ClassifyPlanned(entry, base, mine);
  return entry;
}

TConflictChoice ChoiceFor(const TUpdateEntry& entry, const TUpdateChoices& choices) {
  const auto chosen = choices.Conflicts.find(entry.Path);
  if (chosen != choices.Conflicts.end()) return chosen->second;
  if (choices.OtherConflicts) return *choices.OtherConflicts;
  throw std::invalid_argument("no choice for the conflict in " + entry.Path);
}

}  // namespace

const TUpdateEntry* TUpdatePlan::Find(const std::string& path) const {
  const std::string full = FullPathName(path);
  const auto found = std::find_if(Entries.begin(), Entries.end(), [&full](const TUpdateEntry& e) { return e.Path == full; });
  return found == Entries.end() ? nullptr : &*found;
}

std::vector<std::string> TUpdatePlan::Paths(TPlanAction action) const {
  std::vector<std::string> paths;
  for (const TUpdateEntry& entry : Entries)
    if (entry.Action == action) paths.push_back(entry.Path);
  return paths;
}

TUpdatePlan PlanUpdate(TGenerationPlan theirs, const TGenerationRecord& base) {
  TUpdatePlan update;
  const std::string folder = FullPathName(theirs.ProjectDirectory);
  const std::string recordFile = RecordFilePath(folder);
  for (const TPlannedFile& file : theirs.Files()) {
    const std::string relative = RelativeTo(folder, file.Path);
    const TRecordedFile* recorded = relative.empty() ? nullptr : base.Find(relative);
    const bool isRecord = file.Path == recordFile;
    const bool runsOwn = isRecord || file.Path == theirs.MacrosFile;
    update.Entries.push_back(PlannedEntry(file, recorded, runsOwn, isRecord || recorded));
  }
  for (const TRecordedFile& recorded : base.Files) {
    const std::string path = folder + kPathSeparatorText + recorded.Path;
    if (theirs.Find(path)) continue;
    RefuseOutside(folder, recorded.Path, path);
    const TMine mine = ReadMine(path);
    if (!mine.Present) continue;  // gone already
    TUpdateEntry entry;
    entry.Path = path;
    entry.Mine = mine.Bytes;
    if (!recorded.IsCopy) entry.Base = recorded.Bytes;
    entry.Binary = recorded.IsCopy;
    entry.Action = mine.Bytes && recorded.Holds(*mine.Bytes) ? TPlanAction::Remove : TPlanAction::Keep;
    update.Entries.push_back(std::move(entry));
  }
  update.Theirs = std::move(theirs);
  return update;
}

std::vector<TPlanLine> ListUpdate(const TUpdatePlan& update) {
  std::vector<TPlanLine> lines;
  for (const std::string& folder : update.Theirs.Directories()) lines.push_back({TPlanAction::MakeFolder, folder});
  for (const TUpdateEntry& entry : update.Entries) lines.push_back({entry.Action, entry.Path});
  for (const std::string& source : update.Theirs.MissingSources()) lines.push_back({TPlanAction::MissingSource, source});
  return lines;
}

std::optional<TConflictChoice> ConflictChoiceNamed(const std::string& word) {
  if (word == "mine") return TConflictChoice::Mine;
  if (word == "theirs") return TConflictChoice::Theirs;
  if (word == "markers") return TConflictChoice::Markers;
  return std::nullopt;
}

TUpdateChoices CarriedChoices(const TUpdatePlan& before, const TUpdateChoices& made, const TUpdatePlan& now) {
  const auto sameAsBefore = [&before](const TUpdateEntry& entry) {
    const TUpdateEntry* then = before.Find(entry.Path);
    return then && then->Action == entry.Action && then->Binary == entry.Binary && then->Base == entry.Base &&
           then->Mine == entry.Mine && then->Theirs == entry.Theirs;
  };
  TUpdateChoices carried;
  for (const TUpdateEntry& entry : now.Entries) {
    if (entry.Action == TPlanAction::Conflict) {
      const auto chosen = made.Conflicts.find(entry.Path);
      if (chosen != made.Conflicts.end() && sameAsBefore(entry)) carried.Conflicts.insert(*chosen);
    } else if (entry.Action == TPlanAction::Remove) {
      if (made.KeptFiles.count(entry.Path) && sameAsBefore(entry)) carried.KeptFiles.insert(entry.Path);
    }
  }
  return carried;
}

std::vector<std::string> UndecidedConflicts(const TUpdatePlan& update, const TUpdateChoices& choices) {
  std::vector<std::string> undecided;
  if (choices.OtherConflicts) return undecided;
  for (const TUpdateEntry& entry : update.Entries)
    if (entry.Action == TPlanAction::Conflict && !choices.Conflicts.count(entry.Path)) undecided.push_back(entry.Path);
  return undecided;
}

TGenerationPlan ResolveUpdate(const TUpdatePlan& update, const TUpdateChoices& choices) {
  TGenerationPlan plan = update.Theirs;
  for (const TUpdateEntry& entry : update.Entries) {
    switch (entry.Action) {
      case TPlanAction::Keep:
      case TPlanAction::KeepDeleted:
        plan.Drop(entry.Path);
        break;
      case TPlanAction::Merge:
        plan.SetBytes(entry.Path, entry.Merged);
        break;
      case TPlanAction::Conflict:
        switch (ChoiceFor(entry, choices)) {
          case TConflictChoice::Mine: plan.Drop(entry.Path); break;
          case TConflictChoice::Theirs: break;
          case TConflictChoice::Markers:
            if (entry.Binary || !entry.Mine) plan.Drop(entry.Path);
            else plan.SetBytes(entry.Path, entry.Merged);
            break;
        }
        break;
      case TPlanAction::Remove:
        if (!choices.KeptFiles.count(entry.Path)) plan.PlanRemoval(entry.Path);
        break;
      case TPlanAction::MakeFolder:
      case TPlanAction::New:
      case TPlanAction::Unchanged:
      case TPlanAction::Replaces:
      case TPlanAction::MissingSource:
      case TPlanAction::Link:
      case TPlanAction::Update:
        break;  // the planned file as it is; the commit passes over one already on disk
    }
    // What is still planned over the last run's own file updates it (a conflict kept as mine
    // has gone from the plan).
    if (entry.Action == TPlanAction::Update || entry.Action == TPlanAction::Merge ||
        entry.Action == TPlanAction::Conflict)
      plan.MarkUpdate(entry.Path);
  }
  return plan;
}

std::string UpdateDiff(const TUpdateEntry& entry) {
  const std::string mine = entry.Mine.value_or(std::string());
  const std::string& shown = entry.Action == TPlanAction::Merge ? entry.Merged : entry.Theirs.value_or(std::string());
  const char* name = entry.Action == TPlanAction::Merge ? "merged" : entry.Theirs ? "theirs" : "removed";
  return DiffText(mine, "mine", shown, name, entry.Path);
}
