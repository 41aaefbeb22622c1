// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The generator's disk files: text mode on both sides, the open rules and the default openers,
// and the thread that writes a long output's blocks.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>
#include <span>
#include <memory>
#include <string>

#include "files/block_writer.h"
#include "files/files.h"
#include "files/memory.h"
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

// at characters, then three bytes as they stand in the file, then the rest; with suspend the file
// is suspended before each part.
std::string ReadInParts(MIDiskFile& file, std::size_t at, bool suspend) {
  std::string text;
  while (text.size() < at) text += static_cast<char>(file.GetChar());
  if (suspend) file.Suspend();
  if (suspend) file.Suspend();  // twice changes nothing
  char block[4] = {};
  text += file.ReadBlock(block, 3) == 1 ? "[" + std::string(block) + "]" : "[no block]";
  if (suspend) file.Suspend();
  return text + ReadAllChars(file);
}

// A file suspended while an include runs gives back its buffer and goes on at the byte it had
// reached, however it is read next, also where the suspension cuts a CR LF pair.
TEST(DiskInput, ASuspendedFileGoesOnWhereItStopped) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  WriteFileBytes(dir / "in.txt", bytes);
  for (const std::size_t buffer : {std::size_t{1}, std::size_t{7}, std::size_t{64}, MIDiskFile::kDefaultBufferSize}) {
    for (const std::size_t at : {std::size_t{0}, std::size_t{6}, std::size_t{1000}}) {
      MIDiskFile plain(buffer);
      MIDiskFile suspended(buffer);
      ASSERT_TRUE(plain.Open((dir / "in.txt").c_str()));
      ASSERT_TRUE(suspended.Open((dir / "in.txt").c_str()));
      const std::string expected = ReadInParts(plain, at, false);
      EXPECT_EQ(ReadInParts(suspended, at, true), expected) << buffer << " " << at;
      if (at == 6) {
        EXPECT_EQ(expected.substr(0, 11), "line 0[\r\nl]") << buffer;
      }
    }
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

// A directory is no script: its open must fail like a missing file's, not deliver an empty input
// whose first read ends the script.
TEST(DiskInput, DirectoryCannotBeOpened) {
  TempDir dir;
  std::filesystem::create_directory(dir / "script.inf");
  EXPECT_EQ(DefaultOpenInput((dir / "script.inf").c_str()), nullptr);
  MIDiskFile file;
  EXPECT_FALSE(file.Open(dir.Path().c_str()));
  EXPECT_FALSE(file.IsOpen());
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
  EXPECT_EQ(file.FailureReason(), "");
  file.WriteText("this cannot be stored\n");
  EXPECT_FALSE(file.Commit());
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.FailureReason(), "No space left on device");
  // Opened again, the file starts without a failure.
  ASSERT_TRUE(file.Open("/dev/full"));
  EXPECT_EQ(file.FailureReason(), "");
  file.Close();
}

namespace {

// Reads the way the text-block copy does: the buffered view first (a part of it when partSkip is
// set), folding its CR LF pairs and leaving a CR at the end of the view to GetChar, then one
// GetChar, until the end.
std::string ReadByViews(MIFile& file, bool partSkip) {
  std::string text;
  for (;;) {
    const std::string_view ahead = file.PeekBuffered();
    std::size_t taken = partSkip ? (ahead.size() + 1) / 2 : ahead.size();
    std::size_t i = 0;
    for (; i < taken; ++i) {
      if (ahead[i] != '\r' || !file.FoldsCrLf()) {
        text += ahead[i];
      } else if (i + 1 == ahead.size()) {
        break;  // the byte after it is not buffered yet
      } else if (ahead[i + 1] == '\n') {
        text += '\n';
        taken = std::max(taken, ++i + 1);  // a pair is taken whole
      } else {
        text += '\r';
      }
    }
    file.SkipBuffered(i);
    const int c = file.GetChar();
    if (c == kEndOfInput) return text;
    text += static_cast<char>(c);
  }
}

}  // namespace

