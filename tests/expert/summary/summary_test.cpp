// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The summary of a planned run, shown headless: what it lists, what it says about replaced
// files, which button Enter, Escape and each click stand for; of an update, its classes, the
// choices of its conflicts and removals, and the diff a double-click shows.
#include "expert/summary/summary_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "tests/support/testsupport.h"

#include <map>
#include <set>
#include <stdexcept>

namespace {

TSummaryContents Contents(std::vector<TPlanLine> lines, std::vector<std::string> dropped = {}) {
  TSummaryContents contents;
  contents.Folder = "/home/ann/demo";
  contents.ProjectFile = "/home/ann/demo/demo.bpr";
  contents.Lines = std::move(lines);
  contents.DroppedModules = std::move(dropped);
  return contents;
}

const TSummaryContents kNewProject = Contents({{TPlanAction::MakeFolder, "/home/ann/demo/res"},
                                               {TPlanAction::New, "/home/ann/demo/demo.cpp"},
                                               {TPlanAction::New, "/home/ann/demo/res/demo.ico"},
                                               {TPlanAction::New, "/home/ann/demo/demo.bpr"},
                                               {TPlanAction::MissingSource, "/opt/kez/script/demo.ico"}});

const TSummaryContents kReplacing = Contents({{TPlanAction::Replaces, "/home/ann/demo/demo.cpp"},
                                              {TPlanAction::Unchanged, "/home/ann/demo/demo.h"},
                                              {TPlanAction::Replaces, "/home/ann/demo/demo.bpr"}},
                                             {"/home/ann/demo/old.cpp", "/elsewhere/notes.txt"});

QString Text(const TGenerationSummary& summary, const char* label) {
  const auto* widget = summary.findChild<QLabel*>(label);
  return widget && !widget->isHidden() ? widget->text() : QString();
}

TEST(GenerationSummary, ListsEveryPathWithItsActionAndKeepsTheFullPath) {
  TGenerationSummary summary(kNewProject, nullptr);
  const auto* list = summary.findChild<QTreeWidget*>("PlanList");
  ASSERT_NE(list, nullptr);
  const struct {
    const char* keyword;
    const char* shown;
    const char* path;
    const char* action;
  } rows[] = {
      {"mkdir", "res", "/home/ann/demo/res", "new folder"},
      {"new", "demo.cpp", "/home/ann/demo/demo.cpp", "new"},
      {"new", "res/demo.ico", "/home/ann/demo/res/demo.ico", "new"},
      {"new", "demo.bpr", "/home/ann/demo/demo.bpr", "new"},
      {"missing-source", "/opt/kez/script/demo.ico", "/opt/kez/script/demo.ico", "not copied: source missing"},
  };
  ASSERT_EQ(list->topLevelItemCount(), 5);
  for (int i = 0; i < 5; ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    EXPECT_EQ(item->data(0, Qt::UserRole).toString(), rows[i].keyword) << i;
    EXPECT_EQ(item->data(1, Qt::UserRole).toString(), rows[i].path) << i;
    EXPECT_EQ(item->text(1), rows[i].shown) << i;
    EXPECT_EQ(item->text(0), rows[i].action) << i;
  }
  EXPECT_EQ(Text(summary, "Heading"), "The project will be written to /home/ann/demo:");
  EXPECT_EQ(Text(summary, "Counts"), "3 files: 3 new; 1 new folder; 1 source missing.");
  EXPECT_EQ(Text(summary, "ReplaceWarning"), "");
  EXPECT_EQ(summary.findChild<QListWidget*>("DroppedModules"), nullptr);
}

TEST(GenerationSummary, SaysHowManyFilesAreReplacedAndNamesTheModulesLeftOut) {
  TGenerationSummary summary(kReplacing, nullptr);
  EXPECT_EQ(Text(summary, "ReplaceWarning"), "2 existing files will be replaced. Their present contents will be lost.");
  EXPECT_EQ(Text(summary, "Counts"), "3 files: 1 unchanged, 2 replaced.");
  const auto* dropped = summary.findChild<QListWidget*>("DroppedModules");
  ASSERT_NE(dropped, nullptr);
  ASSERT_EQ(dropped->count(), 2);
  EXPECT_EQ(dropped->item(0)->text(), "old.cpp");
  EXPECT_EQ(dropped->item(1)->text(), "/elsewhere/notes.txt");

  TSummaryContents one = kReplacing;
  one.Lines.pop_back();
  EXPECT_EQ(Text(TGenerationSummary(one, nullptr), "ReplaceWarning"),
            "1 existing file will be replaced. Its present contents will be lost.");
  EXPECT_EQ(Text(TGenerationSummary(Contents({}), nullptr), "Counts"), "0 files.");
}

// A copy whose source is missing leaves a project that may not build; a folder that changed after
// the summary before is planned again: both say so.
TEST(GenerationSummary, WarnsOfMissingSourcesAndOfAFolderThatChanged) {
  EXPECT_EQ(Text(TGenerationSummary(kNewProject, nullptr), "MissingWarning"),
            "1 file will not be copied: its source is missing. The project may not build without it.");
  EXPECT_EQ(Text(TGenerationSummary(kNewProject, nullptr), "ChangedWarning"), "");
  EXPECT_EQ(Text(TGenerationSummary(kReplacing, nullptr), "MissingWarning"), "");
  TSummaryContents changed = kReplacing;
  changed.Changed = {"/home/ann/demo/demo.cpp", "/home/ann/demo/res"};
  EXPECT_EQ(Text(TGenerationSummary(changed, nullptr), "ChangedWarning"),
            "Nothing was written: the project folder changed after the summary before this one (demo.cpp, res). "
            "This is the plan for the folder as it is now.");
}

// Enter takes the default button: Generate for a new project, Back when files would be
// replaced, a copy's source is missing or the folder changed, so that each takes a click of its
// own.
TEST(GenerationSummary, EnterNeverReplacesAFileAndEachButtonEndsWithItsChoice) {
  TSummaryContents complete = kNewProject;
  complete.Lines.pop_back();  // the missing source
  TSummaryContents changed = complete;
  changed.Changed = {"/home/ann/demo/demo.cpp"};
  const struct {
    const char* name;
    const TSummaryContents& contents;
    int enter;
  } cases[] = {{"new project", complete, TGenerationSummary::Generate},
               {"replacing", kReplacing, TGenerationSummary::Back},
               {"a source missing", kNewProject, TGenerationSummary::Back},
               {"the folder changed", changed, TGenerationSummary::Back}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TGenerationSummary summary(c.contents, nullptr);
    summary.show();
    QApplication::setActiveWindow(&summary);
    QTest::keyClick(&summary, Qt::Key_Return);
    EXPECT_EQ(summary.result(), c.enter);
    auto* generate = summary.findChild<QPushButton*>("GenerateButton");
    EXPECT_EQ(generate->isDefault(), c.enter == TGenerationSummary::Generate);

    const struct {
      const char* button;
      int result;
    } clicks[] = {{"BackButton", TGenerationSummary::Back},
                  {"GenerateButton", TGenerationSummary::Generate},
                  {"CancelButton", TGenerationSummary::Cancel}};
    for (const auto& click : clicks) {
      summary.show();
      summary.findChild<QAbstractButton*>(click.button)->click();
      EXPECT_EQ(summary.result(), click.result) << click.button;
      EXPECT_FALSE(summary.isVisible());
    }
    summary.show();
    QTest::keyClick(&summary, Qt::Key_Escape);
    EXPECT_EQ(summary.result(), TGenerationSummary::Cancel);
  }
}

// An update of the project: a line of each class, two conflicts and a removal among them.
TSummaryContents UpdateContents() {
  TSummaryContents contents = Contents({{TPlanAction::MakeFolder, "/home/ann/demo/help"},
                                        {TPlanAction::Update, "/home/ann/demo/demo.cpp"},
                                        {TPlanAction::Unchanged, "/home/ann/demo/demo.h"},
                                        {TPlanAction::Keep, "/home/ann/demo/demoapp.h"},
                                        {TPlanAction::Merge, "/home/ann/demo/demo.rc"},
                                        {TPlanAction::Conflict, "/home/ann/demo/demo.rh"},
                                        {TPlanAction::Conflict, "/home/ann/demo/help/demo.rtf"},
                                        {TPlanAction::Remove, "/home/ann/demo/demo.hpj"},
                                        {TPlanAction::KeepDeleted, "/home/ann/demo/demo.hm"},
                                        {TPlanAction::Update, "/home/ann/demo/.genwright/record"}});
  contents.Update = true;
  return contents;
}

QComboBox* ChoiceOf(const TGenerationSummary& summary, int row) {
  const auto* list = summary.findChild<QTreeWidget*>("PlanList");
  return qobject_cast<QComboBox*>(list->itemWidget(list->topLevelItem(row), 2));
}

// Chooses the row of the choice list that keeps word, as picking it from the list does.
void Choose(QComboBox* choice, const char* word) {
  const int row = choice->findData(QString(word), Qt::UserRole);
  ASSERT_GE(row, 0) << word;
  choice->setCurrentIndex(row);
}

TEST(GenerationSummary, AnUpdateShowsEachClassInItsWordAndOffersAChoiceOnlyForConflictsAndRemovals) {
  TGenerationSummary summary(UpdateContents(), nullptr);
  const auto* list = summary.findChild<QTreeWidget*>("PlanList");
  const struct {
    const char* keyword;
    const char* action;
    bool choice;
  } rows[] = {{"mkdir", "new folder", false},    {"update", "update", false},   {"unchanged", "unchanged", false},
              {"keep", "keep", false},           {"merge", "merge", false},     {"conflict", "conflict", true},
              {"conflict", "conflict", true},    {"remove", "remove", true},    {"keep-deleted", "keep deleted", false},
              {"update", "update", false}};
  ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(std::size(rows)));
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    EXPECT_EQ(list->topLevelItem(i)->data(0, Qt::UserRole).toString(), rows[i].keyword) << i;
    EXPECT_EQ(list->topLevelItem(i)->text(0), rows[i].action) << i;
    EXPECT_EQ(ChoiceOf(summary, i) != nullptr, rows[i].choice) << i;
  }
  EXPECT_EQ(list->topLevelItem(9)->text(1), ".genwright/record");
  EXPECT_FALSE(list->isColumnHidden(2));
  EXPECT_EQ(Text(summary, "Heading"), "The project in /home/ann/demo will be updated from the record of its last generation:");
  EXPECT_EQ(Text(summary, "Counts"),
            "9 files: 1 unchanged, 2 updated, 1 kept, 1 merged, 2 in conflict, 1 removed, 1 left deleted; 1 new folder.");
  // A removal is offered, and removes unless the user keeps the file.
  EXPECT_EQ(ChoiceOf(summary, 7)->currentData(Qt::UserRole).toString(), "remove");
  EXPECT_TRUE(summary.Choices().KeptFiles.empty());

  // A plain run has nothing to choose.
  TGenerationSummary plain(kReplacing, nullptr);
  EXPECT_TRUE(plain.findChild<QTreeWidget*>("PlanList")->isColumnHidden(2));
  EXPECT_EQ(Text(plain, "ConflictNote"), "");
}

