// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Host-function calls: what the callback receives and what its answer becomes.
#include <gtest/gtest.h>

#include <cstring>
#include <span>

#include "tests/codegen/runner.h"

namespace {

using kez::test::MainBlock;
using kez::test::ScriptRunner;

// What the recording callbacks saw: every one of the 40 argument entries of each call.
std::vector<std::vector<std::string>> gCalls;
// The text Record answers with. SetUp resets it to "ok", so a test that needs another answer sets
// it before its run.
std::string gAnswer;

// Copies all 40 entries whatever the number of arguments in the call, so the engine must fill the
// unused ones with valid texts too; building a string from a null pointer is undefined.
bool Record(std::uint32_t, const char** args, char* result) {
  std::vector<std::string> seen;
  for (int i = 0; i < 40; ++i) seen.emplace_back(args[i]);
  gCalls.push_back(seen);
  // The +1 takes the terminator along while it fits. An answer of kHostResultSize characters or
  // more arrives without one, so the engine has to end the text itself.
  std::memcpy(result, gAnswer.c_str(), std::min(gAnswer.size() + 1, kHostResultSize));
  return true;
}

bool Refuse(std::uint32_t, const char**, char*) { return false; }
// Succeeds without writing, so the call's value shows what the buffer held beforehand;
// TheAnswerBecomesAValue expects an empty text.
bool Untouched(std::uint32_t, const char**, char*) { return true; }
// Ignores its limit; the result must still be cut and nothing beyond the buffer hurt.
bool Overrun(std::uint32_t, const char**, char* result) {
  std::memset(result, 'z', 600);
  result[600] = '\0';
  return true;
}

// Fills up to the 40 entries Record stores: {"1", "2"} becomes these two and 38 empty texts.
// Comparing with it also proves that no argument of an earlier call is left in the later entries.
std::vector<std::string> Padded(std::vector<std::string> args) {
  args.resize(40);
  return args;
}

class HostCalls : public kez::test::OnEveryPath {
protected:
  void SetUp() override {
    // The recording is global and outlives a test, so calls of the previous test or path would
    // otherwise be counted here.
    gCalls.clear();
    gAnswer = "ok";
    run.Gen.RegisterHostFunction("g", Record, 0);
    run.Gen.RegisterHostFunction("no", Refuse, 0);
    run.Gen.RegisterHostFunction("blank", Untouched, 0);
    run.Gen.RegisterHostFunction("over", Overrun, 0);
    run.Gen.SetMacro("a", "x");
    run.Gen.SetMacro("b", "y");
    run.Gen.SetMacro("P", "/home/ann/proj");
  }
  ScriptRunner run{GetParam()};
};
KEZ_ON_EVERY_PATH(HostCalls);

TEST_P(HostCalls, ArgumentsReachTheCallbackAsTexts) {
  struct Case {
    const char* call;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"g(1,2)", {"1", "2"}},
      {"g(1;2)", {"1", "2"}},
      {"g(1, 2)", {"1", "2"}},  // an integer after a blank is read
      {"g()", {}},
      {"g(a,b)", {"x", "y"}},
      {"g(\"q\"+1)", {"q1"}},
      {"g(2*3,-4)", {"6", "-4"}},  // integers as their decimal text
      {"g(P)", {"/home/ann/proj"}},
      {"g(g(1))", {"ok"}},
  };
  // All calls go into one script, so gCalls must hold them in the order of the table.
  std::string script = "## SCRIPT t;\n## begin\n";
  for (const Case& c : cases) script += std::string("## x = ") + c.call + ";\n";
  ASSERT_TRUE(run.Run(script + "## end.\n")) << run.OnlyError();
  std::vector<std::vector<std::string>> expected;
  for (const Case& c : cases) {
    // The inner call finishes first and is recorded with "1"; its answer "ok" is then the argument
    // of the outer call. This one statement therefore leaves two records.
    if (std::string(c.call) == "g(g(1))") expected.push_back(Padded({"1"}));
    expected.push_back(Padded(c.args));
  }
  EXPECT_EQ(gCalls, expected);
}

TEST_P(HostCalls, FortyArgumentsAreTheLimit) {
  std::string call = "## x = g(";
  // Builds g(0,1,...,39); so that each argument equals its index, and entry 39 must read "39".
  for (int i = 0; i < 40; ++i) call += std::to_string(i) + (i < 39 ? "," : ");");
  ASSERT_TRUE(run.Run(MainBlock({call.c_str()}))) << run.OnlyError();
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gCalls[0][39], "39");
}

TEST_P(HostCalls, TheAnswerBecomesAValue) {
  gAnswer = "5";
  // The answer "5" is a text, so g() + 1 joins to 51 instead of adding to 6. A refused call has
  // the value 0, which also makes its condition false and runs the else branch.
  ASSERT_TRUE(run.Run(MainBlock({"## fopen out.txt", "## x = no(); y = blank(); z = g() + 1;",
                                 "[@x@][@y@][@z@]", "## if g() begin", "true", "## end",
                                 "## if no() begin", "## else", "false", "## end"})))
      << run.OnlyError();
  EXPECT_EQ(run.Output(), "[0][][51]\ntrue\nfalse\n");
}

