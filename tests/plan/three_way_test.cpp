// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The update's three-way plan on a small project: each class of the table, what the user's
// choices make of it, what the commit leaves on disk; the merge and diff of texts.
#include "plan/three_way.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "plan/commit.h"
#include "plan/text_merge.h"
#include "tests/support/testsupport.h"

namespace fs = std::filesystem;
using kez::test::ReadFileBytes;
using kez::test::TempDir;
using kez::test::WriteFileBytes;
using namespace std::string_literals;

namespace {

const std::string kBase = "one\ntwo\nthree\nfour\nfive\nsix\nseven\n";
const std::string kMineEdit = "one\ntwo, mine\nthree\nfour\nfive\nsix\nseven\n";
const std::string kTheirsEdit = "one\ntwo\nthree\nfour\nfive\nsix, theirs\nseven\n";
const std::string kBoth = "one\ntwo, mine\nthree\nfour\nfive\nsix, theirs\nseven\n";
const std::string kMineOnTwo = "one\ntwo by me\nthree\nfour\nfive\nsix\nseven\n";
const std::string kTheirsOnTwo = "one\ntwo by the run\nthree\nfour\nfive\nsix\nseven\n";
const std::string kCrLf = "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven\r\n";
const std::string kPicture = "\x89PNG\0\0\0one"s;
const std::string kOwnPicture = "\x89PNG\0\0\0mine"s;
const std::string kNewPicture = "\x89PNG\0\0\0new"s;

struct FileCase {
  const char* Name;  // the file's name in the project
  std::optional<std::string> Base;
  std::optional<std::string> Mine;
  std::optional<std::string> Theirs;
  std::optional<TPlanAction> Action;       // nullopt: the update has no entry for it
  std::optional<TConflictChoice> Choice;   // for a conflict
  std::optional<std::string> Afterwards;   // on disk after the commit; nullopt: no file
};

const FileCase kCases[] = {
    {"unchanged.txt", kBase, kBase, kBase, TPlanAction::Unchanged, {}, kBase},
    {"update.txt", kBase, kBase, kTheirsEdit, TPlanAction::Update, {}, kTheirsEdit},
    {"keep.txt", kBase, kMineEdit, kBase, TPlanAction::Keep, {}, kMineEdit},
    {"merge.txt", kBase, kMineEdit, kTheirsEdit, TPlanAction::Merge, {}, kBoth},
    {"merge-crlf.txt", kCrLf, "one, mine\r\n" + kCrLf.substr(5), kCrLf.substr(0, 34) + "seven, theirs\r\n",
     TPlanAction::Merge, {}, "one, mine\r\n" + kCrLf.substr(5, 29) + "seven, theirs\r\n"},
    {"same-edit.txt", kBase, kTheirsEdit, kTheirsEdit, TPlanAction::Unchanged, {}, kTheirsEdit},
    {"conflict-mine.txt", kBase, kMineOnTwo, kTheirsOnTwo, TPlanAction::Conflict, TConflictChoice::Mine, kMineOnTwo},
    {"conflict-theirs.txt", kBase, kMineOnTwo, kTheirsOnTwo, TPlanAction::Conflict, TConflictChoice::Theirs,
     kTheirsOnTwo},
    {"conflict-markers.txt", kBase, kMineOnTwo, kTheirsOnTwo, TPlanAction::Conflict, TConflictChoice::Markers,
     "one\n<<<<<<< mine\ntwo by me\n=======\ntwo by the run\n>>>>>>> theirs\nthree\nfour\nfive\nsix\nseven\n"},
    // The markers end their lines as the file does.
    {"conflict-crlf.txt", kCrLf, "one\r\ntwo by me\r\n" + kCrLf.substr(10), "one\r\ntwo by the run\r\n" + kCrLf.substr(10),
     TPlanAction::Conflict, TConflictChoice::Markers,
     "one\r\n<<<<<<< mine\r\ntwo by me\r\n=======\r\ntwo by the run\r\n>>>>>>> theirs\r\n" + kCrLf.substr(10)},
    {"replaces.txt", {}, kMineEdit, kBase, TPlanAction::Replaces, {}, kBase},
    {"new.txt", {}, {}, kBase, TPlanAction::New, {}, kBase},
    {"keep-deleted.txt", kBase, {}, kTheirsEdit, TPlanAction::KeepDeleted, {}, {}},
    {"remove.txt", kBase, kBase, {}, TPlanAction::Remove, {}, {}},
    {"keep-dropped.txt", kBase, kMineEdit, {}, TPlanAction::Keep, {}, kMineEdit},
    {"gone.txt", kBase, {}, {}, {}, {}, {}},
    {"mine-only.txt", {}, kMineEdit, {}, {}, {}, kMineEdit},
    {"picture-kept.png", kPicture, kOwnPicture, kPicture, TPlanAction::Keep, {}, kOwnPicture},
    {"picture-update.png", kPicture, kPicture, kNewPicture, TPlanAction::Update, {}, kNewPicture},
    // Binary bytes never merge, and cannot hold markers: the file on disk stays.
    {"picture-conflict.png", kPicture, kOwnPicture, kNewPicture, TPlanAction::Conflict, TConflictChoice::Markers,
     kOwnPicture},
};

class ThreeWay : public ::testing::Test {
protected:
  std::string Project() const { return Dir.Path().string(); }
  std::string InProject(const std::string& name) const { return Project() + "/" + name; }

