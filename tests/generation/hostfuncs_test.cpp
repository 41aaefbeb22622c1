// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "generation/hostfuncs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "codegen/codegen.h"
#include "generation/module_creator.h"
#include "generation/output_target.h"
#include "plan/plan.h"
#include "platform/paths.h"
#include "tests/support/wizard_macros.h"
#include "tests/support/recording_services.h"
#include "tests/support/testsupport.h"
#include "wizard/options/options.h"

namespace fs = std::filesystem;
using kez::test::ReadFileBytes;
using kez::test::RecordingServices;
using kez::test::TempDir;
using kez::test::WriteFileBytes;

namespace {

using kez::test::Macro;

// Calls a host callback the way the engine does: one text per argument, missing ones empty.
std::string CallHost(TExtCallProc proc, std::vector<std::string> args) {
  args.resize(4);
  const char* argv[] = {args[0].c_str(), args[1].c_str(), args[2].c_str(), args[3].c_str(),
                        nullptr};
  char result[kHostResultSize] = "untouched";
  EXPECT_TRUE(proc(0, argv, result));
  return result;
}

// Runs each test in a fresh temporary directory as the current directory.
class HostFunctions : public ::testing::Test {
protected:
  void SetUp() override {
    Previous = fs::current_path();
    fs::current_path(Dir.Path());
  }
  void TearDown() override { fs::current_path(Previous); }

