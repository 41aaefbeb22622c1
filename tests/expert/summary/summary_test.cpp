// The summary of a planned run, shown headless: what it lists, what it says about replaced
// files, and which button Enter, Escape and each click stand for.
#include "expert/summary/summary_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

const TSummaryContents kNewProject = {
    "/home/ann/demo", "/home/ann/demo/demo.bpr",
    {{TPlanAction::MakeFolder, "/home/ann/demo/res"},
     {TPlanAction::New, "/home/ann/demo/demo.cpp"},
     {TPlanAction::New, "/home/ann/demo/res/demo.ico"},
     {TPlanAction::New, "/home/ann/demo/demo.bpr"},
     {TPlanAction::MissingSource, "/opt/kez/script/demo.ico"}},
    {}};

const TSummaryContents kReplacing = {
    "/home/ann/demo", "/home/ann/demo/demo.bpr",
    {{TPlanAction::Replaces, "/home/ann/demo/demo.cpp"},
     {TPlanAction::Unchanged, "/home/ann/demo/demo.h"},
     {TPlanAction::Replaces, "/home/ann/demo/demo.bpr"}},
    {"/home/ann/demo/old.cpp", "/elsewhere/notes.txt"}};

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
  EXPECT_EQ(Text(TGenerationSummary(TSummaryContents{"/p", "/p/x.bpr", {}, {}}, nullptr), "Counts"), "0 files.");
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

}  // namespace
