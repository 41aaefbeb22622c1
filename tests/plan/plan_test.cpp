// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// A planned run: the script runs with every change to the disk captured, the user is shown what
// it would do, and the commit writes it all at once or nothing.
#include "plan/plan.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "generation/generation.h"
#include "generation/output_target.h"
#include "plan/commit.h"
#include "plan/plan_listing.h"
#include "plan/record.h"
#include "tests/plan/planned_run.h"
#include "tests/support/recording_services.h"
#include "tests/support/testsupport.h"
#include "wizard/options/options.h"

namespace fs = std::filesystem;
using kez::test::ImageOf;
using kez::test::MessageRecorder;
using kez::test::ReadFileBytes;
using kez::test::RecordingServices;
using kez::test::TempDir;
using kez::test::TreeImage;
using kez::test::WriteFileBytes;

namespace {

using kez::test::kIcon;
using kez::test::kProjectScript;
using kez::test::PlannedRun;

TEST_F(PlannedRun, CapturesEveryChangeAndWritesNothing) {
  WriteScript(kProjectScript);
  const TreeImage before = ImageOf(Project());

  const TGenerationPlan plan = PlanCodeGeneration(Wizard);

  EXPECT_EQ(ImageOf(Project()), before);
  EXPECT_TRUE(Services.Modules.empty());
  EXPECT_TRUE(Services.Opened.empty());
  EXPECT_TRUE(Messages.Messages().empty());
  EXPECT_EQ(plan.ProjectDirectory, Project());
  EXPECT_EQ(plan.ProjectFile, InProject("demo.bpr"));
  EXPECT_EQ(plan.Directories(), (std::vector<std::string>{InProject("res"), InProject(".genwright")}));
  ASSERT_EQ(plan.Files().size(), 6u);
  EXPECT_EQ(plan.Files()[0].Path, InProject("res/app.ico"));
  EXPECT_EQ(plan.Files()[0].Source, Dir / "kez/script/app.ico");
  EXPECT_EQ(plan.Files()[1].Path, InProject("demo.cpp"));
  EXPECT_EQ(plan.Files()[1].Bytes, "// demo (demo) for KEZ Vamo\r\n");
  EXPECT_EQ(plan.Files()[2].Bytes, "// demo resources\r\n");
  EXPECT_EQ(plan.Files()[3].Path, InProject("demo.bpr"));
  // The answers the project was generated from, kept beside it: one more file of the plan.
  EXPECT_EQ(plan.Files()[4].Path, InProject("demo.macros"));
  EXPECT_NE(plan.Files()[4].Bytes.find("\r\nTarget=demo\r\n"), std::string::npos);
  // And the record of what it writes, last: every file by its path in the project, the copy by
  // its size and content id.
  EXPECT_EQ(plan.Files()[5].Path, InProject(".genwright/record"));
  EXPECT_EQ(plan.MacrosFile, InProject("demo.macros"));
  const TGenerationRecord record = ParseRecord(plan.Files()[5].Bytes, "record");
  EXPECT_EQ(record.MacrosFile, "demo.macros");
  ASSERT_EQ(record.Files.size(), 5u);
  EXPECT_EQ(record.Files[0].Path, "res/app.ico");
  EXPECT_TRUE(record.Files[0].IsCopy);
  EXPECT_TRUE(record.Files[0].Holds(kIcon));
  EXPECT_EQ(record.Files[2].Path, "res/demo.rc");
  EXPECT_EQ(record.Files[2].Bytes, plan.Files()[2].Bytes);
  EXPECT_EQ(record.Files[4].Bytes, plan.Files()[4].Bytes);
  EXPECT_EQ(plan.Modules(), (std::vector<std::string>{InProject("demo.cpp"), InProject("res/demo.rc")}));
}

// What one run of the script showed and left: its message boxes and, when planned, its plan.
struct TRunSeen {
  std::vector<std::string> Messages;
  TGenerationPlan Plan;
};

// The capture must not change what the script sees: each script runs planned, then for real in
// the same folder, each on a wizard of its own, and both runs show the same messages and leave
// the same files.
TEST_F(PlannedRun, TheScriptSeesWhatItWouldSeeOnDisk) {
  const struct {
    const char* name;
    std::string body;  // between ##begin and ##end.
  } cases[] = {
      {"output into a missing folder", "##fopen nodir/x.cpp\n"},
      {"output into a folder created earlier", "##ok = CreateDir(sub);\n##fopen sub/x.cpp\nx\n"},
      {"a folder whose parent is missing", "##ok = CreateDir(a/b);\n##fopen a/b/x.cpp\n"},
      {"output named as a folder", "##ok = CreateDir(sub);\n##fopen sub\n"},
      {"output that ends in a separator", "##fopen \"sub/\"\n"},
      {"the last write of a file wins", "##fopen x.txt\nfirst\n##fopen x.txt\nsecond\n##fclose x.txt\n"},
      {"a copy into a missing folder",
       "##ok = WriteBinary(\"@BIN_DIRECTORY@/script/app.ico\",\"@FullProjDir@/nodir/app.ico\");\n"},
      {"a copy whose source is missing", "##ok = WriteBinary(\"@BIN_DIRECTORY@/none.ico\",\"@FullProjDir@/x.ico\");\n"},
      {"an output overwritten by a copy",
       "##fopen x.ico\ntext\n##fclose x.ico\n"
       "##ok = WriteBinary(\"@BIN_DIRECTORY@/script/app.ico\",\"@FullProjDir@/x.ico\");\n"},
      {"the output macros and the results",
       "##fopen \"Mixed.Case.TXT\"\n@CURRENT_FILE@ @Filename@\n##r = CreateDir(q);\n[@r@]\n"},
  };
  const auto run = [this](bool planned) {
    TRunSeen seen;
    const MessageRecorder messages;
    TWizardOptions wizard;
    wizard.SetMacro("BIN_DIRECTORY", Dir / "kez");
    wizard.SetMacro("FullProjDir", Project());
    InitCodeGeneration(wizard);
    try {
      if (planned)
        seen.Plan = PlanCodeGeneration(wizard);
      else
        RunCodeGeneration(wizard);
    } catch (const EHostError&) {
    }
    seen.Messages = messages.Messages();
    return seen;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Project());
    fs::create_directories(Project());
    WriteScript("##SCRIPT newproj;\n##begin\n" + c.body + "##end.\n");

    const TRunSeen planned = run(true);
    EXPECT_EQ(ImageOf(Project()), TreeImage{});
    const TRunSeen disk = run(false);

    EXPECT_EQ(planned.Messages, disk.Messages);
    if (!planned.Messages.empty()) continue;  // a failed plan is never written
    const TGenerationPlan& plan = planned.Plan;
    // The record is the planned run's own: a run that writes as it goes keeps none.
    const auto own = [](const std::string& path) { return path.find("/.genwright") != std::string::npos; };
    for (const TPlannedFile& file : plan.Files()) {
      if (!own(file.Path)) {
        EXPECT_EQ(file.IsCopy() ? ReadFileBytes(file.Source) : file.Bytes, ReadFileBytes(file.Path)) << file.Path;
      }
    }
    for (const std::string& folder : plan.Directories()) {
      if (!own(folder)) {
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
      }
    }
    for (const auto& entry : fs::recursive_directory_iterator(Project()))
      EXPECT_TRUE(plan.Find(entry.path().string()) ||
                  std::count(plan.Directories().begin(), plan.Directories().end(), entry.path().string()))
          << entry.path() << " is on disk but not in the plan";
  }
}

