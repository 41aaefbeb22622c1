// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Listing statements: labels, jump lines and declarations written around bodies that run once.
#include <gtest/gtest.h>

#include "tests/codegen/runner.h"

namespace {

using kez::test::MainBlock;
using kez::test::ScriptRunner;

class Listing : public kez::test::OnEveryPath {};
KEZ_ON_EVERY_PATH(Listing);

struct ListingCase {
  const char* name;
  std::string script;
  std::string output;
};

// Included by the last case of the table while out.txt is open, so its plain line and its
// declarations land in the output of the including script.
const char* const kDeclarations =
    "## SCRIPT d;\n"
    "## var a: int; b: char;\n"
    "declared text\n"
    "## label constant type procedure\n"
    "## function Init(): int begin\n"
    "body\n"
    "## end;\n"
    "## function Sum(x: int; y: long): int begin\n"
    "## end;\n"
    "## begin\n"
    "## end.\n";

// Each loop takes two labels in a row, one for its start and one for its exit: the first gets L0
// and L1, the next L2 and L3. A label is written without a line feed, so the following text stands
// on the same line, as in "L0:body". Numbers are used up even when no file is open and the lines
// are dropped, which is why that case starts at L2.
TEST_P(Listing, WritesLabelsAndJumpsAroundBodiesThatRunOnce) {
  const std::vector<ListingCase> cases = {
      {"loop", MainBlock({"## fopen out.txt", "## loop", "body", "## end", "after"}),
       "L0:body\n\tJMP L0\nL1:after\n"},
      {"two loops number on", MainBlock({"## fopen out.txt", "## loop", "## end", "## loop", "## end", "x"}),
       "L0:\tJMP L0\nL1:L2:\tJMP L2\nL3:x\n"},
      {"a false while still runs its body",
       MainBlock({"## fopen out.txt", "## while 1 = 0", "body", "## end", "after"}),
       "L0:\tJEQ L1\nbody\n\tJMP L0\nL1:after\n"},
      {"repeat", MainBlock({"## fopen out.txt", "## repeat", "body", "## until 1 = 1", "after"}),
       "L0:body\n\tJMP L0\nL1:after\n"},
      {"for", MainBlock({"## fopen out.txt", "## for i = 5 to 9 begin", "body", "## end;", "after"}),
       "L0:\tCMP EDX, ECX\n\tJQ L1\nbody\n\tINC  ECX\n\tJMP L0\nL1:after\n"},
      {"do", MainBlock({"## fopen out.txt", "## do 3", "body", "## end", "after"}),
       "\tMOV ECX, EAX\nL0:body\n\tLOOP L0\nL1:after\n"},
      {"break directly in a loop jumps to its exit",
       MainBlock({"## fopen out.txt", "## loop", "## break", "## end", "after"}),
       "L0:\tJMP L1\n\tJMP L0\nL1:after\n"},
      {"break inside an if has no label",
       MainBlock({"## fopen out.txt", "## loop", "## if 1 = 1 begin", "## break", "## end", "## end", "after"}),
       "L0:\tJMP \n\tJMP L0\nL1:after\n"},
      {"return", MainBlock({"## fopen out.txt", "## return 1 = 1;", "after"}), "\tret\nafter\n"},
      {"listing lines without an open file are dropped",
       MainBlock({"## loop", "## end", "## fopen out.txt", "## loop", "## end", "x"}), "L2:\tJMP L2\nL3:x\n"},
      {"declarations, seen through an include into an open file",
       MainBlock({"## fopen out.txt", "## include decl.inf", "## x = 1;"}),
       "\ta:\tint;\n\tb:\tchar;\ndeclared text\n"
       "\tInit PROC stdcall near\nbody\n\tInit endp\n"
       "\tSum PROC stdcall near\n\tx:\tint;\n\ty:\tlong;\n\tSum endp\n"},
  };
  for (const ListingCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptRunner run(GetParam());
    run.Fs.Files["decl.inf"] = kDeclarations;
    // A failed assertion here leaves the whole test, so the cases after it are not run.
    ASSERT_TRUE(run.Run(c.script)) << run.OnlyError();
    EXPECT_EQ(run.Output(), c.output);
  }
}

// The start expression is kept as the integer 6, not as text; the listing itself never shows it.
TEST_P(Listing, ForKeepsItsStartValue) {
  ScriptRunner run(GetParam());
  ASSERT_TRUE(run.Run(MainBlock({"## for i = 2 * 3 to 9 begin", "## end;"})));
  EXPECT_FALSE(run.Gen.ForStart.IsString);
  EXPECT_EQ(run.Gen.ForStart.Number, 6);
}

TEST_P(Listing, LabelsGoOnPast99) {
  std::string script = "## SCRIPT t;\n## begin\n## fopen out.txt\n";
  // 51 loops with two labels each use L0 to L101. The 50th loop ends with L99 and the last one
  // starts at L100 directly behind it, which gives the joined "L99:L100:" searched for below.
  for (int i = 0; i < 51; ++i) script += "## loop\n## end\n";
  ScriptRunner run(GetParam());
  ASSERT_TRUE(run.Run(script + "## end.\n")) << run.OnlyError();
  EXPECT_NE(run.Output().find("L99:L100:\tJMP L100\nL101:"), std::string::npos);
  EXPECT_EQ(run.Gen.LabelCount, 102);
}

// A parameter list that breaks off or holds a wrong token must stop with one message; a reader
// that waited for ")" without moving on would hang the test. The word begin is not taken as a
// parameter name, so there the missing ")" is reported.
TEST_P(Listing, MalformedParameterListsAreErrorsNotLoops) {
  struct Case {
    const char* declaration;
    const char* message;
  };
  const Case cases[] = {
      {"## function F(1): int begin", "Expected \"Name\", Line 1, File main.inf"},
      {"## function F(a: int", "Expected \")\", Line 1, File main.inf"},
      {"## function F(a int)", "Expected \":\", Line 1, File main.inf"},
      {"## function F(begin: int): int begin", "Expected \")\", Line 1, File main.inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.declaration);
    ScriptRunner run(GetParam());
    EXPECT_FALSE(run.Run(std::string("## SCRIPT t;\n") + c.declaration + "\n## end;\n## begin\n## end.\n"));
    EXPECT_EQ(run.OnlyError(), c.message);
  }
}

}  // namespace
