// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "generation/generation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "generation/hostfuncs.h"
#include "generation/module_creator.h"
#include "tests/support/recording_services.h"
#include "tests/support/testsupport.h"
#include "wizard/options/options.h"

namespace fs = std::filesystem;
using kez::test::MessageRecorder;
using kez::test::ReadFileBytes;
using kez::test::RecordingServices;
using kez::test::TempDir;
using kez::test::WriteFileBytes;

namespace {

// Checks the table of functions a script can call after InitCodeGeneration, both what each host
// name is bound to and that the outermost scope holds no other name than those listed.
TEST(InitCodeGeneration, RegistersTheThreeHostFunctionsAndTheTextFunctions) {
  TWizardOptions wizard;
  InitCodeGeneration(wizard);
  const TCodeGenerator& generator = wizard.Generator();
  const std::pair<const char*, TExtCallProc> expected[] = {
      {"WriteBinary", WriteBinary}, {"CreateDir", CreateDir}, {"AddModule", AddModule}};
  for (const auto& [name, proc] : expected) {
    // The cast gives null for a missing name and also for a function of another kind, so the
    // assertion has to come before Proc and UserData are read.
    auto* function = dynamic_cast<TExtCallFunc*>(generator.FindFunction(name));
    ASSERT_NE(function, nullptr) << name;
    EXPECT_EQ(function->Proc, proc) << name;
    EXPECT_EQ(function->UserData, 0u) << name;
  }
  // The names come in byte order, which puts "CText" before "CreateDir" because "T" sorts before
  // "r". The whole list is compared, so registering a further function means adding it here in its
  // place.
  EXPECT_EQ(generator.FunctionMap.ScopeNames(generator.FunctionMap.Outermost()), (std::vector<std::string>{"AddModule", "CComment", "CMakeText", "CName", "CText", "CreateDir",
                                             "DefText", "Error", "RcText", "RtfText",
                                             "WriteBinary", "XmlText"}));
}

TEST(RunCodeGeneration, AMissingScriptIsOneMessageAndTheProjectPathStillComes) {
  MessageRecorder messages;
  TWizardOptions wizard;
  wizard.SetMacro("BIN_DIRECTORY", "/nonexistent/kez");
  wizard.SetMacro("FullProjDir", "/nonexistent/out");
  wizard.SetMacro("Target", "demo");
  std::vector<std::string> opened;
  // This opener stands in for the disk and finds nothing. It is set before InitCodeGeneration and
  // still has to be the one in use when the run asks for its script.
  wizard.Generator().OpenInput = [&opened](const char* path) -> std::unique_ptr<MIFile> {
    opened.push_back(path);
    return nullptr;
  };
  InitCodeGeneration(wizard);

  // The result is FullProjDir, "/", Target and ".bpr" joined. It does not depend on the script
  // having run, so a returned path is no proof that the file exists.
  EXPECT_EQ(RunCodeGeneration(wizard), "/nonexistent/out/demo.bpr");
  // One attempt, below BIN_DIRECTORY; no second place is searched after the first miss.
  EXPECT_EQ(opened, std::vector<std::string>{"/nonexistent/kez/script/newproj.inf"});
  EXPECT_EQ(messages.Messages(),
            std::vector<std::string>{"Genwright: Input script file: newproj.inf Not found."});
}

// A whole generation run on disk: the script beside the "module", the project in its own
// directory, the IDE a recorder.
class GenerationRun : public ::testing::Test {
protected:
  // Both folders must exist before a run: the script is read from kez/script, and opening an
  // output does not create the folder it goes into. The three macros are set after InitApp, so
  // their values here are the last ones given.
  void SetUp() override {
    fs::create_directories(Dir.Path() / "kez/script");
    fs::create_directories(Dir.Path() / "project");
    Wizard.InitApp();
    Wizard.SetMacro("BIN_DIRECTORY", Dir / "kez");
    Wizard.SetMacro("FullProjDir", Dir / "project");
    Wizard.SetMacro("Target", "demo");
    InitCodeGeneration(Wizard);
  }

  void WriteScript(const std::string& name, const std::string& text) {
    WriteFileBytes(Dir.Path() / "kez/script" / name, text);
  }