  // The plan of the new run and the record of the last one, for every case; each case's mine
  // on disk.
  void Lay(TGenerationPlan& theirs, TGenerationRecord& base) const {
    theirs.ProjectDirectory = Project();
    for (const FileCase& c : kCases) {
      if (c.Base) base.Files.push_back({c.Name, false, *c.Base, 0, ""});
      if (c.Mine) WriteFileBytes(InProject(c.Name), *c.Mine);
      if (!c.Theirs) continue;
      const std::unique_ptr<MOFile> file(theirs.OpenOutput(InProject(c.Name), TLineEnds::Lf));
      ASSERT_NE(file, nullptr);
      file->WriteSpan(c.Theirs->data(), c.Theirs->size());
      file->Commit();
    }
  }

  TempDir Dir;
};

TEST_F(ThreeWay, ClassifiesEachFileAndTheChoicesDecideWhatIsWritten) {
  TGenerationPlan theirs;
  TGenerationRecord base;
  Lay(theirs, base);
  theirs.SeeDisk();  // as a planned run does, before its plan is shown
  const TUpdatePlan update = PlanUpdate(theirs, base);

  TUpdateChoices choices;
  for (const FileCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    const TUpdateEntry* entry = update.Find(InProject(c.Name));
    ASSERT_EQ(entry != nullptr, c.Action.has_value());
    if (!entry) continue;
    EXPECT_EQ(PlanKeyword(entry->Action), std::string(PlanKeyword(*c.Action)));
    if (c.Choice) choices.Conflicts[entry->Path] = *c.Choice;
  }
  EXPECT_EQ(CountLines(ListUpdate(update), TPlanAction::Conflict), 5);

  const TCommitResult written = CommitPlan(ResolveUpdate(update, choices));
  ASSERT_TRUE(written.Written()) << written.Failure;
  // Written over the last run's own files: the update, both merges, the conflicts taken as
  // theirs or with markers, the picture; only the file the record does not know is replaced.
  EXPECT_EQ(written.Updated, 7);
  EXPECT_EQ(written.Replaced, 1);
  EXPECT_EQ(written.Removed, 1);
  EXPECT_EQ(GeneratedLine(written, Project()),
            "Generated " + std::to_string(written.Files) + " files in " + Project() + " (7 updated, 1 replaced, 1 removed)");
  for (const FileCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(fs::exists(InProject(c.Name)), c.Afterwards.has_value());
    if (c.Afterwards) {
      EXPECT_EQ(ReadFileBytes(InProject(c.Name)), *c.Afterwards);
    }
  }
}

TEST_F(ThreeWay, AConflictWithoutAChoiceIsNamedAndNotResolved) {
  TGenerationPlan theirs;
  TGenerationRecord base;
  Lay(theirs, base);
  theirs.SeeDisk();  // as a planned run does, before its plan is shown
  const TUpdatePlan update = PlanUpdate(theirs, base);
  TUpdateChoices choices;
  choices.Conflicts[InProject("conflict-mine.txt")] = TConflictChoice::Mine;
  EXPECT_EQ(UndecidedConflicts(update, choices),
            (std::vector<std::string>{InProject("conflict-theirs.txt"), InProject("conflict-markers.txt"),
                                      InProject("conflict-crlf.txt"), InProject("picture-conflict.png")}));
  EXPECT_THROW(ResolveUpdate(update, choices), std::invalid_argument);
  choices.OtherConflicts = TConflictChoice::Theirs;
  EXPECT_TRUE(UndecidedConflicts(update, choices).empty());

  // A removal the user declines keeps the file.
  choices.KeptFiles.insert(InProject("remove.txt"));
  EXPECT_TRUE(ResolveUpdate(update, choices).Removals().empty());
}

// The choices made when an update was shown hold when it is planned again, for each conflict
// and removal that is still the same; one whose recorded, disk or planned bytes changed, or that
// is no conflict now, starts undecided, and a choice for every other conflict is not carried.
TEST_F(ThreeWay, ChoicesCarryToTheUpdatePlannedAgainOnlyWhereItIsTheSame) {
  TGenerationPlan theirs;
  TGenerationRecord base;
  Lay(theirs, base);
  theirs.SeeDisk();
  const TUpdatePlan before = PlanUpdate(theirs, base);
  TUpdateChoices made;
  made.Conflicts = {{InProject("conflict-theirs.txt"), TConflictChoice::Theirs},
                    {InProject("picture-conflict.png"), TConflictChoice::Mine}};
  made.KeptFiles = {InProject("remove.txt")};
  made.OtherConflicts = TConflictChoice::Markers;

  const TUpdateChoices same = CarriedChoices(before, made, before);
  EXPECT_EQ(same.Conflicts, made.Conflicts);
  EXPECT_EQ(same.KeptFiles, made.KeptFiles);
  EXPECT_FALSE(same.OtherConflicts.has_value());

  const struct {
    const char* name;
    const char* file;
    void (*change)(TUpdateEntry&);
    bool carried;
  } rows[] = {
      {"mine edited again", "conflict-theirs.txt", [](TUpdateEntry& e) { e.Mine = kMineEdit; }, false},
      {"theirs changed", "conflict-theirs.txt", [](TUpdateEntry& e) { e.Theirs = kBase; }, false},
      {"another record", "conflict-theirs.txt", [](TUpdateEntry& e) { e.Base = kMineEdit; }, false},
      {"merges now", "conflict-theirs.txt", [](TUpdateEntry& e) { e.Action = TPlanAction::Merge; }, false},
      {"a picture replaced again", "picture-conflict.png", [](TUpdateEntry& e) { e.Mine = kNewPicture; }, false},
      {"a removal of other bytes", "remove.txt", [](TUpdateEntry& e) { e.Mine = e.Base = kMineEdit; }, false},
      {"a file without a choice changed", "conflict-mine.txt", [](TUpdateEntry& e) { e.Mine = kBase; }, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TUpdatePlan now = before;
    for (TUpdateEntry& entry : now.Entries)
      if (entry.Path == InProject(row.file)) row.change(entry);
    const TUpdateChoices carried = CarriedChoices(before, made, now);
    // The changed file's choice goes or stays as the row says; every other choice holds.
    for (const char* file : {"conflict-theirs.txt", "picture-conflict.png", "remove.txt"}) {
      const std::string path = InProject(file);
      const bool held = carried.KeptFiles.count(path) ||
                        (carried.Conflicts.count(path) && carried.Conflicts.at(path) == made.Conflicts.at(path));
      EXPECT_EQ(held, std::string(file) == row.file ? row.carried : true) << file;
    }
  }
}

TEST_F(ThreeWay, ARecordedPathThatLeadsOutThroughALinkIsRefusedAndNothingOutsideIsTouched) {
  TempDir outside;
  WriteFileBytes(outside.Path() / "victim.txt", kBase);
  fs::create_directory_symlink(outside.Path(), Dir.Path() / "link");
  TGenerationPlan theirs;
  theirs.ProjectDirectory = Project();
  TGenerationRecord base;
  base.Files.push_back({"link/victim.txt", false, kBase, 0, ""});
  try {
    PlanUpdate(theirs, base);
    ADD_FAILURE() << "planned";
  } catch (const TRecordError& error) {
    EXPECT_EQ(std::string(error.what()), InProject(".genwright/record") +
                                             ": the recorded path link/victim.txt leads out of the project folder "
                                             "through a symbolic link");
  }
  EXPECT_EQ(ReadFileBytes(outside.Path() / "victim.txt"), kBase);
}

TEST(TextMerge, DiffsShowWhatChangesAndBinaryBytesAreNeverText) {
  EXPECT_EQ(DiffText(kBase, "mine", kBase, "theirs", "a.txt"), "");
  const std::string diff = DiffText(kCrLf, "mine", "one\r\ntwo, edited\r\n" + kCrLf.substr(10), "theirs", "a.txt");
  EXPECT_NE(diff.find("--- mine/a.txt\n+++ theirs/a.txt\n"), std::string::npos) << diff;
  EXPECT_NE(diff.find("\n-two\n+two, edited\n"), std::string::npos) << diff;
  EXPECT_NE(DiffText(kPicture, "mine", kNewPicture, "theirs", "p.png").find("Binary files"), std::string::npos);

  EXPECT_TRUE(IsBinaryContent(kPicture));
  EXPECT_TRUE(IsBinaryContent(std::string(7999, 'x') + '\0'));
  EXPECT_FALSE(IsBinaryContent(kCrLf));
  EXPECT_FALSE(IsBinaryContent("caf\xc3\xa9\n"));

  // A file that mixes its line ends merges with the CRs as part of its lines.
  const TMergedText mixed = MergeTexts(kCrLf, "one\ntwo\r\n" + kCrLf.substr(10), kCrLf.substr(0, 34) + "seven!\r\n");
  EXPECT_TRUE(mixed.Clean);
  EXPECT_EQ(mixed.Text, "one\ntwo\r\n" + kCrLf.substr(10, 24) + "seven!\r\n");
}

// A copy's id is the one version control gives the same bytes as a file (`git hash-object`), so
// records written by any build of the expert compare alike.
TEST(TextMerge, ContentIdsAreTheIdsVersionControlGivesTheBytes) {
  std::string everyByteFiveTimes;
  for (int round = 0; round < 5; ++round)
    for (int byte = 0; byte < 256; ++byte) everyByteFiveTimes += static_cast<char>(byte);
  const struct {
    std::string Bytes;
    const char* Id;
  } cases[] = {
      {"", "e69de29bb2d1d6434b8b29ae775ad8c2e48c5391"},
      {"hello\n", "ce013625030ba8dba906f756967f9e9ca394464a"},
      {std::string("\0\x01ICON\r\n", 8), "e5cca9dc78dcb38eb486dc9f1b698fa0ed24ae90"},
      {everyByteFiveTimes, "6dfe704a5ea2697acc323487be0d4caf326a2ac6"},  // many blocks, a 4-digit size
  };
  for (const auto& test : cases) EXPECT_EQ(ContentId(test.Bytes), test.Id) << test.Bytes.size() << " bytes";
}

}  // namespace