  TempDir Dir;
  TWizardOptions Wizard;

private:
  fs::path Previous;
};

struct BaseNameCase {
  const char* Path;  // relative to the test's directory
  const char* CurrentFile;
  const char* Filename;
  bool Opens;
};

TEST_F(HostFunctions, OutputOpenerPublishesTheBaseNameAndCreatesTheFile) {
  fs::create_directories("src");
  fs::create_directories("my.dir");
  const BaseNameCase cases[] = {
      {"src/Main.CPP", "Main", "main", true},
      {"src\\Main.H", "Main", "main", true},        // either separator
      {"my.dir/README", "my", "my", true},          // the "." of the directory counts
      {"archive.tar.gz", "archive.tar", "archive.tar", true},
      {"MiXeD_9.Rc", "MiXeD_9", "mixed_9", true},
      {"src/", "", "", false},                      // a directory: no base name, no file
      {"src\\", "", "", false},
      {"missing/Out.txt", "Out", "out", false},     // the directory does not exist
  };
  for (const BaseNameCase& c : cases) {
    SCOPED_TRACE(c.Path);
    Wizard.SetMacro("CURRENT_FILE", "earlier");
    Wizard.SetMacro("Filename", "earlier");
    std::unique_ptr<MOFile> file(OMDiskFileCreate(c.Path));
    EXPECT_EQ(file != nullptr, c.Opens);
    EXPECT_EQ(Macro(Wizard, "CURRENT_FILE"), c.CurrentFile);
    EXPECT_EQ(Macro(Wizard, "Filename"), c.Filename);
    if (!file) continue;
    EXPECT_EQ(file->GetPath(), c.Path);  // opened whole
    EXPECT_TRUE(file->WriteText("a\nb"));
    EXPECT_TRUE(file->Commit());
    EXPECT_EQ(ReadFileBytes(NativePath(c.Path)), "a\r\nb");
  }
}

// LF line ends only for a LINE_ENDS of exactly "LF" at the moment of the open, in whatever
// scope the script set it; every other value, and none, keeps CR LF.
TEST_F(HostFunctions, OutputOpenerWritesLfWhereLineEndsIsLf) {
  const struct {
    std::optional<std::string> LineEnds;
    const char* Written;
  } cases[] = {
      {std::nullopt, "a\r\nb\r\n"}, {"LF", "a\nb\n"},       {"lf", "a\r\nb\r\n"},
      {"LF ", "a\r\nb\r\n"},        {"CRLF", "a\r\nb\r\n"}, {"", "a\r\nb\r\n"},
      {"LF", "a\nb\n"},
  };
  for (const auto& c : cases) {  // the macro missing first: once set, a macro stays
    SCOPED_TRACE(c.LineEnds.value_or("(no macro)"));
    if (c.LineEnds) Wizard.SetMacro("LINE_ENDS", *c.LineEnds);
    Wizard.Generator().EnterScope();  // the fopen of an if block sees the main block's macro
    std::unique_ptr<MOFile> file(OMDiskFileCreate("out.txt"));
    Wizard.Generator().LeaveScope();
    ASSERT_NE(file, nullptr);
    file->WriteText("a\nb\n");
    ASSERT_TRUE(file->Commit());
    EXPECT_EQ(ReadFileBytes("out.txt"), c.Written);
  }
}

TEST_F(HostFunctions, OutputOpenerTruncatesAnExistingFile) {
  WriteFileBytes("old.txt", "old contents");
  std::unique_ptr<MOFile> file(OMDiskFileCreate("old.txt"));
  ASSERT_NE(file, nullptr);
  file.reset();
  EXPECT_EQ(ReadFileBytes("old.txt"), "");
}

TEST_F(HostFunctions, OutputMacrosLandInTheInnermostScope) {
  TCodeGenerator& generator = Wizard.Generator();
  generator.EnterScope();
  std::unique_ptr<MOFile>(OMDiskFileCreate("inner.cpp"));
  EXPECT_EQ(Macro(Wizard, "CURRENT_FILE"), "inner");
  generator.LeaveScope();
  EXPECT_EQ(Macro(Wizard, "CURRENT_FILE"), std::nullopt);
}

struct CreateDirCase {
  const char* Name;
  std::optional<std::string> FullProjDir;  // relative to the test's directory; nullopt: no macro
  const char* Argument;
  const char* Created;                     // relative to the test's directory
};

TEST_F(HostFunctions, CreateDirCreatesOneDirectoryInTheProjectDirectory) {
  const std::string project = (Dir.Path() / "P").string();
  fs::create_directories(project + "/sub");
  const CreateDirCase cases[] = {
      {"below FullProjDir", project, "res", "P/res"},
      {"with a backslash", project, "sub\\deeper", "P/sub/deeper"},
      {"without FullProjDir", std::nullopt, "res", "res"},
      {"with an empty FullProjDir", "", "kez-createdir-plain", "kez-createdir-plain"},
  };
  for (const CreateDirCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWizardOptions wizard;
    if (c.FullProjDir) wizard.SetMacro("FullProjDir", *c.FullProjDir);
    // Planned first, which touches no disk: only a directory the plan shows inside this test's
    // folder is then created, so one that would land elsewhere (the file system's root, for an
    // empty FullProjDir taken as a folder) fails the case without being made.
    TGenerationPlan plan;
    {
      TPlanTarget target(plan);
      const TOutputScope planning(target);
      EXPECT_EQ(CallHost(CreateDir, {c.Argument}), "-1");
    }
    ASSERT_EQ(plan.Directories(), std::vector<std::string>{(Dir.Path() / c.Created).string()});
    EXPECT_EQ(CallHost(CreateDir, {c.Argument}), "-1");
    EXPECT_TRUE(fs::is_directory(Dir.Path() / c.Created));
    // A directory that exists already, or whose parent is missing, is no error.
    EXPECT_EQ(CallHost(CreateDir, {c.Argument}), "-1");
  }
  EXPECT_EQ(CallHost(CreateDir, {"no/such/parent"}), "-1");
  EXPECT_FALSE(fs::exists("no"));
}

TEST_F(HostFunctions, WriteBinaryReplacesTheDestinationByteForByte) {
  const std::string bytes("MZ\0\r\n\xff\x80 end", 11);
  WriteFileBytes("icon.bin", bytes);
  WriteFileBytes("copy.bin", "an older and longer destination");
  EXPECT_EQ(CallHost(WriteBinary, {"icon.bin", "copy.bin", "ignored"}), "-1");
  EXPECT_EQ(ReadFileBytes("copy.bin"), bytes);

  fs::create_directories("res");
  EXPECT_EQ(CallHost(WriteBinary, {"icon.bin", "res\\icon.bin"}), "-1");
  EXPECT_EQ(ReadFileBytes("res/icon.bin"), bytes);
}

// A copy onto the source itself leaves the destination holding the source's bytes: the copy
// fails, but nothing was lost, so the run goes on.
TEST_F(HostFunctions, WriteBinaryOntoItsOwnSourceKeepsTheBytesAndGoesOn) {
  WriteFileBytes("icon.bin", "ICON");
  for (const char* destination : {"icon.bin", "./icon.bin", ".\\icon.bin"}) {
    SCOPED_TRACE(destination);
    std::string answer;
    EXPECT_NO_THROW(answer = CallHost(WriteBinary, {"icon.bin", destination}));
    EXPECT_EQ(answer, "-1");
    EXPECT_EQ(ReadFileBytes("icon.bin"), "ICON");
  }
}

TEST_F(HostFunctions, WriteBinaryFromAMissingSourceStillAnswersTrue) {
  WriteFileBytes("copy.bin", "kept");
  EXPECT_EQ(CallHost(WriteBinary, {"missing.bin", "copy.bin"}), "-1");
  EXPECT_EQ(ReadFileBytes("copy.bin"), "kept");
  EXPECT_EQ(CallHost(WriteBinary, {}), "-1");  // no arguments at all
}

TEST(AddModule, HandsTheIdeOneNewCreatorPerCall) {
  RecordingServices services;
  EXPECT_EQ(CallHost(AddModule, {"src/demo.cpp", "ignored"}), "-1");
  EXPECT_EQ(CallHost(AddModule, {"src/demo.cpp"}), "-1");
  EXPECT_EQ(CallHost(AddModule, {}), "-1");

  ASSERT_EQ(services.Modules.size(), 3u);
  EXPECT_NE(services.Modules[0].Creator, services.Modules[1].Creator);
  const char* expectedNames[] = {"src/demo.cpp", "src/demo.cpp", ""};
  for (std::size_t i = 0; i < services.Modules.size(); ++i) {
    SCOPED_TRACE(i);
    TIModuleCreator& creator = *services.Modules[i].Creator;
    EXPECT_EQ(services.Modules[i].Flags, 0x0201);
    EXPECT_TRUE(creator.Existing());
    EXPECT_EQ(creator.GetFileName(), expectedNames[i]);
    EXPECT_EQ(creator.GetFileSystem(), "");
    EXPECT_EQ(creator.GetFormName(), "");
    EXPECT_EQ(creator.GetAncestorName(), "");
    EXPECT_EQ(creator.NewModuleSource("unit", "form", "ancestor"), "");
    creator.FormCreated(nullptr);
    EXPECT_EQ(creator.GetVersion(), 3);
  }
  // The expert kept no reference: the IDE's one is the last.
  TIModuleCreator* creator = services.Modules[0].Creator;
  EXPECT_EQ(creator->AddRef(), 2);
  EXPECT_EQ(creator->Release(), 1);
}

TEST(AddModule, WithoutAnIdeTheCreatorIsReleased) {
  ASSERT_EQ(ToolServices, nullptr);
  // The sanitizer run reports the creator if it leaked.
  EXPECT_EQ(CallHost(AddModule, {"demo.cpp"}), "-1");
}

}  // namespace
