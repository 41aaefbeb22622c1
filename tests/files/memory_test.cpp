// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The in-memory files: the same contract as the disk files, minus the text mode.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "files/memory.h"

namespace {

// Everything the input delivers, through views where it offers them, else a character at a time,
// with the sizes of the views it offered.
std::string ReadThroughViews(MIFile& file, std::vector<std::size_t>& views) {
  std::string text;
  for (;;) {
    // Peeking hands out the bytes without consuming them, so the skip of the whole view below is
    // what moves the loop on; without it the same view would be appended again.
    const std::string_view view = file.PeekBuffered();
    if (!view.empty()) {
      views.push_back(view.size());
      text.append(view);
      file.SkipBuffered(view.size());
      continue;
    }
    // An empty view does not mean the end: a file with span size 0 offers none, and its whole text
    // comes through here. Only GetChar tells the end, and its int keeps the byte 0xFF apart from
    // kEndOfInput.
    const int c = file.GetChar();
    if (c == kEndOfInput) return text;
    text += static_cast<char>(c);
  }
}

TEST(MemoryInput, DeliversEveryByteUnchangedInViewsOfAtMostTheSpanSize) {
  // Thirteen bytes with a CR LF, a 0xFF and two CRs at the end. The literal is split after \xFF
  // because the "e" and "f" that follow are hex digits and would be read into the escape.
  const std::string bytes = "ab\r\ncd\xFF" "efgh\r\r";
  struct Case {
    std::size_t spanSize;
    std::vector<std::size_t> views;
  };
  // The view sizes must add up to the text: 3 + 3 + 3 + 3 + 1 = 13, the last view being the short
  // rest.
  const Case cases[] = {
      {MIMemoryFile::kWholeText, {13}},
      {3, {3, 3, 3, 3, 1}},
      {0, {}},  // the character path: no view at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spanSize);
    MIMemoryFile file("in", bytes, c.spanSize);
    EXPECT_FALSE(file.FoldsCrLf());
    std::vector<std::size_t> views;
    EXPECT_EQ(ReadThroughViews(file, views), bytes);
    EXPECT_EQ(views, c.views);
    EXPECT_EQ(file.GetChar(), kEndOfInput) << "the end stays the end";
    EXPECT_TRUE(file.PeekBuffered().empty());
  }
}

TEST(MemoryInput, ReadLineAndReadBlockFollowTheDiskFiles) {
  MIMemoryFile file("in", "one\ntwo");
  char line[8];
  // Takes "one\n" with its line feed and leaves the three bytes of "two" for the block reads.
  ASSERT_NE(file.ReadLine(line, sizeof line), nullptr);
  EXPECT_STREQ(line, "one\n");
  char block[4] = {};
  // A block comes whole or not at all. The result is not a byte count: the refused read of four
  // gives 0 and consumes nothing, so the read of three after it still finds "two" and gives 1.
  EXPECT_EQ(file.ReadBlock(block, 4), 0) << "only three bytes are left";
  EXPECT_EQ(file.ReadBlock(block, 3), 1);
  EXPECT_EQ(std::string(block, 3), "two");
  EXPECT_EQ(file.ReadLine(line, sizeof line), nullptr);
}

TEST(MemoryFileSystem, AnOutputLandsWhenItIsCommittedAndOnlyThen) {
  TMemoryFileSystem fs;
  std::unique_ptr<MOFile> out(fs.OpenOutput("out.txt"));
  ASSERT_NE(out, nullptr);
  out->WriteText("a\n");
  out->WriteChar('\r');
  out->WriteSpan("b@\n", 3);
  const char block[] = {'x', '\0', 'y'};
  out->WriteBlock(block, 3);
  // Until the commit the bytes are held by the output alone, so the file system has no entry yet,
  // not even an empty one.
  EXPECT_EQ(fs.Files.count("out.txt"), 0u);
  EXPECT_EQ(fs.OpenOutputs, 1);
  EXPECT_TRUE(out->Commit());
  // The explicit length 9 takes in the NUL and the "y" after it; without it the expected text
  // would stop at "x".
  EXPECT_EQ(fs.Files.at("out.txt"), std::string("a\n\rb@\nx\0y", 9));
  EXPECT_FALSE(out->IsOpen());
  out.reset();
  EXPECT_EQ(fs.OpenOutputs, 0);
}

TEST(MemoryFileSystem, DirectWritesLandAsWrittenAndOnlyOnTheSpanPath) {
  // Keeping the outputs decides only whether the bytes land in Files; the writes and the count of
  // bytes have to come out the same both ways.
  for (const bool keep : {true, false}) {
    TMemoryFileSystem fs;
    fs.KeepOutputs = keep;
    std::unique_ptr<MOFile> out(fs.OpenOutput("out.txt"));
    EXPECT_FALSE(out->ConvertsLineFeeds());
    out->WriteChar('<');
    std::span<char> room = out->BeginDirectWrite(3);
    ASSERT_GE(room.size(), 3u);
    std::memcpy(room.data(), "a\nb", 3);
    // EndDirectWrite states how many bytes of the room were filled, and only these join the
    // output.
    out->EndDirectWrite(3);
    room = out->BeginDirectWrite(5000);
    ASSERT_GE(room.size(), 5000u);
    room[0] = 'x';  // never ended: not written
    out->WriteChar('>');
    // One for "<", three ended direct bytes and one for ">" make 5. The 5000 bytes of room add
    // nothing, since the next write came without an EndDirectWrite.
    EXPECT_EQ(static_cast<MOMemoryFile&>(*out).Written(), 5u);
    EXPECT_TRUE(out->Commit());
    EXPECT_EQ(fs.Files.count("out.txt"), keep ? 1u : 0u);
    if (keep) {
      EXPECT_EQ(fs.Files.at("out.txt"), "<a\nb>");
    }
  }
  TMemoryFileSystem characters;
  // With Spans off the room comes back empty even for one byte, so a writer must check its size
  // before filling it.
  characters.Spans = false;
  std::unique_ptr<MOFile> out(characters.OpenOutput("out.txt"));
  EXPECT_TRUE(out->BeginDirectWrite(1).empty());
}

TEST(MemoryFileSystem, RefusedAndFailingPathsTakeNamesAndPrefixes) {
  TMemoryFileSystem fs;
  fs.Uncreatable = {"locked.txt", "ro/*"};
  fs.FailCommit = {"full*"};
  EXPECT_EQ(fs.OpenOutput("locked.txt"), nullptr);
  EXPECT_EQ(fs.OpenOutput("ro/a.cpp"), nullptr);
  for (const char* path : {"locked.txt2", "r/a.cpp", "fullness.txt", "disk/full"}) {
    std::unique_ptr<MOFile> out(fs.OpenOutput(path));
    ASSERT_NE(out, nullptr) << path;
    out->WriteText("x");
    EXPECT_EQ(out->Commit(), std::string(path) != "fullness.txt") << path;
  }
  EXPECT_EQ(fs.Files.count("fullness.txt"), 0u) << "a failed commit keeps its bytes out";
  EXPECT_EQ(fs.Files.at("disk/full"), "x");
  // Each output was destroyed at the end of its turn of the loop, the one with the failed commit
  // too, so none is still counted as open.
  EXPECT_EQ(fs.OpenOutputs, 0);
}

TEST(MemoryFileSystem, AnInputReadsTheTextAsItWasWhenItWasOpened) {
  TMemoryFileSystem fs;
  fs.Files["main.inf"] = "old";
  const auto open = fs.InputOpener();
  std::unique_ptr<MIFile> in(open("main.inf"));
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(fs.OpenInputs, 1);
  // Replacing the entry must not reach the input opened above, which goes on delivering "old".
  fs.Files["main.inf"] = "new text";  // an output committed under the script's own path
  EXPECT_EQ(in->PeekBuffered(), "old");
  EXPECT_EQ(open("missing.inf"), nullptr);
  in.reset();
  EXPECT_EQ(fs.OpenInputs, 0);
}

TEST(MemoryFileSystem, WithoutKeptOutputsTheBytesAreOnlyCounted) {
  TMemoryFileSystem fs;
  fs.KeepOutputs = false;
  std::unique_ptr<MOFile> out(fs.OpenOutput("out.txt"));
  out->WriteSpan("abc", 3);
  out->WriteChar('d');
  // Three bytes from the span and one character: Written counts them although no text is kept.
  EXPECT_EQ(static_cast<MOMemoryFile&>(*out).Written(), 4u);
  EXPECT_TRUE(out->Commit());
  EXPECT_TRUE(fs.Files.empty());
}

}  // namespace