  // Members are destroyed in reverse order, so the wizard goes first, then the two recorders, and
  // the directory last, once nothing above it is in use.
  TempDir Dir;
  RecordingServices Services;
  MessageRecorder Messages;
  TWizardOptions Wizard;
};

TEST_F(GenerationRun, TheScriptWritesTheProjectThroughTheHostFunctions) {
  // The length 8 is given because the bytes start with a NUL. The NUL and the CR LF would show a
  // copy that went through text handling.
  WriteFileBytes(Dir.Path() / "kez/script/app.ico", std::string("\0\x01ICON\r\n", 8));
  // CreateDir comes before WriteBinary since a copy does not make its destination folder. The
  // names given to fopen are relative and land in FullProjDir, while the copy spells out both of
  // its paths.
  WriteScript("newproj.inf",
              "##SCRIPT newproj;\n"
              "##begin\n"
              "##ok = CreateDir(res);\n"
              "##ok = WriteBinary(\"@BIN_DIRECTORY@/script/app.ico\",\"@FullProjDir@/res/app.ico\");\n"
              "##fopen \"@Target@.cpp\"\n"
              "// @CURRENT_FILE@ (@Filename@) for @CompanyName@\n"
              "##fclose \"@Target@.cpp\"\n"
              "##ok = AddModule(\"@Target@.cpp\");\n"
              "##fopen \"@Target@.bpr\"\n"
              "[Project]\n"
              "Name=@Target@\n"
              "##fclose \"@Target@.bpr\"\n"
              "##end.\n");

  const std::string project = RunCodeGeneration(Wizard);

  EXPECT_EQ(project, Dir / "project/demo.bpr");
  // The script's lines end with a bare LF, but its text output is written with CR LF when it sets
  // no LINE_ENDS.
  EXPECT_EQ(ReadFileBytes(project), "[Project]\r\nName=demo\r\n");
  // Opening "demo.cpp" sets CURRENT_FILE and Filename to its name without the extension, so both
  // read "demo" in the text written to that file.
  EXPECT_EQ(ReadFileBytes(Dir / "project/demo.cpp"), "// demo (demo) for KEZ Vamo\r\n");
  EXPECT_EQ(ReadFileBytes(Dir / "project/res/app.ico"), std::string("\0\x01ICON\r\n", 8));
  // Only the AddModule call hands over a module; writing demo.cpp or demo.bpr does not. The
  // creator carries the name as the script gave it, without the project directory.
  ASSERT_EQ(Services.Modules.size(), 1u);
  EXPECT_EQ(Services.Modules[0].Creator->GetFileName(), "demo.cpp");
  EXPECT_EQ(Services.Modules[0].Flags, kAddModuleFlags);
  EXPECT_TRUE(Messages.Messages().empty());
  EXPECT_TRUE(Services.Errors.empty());
}

TEST_F(GenerationRun, AScriptErrorPassesOutAsTheHostError) {
  // The folder "nodir" does not exist, and opening an output in it fails instead of creating it.
  WriteScript("newproj.inf", "##SCRIPT newproj;\n##begin\n##fopen \"nodir/x.cpp\"\n##end.\n");
  EXPECT_THROW(RunCodeGeneration(Wizard), EHostError);
  const std::string path = Dir / "project" + "/nodir/x.cpp";
  EXPECT_EQ(Messages.Messages(),
            std::vector<std::string>{"Genwright: Fault to open file: " + path + ", Line 2, File " +
                                     (Dir / "kez") + "/script/newproj.inf"});
  EXPECT_EQ(Services.Errors, std::vector<std::string>{"KEZ Genwright"});
  // The macros file belongs to a run that went through; after an error the project is left without
  // one.
  EXPECT_FALSE(fs::exists(Dir / "project/demo.macros"));
}

// The answers the script ran with (not what it assigned, not its output macros, not where the run
// took place) are kept beside the project, after the script's own files. Keeping them adds no
// macro to the answers, so a second run from the same wizard (Back, then Finish) keeps the same.
TEST(RunCodeGeneration, KeepsTheMacrosItRanWithAsTargetMacros) {
  TempDir dir;
  fs::create_directories(dir.Path() / "kez/script");
  fs::create_directories(dir.Path() / "project");
  // Assigned is the script's own macro and must not be kept. Opening Other.txt last leaves the
  // output macros naming that file, yet the kept file is still called after Target.
  WriteFileBytes(dir.Path() / "kez/script/newproj.inf",
                 "##SCRIPT newproj;\n##begin\n##Assigned = 1;\n##fopen \"@Target@.bpr\"\n"
                 "@Title@\n##fopen Other.txt\n##end.\n");
  TWizardOptions wizard;
  wizard.SetMacro("BIN_DIRECTORY", dir / "kez");
  wizard.SetMacro("FullProjDir", dir / "project");
  wizard.SetMacro("Target", "Demo");
  wizard.SetMacro("Title", "KEZ = Demo ");
  wizard.SetMacro("APP_COLOR", "#336699");

  EXPECT_EQ(RunCodeGeneration(wizard), dir / "project/Demo.bpr");
  // BIN_DIRECTORY and FullProjDir are left out, the rest is sorted by name. The title keeps its
  // "=" and its trailing blank, so a change that trims texts fails here.
  EXPECT_EQ(ReadFileBytes(dir / "project/Demo.macros"),
            "APP_COLOR=#336699\r\nTarget=Demo\r\nTitle=KEZ = Demo \r\n");
  // Removed so that the second comparison reads what the second run wrote and not the file left by
  // the first.
  fs::remove(dir.Path() / "project/Demo.macros");
  RunCodeGeneration(wizard);
  EXPECT_EQ(ReadFileBytes(dir / "project/Demo.macros"),
            "APP_COLOR=#336699\r\nTarget=Demo\r\nTitle=KEZ = Demo \r\n");
}

// A script that asks for LF line ends in a block of its own (gone when the run ends) gets its
// kept macros with LF too, as its last file was written; one that asked for them only for an
// earlier file does not.
TEST(RunCodeGeneration, KeepsTheMacrosWithTheLineEndsOfTheScriptsLastFile) {
  struct Case {
    const char* Body;
    const char* Kept;
  } const cases[] = {
      {"##if 1=1 begin\n##LINE_ENDS = \"LF\";\n##fopen \"@Target@.bpr\"\nx\n##fclose \"@Target@.bpr\"\n##end\n",
       "Target=Demo\n"},
      {"##if 1=1 begin\n##LINE_ENDS = \"LF\";\n##fopen a.txt\n##fclose a.txt\n##end\n##fopen \"@Target@.bpr\"\n",
       "Target=Demo\r\n"},
  };
  // In the first case the project file is opened inside the block, while LINE_ENDS is "LF". In the
  // second the block has ended before that open, the macro is gone with its scope, and CR LF
  // applies again. LINE_ENDS itself, set by the script, appears in neither kept file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Body);
    TempDir dir;
    fs::create_directories(dir.Path() / "kez/script");
    fs::create_directories(dir.Path() / "project");
    WriteFileBytes(dir.Path() / "kez/script/newproj.inf",
                   std::string("##SCRIPT newproj;\n##begin\n") + c.Body + "##end.\n");
    // A new wizard for each case, so nothing the earlier script did to the macros can decide the
    // line ends of this one.
    TWizardOptions wizard;
    wizard.SetMacro("BIN_DIRECTORY", dir / "kez");
    wizard.SetMacro("FullProjDir", dir / "project");
    wizard.SetMacro("Target", "Demo");
    RunCodeGeneration(wizard);
    EXPECT_EQ(ReadFileBytes(dir / "project/Demo.macros"), c.Kept);
  }
}

