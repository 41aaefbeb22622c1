// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Expressions: precedence, the text order of comparisons, '+' as joining, the truth flag.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/codegen/runner.h"

namespace {

using kez::test::ScriptRunner;

class Expressions : public kez::test::OnEveryPath {};
KEZ_ON_EVERY_PATH(Expressions);

struct ExpressionCase {
  const char* expression;
  const char* value;  // the assigned macro text
  bool isText;        // Acc is a text value
  bool cond;          // the truth flag afterwards (false at the start of a run)
};

TEST_P(Expressions, EvaluateWhileTheyAreRead) {
  const ExpressionCase cases[] = {
      {"2*3-4", "2", false, false},      {"2-3*4", "-10", false, false},
      {"10-2-3", "5", false, false},     {"(2-3)*4", "-4", false, false},
      {"-2*3", "-6", false, false},      {"+5", "5", false, false},
      {"7/2", "3", false, false},        {"-7/2", "-3", false, false},
      {"1+2", "12", true, false},        {"(1+2)*2", "24", false, false},
      {"2147483647*2", "-2", false, false},
      {"3 > 3", "1", false, true},       {"3 > 4", "0", false, false},
      {"10 > 9", "0", false, false},     {"9 < 10", "0", false, false},
      {"3 # 4", "1", false, true},       {"3 = 3", "1", false, true},
      {"5 ~ 5", "0", false, false},      {"5 ~ 3", "6", false, true},
      {"6 & 3", "2", false, true},       {"0 = 0 & 0", "0", false, false},
      {"1 = 1 | 0", "1", false, true},
      {"T&F", "0", false, false},        {"T|F", "-1", false, true},
      {"!T", "0", false, false},         {"!F", "-1", false, true},
      {"a = b", "1", false, true},       {"! a = b", "-1", false, false},
      {"MODE = MDI", "1", false, true},  {"MODE", "MDI", true, false},
      {"\"abc\"", "abc", true, false},   {"E", "0", false, false},
      {"ONE", "1", false, true},         {"ONE + 1", "11", true, true},
      {"123abc", "123", false, false},   {"\"@ONE@\"", "1", false, true},
      // a name or quoted word first, then an operator of each level above the factor
      {"ONE * 3", "3", false, true},     {"MODE - 1", "-1", false, false},
      {"\"_7\" - 2", "-2", false, false}, {"ONE | 2", "3", false, true},
      {"\"b\" < a", "1", false, true},
  };
  for (const ExpressionCase& c : cases) {
    SCOPED_TRACE(c.expression);
    ScriptRunner run(GetParam());
    run.Gen.SetMacro("a", "same");
    run.Gen.SetMacro("b", "same");
    run.Gen.SetMacro("MODE", "MDI");
    run.Gen.SetMacro("E", "");
    run.Gen.SetMacro("ONE", "1");
    const std::string script = std::string("## SCRIPT t;\n## begin\n## fopen out.txt\n## x = ") +
                               c.expression + ";\n@x@\n## end.\n";
    ASSERT_TRUE(run.Run(script)) << run.OnlyError();
    EXPECT_EQ(run.Output(), std::string(c.value) + "\n");
    EXPECT_EQ(run.Gen.Acc.IsString, c.isText);
    EXPECT_EQ(run.Gen.Cond, c.cond);
  }
}

// The generator of the running case, for a host function that sets a macro while an expression
// is read.
TCodeGenerator* gGenerator = nullptr;
bool SetsX(std::uint32_t, const char**, char* result) {
  gGenerator->SetMacro("x", "changed");
  std::strcpy(result, "r");
  return true;
}

// An assignment that appends to its own macro (x = x + ...) grows it in place; every value,
// message and scope must be as if the macro's text had been copied first.
TEST_P(Expressions, AppendingToTheAssignedMacroKeepsEveryMeaning) {
  struct Case {
    const char* name;
    std::vector<const char*> lines;  // after "## x = v;" and "## fopen out.txt"
    std::string output;
  };
  const Case cases[] = {
      {"terms of every kind", {"## x = x + 1 + \"q\" + a + (2*3);", "@x@"}, "v1qsame6\n"},
      {"again and again", {"## x = x+ab;", "## x = x+ab;", "## x = x + x;", "@x@"}, "vababvabab\n"},
      {"a line feed joined", {"## x = x + \"a\nb\";", "@x@"}, "va\nb\n"},
      {"a difference after the join", {"## x = x + a - 1;", "@x@"}, "-1\n"},
      {"a comparison after the join", {"## x = x + a = x + a;", "@x@"}, "1\n"},
      {"a text that reads as an integer", {"## x = 007;", "## x = x + 1;", "@x@"}, "71\n"},
      {"an outer macro stays", {"## if 1 = 1 begin", "## x = x + b;", "@x@", "## end", "@x@"}, "vsame\nv\n"},
      {"a call that sets the macro", {"## x = x + g() + x;", "@x@"}, "vrchanged\n"},
      {"a call after the join's end", {"## x = x + a = g();", "@x@"}, "0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptRunner run(GetParam());
    gGenerator = &run.Gen;
    run.Gen.RegisterHostFunction("g", SetsX, 0);
    run.Gen.SetMacro("a", "same");
    run.Gen.SetMacro("b", "same");
    std::string script = "## SCRIPT t;\n## begin\n## x = v;\n## fopen out.txt\n";
    for (const char* line : c.lines) script.append(line).append("\n");
    ASSERT_TRUE(run.Run(script + "## end.\n")) << run.OnlyError();
    EXPECT_EQ(run.Output(), c.output);
    EXPECT_TRUE(run.Gen.ValueStack.Empty());
  }
}

TEST_P(Expressions, AnAppendPastTheTextLimitOrWithoutItsEndIsAnError) {
  struct Case {
    const char* statement;
    std::string error;
  };
  const Case cases[] = {
      {"## x = x + \"de\";", "Text too long (limit is 7 bytes), Line 3, File main.inf"},
      {"## x = x + d", "Expected \";\", Line 3, File main.inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    ScriptRunner run(GetParam());
    run.Gen.TextLimit = 7;
    const std::string script = std::string("## SCRIPT t;\n## begin\n## x = abcdef;\n") + c.statement + "\n## end.\n";
    EXPECT_FALSE(run.Run(script));
    EXPECT_EQ(run.OnlyError(), c.error);
  }
}

}  // namespace