TEST(DiskInput, ViewsAndGetCharTogetherGiveTheCharactersOfGetCharAtEveryBufferBoundary) {
  struct Case { const char* name; std::string bytes; std::string expected; };
  const Case cases[] = {
      {"crlf lines", "one\r\ntwo\r\nthree\r\n", "one\ntwo\nthree\n"},
      {"lone crs", "a\rb\r\rc\r", "a\rb\r\rc\r"},
      {"cr cr lf", "ab\r\r\ncd", "ab\r\ncd"},
      {"lf only", "a\nb\n\n", "a\nb\n\n"},
      {"ff and nul are data", std::string("x\xFF\0y\xFF", 5), std::string("x\xFF\0y\xFF", 5)},
      {"one byte", "z", "z"},
      {"empty", "", ""},
  };
  TempDir dir;
  for (const auto& c : cases) {
    WriteFileBytes(dir / "in.txt", c.bytes);
    // Buffers of 1 to 6 bytes put a boundary at every place of these texts, a CR LF pair split
    // across two blocks among them.
    for (const std::size_t size : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4},
                                   std::size_t{5}, std::size_t{6}, MIDiskFile::kDefaultBufferSize}) {
      for (const bool partSkip : {false, true}) {
        MIDiskFile file(size);
        ASSERT_TRUE(file.Open((dir / "in.txt").c_str()));
        EXPECT_EQ(ReadByViews(file, partSkip), c.expected) << c.name << ", buffer " << size;
        EXPECT_EQ(file.GetChar(), kEndOfInput) << c.name << ": end of input stays the end";
        EXPECT_TRUE(file.PeekBuffered().empty()) << c.name << ": nothing ahead at the end";
      }
      MIDiskFile whole(size);
      ASSERT_TRUE(whole.Open((dir / "in.txt").c_str()));
      EXPECT_EQ(ReadRestOfText(whole), c.expected) << c.name << ", buffer " << size;
    }
    // A file that folds nothing gives its bytes, through views of any size or none.
    for (const std::size_t span : {std::size_t{0}, std::size_t{1}, std::size_t{3}, MIMemoryFile::kWholeText}) {
      MIMemoryFile memory("in.txt", c.bytes, span);
      EXPECT_EQ(ReadRestOfText(memory), c.bytes) << c.name << ", views of " << span;
    }
    // A view shows the bytes as they stand in the file, CRs and all.
    MIDiskFile file;
    ASSERT_TRUE(file.Open((dir / "in.txt").c_str()));
    EXPECT_EQ(file.PeekBuffered(), c.bytes) << c.name;
    EXPECT_TRUE(file.FoldsCrLf());
  }
}

TEST(DiskInput, ReadBlockAndReadLineContinueWhereGetCharStopped) {
  TempDir dir;
  WriteFileBytes(dir / "in.txt", "x\r\nyz\r\nlast");
  for (const std::size_t size : {std::size_t{2}, MIDiskFile::kDefaultBufferSize}) {
    MIDiskFile file(size);
    ASSERT_TRUE(file.Open((dir / "in.txt").c_str()));
    EXPECT_EQ(file.GetChar(), 'x');
    char block[4] = {};
    ASSERT_EQ(file.ReadBlock(block, 3), 1) << "buffer " << size;
    EXPECT_EQ(std::string(block, 3), "\r\ny") << "a block is the file's bytes as they stand";
    char line[16];
    ASSERT_NE(file.ReadLine(line, sizeof line), nullptr);
    EXPECT_STREQ(line, "z\n");
    EXPECT_EQ(file.ReadBlock(block, 5), 0) << "fewer bytes than asked are left";
  }
}

TEST(DiskOutput, SpansWriteLineFeedsAsCrLfInOrderWithTheOtherWrites) {
  TempDir dir;
  {
    MODiskFile file;
    ASSERT_TRUE(file.Open((dir / "out.txt").c_str()));
    file.WriteChar('<');
    const std::string span = "a\nb\n\nc\r\n\xFF";
    EXPECT_TRUE(file.WriteSpan(span.data(), span.size()));
    EXPECT_TRUE(file.WriteSpan("", 0));
    file.WriteChar('>');
    EXPECT_TRUE(file.WriteText("\nend"));
    EXPECT_TRUE(file.Commit());
  }
  EXPECT_EQ(ReadFileBytes(dir / "out.txt"), "<a\r\nb\r\n\r\nc\r\r\n\xFF>\r\nend");
}