TEST_F(PlannedRun, ListsEachPathAsNewUnchangedOrReplacing) {
  WriteScript(kProjectScript);
  // Hand edits in a folder that has no project file: the plan shows them as replaced.
  WriteFileBytes(InProject("demo.cpp"), "// demo, edited by hand\r\n");
  fs::create_directories(InProject("res"));
  WriteFileBytes(InProject("res/demo.rc"), "// demo resources\r\n");
  WriteScript(std::string(kProjectScript).replace(std::string(kProjectScript).find("##end."), 6,
                                                  "##ok = WriteBinary(\"@BIN_DIRECTORY@/none.ico\",\"@FullProjDir@/n.ico\");\n##end."));

  const std::vector<TPlanLine> lines = ListPlan(PlanCodeGeneration(Wizard));

  EXPECT_EQ(PlanText(lines), "mkdir " + InProject(".genwright") + "\n" +
                                 "new " + InProject("res/app.ico") + "\n" +
                                 "replaces " + InProject("demo.cpp") + "\n" +
                                 "unchanged " + InProject("res/demo.rc") + "\n" +
                                 "new " + InProject("demo.bpr") + "\n" +
                                 "new " + InProject("demo.macros") + "\n" +
                                 "new " + InProject(".genwright/record") + "\n" +
                                 "missing-source " + (Dir / "kez") + "/none.ico\n");
  EXPECT_EQ(CountLines(lines, TPlanAction::Replaces), 1);
  EXPECT_EQ(ReadFileBytes(InProject("demo.cpp")), "// demo, edited by hand\r\n");

  // res exists already: only a folder that is missing is created.
  fs::remove_all(InProject("res"));
  const std::vector<TPlanLine> fresh = ListPlan(PlanCodeGeneration(Wizard));
  ASSERT_FALSE(fresh.empty());
  EXPECT_EQ(fresh.front().Action, TPlanAction::MakeFolder);
  EXPECT_EQ(fresh.front().Path, InProject("res"));
  EXPECT_EQ(PlanKeyword(TPlanAction::MakeFolder), std::string("mkdir"));
}

