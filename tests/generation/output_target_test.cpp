// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Every output target keeps a run inside its folder: each path of the table goes through a
// planned run and through a run on disk, which end with the same script error, write nothing
// outside the project folder and, planned, name the link that leads out.
#include "generation/output_target.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "generation/generation.h"
#include "plan/plan.h"
#include "plan/plan_listing.h"
#include "tests/support/recording_services.h"
#include "tests/support/testsupport.h"
#include "wizard/options/options.h"

namespace fs = std::filesystem;
using kez::test::ImageOf;
using kez::test::MessageRecorder;
using kez::test::RecordingServices;
using kez::test::TempDir;
using kez::test::TreeImage;
using kez::test::WriteFileBytes;

namespace {

// Puts the temporary directory into the expected texts, which are written before any directory
// exists. Five is the length of "{dir}". The search starts over after each replacement, so it ends
// only if the directory's own path does not hold "{dir}".
std::string Substituted(std::string text, const std::string& dir) {
  for (auto at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}")) text.replace(at, 5, dir);
  return text;
}

TEST(OutputTarget, KeepsTheRunInsideItsFolderPlannedAndOnDisk) {
  // The project folder is {dir}/project, so one ".." too many lands in {dir}: "sub/../../made"
  // drops "sub", then "project", and becomes {dir}/made. The expected paths are the resolved ones,
  // except that a link is named where it stands and not where it points.
  const struct {
    const char* name;
    // Runs once the folders exist and before the first image is taken, so the links it makes count
    // as part of the starting state.
    std::function<void(const fs::path& project)> prepare;
    std::string body;     // between ##begin and ##end.
    std::string message;  // the script error, before ", Line"; empty: the run goes through
    std::string link;     // planned: the link that leads out, "PATH -> TARGET"
  } cases[] = {
      {"an output that climbs out", [](const fs::path&) {}, "##fopen ../x.txt\nx\n",
       "Path outside the project folder: {dir}/x.txt", ""},
      {"a folder that climbs out", [](const fs::path&) {}, "##r = CreateDir(\"sub/../../made\");\n",
       "Path outside the project folder: {dir}/made", ""},
      {"a copy that climbs out", [](const fs::path&) {},
       "##r = WriteBinary(\"@BIN_DIRECTORY@/script/newproj.inf\",\"@FullProjDir@/../copy.inf\");\n",
       "Path outside the project folder: {dir}/copy.inf", ""},
      {"a module elsewhere", [](const fs::path&) {}, "##r = AddModule(\"@BIN_DIRECTORY@/x.cpp\");\n",
       "Path outside the project folder: {dir}/kez/x.cpp", ""},
      {"a module of the project's own, named relative to it", [](const fs::path&) {}, "##r = AddModule(\"src/x.cpp\");\n",
       "", ""},
      {"a link to a file elsewhere", [](const fs::path& project) { fs::create_symlink("../victim.txt", project / "editor.cpp"); },
       "##fopen editor.cpp\nx\n", "Path outside the project folder: {dir}/project/editor.cpp",
       "{dir}/project/editor.cpp -> {dir}/victim.txt"},
      {"a link to a folder elsewhere", [](const fs::path& project) { fs::create_symlink("..", project / "res"); },
       "##r = CreateDir(\"res/icons\");\n", "Path outside the project folder: {dir}/project/res/icons",
       "{dir}/project/res -> {dir}"},
      {"a link that points nowhere yet", [](const fs::path& project) { fs::create_symlink("/nowhere/x.cpp", project / "new.cpp"); },
       "##fopen new.cpp\nx\n", "Path outside the project folder: {dir}/project/new.cpp",
       "{dir}/project/new.cpp -> /nowhere/x.cpp"},
      {"a link that stays inside",
       [](const fs::path& project) {
         fs::create_directories(project / "real");
         // The target is relative to the folder the link is in, so src leads to project/real and
         // the output stays inside although it passes through a link.
         fs::create_symlink("real", project / "src");
       },
       "##fopen src/main.cpp\nx\n", "", ""},
      {"a name past the limit", [](const fs::path&) {}, "##fopen " + std::string(300, 'n') + "\n",
       "File name too long (limit is 255 bytes): {dir}/project/" + std::string(300, 'n'), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both kinds of run share one expectation, so a check added to one target alone fails here for
    // the other.
    for (const bool planned : {true, false}) {
      SCOPED_TRACE(planned ? "planned" : "on disk");
      // A new directory for each run, since a run on disk may leave files that would change what
      // the next one finds.
      TempDir dir;
      const fs::path project = dir.Path() / "project";
      fs::create_directories(project);
      fs::create_directories(dir.Path() / "kez/script");
      // The file that the link editor.cpp points to. A write that followed the link would change
      // its bytes and show in the comparison of the images.
      WriteFileBytes(dir.Path() / "victim.txt", "victim");
      WriteFileBytes(dir.Path() / "kez/script/newproj.inf", "##SCRIPT newproj;\n##begin\n" + c.body + "##end.\n");
      c.prepare(project);
      const TreeImage before = ImageOf(dir.Path());
      const RecordingServices services;
      const MessageRecorder messages;
      TWizardOptions wizard;
      wizard.SetMacro("BIN_DIRECTORY", (dir.Path() / "kez").string());
      wizard.SetMacro("FullProjDir", project.string());
      wizard.SetMacro("Target", "demo");
      InitCodeGeneration(wizard);

      TGenerationPlan plan;
      plan.ProjectDirectory = project.string();
      TPlanTarget planTarget(plan);
      TDiskTarget diskTarget;
      try {
        // The cast gives both branches a common type, as the two targets share only their base.
        // The scope object must live across the run: it makes the chosen target the current one,
        // and it ends with the try block, also when the run throws.
        const TOutputScope output(planned ? static_cast<TOutputTarget&>(planTarget) : diskTarget);
        RunCodeGeneration(wizard);
      } catch (const EHostError&) {
      }

      TreeImage after = ImageOf(dir.Path());
      // Forgives only entries that are new below project/. One that was there before, such as a
      // prepared link, stays in the comparison, so replacing or removing it fails the test as
      // well.
      std::erase_if(after, [&before](const auto& entry) {
        return entry.first.rfind("project/", 0) == 0 && !before.count(entry.first);  // written inside
      });
      EXPECT_EQ(after, before) << "changed outside the project folder";
      if (c.message.empty()) {
        EXPECT_TRUE(messages.Messages().empty());
        continue;
      }
      // The error itself was swallowed above, so this message is the proof that the script
      // stopped. The assertion also guards the call of front() below.
      ASSERT_EQ(messages.Messages().size(), 1u);
      const std::string message = messages.Messages().front();
      // The message goes on with the script line and file; it is cut before them so that the table
      // can do without.
      EXPECT_EQ(message.substr(0, message.find(", Line")),
                "Genwright: " + Substituted(c.message, dir.Path().string()));
      // The disk run never filled the plan, so there is no listing to look at.
      if (!planned) continue;
      const std::string text = PlanText(ListPlan(plan));
      // A path that climbs out by itself, or a name that is too long, must not be blamed on a
      // link. Where there is one, the line feed after the target pins its end: "-> {dir}" would
      // otherwise also match "-> {dir}/victim.txt".
      if (c.link.empty())
        EXPECT_EQ(text.find("link "), std::string::npos) << text;
      else
        EXPECT_NE(text.find("link " + Substituted(c.link, dir.Path().string()) + "\n"), std::string::npos) << text;
    }
  }
}

}  // namespace