// Long spans, cut into pieces of every kind of size: line feeds at the start, the end and every
// place inside a sixteen-byte block, runs of line feeds, text longer than the file's own block.
TEST(DiskOutput, SpansOfEveryLengthGiveCrLfForEachLineFeed) {
  std::string mixed;
  for (int i = 0; i < 5000; ++i) mixed += std::string(static_cast<std::size_t>(i % 37), 'x') + (i % 5 ? "\n" : "\r\n\n");
  struct Case { const char* name; std::string text; };
  const Case cases[] = {
      {"line feeds only", std::string(300, '\n')},
      {"no line feed, longer than a block", std::string(200 * 1024, 'a')},
      {"lines of every length", mixed},
  };
  TempDir dir;
  for (const auto& c : cases) {
    std::string expected;
    for (const char ch : c.text) expected += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17},
                                    std::size_t{4093}, c.text.size()}) {
      {
        MODiskFile file;
        ASSERT_TRUE(file.Open((dir / "out.txt").c_str()));
        for (std::size_t at = 0; at < c.text.size(); at += piece)
          file.WriteSpan(c.text.data() + at, std::min(piece, c.text.size() - at));
        ASSERT_TRUE(file.Commit());
      }
      EXPECT_TRUE(ReadFileBytes(dir / "out.txt") == expected) << c.name << ", pieces of " << piece;
    }
  }
}

// An LF file writes what it is given: line feeds and carriage returns as they stand, through
// every operation, also in spans longer than the file's own block.
TEST(DiskOutput, LfFileWritesLineFeedsAsTheyStand) {
  TempDir dir;
  const std::string longSpan = std::string(100 * 1024, 'x') + "\n" + std::string(100 * 1024, 'y');
  {
    MODiskFile file(TLineEnds::Lf);
    ASSERT_TRUE(file.Open((dir / "out.txt").c_str()));
    EXPECT_TRUE(file.WriteText("a\nb"));
    file.WriteChar('\r');
    file.WriteChar('\n');
    EXPECT_TRUE(file.WriteSpan("c\n\nd\r\n", 6));
    EXPECT_TRUE(file.WriteSpan(longSpan.data(), longSpan.size()));
    EXPECT_TRUE(file.WriteBlock("\nraw\n", 5));
    EXPECT_TRUE(file.Commit());
  }
  EXPECT_TRUE(ReadFileBytes(dir / "out.txt") == "a\nb\r\nc\n\nd\r\n" + longSpan + "\nraw\n");
}

// Files that implement only the character operations get the span operations in terms of them.
TEST(FileInterfaces, SpanOperationsDefaultToTheCharacterOperations) {
  class Characters : public MIFile {
  public:
    bool IsOpen() override { return true; }
    std::string GetPath() override { return "chars"; }
    int ReadBlock(void*, int) override { return 0; }
    char* ReadLine(char*, int) override { return nullptr; }
    int GetChar() override { return Pos < Text.size() ? static_cast<unsigned char>(Text[Pos++]) : kEndOfInput; }
    std::string Text = "abc";
    std::size_t Pos = 0;
  } input;
  EXPECT_TRUE(input.PeekBuffered().empty());
  EXPECT_FALSE(input.FoldsCrLf());
  input.SkipBuffered(0);
  EXPECT_EQ(input.GetChar(), 'a');

  class Recorder : public MOFile {
  public:
    bool IsOpen() override { return true; }
    std::string GetPath() override { return "recorder"; }
    bool WriteBlock(const void*, int) override { return true; }
    bool WriteText(const char*) override { return true; }
    bool WriteChar(int c) override {
      Written += static_cast<char>(c);
      return true;
    }
    bool Commit() override { return true; }
    std::string Written;
  } output;
  EXPECT_TRUE(output.WriteSpan("x\ny\xFF", 4));
  EXPECT_EQ(output.Written, "x\ny\xFF");
  EXPECT_TRUE(output.BeginDirectWrite(16).empty()) << "no block of its own: the caller writes spans";
  EXPECT_FALSE(output.ConvertsLineFeeds());
}

