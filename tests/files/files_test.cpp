// The generator's disk files: text mode on both sides, the open rules and the default openers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "genfiles/files/files.h"
#include "tests/support/testsupport.h"

using kez::test::ReadFileBytes;
using kez::test::TempDir;
using kez::test::WriteFileBytes;

namespace {

std::string ReadAllChars(MIFile& file) {
  std::string text;
  for (int c = file.GetChar(); c != kEndOfInput; c = file.GetChar()) text += static_cast<char>(c);
  return text;
}

}  // namespace

TEST(DiskInput, DeliversCrLfAsLfAndKeepsEveryOtherByte) {
  struct Case { const char* name; std::string bytes; std::string expected; };
  const Case cases[] = {
      {"crlf", "a\r\nb\r\n", "a\nb\n"},
      {"lone cr", "a\rb", "a\rb"},
      {"cr cr lf", "a\r\r\n", "a\r\n"},
      {"trailing cr", "a\r", "a\r"},
      {"byte ff is data", std::string("x\xFFy", 3), std::string("x\xFFy", 3)},
      {"nul is data", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"empty", "", ""},
  };
  TempDir dir;
  for (const auto& c : cases) {
    WriteFileBytes(dir / "in.txt", c.bytes);
    std::unique_ptr<MIFile> file(DefaultOpenInput((dir / "in.txt").c_str()));
    ASSERT_TRUE(file) << c.name;
    EXPECT_EQ(ReadAllChars(*file), c.expected) << c.name;
    EXPECT_EQ(file->GetChar(), kEndOfInput) << c.name << ": end of input stays the end";
  }
}

TEST(DiskInput, ReadLineKeepsTheLineFeedAndStopsAtTheEnd) {
  TempDir dir;
  WriteFileBytes(dir / "in.txt", "one\r\ntwo");
  MIDiskFile file;
  ASSERT_TRUE(file.Open((dir / "in.txt").c_str()));
  char buffer[16];
  ASSERT_NE(file.ReadLine(buffer, sizeof buffer), nullptr);
  EXPECT_STREQ(buffer, "one\n");
  ASSERT_NE(file.ReadLine(buffer, sizeof buffer), nullptr);
  EXPECT_STREQ(buffer, "two");
  EXPECT_EQ(file.ReadLine(buffer, sizeof buffer), nullptr);
}

TEST(DiskInput, BackslashesReachTheFileSystemAsSlashes) {
  TempDir dir;
  WriteFileBytes(dir / "in.txt", "ok");
  std::string windowsPath = dir.Path().string() + "\\in.txt";
  std::unique_ptr<MIFile> file(DefaultOpenInput(windowsPath.c_str()));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetPath(), windowsPath);
  EXPECT_EQ(ReadAllChars(*file), "ok");
}

TEST(DiskInput, MissingFileGivesNoObjectAndAFailedOpenKeepsThePath) {
  TempDir dir;
  EXPECT_EQ(DefaultOpenInput((dir / "missing.inf").c_str()), nullptr);
  MIDiskFile file;
  EXPECT_FALSE(file.Open((dir / "missing.inf").c_str()));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.GetPath(), dir / "missing.inf");
}

TEST(DiskOutput, WritesEveryLineFeedAsCrLf) {
  TempDir dir;
  {
    MODiskFile file;
    ASSERT_TRUE(file.Open((dir / "out.txt").c_str()));
    EXPECT_TRUE(file.WriteText("a\nb"));
    file.WriteChar('\r');
    file.WriteChar('\n');
    EXPECT_TRUE(file.WriteBlock("raw\n", 4));
    EXPECT_TRUE(file.Commit());
  }
  EXPECT_EQ(ReadFileBytes(dir / "out.txt"), "a\r\nb\r\r\nraw\n");
}

TEST(DiskOutput, OpeningAgainTruncatesAndAnUnwrittenFileIsEmpty) {
  TempDir dir;
  const auto path = dir / "out.txt";
  {
    std::unique_ptr<MOFile> first(DefaultOpenOutput(path.c_str()));
    ASSERT_TRUE(first);
    first->WriteText("long contents");
  }
  {
    std::unique_ptr<MOFile> second(DefaultOpenOutput(path.c_str()));
    ASSERT_TRUE(second);
  }
  EXPECT_EQ(ReadFileBytes(path), "");
}

TEST(DiskOutput, SecondOpenOfAnOpenObjectFailsAndKeepsTheFirstStream) {
  TempDir dir;
  MODiskFile file;
  ASSERT_TRUE(file.Open((dir / "first.txt").c_str()));
  file.WriteText("kept");
  EXPECT_FALSE(file.Open((dir / "second.txt").c_str()));
  EXPECT_TRUE(file.IsOpen());
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ(ReadFileBytes(dir / "first.txt"), "kept");
  EXPECT_FALSE(std::filesystem::exists(dir / "second.txt"));
}

TEST(DiskOutput, MissingDirectoryCannotBeOpened) {
  TempDir dir;
  EXPECT_EQ(DefaultOpenOutput((dir / "no/such/dir/out.txt").c_str()), nullptr);
}

TEST(DiskOutput, CommitReportsWhatDidNotReachTheDisk) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  MODiskFile file;
  ASSERT_TRUE(file.Open("/dev/full"));
  file.WriteText("this cannot be stored\n");
  EXPECT_FALSE(file.Commit());
  EXPECT_FALSE(file.IsOpen());
}
