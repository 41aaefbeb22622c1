// Expressions: precedence, the text order of comparisons, '+' as joining, the truth flag.
#include <gtest/gtest.h>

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

}  // namespace