// Direct writes land in the file's block in order with the other writes, as the caller wrote them
// (it converts the line feeds); a room larger than what is left of the block comes after a flush.
TEST(DiskOutput, DirectWritesGoInOrderWithTheOtherWrites) {
  TempDir dir;
  {
    MODiskFile file;
    EXPECT_TRUE(file.BeginDirectWrite(8).empty()) << "a closed file has no room";
    ASSERT_TRUE(file.Open((dir / "out.txt").c_str()));
    EXPECT_TRUE(file.ConvertsLineFeeds());
    file.WriteChar('<');
    for (int round = 0; round < 40; ++round) {  // 40 rooms of 4000 bytes pass the 64 KiB block
      const std::span<char> room = file.BeginDirectWrite(MOFile::kMaxDirectLeast);
      ASSERT_GE(room.size(), MOFile::kMaxDirectLeast);
      std::memset(room.data(), 'a' + round % 26, 3998);
      std::memcpy(room.data() + 3998, "\r\n", 2);
      file.EndDirectWrite(4000);
    }
    const std::span<char> unused = file.BeginDirectWrite(1);
    ASSERT_FALSE(unused.empty());
    unused[0] = 'x';  // never ended: not written
    file.WriteText("\n>");
    EXPECT_TRUE(file.Commit());
  }
  std::string expected = "<";
  for (int round = 0; round < 40; ++round)
    expected += std::string(3998, static_cast<char>('a' + round % 26)) + "\r\n";
  expected += "\r\n>";
  EXPECT_TRUE(ReadFileBytes(dir / "out.txt") == expected);
}

namespace {

// The threads of this process as the system counts them.
std::size_t ThreadCount() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

// The writer threads among them.
std::size_t WriterThreads() {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    count += ReadFileBytes(entry.path() / "comm") == std::string(TBlockWriter::kThreadName) + "\n";
  return count;
}

struct TMixedText {
  std::string Expected;  // the bytes the file must hold
  bool WritesFine = true;  // every write that answers one answered true
};

// Whether this process may run on several processors; on one, no writer thread starts.
bool SeveralProcessors() {
  cpu_set_t processors;
  CPU_ZERO(&processors);
  return ::sched_getaffinity(0, sizeof processors, &processors) == 0 && CPU_COUNT(&processors) > 1;
}

// Writes about size bytes of text through every kind of write in turn, pieces of changing
// lengths that fall across every block boundary.
TMixedText WriteMixedText(MODiskFile& file, bool crLf, std::size_t size) {
  std::string expected;
  bool fine = true;
  const auto stored = [crLf](std::string_view text) {
    std::string bytes;
    for (const char c : text) bytes += c == '\n' && crLf ? std::string("\r\n") : std::string(1, c);
    return bytes;
  };
  for (std::size_t i = 0; expected.size() < size; ++i) {
    const std::string text = "line " + std::to_string(i) + std::string(i % 101, static_cast<char>('a' + i % 26)) + "\n";
    switch (i % 5) {
      case 0:
        for (const char c : text) file.WriteChar(c);
        expected += stored(text);
        break;
      case 1:
        file.WriteSpan(text.data(), text.size());
        expected += stored(text);
        break;
      case 2: {  // as the text copy writes: the bytes as stored, straight into the file's block
        const std::string bytes = stored(text);
        const std::span<char> room = file.BeginDirectWrite(bytes.size());
        EXPECT_GE(room.size(), bytes.size());
        std::memcpy(room.data(), bytes.data(), bytes.size());
        file.EndDirectWrite(bytes.size());
        expected += bytes;
        break;
      }
      case 3:
        fine = file.WriteBlock(text.data(), static_cast<int>(text.size())) && fine;
        expected += text;  // raw: the line feed as it stands
        break;
      default:
        fine = file.WriteText(text.c_str()) && fine;
        expected += stored(text);
        break;
    }
  }
  return {expected, fine};
}

// Runs write with writes past limit bytes of a file failing with EFBIG (SIGXFSZ ignored, as the
// programs do), as on a disk that fills.
template <typename Write>
void WithFileSizeLimit(rlim_t limit, Write write) {
  rlimit previous {};
  ::getrlimit(RLIMIT_FSIZE, &previous);
  const rlimit limited{limit, previous.rlim_max};
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &limited);
  write();
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, handler);
}

constexpr std::size_t kLongFile = 4 << 20;  // past the 2 MiB after which a thread of its own writes

}  // namespace