TEST_P(HostCalls, TheResultIsCutAt259Characters) {
  gAnswer = std::string(300, 'r');
  ASSERT_TRUE(run.Run(MainBlock({"## fopen out.txt", "## x = g(); y = over();", "@x@", "@y@"})));
  EXPECT_EQ(run.Output(), std::string(259, 'r') + "\n" + std::string(259, 'z') + "\n");
}

// The condition 1 = 2 skips its block, yet g(2) in the nested if is still called and recorded. A
// callback with side effects therefore also runs from blocks whose text is dropped.
TEST_P(HostCalls, AFunctionIsFoundFromNestedBlocksAndCalledInSkippedConditions) {
  ASSERT_TRUE(run.Run(MainBlock({"## if 1 = 1 begin", "## if 1 = 1 begin", "## x = g(1);", "## end",
                                 "## end", "## if 1 = 2 begin", "## if g(2) begin", "## end", "## end"})))
      << run.OnlyError();
  EXPECT_EQ(gCalls, (std::vector<std::vector<std::string>>{Padded({"1"}), Padded({"2"})}));
}

TEST_P(HostCalls, NameArgumentsAfterACommaAndABlankFail) {
  EXPECT_FALSE(run.Run(MainBlock({"## x = g(a, b);"})));
  EXPECT_EQ(run.OnlyError(), "Expected \"Integer\", Line 2, File main.inf");
  // The error comes while the arguments are being read, before the callback is entered, so nothing
  // is recorded.
  EXPECT_TRUE(gCalls.empty());
}

// A text function registered with its argument count: the engine reads that many texts,
// separated by ',', and hands them over in order; the function's text is the call's value.
TEST_P(HostCalls, TextFunctionsGetAsManyTextsAsTheyTake) {
  std::vector<std::vector<std::string>> seen;
  const auto record = [&seen](std::span<const std::string> arguments) {
    seen.emplace_back(arguments.begin(), arguments.end());
    std::string joined;
    for (const std::string& text : arguments) joined += "<" + text + ">";
    return joined;
  };
  run.Gen.RegisterTextFunction("Pair", 2, record);
  run.Gen.RegisterTextFunction("None", 0, record);
  // The first argument joins to "xv 1.0", and 007 keeps its zeros because it is handed over as
  // text, not as the integer 7.
  ASSERT_TRUE(run.Run(MainBlock({"## fopen out.txt", "## x = Pair(a + \"v 1.0\", 007); y = None();",
                                 "@x@[@y@]"})))
      << run.OnlyError();
  EXPECT_EQ(run.Output(), "<xv 1.0><007>[]\n");
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"xv 1.0", "007"}, {}}));

  struct Case {
    const char* statement;
    const char* error;
  };
  const Case errors[] = {
      {"## x = Pair(a);", "Expected \",\", Line 2, File main.inf"},
      {"## x = Pair(a, b, c);", "Expected \")\", Line 2, File main.inf"},
      {"## x = None(a);", "Expected \")\", Line 2, File main.inf"},
  };
  for (const Case& c : errors) {
    // Each bad statement ends its run with an error, so every case gets its own runner, and the
    // functions have to be registered again on its generator.
    ScriptRunner failing(GetParam());
    failing.Gen.RegisterTextFunction("Pair", 2, record);
    failing.Gen.RegisterTextFunction("None", 0, record);
    EXPECT_FALSE(failing.Run(MainBlock({c.statement}))) << c.statement;
    EXPECT_EQ(failing.OnlyError(), c.error) << c.statement;
  }
}

}  // namespace

namespace {

class HostCallFailure : public kez::test::OnEveryPath {};
KEZ_ON_EVERY_PATH(HostCallFailure);

// A type of its own, so EXPECT_THROW can match only the exception thrown by the callback.
struct HostFailure {};
bool Throw(std::uint32_t, const char**, char*) { throw HostFailure{}; }

TEST_P(HostCallFailure, AnExceptionOfACallbackLeavesScopesAndFilesClosed) {
  kez::test::ScriptRunner run(GetParam());
  run.Gen.RegisterHostFunction("boom", Throw, 0);
  // RunScript is called directly below, so the script is placed in the file system by hand.
  run.Fs.Files["main.inf"] =
      MainBlock({"## fopen out.txt", "kept", "## if 1 = 1 begin", "## x = boom();", "## end"});
  EXPECT_THROW(run.Gen.RunScript("main.inf"), HostFailure);
  EXPECT_TRUE(run.FilesClosed());
  // The text written before the throw must still be committed, although the exception leaves from
  // inside a nested block with the file open.
  EXPECT_EQ(run.Output(), "kept\n");
  EXPECT_EQ(run.Gen.LocalValues.ScopeCount(), 1u);
  EXPECT_EQ(run.Gen.Depth, 0);
}

}  // namespace
