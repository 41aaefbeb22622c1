// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The scanner: keywords, words, comments, integers, line counting.
#include <gtest/gtest.h>

#include <cctype>

#include "codegen/engine.h"
#include "tests/codegen/runner.h"

namespace {

using kez::test::MainBlock;
using kez::test::ScriptRunner;

// Checks how script characters become tokens. Two plain tests ask engine::KeywordKind directly,
// while the tests on the fixture run whole scripts and judge the scan by the output file or the
// error shown. Those take their file path from GetParam(), and each script gets a fresh
// ScriptRunner, so no macro or open file passes from one case to the next.
class Scanner : public kez::test::OnEveryPath {};
KEZ_ON_EVERY_PATH(Scanner);

TEST(ScannerKeywords, IgnoreCaseAndOtherWordsAreKind27) {
  // The numbers are token kinds as integers, so a renumbered kind breaks this table. 27 also
  // stands for the empty word and for SCRIPT, which is no keyword although scripts start with it.
  const std::pair<const char*, int> cases[] = {
      {"if", 0},      {"IF", 0},    {"If", 0},     {"end", 12},  {"End", 12}, {"##", 21},
      {"\n", 24},     {"include", 26}, {"fopen", 22}, {"SCRIPT", 27}, {"", 27},  {"ifx", 27},
      {"procedure", 18}, {"msgbox", 25},
  };
  for (const auto& [word, kind] : cases) EXPECT_EQ(static_cast<int>(engine::KeywordKind(word)), kind) << word;
}

// Every keyword in any case is its kind; one letter more or less makes any of them a plain word.
TEST(ScannerKeywords, EveryKeywordIsFoundAndNoNearMiss) {
  // The position is the expected kind, from "if" at 0 to "include" at 26, so the order matters.
  const char* const keywords[] = {
      "if",    "else",  "endif",    "do",   "for",      "to",       "while",  "repeat", "until",
      "loop",  "break", "begin",    "end",  "program",  "var",      "label",  "constant", "type",
      "procedure", "function", "return", "##", "fopen", "fclose", "\n", "msgbox", "include",
  };
  for (int kind = 0; kind < 27; ++kind) {
    const std::string word = keywords[kind];
    std::string upper = word;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(static_cast<int>(engine::KeywordKind(word)), kind) << word;
    EXPECT_EQ(static_cast<int>(engine::KeywordKind(upper)), kind) << upper;
    // For "if" these are "ifs", "i" and "xf"; for the line feed the shortened word is the empty
    // one.
    for (const std::string& near : {word + "s", word.substr(0, word.size() - 1), "x" + word.substr(1)})
      EXPECT_EQ(engine::KeywordKind(near), TTokenKind::Word) << near;
  }
}

struct ScanCase {
  const char* name;
  std::string script;
  std::string output;
};

TEST_P(Scanner, WordsCommentsAndIntegers) {
  const std::vector<ScanCase> cases = {
      {"a quoted keyword is the keyword",
       MainBlock({"## fopen out.txt", "## \"IF\" 1 = 1 begin", "yes", "## end"}), "yes\n"},
      {"a word whose expansion is end ends the block",
       MainBlock({"## fopen out.txt", "## if 1 = 1 begin", "inside", "## @E@"}), "inside\n"},
      {"a lone / before a word is lost", MainBlock({"## fopen out.txt", "## /x = 5;", "@x@"}), "5\n"},
      {"digits and letters form one literal",
       MainBlock({"## fopen out.txt", "## x = 123abc * 1;", "@x@"}), "123\n"},
      {"a comment on the SCRIPT line", "## SCRIPT t; // name\n## begin\n## fopen out.txt\nx\n## end.\n",
       "x\n"},
      {"bytes above 0x7F stand in quoted texts", MainBlock({"## fopen out.txt", "## x = \"a\xE9\";", "@x@"}),
       "a\xE9\n"},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptRunner run(GetParam());
    run.Gen.SetMacro("E", "end");
    ASSERT_TRUE(run.Run(c.script)) << run.OnlyError();
    EXPECT_EQ(run.Output(), c.output);
  }
}

TEST_P(Scanner, BytesAbove0x7FAreNoWordCharacters) {
  ScriptRunner run(GetParam());
  // The byte ends the word x, so the scanner finds it where the "=" must stand. Lines count from
  // 0: MainBlock's two opening lines are 0 and 1.
  EXPECT_FALSE(run.Run(MainBlock({"## x\xE9 = 1;"})));
  EXPECT_EQ(run.OnlyError(), "Expected \"=\", Line 2, File main.inf");
}

}  // namespace