// A long file is written by a thread of its own after its first blocks: the bytes come out in the
// order of the writes, whatever their kind, in both line-end modes.
TEST(DiskOutput, ALongFileHoldsEveryWriteInOrder) {
  TempDir dir;
  for (const TLineEnds ends : {TLineEnds::CrLf, TLineEnds::Lf}) {
    std::string expected;
    {
      MODiskFile file(ends);
      ASSERT_TRUE(file.Open((dir / "out.txt").c_str()));
      const TMixedText text = WriteMixedText(file, ends == TLineEnds::CrLf, kLongFile);
      expected = text.Expected;
      EXPECT_TRUE(text.WritesFine);
      EXPECT_TRUE(file.Commit());
      EXPECT_EQ(file.FailureReason(), "");
    }
    EXPECT_TRUE(ReadFileBytes(dir / "out.txt") == expected) << (ends == TLineEnds::CrLf ? "CR LF" : "LF");
  }
}

// A small file costs no thread; a long one is written by the process's writer thread (where
// there are processors for two), which then waits for the following long file: one thread for
// all of them.
TEST(DiskOutput, OnlyALongFileStartsTheWriterThreadAndTheNextOneReusesIt) {
  if (!std::filesystem::exists("/proc/self/task")) GTEST_SKIP() << "no /proc/self/task here";
  TempDir dir;
  const std::size_t before = ThreadCount();
  MODiskFile file;
  ASSERT_TRUE(file.Open((dir / "small.txt").c_str()));
  const std::string small = WriteMixedText(file, true, 1 << 20).Expected;
  EXPECT_EQ(ThreadCount(), before) << "a small file is written by the thread that writes its text";
  ASSERT_TRUE(file.Commit());
  EXPECT_TRUE(ReadFileBytes(dir / "small.txt") == small);

  for (const bool commit : {true, false}) {
    ASSERT_TRUE(file.Open((dir / "long.txt").c_str()));
    const std::string expected = WriteMixedText(file, true, kLongFile).Expected;
    if (commit) {
      EXPECT_TRUE(file.Commit());
    } else {
      file.Close();
    }
    EXPECT_EQ(WriterThreads(), SeveralProcessors() ? 1u : 0u) << (commit ? "commit" : "close");
    EXPECT_TRUE(ReadFileBytes(dir / "long.txt") == expected) << (commit ? "commit" : "close");
  }
}

// A write that fails shows in Commit with its reason, wherever it falls: before the writer thread
// started, past that (in a block the thread writes once it has one ready), or in the last block.
TEST(DiskOutput, AWriteThatFailsInALongFileShowsInCommit) {
  TempDir dir;
  // The first of the file's bytes as the limit lets them through: every byte before it.
  struct Case { const char* name; rlim_t limit; };
  const Case cases[] = {
      {"before the writer thread", 100 * 1024},
      {"after the writer thread started", 3 << 20},
      {"in the last block", kLongFile - 10},
  };
  for (const auto& c : cases) {
    MODiskFile file;
    std::string expected;
    bool committed = true;
    std::string reason;
    WithFileSizeLimit(c.limit, [&] {
      ASSERT_TRUE(file.Open((dir / "out.txt").c_str()));
      // Exactly kLongFile bytes: a line of its own ends the text where it must.
      expected = WriteMixedText(file, true, kLongFile - 64).Expected;
      const std::string rest(kLongFile - expected.size(), 'z');
      file.WriteSpan(rest.data(), rest.size());
      expected += rest;
      committed = file.Commit();
      reason = file.FailureReason();
    });
    EXPECT_FALSE(committed) << c.name;
    EXPECT_EQ(reason, "File too large") << c.name;
    const std::string written = ReadFileBytes(dir / "out.txt");
    EXPECT_LE(written.size(), c.limit) << c.name;
    EXPECT_TRUE(written == expected.substr(0, written.size())) << c.name << ": what reached the file is in order";
  }
}