// Shown, the list's Action column is wide enough for every row's word (a conflict's in bold),
// and each choice list fills its cell, as wide as its longest choice: none is cut.
TEST(GenerationSummary, ShownNoActionIsCutAndEveryChoiceListFillsItsCell) {
  const struct {
    const char* name;
    TSummaryContents contents;
  } cases[] = {{"new project", kNewProject}, {"replacing", kReplacing}, {"update", UpdateContents()}};
  for (const auto& c : cases) {
    TGenerationSummary summary(c.contents, nullptr);
    // Looked at as soon as it is shown, as a picture of it is taken: nothing placed later counts.
    summary.show();
    const auto* list = summary.findChild<QTreeWidget*>("PlanList");
    int choices = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = list->topLevelItem(i);
      EXPECT_GE(list->visualRect(list->model()->index(i, 0)).width(), QFontMetrics(item->font(0)).horizontalAdvance(item->text(0)))
          << c.name << " row " << i << " " << item->text(0).toStdString();
      const QComboBox* choice = ChoiceOf(summary, i);
      if (!choice) continue;
      ++choices;
      const QRect cell = list->visualRect(list->model()->index(i, 2));
      EXPECT_EQ(choice->width(), cell.width()) << c.name << " row " << i;
      EXPECT_GE(choice->width(), choice->sizeHint().width()) << c.name << " row " << i;
    }
    EXPECT_EQ(choices > 0, std::string(c.name) == "update") << c.name;
  }
}