TEST_F(PlannedRun, NamesTheModulesOfTheExistingProjectThatTheNewOneDrops) {
  WriteScript(kProjectScript);
  WriteFileBytes(InProject("demo.bpr"),
                 "[Project]\r\nFormat=1\r\n[Modules]\r\ndemo.cpp=source\r\nold.cpp=source\r\n"
                 "res\\old.ico=binary\r\n" + InProject("res/demo.rc") + "=resource\r\n");
  const TGenerationPlan plan = PlanCodeGeneration(Wizard);
  EXPECT_EQ(DroppedModules(plan), (std::vector<std::string>{InProject("old.cpp"), InProject("res/old.ico")}));

  // Nothing to compare with: no list.
  for (const char* existing : {"not a project file", ""}) {
    WriteFileBytes(InProject("demo.bpr"), existing);
    EXPECT_TRUE(DroppedModules(PlanCodeGeneration(Wizard)).empty()) << existing;
  }
}

// Back shows the wizard again and Finish plans again: the run must leave the wizard's answers
// as they were (what the script assigns and publishes lives in the scopes of its blocks), so
// the second plan is the first one.
TEST_F(PlannedRun, APlanLeavesTheAnswersAndASecondPlanIsTheSame) {
  WriteScript(std::string("##SCRIPT newproj;\n##begin\n##fopen \"@Target@.txt\"\n@CURRENT_FILE@\n"
                          "##fclose x\n##Target = \"changed\";\n##fopen \"@Target@.txt\"\n##end.\n"));
  const TStringStringMap answers = Wizard.Generator().LocalValues.ScopeMacros(0);
  const TGenerationPlan first = PlanCodeGeneration(Wizard);
  EXPECT_EQ(Wizard.Generator().LocalValues.ScopeMacros(0), answers);
  EXPECT_EQ(Wizard.Generator().LocalValues.ScopeCount(), 1u);

  const TGenerationPlan second = PlanCodeGeneration(Wizard);
  EXPECT_EQ(PlanText(ListPlan(second)), "mkdir " + InProject(".genwright") + "\nnew " + InProject("demo.txt") +
                                            "\nnew " + InProject("changed.txt") + "\nnew " + InProject("demo.macros") +
                                            "\nnew " + InProject(".genwright/record") + "\n");
  EXPECT_EQ(PlanText(ListPlan(second)), PlanText(ListPlan(first)));
  ASSERT_EQ(second.Files().size(), 4u);
  for (std::size_t i = 0; i < second.Files().size(); ++i)
    EXPECT_EQ(second.Files()[i].Bytes, first.Files()[i].Bytes) << second.Files()[i].Path;
}

TEST_F(PlannedRun, AScriptErrorLeavesTheFolderAsItWas) {
  WriteFileBytes(InProject("demo.cpp"), "hand edits");
  WriteScript(std::string("##SCRIPT newproj;\n##begin\n##ok = CreateDir(res);\n##fopen \"@Target@.cpp\"\n"
                          "generated\n##fclose x\n##X = 1 / 0;\n##end.\n"));
  const TreeImage before = ImageOf(Project());
  EXPECT_THROW(PlanCodeGeneration(Wizard), EHostError);
  EXPECT_EQ(ImageOf(Project()), before);
  EXPECT_EQ(Services.Errors, std::vector<std::string>{"KEZ Genwright"});
  // The run writes to the disk again.
  EXPECT_NE(dynamic_cast<TDiskTarget*>(&ActiveOutput()), nullptr);
}

}  // namespace


// A folder the run created stays when nothing lands in it: here every copy into it has a
// missing source. Only a commit that fails takes its folders back.
TEST_F(PlannedRun, ACommitKeepsAFolderItCreatedThatStaysEmpty) {
  WriteScript("##SCRIPT newproj;\n##begin\n##ok = CreateDir(res);\n"
              "##ok = WriteBinary(\"@BIN_DIRECTORY@/none.ico\",\"@FullProjDir@/res/none.ico\");\n##end.\n");
  const TCommitResult result = CommitPlan(PlanCodeGeneration(Wizard));
  ASSERT_TRUE(result.Written()) << result.Failure;
  ASSERT_TRUE(fs::is_directory(InProject("res")));
  EXPECT_TRUE(fs::is_empty(InProject("res")));
}