// A copy whose source exists but whose destination cannot take it is a script error, like any
// other output that does not reach the disk; a missing source is not.
TEST_F(GenerationRun, ACopyThatDoesNotReachItsDestinationEndsTheRun) {
  WriteFileBytes(Dir.Path() / "kez/script/app.ico", "ICON");
  // The first copy has no source and lets the script go on; the second has one but no folder to
  // land in. Their order matters: the error must come from the second, which shows that the first
  // was passed over.
  WriteScript("newproj.inf",
              "##SCRIPT newproj;\n"
              "##begin\n"
              "##ok = WriteBinary(\"@BIN_DIRECTORY@/script/none.ico\",\"@FullProjDir@/none.ico\");\n"
              "##ok = WriteBinary(\"@BIN_DIRECTORY@/script/app.ico\",\"@FullProjDir@/nodir/app.ico\");\n"
              "##end.\n");
  EXPECT_THROW(RunCodeGeneration(Wizard), EHostError);
  EXPECT_EQ(Messages.Messages(),
            std::vector<std::string>{"Genwright: Fault to write file: " + (Dir / "project") +
                                     "/nodir/app.ico, Line 3, File " + (Dir / "kez") +
                                     "/script/newproj.inf"});
  EXPECT_EQ(Services.Errors, std::vector<std::string>{"KEZ Genwright"});
  // A copy without a source must not leave an empty destination behind either.
  EXPECT_FALSE(fs::exists(Dir / "project/none.ico"));
}

}  // namespace