// Generate waits until every conflict has its choice, and Enter never decides one; the choices
// made are the ones the update is resolved with.
TEST(GenerationSummary, GenerateWaitsForAChoiceOnEveryConflictAndTheChoicesAreTheOnesMade) {
  TGenerationSummary summary(UpdateContents(), nullptr);
  summary.show();
  QApplication::setActiveWindow(&summary);
  auto* generate = summary.findChild<QPushButton*>("GenerateButton");
  auto* back = summary.findChild<QPushButton*>("BackButton");
  EXPECT_EQ(summary.UndecidedConflicts(), 2);
  EXPECT_FALSE(generate->isEnabled());
  EXPECT_TRUE(back->isDefault());
  EXPECT_EQ(Text(summary, "ConflictNote"), "2 conflicts are undecided: choose in each one's Choice column what to "
                                           "write. Double-click one to see both changes.");

  Choose(ChoiceOf(summary, 5), "mine");
  EXPECT_EQ(summary.UndecidedConflicts(), 1);
  EXPECT_FALSE(generate->isEnabled());
  EXPECT_EQ(Text(summary, "ConflictNote"),
            "1 conflict is undecided: choose in its Choice column what to write. Double-click it to see both changes.");

  const struct {
    const char* word;
    TConflictChoice choice;
  } choices[] = {{"theirs", TConflictChoice::Theirs}, {"markers", TConflictChoice::Markers}, {"mine", TConflictChoice::Mine}};
  for (const auto& c : choices) {
    SCOPED_TRACE(c.word);
    Choose(ChoiceOf(summary, 6), c.word);
    const TUpdateChoices made = summary.Choices();
    const std::map<std::string, TConflictChoice> expected = {{"/home/ann/demo/demo.rh", TConflictChoice::Mine},
                                                              {"/home/ann/demo/help/demo.rtf", c.choice}};
    EXPECT_EQ(made.Conflicts, expected);
    EXPECT_FALSE(made.OtherConflicts.has_value());
  }
  EXPECT_TRUE(generate->isEnabled());
  EXPECT_TRUE(generate->isDefault());
  EXPECT_FALSE(back->isDefault());
  EXPECT_EQ(Text(summary, "ConflictNote"), "");

  Choose(ChoiceOf(summary, 7), "keep");
  EXPECT_EQ(summary.Choices().KeptFiles, std::set<std::string>{"/home/ann/demo/demo.hpj"});
  // Undeciding again takes Generate away once more.
  ChoiceOf(summary, 5)->setCurrentIndex(0);
  EXPECT_FALSE(generate->isEnabled());
  EXPECT_EQ(summary.Choices().Conflicts.size(), 1u);
  Choose(ChoiceOf(summary, 5), "theirs");
  QTest::keyClick(&summary, Qt::Key_Return);
  EXPECT_EQ(summary.result(), TGenerationSummary::Generate);

  // With a file to replace, Enter stays Back even when every conflict is decided.
  TSummaryContents replacing = UpdateContents();
  replacing.Lines.push_back({TPlanAction::Replaces, "/home/ann/demo/own.txt"});
  TGenerationSummary careful(replacing, nullptr);
  Choose(ChoiceOf(careful, 5), "mine");
  Choose(ChoiceOf(careful, 6), "mine");
  EXPECT_TRUE(careful.findChild<QPushButton*>("GenerateButton")->isEnabled());
  EXPECT_TRUE(careful.findChild<QPushButton*>("BackButton")->isDefault());
}

