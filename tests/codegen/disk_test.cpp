// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The engine on real files through the default openers: text-mode line ends and disk faults.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "tests/codegen/runner.h"

namespace {

using kez::test::ReadFileBytes;
using kez::test::TempDir;
using kez::test::WriteFileBytes;

class OnDisk : public ::testing::Test {
protected:
  // Runs name from the script directory; true when it ended without a host error.
  // Without an output directory the script names its output files in full.
  bool Run(const std::string& name = "main.inf", bool outputDir = true) {
    gen.ScriptDir = (dir.Path() / "script").string();
    gen.OutputDir = outputDir ? (dir.Path() / "out").string() : std::string();
    try {
      gen.RunScript(name.c_str());
      return true;
    } catch (const EHostError&) {
      return false;
    }
  }
  void Script(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(dir.Path() / "script");
    std::filesystem::create_directories(dir.Path() / "out");
    WriteFileBytes(dir.Path() / "script" / name, bytes);
  }
  std::string Output(const std::string& name) { return ReadFileBytes(dir.Path() / "out" / name); }

  TempDir dir;
  kez::test::MessageRecorder boxes;
  TCodeGenerator gen;
};

TEST_F(OnDisk, LineEndsAreCrLfOnDiskAndLfInside) {
  Script("main.inf",
         "## SCRIPT disk;\r\n## begin\r\n## fopen a.txt\r\none\r\ntwo\r\n## loop\r\n## end\r\n"
         "## include part.inf\r\n## x = 1;\r\nlast\xFF\r\n## end.\r\n");
  Script("part.inf", "## SCRIPT part;\r\n## begin\r\nincluded\r\n## end.\r\n");
  ASSERT_TRUE(Run()) << (boxes.Messages().empty() ? "" : boxes.Messages()[0]);
  EXPECT_TRUE(boxes.Messages().empty());
  EXPECT_EQ(Output("a.txt"), "one\r\ntwo\r\nL0:\tJMP L0\r\nL1:included\r\nlast\xFF\r\n");
}

TEST_F(OnDisk, ALineNumberCountsLineFeedsOfCrLfScripts) {
  Script("main.inf", "## SCRIPT disk;\r\n## begin\r\n\r\n## x = ;\r\n## end.\r\n");
  EXPECT_FALSE(Run());
  EXPECT_EQ(boxes.Messages(), std::vector<std::string>{"Genwright: Expected \"Integer\", Line 3, File " +
                                                       (dir.Path() / "script" / "main.inf").string()});
}

TEST_F(OnDisk, AWriteThatCannotReachTheDiskIsAnError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Script("main.inf", "## SCRIPT full;\n## begin\n## fopen \"/dev/full\"\ntext\n## fclose x\n## end.\n");
  EXPECT_FALSE(Run("main.inf", false));
  EXPECT_EQ(boxes.Messages(),
            std::vector<std::string>{"Genwright: Fault to write file: /dev/full: No space left on device, Line 4, File " +
                                     (dir.Path() / "script" / "main.inf").string()});
}

TEST_F(OnDisk, AScriptThatIncludesItselfEndsWithTheNestingError) {
  Script("main.inf", "## SCRIPT self;\n## begin\n## include main.inf\n## end.\n");
  EXPECT_FALSE(Run());
  EXPECT_EQ(boxes.Messages(), std::vector<std::string>{"Genwright: Nesting too deep (limit is 200), Line 2, File " +
                                                       (dir.Path() / "script" / "main.inf").string()});
}

TEST_F(OnDisk, OutputOfAnAbandonedRunIsKeptSoFar) {
  Script("main.inf", "## SCRIPT cut;\n## begin\n## fopen a.txt\nwritten\n## x = ;\n## end.\n");
  EXPECT_FALSE(Run());
  EXPECT_EQ(Output("a.txt"), "written\r\n");
}

// The text-block copy takes plain text a buffered span at a time; with input buffers of every
// small size a boundary falls inside or right in front of each construct at least once (a
// reference, a CR LF pair, a "##", a 0xFF byte), and what comes out, the line count and the
// messages must be those of the default buffer.
class SmallBuffers : public OnDisk, public ::testing::WithParamInterface<std::size_t> {
protected:
  SmallBuffers() {
    gen.OpenInput = [size = GetParam()](const char* path) -> std::unique_ptr<MIFile> {
      auto file = std::make_unique<MIDiskFile>(size);
      if (!file->Open(path)) return nullptr;
      return file;
    };
  }
  std::string Main() const { return (dir.Path() / "script" / "main.inf").string(); }
};

TEST_P(SmallBuffers, TextBlocksComeOutAsWithTheDefaultBuffer) {
  Script("main.inf",
         "## SCRIPT spans;\n## begin\n## fopen a.txt\n## A = alpha;\n"
         "plain @A@ text @@ # one ## kept\r\n"  // on a block's first line "##" is text
         "<@A\r\nB@>\n"                         // references across line ends: no such macros
         "<@C\nD@>\n"
         "x\xFFy\rz\n"                           // 0xFF is data, a lone CR is not copied
         "mid ## B = beta;\n"                     // from the second line on "##" ends the block
         "[@B@]\n"
         "## x = ;\n## end.\n");
  const auto tracePath = dir.Path() / "trace.txt";
  gen.TraceFile = std::fopen(tracePath.c_str(), "w");
  ASSERT_NE(gen.TraceFile, nullptr);
  EXPECT_FALSE(Run());
  EXPECT_EQ(boxes.Messages(), std::vector<std::string>{"Genwright: Expected \"Integer\", Line 12, File " + Main()});
  EXPECT_EQ(Output("a.txt"), "plain alpha text @ # one ## kept\r\n<>\r\n<>\r\nx\xFFyz\r\nmid [beta]\r\n");
  // A missing macro's message names the line where its reference ends.
  const std::string trace = ReadFileBytes(tracePath);
  for (const std::string& expected : {"Error: Macro \"A\nB\" not found, Line 6, File " + Main(),
                                     "Error: Macro \"C\nD\" not found, Line 8, File " + Main(),
                                     std::string("Replase macro B -> beta")})
    EXPECT_NE(trace.find(expected + "\n"), std::string::npos) << expected;
}

// Line feeds become CR LF and carriage returns are dropped inside the copy's blocks of bytes, the
// rest of a block moving on or back; references written from the texts the copy keeps stand
// between them. Behind fillers of 0 to 40 bytes each construct meets every place in a block, and
// the buffer's ends fall among them.
TEST_P(SmallBuffers, LineEndsAndReferencesAtEveryPlaceOfABlock) {
  const std::string text32(32, 't');
  std::string script = "## SCRIPT places;\n## begin\n## A = \"a\"; T = \"" + text32 + "\"; N = \"NAME_OF_14_BYT\";\n"
                       "## fopen a.txt\n";
  std::string expected;
  for (int pad = 0; pad <= 40; ++pad) {
    const std::string filler(static_cast<std::size_t>(pad), '.');
    script += filler + "[@A@]\n[@T@]\r\n#x\ry@NOPE@@@\r\r\n\n" + filler + "@N@|@A@\t# #\n";
    expected += filler + "[a]\r\n[" + text32 + "]\r\n#xy@\r\n\r\n" + filler + "NAME_OF_14_BYT|a\t# #\r\n";
  }
  Script("main.inf", script + "## end.\n");
  ASSERT_TRUE(Run()) << (boxes.Messages().empty() ? "" : boxes.Messages()[0]);
  EXPECT_EQ(Output("a.txt"), expected);
}

// Statement lines are read a run at a time from the buffer: words, keywords and quoted texts
// (with line feeds, a CR LF pair, a '@' early and late in a long one) come out, and the lines are
// counted, as with the default buffer.
TEST_P(SmallBuffers, StatementsComeOutAsWithTheDefaultBuffer) {
  Script("main.inf",
         "## SCRIPT words;\n## begin\n## fopen a.txt\n"
         "## A = alpha; LongerName_01 = \"two\nlines\";\n"
         "## Q = \"x@A@ and a text longer than sixteen bytes, then @A@\"; C = \"cr\r\nlf\";\n"
         "## IF LongerName_01 = \"two\nlines\" BEGIN\n"
         "[@Q@][@C@][@LongerName_01@]\n"
         "## END\n"
         "## x = ;\n## end.\n");
  EXPECT_FALSE(Run());
  EXPECT_EQ(boxes.Messages(), std::vector<std::string>{"Genwright: Expected \"Integer\", Line 11, File " + Main()});
  EXPECT_EQ(Output("a.txt"), "[xalpha and a text longer than sixteen bytes, then alpha][cr\r\nlf][two\r\nlines]\r\n");
}

TEST_P(SmallBuffers, TheEndOfTheScriptInsideAPlainRunKeepsWhatWasCopied) {
  Script("main.inf", "## SCRIPT cut;\n## begin\n## fopen a.txt\nwritten\r\nno line end");
  EXPECT_FALSE(Run());
  EXPECT_EQ(boxes.Messages(), std::vector<std::string>{"Genwright: End of File encoured, Line 4, File " + Main()});
  EXPECT_EQ(Output("a.txt"), "written\r\nno line end");
}

// Line feeds become CR LF straight in the output file's 64 KiB block: a run of them that fills the
// block exactly, and one that goes on by a byte into the next. Beyond its block nothing may be
// stored, not even for a moment (the sanitizer build sees such a store).
TEST_P(SmallBuffers, LineFeedsFillTheOutputBlockExactlyAndByOneByteMore) {
  constexpr std::size_t kOutputBlock = 64 * 1024;
  const std::string lineFeeds(kOutputBlock / 2, '\n');
  std::string crLfs;
  for (std::size_t i = 0; i < lineFeeds.size(); ++i) crLfs += "\r\n";
  for (const std::string& after : {std::string(), std::string("x")}) {
    SCOPED_TRACE(after.empty() ? "the block exactly" : "one byte more");
    Script("main.inf", "## SCRIPT fill;\n## begin\n## fopen a.txt\n" + lineFeeds + after + "## end.\n");
    ASSERT_TRUE(Run()) << (boxes.Messages().empty() ? "" : boxes.Messages()[0]);
    const std::string written = Output("a.txt");
    EXPECT_EQ(written.size(), kOutputBlock + after.size());
    EXPECT_TRUE(written == crLfs + after);
  }
}

// A reference whose text is longer than its name takes room the block copy had counted on, and
// the line feeds after it each take two bytes: with the output block's end anywhere from 40 to 90
// bytes after the reference, the last sixteen-byte piece (its line feed last) must still land
// inside the block. The padding line keeps the input buffer's end far from the reference.
TEST_F(OnDisk, LineFeedsAfterALongerTextStayInsideTheOutputBlock) {
  constexpr std::size_t kOutputBlock = 64 * 1024;
  const std::string text = "xxxxx";  // A's text, longer than "@A@"
  const std::string tail = std::string(24, '\n') + std::string(15, 'a') + "\n";
  std::string tailOut;
  for (const char c : tail) tailOut += c == '\n' ? "\r\n" : std::string(1, c);
  for (std::size_t room = 40; room <= 90; ++room) {
    SCOPED_TRACE("room after the reference: " + std::to_string(room));
    const std::string before(kOutputBlock - room - text.size(), 'b');
    Script("main.inf", "## SCRIPT room;\n## begin\n## pad = \"" + std::string(30000, 'p') +
                           "\";\n## A = " + text + ";\n## fopen a.txt\n" + before + "@A@" + tail + "## end.\n");
    ASSERT_TRUE(Run()) << (boxes.Messages().empty() ? "" : boxes.Messages()[0]);
    EXPECT_TRUE(Output("a.txt") == before + text + tailOut);
  }
}

// A reference the copy writes from the text it keeps moves 32 bytes whatever the text's length,
// and the line feeds in front of it in its block each take a byte more (thirteen line feeds and a
// reference fill a block): with the output block's end anywhere from 40 to 560 bytes after the
// first of them, every store must still land inside the block (the sanitizer build sees one that
// does not).
TEST_F(OnDisk, KeptTextsNearTheEndOfTheOutputBlockStayInsideIt) {
  constexpr std::size_t kOutputBlock = 64 * 1024;
  const std::string text(32, 'x');
  const std::string first = text + text + "\r\n";  // what the line that keeps the texts writes
  std::string tail;
  std::string tailOut;
  for (int i = 0; i < 8; ++i) {
    tail += std::string(13, '\n') + "@B@";
    for (int n = 0; n < 13; ++n) tailOut += "\r\n";
    tailOut += text;
  }
  for (std::size_t room = 40; room <= 560; ++room) {
    SCOPED_TRACE("room after the first reference: " + std::to_string(room));
    const std::string before(kOutputBlock - first.size() - room, 'b');
    Script("main.inf", "## SCRIPT room;\n## begin\n## pad = \"" + std::string(30000, 'p') + "\";\n## A = \"" + text +
                           "\"; B = A;\n## fopen a.txt\n@A@@B@\n" + before + "@A@@A@@A@" + tail + "\n## end.\n");
    ASSERT_TRUE(Run()) << (boxes.Messages().empty() ? "" : boxes.Messages()[0]);
    EXPECT_TRUE(Output("a.txt") == first + before + text + text + text + tailOut + "\r\n");
  }
}

// A short reference whose '@' stands from 45 bytes to 1 byte before the end of the input buffer,
// its text kept from the reference before: the copy reads its name inside the buffer.
TEST_F(OnDisk, KeptReferencesNearTheEndOfTheInputBufferAreReadInsideIt) {
  const std::string text(32, 'a');
  const std::string after(40, 't');
  const std::string head = "## SCRIPT near;\n## begin\n## A = \"" + text + "\";\n## fopen a.txt\n@A@\n";
  for (std::size_t before = 1; before <= 45; ++before) {
    SCOPED_TRACE("bytes from the reference to the buffer's end: " + std::to_string(before));
    const std::string filler(MIDiskFile::kDefaultBufferSize - head.size() - before, 'f');
    Script("main.inf", head + filler + "@A@" + after + "\n## end.\n");
    ASSERT_TRUE(Run()) << (boxes.Messages().empty() ? "" : boxes.Messages()[0]);
    EXPECT_TRUE(Output("a.txt") == text + "\r\n" + filler + text + after + "\r\n");
  }
}

// The first line feed of a block makes the "##" after it a statement line, wherever the copy
// passes the line feed: with the output block's end anywhere from 60 bytes before to 20 after it
// (the copy goes a byte at a time near the end of its room, in blocks elsewhere).
TEST_F(OnDisk, AStatementLineAfterTheFirstLineFeedEndsTheBlockAtEveryOutputPosition) {
  constexpr std::size_t kOutputBlock = 64 * 1024;
  for (std::size_t line = kOutputBlock - 60; line <= kOutputBlock + 20; ++line) {
    SCOPED_TRACE("first line of " + std::to_string(line) + " bytes");
    const std::string first(line, 'x');
    Script("main.inf", "## SCRIPT first;\n## begin\n## pad = \"" + std::string(30000, 'p') + "\";\n## fopen a.txt\n" +
                           first + "\n## y = 1;\n[@y@]\n## end.\n");
    ASSERT_TRUE(Run()) << (boxes.Messages().empty() ? "" : boxes.Messages()[0]);
    EXPECT_TRUE(Output("a.txt") == first + "\r\n[1]\r\n");
  }
}

// A reference longer than the copy's blocks of bytes whose closing '@' stands a few bytes before
// the end of the input buffer: the copy goes on from there without reading past the buffer (the
// sanitizer build sees such a read, which the output would not show).
TEST_F(OnDisk, ALongReferenceNearTheEndOfTheInputBufferIsReadInsideIt) {
  const std::string name(70, 'L');
  const std::string head = "## SCRIPT near;\n## begin\n## " + name + " = long;\n## fopen a.txt\n";
  for (std::size_t tail = 1; tail <= 20; ++tail) {
    SCOPED_TRACE("bytes after the reference in the buffer: " + std::to_string(tail));
    const std::string filler(MIDiskFile::kDefaultBufferSize - head.size() - name.size() - 2 - tail, 'f');
    const std::string after(tail + 30, 't');
    Script("main.inf", head + filler + "@" + name + "@" + after + "\n## end.\n");
    ASSERT_TRUE(Run()) << (boxes.Messages().empty() ? "" : boxes.Messages()[0]);
    EXPECT_TRUE(Output("a.txt") == filler + "long" + after + "\r\n");
  }
}

// 33 and 47: views just longer than what the copy's blocks of bytes read ahead.
INSTANTIATE_TEST_SUITE_P(Sizes, SmallBuffers,
                         ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 13, 33, 47, MIDiskFile::kDefaultBufferSize));

}  // namespace