namespace {

// A new file for a writer, and the first block the writer has ready for it (the wait is for the
// thread's first run).
struct TWriterFile {
  TWriterFile(TBlockWriter& writer, const std::string& path)
      : Writer(writer), Fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)) {
    EXPECT_GE(Fd, 0);
    Begun = Writer.Begin(Fd);
    for (int tries = 0; Begun && tries < 10000 && !First; ++tries) {
      First = Writer.TakeReady();
      if (!First) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~TWriterFile() { ::close(Fd); }

  TBlockWriter& Writer;
  int Fd;
  bool Begun = false;
  char* First = nullptr;
};

// Fills size bytes of block with bytes that tell the block and the place apart, and appends them
// to expected.
void Fill(char* block, std::size_t size, std::size_t index, std::string& expected) {
  for (std::size_t i = 0; i < size; ++i) block[i] = static_cast<char>('A' + (index * 7 + i / 4096) % 26);
  expected.append(block, size);
}

// Passes blocks of the sizes in turn, count of them, then ends the file with a last one of last
// bytes; End's answer.
int WriteBlocks(TWriterFile& file, std::span<const std::size_t> sizes, std::size_t count, std::size_t last,
                std::string& expected) {
  char* block = file.First;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t size = sizes[i % sizes.size()];
    Fill(block, size, i, expected);
    block = file.Writer.Pass(block, size);
    EXPECT_NE(block, nullptr);
  }
  Fill(block, last, count, expected);
  return file.Writer.End(block, last);
}

}  // namespace

// One file at a time has the writer: blocks of every size, the whole block among them, reach it
// in the order passed, and End returns once they are written. The following file, and one that
// ends before it took a block, have the same thread, which ends with the writer.
TEST(BlockWriter, WritesEachFileInOrderWithOneThread) {
  if (!SeveralProcessors()) GTEST_SKIP() << "one processor: the file writes itself";
  TempDir dir;
  const std::size_t before = ThreadCount();
  {
    TBlockWriter writer;
    const std::size_t sizes[] = {TBlockWriter::kBlockSize, 1, 1000, TBlockWriter::kBlockSize - 1, 77777};
    for (const char* name : {"first.bin", "second.bin"}) {
      TWriterFile file(writer, dir / name);
      ASSERT_TRUE(file.Begun) << name;
      ASSERT_NE(file.First, nullptr) << name << ": no block ready within ten seconds";
      EXPECT_FALSE(writer.Begin(STDOUT_FILENO)) << name << ": the writer is another file's";
      EXPECT_EQ(ThreadCount(), before + 1) << name;
      std::string expected;
      EXPECT_EQ(WriteBlocks(file, sizes, 30, 12345, expected), 0) << name;
      EXPECT_FALSE(writer.Failed()) << name;
      EXPECT_TRUE(ReadFileBytes(dir / name) == expected) << name;
    }
    const int fd = ::open((dir / "itself.bin").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_TRUE(writer.Begin(fd));
    EXPECT_EQ(writer.End(nullptr, 0), 0) << "a file that wrote itself";
    ::close(fd);
    EXPECT_EQ(ReadFileBytes(dir / "itself.bin"), "");
    EXPECT_EQ(ThreadCount(), before + 1);
  }
  EXPECT_EQ(ThreadCount(), before);
}

// The first write that fails is End's answer, whether it falls in a block passed before or in the
// one End hands over; what reached the file is in order, and the following file starts afresh.
TEST(BlockWriter, EndAnswersTheFirstWriteThatFailed) {
  if (!SeveralProcessors()) GTEST_SKIP() << "one processor: the file writes itself";
  constexpr std::size_t kPassed = 12;
  constexpr std::size_t kTotal = (kPassed + 1) * TBlockWriter::kBlockSize;
  const std::size_t sizes[] = {TBlockWriter::kBlockSize};
  struct Case { const char* name; rlim_t limit; };
  const Case cases[] = {{"in a passed block", 1 << 20}, {"in the last block", kTotal - 10}};
  TempDir dir;
  TBlockWriter writer;
  for (const auto& c : cases) {
    std::string expected;
    int answer = 0;
    WithFileSizeLimit(c.limit, [&] {
      TWriterFile file(writer, dir / "out.bin");
      ASSERT_NE(file.First, nullptr);
      answer = WriteBlocks(file, sizes, kPassed, TBlockWriter::kBlockSize, expected);
    });
    EXPECT_EQ(answer, EFBIG) << c.name;
    const std::string written = ReadFileBytes(dir / "out.bin");
    EXPECT_EQ(written.size(), c.limit) << c.name;
    EXPECT_TRUE(written == expected.substr(0, written.size())) << c.name;
  }
  TWriterFile file(writer, dir / "after.bin");
  ASSERT_NE(file.First, nullptr);
  std::string expected;
  EXPECT_EQ(WriteBlocks(file, sizes, 2, 10, expected), 0) << "a failure is the file's own";
}