// The choices made when the same update was shown before come chosen, each in its own word;
// a conflict without one is still undecided and keeps Generate from being pressed.
TEST(GenerationSummary, ChoicesMadeBeforeComeChosenAndTheRestUndecided) {
  const struct {
    TConflictChoice choice;
    const char* word;
  } choices[] = {{TConflictChoice::Mine, "mine"}, {TConflictChoice::Theirs, "theirs"}, {TConflictChoice::Markers, "markers"}};
  for (const auto& c : choices) {
    SCOPED_TRACE(c.word);
    TSummaryContents contents = UpdateContents();
    contents.Chosen.Conflicts = {{"/home/ann/demo/demo.rh", c.choice}};
    contents.Chosen.KeptFiles = {"/home/ann/demo/demo.hpj"};
    TGenerationSummary summary(contents, nullptr);
    EXPECT_EQ(ChoiceOf(summary, 5)->currentData(Qt::UserRole).toString(), c.word);
    EXPECT_EQ(ChoiceOf(summary, 6)->currentData(Qt::UserRole).toString(), "");
    EXPECT_EQ(ChoiceOf(summary, 7)->currentData(Qt::UserRole).toString(), "keep");
    EXPECT_EQ(summary.UndecidedConflicts(), 1);
    EXPECT_FALSE(summary.findChild<QPushButton*>("GenerateButton")->isEnabled());
    const TUpdateChoices made = summary.Choices();
    EXPECT_EQ(made.Conflicts, contents.Chosen.Conflicts);
    EXPECT_EQ(made.KeptFiles, contents.Chosen.KeptFiles);
    Choose(ChoiceOf(summary, 6), "theirs");
    EXPECT_TRUE(summary.findChild<QPushButton*>("GenerateButton")->isEnabled());
  }
}

void DoubleClick(TGenerationSummary& summary, int row) {
  auto* list = summary.findChild<QTreeWidget*>("PlanList");
  const QRect place = list->visualItemRect(list->topLevelItem(row));
  // A user's double click: the first click presses the item, the second is the double click.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

QString DiffShown(const TGenerationSummary& summary, const char* part = "DiffText") {
  const auto* view = summary.findChild<QDialog*>("DiffView");
  if (!view || !view->isVisible()) return {};
  if (const auto* text = view->findChild<QPlainTextEdit*>(part)) return text->toPlainText();
  return view->findChild<QLabel*>(part)->text();
}

// A double-click on a file shows the diff for that line in a read-only window beside the
// summary, with what its two sides are; a folder has none, and a diff that cannot be made says so.
TEST(GenerationSummary, ADoubleClickShowsTheDiffOfThatFile) {
  TSummaryContents contents = UpdateContents();
  contents.Diff = [](const TPlanLine& line) -> std::string {
    if (line.Action == TPlanAction::Remove) throw std::runtime_error("no memory for the diff");
    return "--- mine/" + line.Path + "\n+++ " + PlanKeyword(line.Action) + "/" + line.Path + "\n";
  };
  TGenerationSummary summary(contents, nullptr);
  summary.show();
  DoubleClick(summary, 0);  // the folder
  EXPECT_EQ(summary.findChild<QDialog*>("DiffView"), nullptr);
  const struct {
    int row;
    const char* diff;
    const char* heading;
  } cases[] = {
      {4, "--- mine//home/ann/demo/demo.rc\n+++ merge//home/ann/demo/demo.rc\n",
       "demo.rc: the file on disk (-) against the merged text the run writes (+)."},
      {5, "--- mine//home/ann/demo/demo.rh\n+++ conflict//home/ann/demo/demo.rh\n",
       "demo.rh: the file on disk (-) against the new run's file (+); the lines both changed conflict."},
      {3, "--- mine//home/ann/demo/demoapp.h\n+++ keep//home/ann/demo/demoapp.h\n",
       "demoapp.h: the file on disk (-) against what the new run would write (+); the file stays as it is."},
      {7, "The changes cannot be shown: no memory for the diff",
       "demo.hpj: the file on disk (-), which the new run no longer writes."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    DoubleClick(summary, c.row);
    EXPECT_EQ(DiffShown(summary).toStdString(), c.diff);
    EXPECT_EQ(DiffShown(summary, "DiffHeading").toStdString(), c.heading);
    EXPECT_TRUE(summary.findChild<QPlainTextEdit*>("DiffText")->isReadOnly());
  }
  EXPECT_EQ(summary.findChildren<QDialog*>("DiffView").size(), 1);  // one window, shown again
}

// The diff of a real update's entries, as libgit2 makes it: the merged text against mine for a
// merge, theirs against mine for a conflict.
TEST(GenerationSummary, AnUpdatesDiffIsTheMergedTextOrTheirsAgainstMine) {
  TUpdatePlan update;
  update.Theirs.ProjectDirectory = "/home/ann/demo";
  TUpdateEntry merged;
  merged.Action = TPlanAction::Merge;
  merged.Path = "/home/ann/demo/demo.cpp";
  merged.Mine = "int a;\nint mine;\n";
  merged.Theirs = "int a;\nint theirs;\n";
  merged.Merged = "int a;\nint mine;\nint merged;\n";
  TUpdateEntry conflict = merged;
  conflict.Action = TPlanAction::Conflict;
  conflict.Path = "/home/ann/demo/demo.h";
  update.Entries = {merged, conflict};
  TGenerationSummary summary(SummaryOf(update), nullptr);
  summary.show();
  DoubleClick(summary, 0);
  const QString mergeDiff = DiffShown(summary);
  EXPECT_TRUE(mergeDiff.contains("+++ merged/home/ann/demo/demo.cpp")) << mergeDiff.toStdString();
  EXPECT_TRUE(mergeDiff.contains("\n+int merged;\n")) << mergeDiff.toStdString();
  EXPECT_FALSE(mergeDiff.contains("-int mine;")) << mergeDiff.toStdString();
  DoubleClick(summary, 1);
  const QString conflictDiff = DiffShown(summary);
  EXPECT_TRUE(conflictDiff.contains("\n-int mine;\n+int theirs;\n")) << conflictDiff.toStdString();
  EXPECT_EQ(Text(summary, "Counts"), "2 files: 1 merged, 1 in conflict.");
}

// The modules the new project file no longer lists stay on disk, but for those the update
// offers to remove: their own lines say what becomes of them.
TEST(GenerationSummary, AnUpdateNamesAsStayingOnlyTheDroppedModulesItDoesNotOfferToRemove) {
  kez::test::TempDir dir;
  const std::string folder = dir.Path().string();
  kez::test::WriteFileBytes(dir / "demo.bpr", "[Project]\nFormat=1\nName=demo\n[Modules]\ndemo.cpp=source\n"
                                              "demo.hpj=help\nnotes.txt=other\n");
  TUpdatePlan update;
  update.Theirs.ProjectDirectory = folder;
  update.Theirs.ProjectFile = dir / "demo.bpr";
  update.Theirs.PlanFile(dir / "demo.bpr", "[Project]\nFormat=1\nName=demo\n[Modules]\ndemo.cpp=source\n");
  TUpdateEntry removed;
  removed.Action = TPlanAction::Remove;
  removed.Path = dir / "demo.hpj";
  TUpdateEntry kept = removed;
  kept.Action = TPlanAction::Keep;
  kept.Path = dir / "notes.txt";
  update.Entries = {removed, kept};
  EXPECT_EQ(SummaryOf(update).DroppedModules, std::vector<std::string>{dir / "notes.txt"});
}

}  // namespace
