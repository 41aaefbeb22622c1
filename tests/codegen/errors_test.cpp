// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Scripts that end in a script error: exactly one message of the fixed form with the right line
// and file, the host error, and the files closed with what was written so far.
#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "tests/codegen/runner.h"

namespace {

using kez::test::MainBlock;
using kez::test::ScriptRunner;
using kez::test::TracedRun;

// The fixture adds nothing of its own: a test passes GetParam() to ScriptRunner, so the same
// scripts and the same expected messages hold for whichever file path the suite is instantiated
// with.
class ScriptErrors : public kez::test::OnEveryPath {};
KEZ_ON_EVERY_PATH(ScriptErrors);

// Answers a call with its first argument. It reads args[0] without looking at the count, so a
// script that gets as far as calling it must pass at least one argument.
bool Echo(std::uint32_t, const char** args, char* result) {
  // snprintf cuts a longer argument to kHostResultSize - 1 characters and still ends it with a
  // zero byte, so result is not overrun.
  std::snprintf(result, kHostResultSize, "%s", args[0]);
  return true;
}

// A host function whose allocation fails, as one anywhere in a run may.
bool Hungry(std::uint32_t, const char**, char*) { throw std::bad_alloc(); }

// Builds one assignment statement that calls g with count arguments: 3 gives "## x = g(1,1,1);".
// The text has no line end, as it is meant to be one string of a MainBlock.
std::string ManyArguments(int count) {
  std::string call = "## x = g(";
  // The comma goes in front of every argument but the first, so there is none before the closing
  // parenthesis.
  for (int i = 0; i < count; ++i) call += i ? ",1" : "1";
  return call + ");";
}

// One failing script with what must be left behind. The message is compared as a whole, so a case
// that gains or loses a line in its script needs its Line number changed too.
struct ErrorCase {
  const char* name;
  std::string script;
  std::string message;
  // Runs on the fresh runner before the script does, to add files, host functions, directories or
  // faults; a null function means that the case needs none.
  std::function<void(ScriptRunner&)> setup = nullptr;
  // The default stands for an out.txt that does not exist; a case that expects kept text gives
  // that text instead.
  std::string output = "(no file)";  // out.txt as it was left
};

TEST_P(ScriptErrors, EachEndsWithOneMessageTheHostErrorAndClosedFiles) {
  // One argument more than the limit of 40 that the expected message names.
  const std::string fortyOne = ManyArguments(41);
  const std::vector<ErrorCase> cases = {
      {"end of file after the final end", "## SCRIPT t;\n## begin\n## end.",
       "End of File encoured, Line 2, File main.inf"},
      {"end of file inside a reference keeps the text before it",
       "## SCRIPT t;\n## begin\n## fopen out.txt\nabc @X", "End of File encoured, Line 3, File main.inf",
       nullptr, "abc "},
      {"skipped text counts its lines, CR LF as one",
       MainBlock({"## if 1 = 2 begin", "a\r", "# b", "c \"d", "e\" #", "## end", "## x = ;"}),
       "Expected \"Integer\", Line 8, File main.inf"},
      {"end of file in a skipped block", "## SCRIPT t;\n## begin\n## if 1 = 2 begin\nx\ny #\n",
       "End of File encoured, Line 5, File main.inf"},
      {"a quoted word spanning lines counts them", "## SCRIPT t;\n## begin\n## msgbox \"a\nb\nc",
       "End of File encoured, Line 4, File main.inf"},
      {"no marker first", "SCRIPT t;\n", "Expected \"## operator\", Line 0, File main.inf"},
      {"one # at the start", "#!SCRIPT t;\n", "Expected \"## operator\", Line 0, File main.inf"},
      {"one # after an include",
       MainBlock({"## include part.inf", "#define X"}), "Expected \"## operator\", Line 3, File main.inf",
       [](ScriptRunner& r) { r.Fs.Files["part.inf"] = MainBlock({}); }},
      {"no SCRIPT word", "## PROGRAM t;\n", "Expected \"'SCRIPT'\", Line 0, File main.inf"},
      {"no ; after the script name", "## SCRIPT t\n", "Expected \";\", Line 0, File main.inf"},
      {"an empty quoted text", MainBlock({"## msgbox \"\";"}), "Expected \"Name\", Line 2, File main.inf"},
      {"a quoted text starting with a digit", MainBlock({"## x = \"1abc\";"}),
       "Expected \"Name\", Line 2, File main.inf"},
      {"fclose without a name", MainBlock({"## fclose"}), "Expected \"File Name\", Line 2, File main.inf"},
      {"no factor", MainBlock({"## x = ;"}), "Expected \"Integer\", Line 2, File main.inf"},
      {"no sign after *", MainBlock({"## x = 2*-3;"}), "Expected \"Integer\", Line 2, File main.inf"},
      {"two-character operators do not exist", MainBlock({"## x = 1 <= 2;"}),
       "Expected \"Integer\", Line 2, File main.inf"},
      {"minus before a text", MainBlock({"## x = -\"abc\";"}), "Expected \"integer\", Line 2, File main.inf"},
      {"if without a B word", MainBlock({"## if 1 = 1 then"}), "Expected \"BEGIN\", Line 2, File main.inf"},
      {"a name starting with T where a truth literal may stand", MainBlock({"## if Tiny begin"}),
       "Expected \"BEGIN\", Line 2, File main.inf"},
      {"if followed by another B word", MainBlock({"## if 1 = 1 bogus"}),
       "Expected \"'BEGIN'\", Line 2, File main.inf"},
      {"main block without begin", "## SCRIPT t;\n## start\n## end.\n",
       "Expected \"'BEGIN'\", Line 1, File main.inf"},
      {"the line feeds of a skipped segment of short lines, each counted",
       MainBlock({"## if 0 begin", "a", "", "b#", "c", "## else", "", "## x = ;", "## end"}),
       "Expected \"Integer\", Line 9, File main.inf"},
      {"a skipped if followed by the keyword break", MainBlock({"## if 0 begin", "## if 1 break", "## end"}),
       "Expected \"'BEGIN'\", Line 3, File main.inf"},
      {"a main block opened by the keyword break", "## SCRIPT t;\n## break\n## end.\n",
       "Expected \"'BEGIN'\", Line 1, File main.inf"},
      {"a loop ended by else", MainBlock({"## loop", "## else"}), "Expected \"'END'\", Line 3, File main.inf"},
      {"a repeat ended by end", MainBlock({"## repeat", "## end"}),
       "Expected \"'until'\", Line 3, File main.inf"},
      {"a for without to", MainBlock({"## for i = 1 upto 3 begin"}),
       "Expected \"'TO'\", Line 2, File main.inf"},
      {"an assignment without ;", MainBlock({"## x = 1"}), "Expected \";\", Line 2, File main.inf"},
      {"a blank between T and &", MainBlock({"## x = T & F;"}), "Expected \";\", Line 2, File main.inf"},
      {"an assignment without =", MainBlock({"## x 1;"}), "Expected \"=\", Line 2, File main.inf"},
      {"no . after the final end", "## SCRIPT t;\n## begin\n## end\n", "Expected \".\", Line 2, File main.inf"},
      {"a comparison inside parentheses", MainBlock({"## x = (1 = 1);"}),
       "Expected \")\", Line 2, File main.inf"},
      {"a var without :", "## SCRIPT t;\n## var x int;\n## begin\n## end.\n",
       "Expected \":\", Line 1, File main.inf"},
      {"an output file that cannot be created", MainBlock({"## fopen out.txt"}),
       "Fault to open file: out.txt, Line 2, File main.inf",
       [](ScriptRunner& r) { r.Fs.Uncreatable.insert("out.txt"); }},
      {"a missing include names the path it tried", MainBlock({"## include missing.inf"}),
       "Input script file: \"missing.inf\" not found, Line 2, File /s/missing.inf",
       [](ScriptRunner& r) { r.Gen.ScriptDir = "/s"; }},
      {"an error in an included script names that script",
       MainBlock({"## fopen out.txt", "kept", "## include part.inf"}),
       "Expected \"Integer\", Line 3, File part.inf",  // its first line is line 1 after the include line
       [](ScriptRunner& r) { r.Fs.Files["part.inf"] = "## SCRIPT p;\n## begin\n## x = ;\n## end.\n"; },
       "kept\n"},
      {"an unknown function", MainBlock({"## x = nothing(1);"}),
       "ERROR: Function nothing not found, Line 2, File main.inf"},
      {"division by zero", MainBlock({"## x = 1 / (2 - 2);"}), "Division by zero, Line 2, File main.inf"},
      {"41 arguments", MainBlock({fortyOne.c_str()}), "Too many arguments (limit is 40), Line 2, File main.inf",
       [](ScriptRunner& r) { r.Gen.RegisterHostFunction("g", Echo, 0); }},
      {"a write fault found at fclose", MainBlock({"## fopen out.txt", "x", "## fclose out.txt"}),
       "Fault to write file: out.txt, Line 4, File main.inf",
       [](ScriptRunner& r) { r.Fs.FailCommit.insert("out.txt"); }},
      {"a write fault found at the following fopen",
       MainBlock({"## fopen out.txt", "x", "## fopen two.txt", "y"}),
       "Fault to write file: out.txt, Line 4, File main.inf",
       [](ScriptRunner& r) { r.Fs.FailCommit.insert("out.txt"); }},
      {"an allocation that fails", MainBlock({"## fopen out.txt", "kept", "## if 1 = 1 begin", "## x = hungry();"}),
       "Out of memory, Line 5, File main.inf",
       [](ScriptRunner& r) { r.Gen.RegisterHostFunction("hungry", Hungry, 0); }, "kept\n"},
      {"a write fault found at the end of the run", MainBlock({"## fopen out.txt", "x"}),
       "Fault to write file: /o/out.txt, Line 4, File main.inf",
       [](ScriptRunner& r) {
         // With an output directory the file is known by its joined path, so both the fault below
         // and the expected message must say /o/out.txt; a fault set for plain out.txt would not
         // match.
         r.Gen.OutputDir = "/o";
         r.Fs.FailCommit.insert("/o/out.txt");
       }},
  };
  // A new runner for every case keeps files, faults, messages and the host error count of one
  // script from reaching the next.
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptRunner run(GetParam());
    if (c.setup) c.setup(run);
    EXPECT_FALSE(run.Run(c.script));
    EXPECT_EQ(run.OnlyError(), c.message);
    // The count must be 1 even where the error passes through an included script or an open block
    // on its way out: none of those levels may report it again.
    EXPECT_EQ(run.HostErrors, 1);
    // The host error carries this fixed text whatever went wrong; the details are in the message
    // checked above.
    EXPECT_EQ(run.HostError, "KEZ Genwright");
    EXPECT_TRUE(run.FilesClosed());
    // Text copied before the error must survive it, and nothing of the failing construct may
    // follow: "abc @X" leaves "abc ".
    EXPECT_EQ(run.Output(), c.output);
    EXPECT_EQ(run.Gen.LocalValues.ScopeCount(), 1u);  // block scopes were left as the error passed
    // The error may leave from inside counted levels, as hungry() does from an if block within the
    // main block, and each of them must still be given back.
    EXPECT_EQ(run.Gen.Depth, 0);
  }
}

// Every way a text grows stops at the limit, which a test sets low: a text of the limit's length
// is fine, one byte more is the error, at the line where it would have grown.
TEST_P(ScriptErrors, TextsStopAtTheLimit) {
  // Unlike ErrorCase this also describes runs that succeed, so that the limit is tested from both
  // sides.
  struct Case {
    const char* name;
    std::string script;
    std::string message;  // empty: the run ends normally
    std::string output = "(no file)";
  };
  // Two of these joined are exactly 64 bytes, the limit set below. The other texts are 64 or 65
  // bytes long to stand at the limit or one past it, and a40 fits alone but makes 80 when expanded
  // twice. They consist of letters because a quoted text may not start with a digit.
  const std::string q32(32, 'q');
  const std::string q65(65, 'q');
  const std::string a40(40, 'a');
  const std::string n64(64, 'n');
  const std::string n65(65, 'n');
  const std::string limit = "Text too long (limit is 64 bytes), ";
  const std::vector<Case> cases = {
      {"a join to the limit", MainBlock({"## fopen out.txt", ("## x = " + q32 + "; x = x+x;").c_str(), "@x@"}), "",
       q32 + q32 + "\n"},
      {"a join past it", MainBlock({"## x = abcdefghij;", "## x = x+x; x = x+x; x = x+x;"}),
       limit + "Line 3, File main.inf"},
      {"a quoted text at the limit", MainBlock({"## fopen out.txt", ("## x = \"" + n64 + "\";").c_str(), "@x@"}), "",
       n64 + "\n"},
      {"a quoted text", MainBlock({("## x = \"" + q65 + "\";").c_str()}), limit + "Line 2, File main.inf"},
      {"a plain word at the limit", MainBlock({"## fopen out.txt", ("## " + n64 + " = 1;").c_str(), ("@" + n64 + "@").c_str()}),
       "", "1\n"},
      {"a plain word", MainBlock({("## " + q65 + " = 1;").c_str()}), limit + "Line 2, File main.inf"},
      {"an integer literal", MainBlock({("## x = 1" + q65 + ";").c_str()}), limit + "Line 2, File main.inf"},
      {"an expansion", MainBlock({("## A = " + a40 + "; x = \"@A@@A@\";").c_str()}), limit + "Line 2, File main.inf"},
      {"a reference name at the limit", MainBlock({"## fopen out.txt", ("[@" + n64 + "@]").c_str()}), "", "[]\n"},
      {"a reference name past it", MainBlock({"## fopen out.txt", "kept", ("[\n@" + n65 + "@]").c_str()}),
       limit + "Line 5, File main.inf", "kept\n[\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptRunner run(GetParam());
    run.Gen.TextLimit = 64;
    // An empty message doubles as the expectation that Run returns true.
    EXPECT_EQ(run.Run(c.script), c.message.empty());
    // OnlyError is asked only when there is a message; a run without one compares as the empty
    // text.
    EXPECT_EQ(run.Messages().empty() ? "" : run.OnlyError(), c.message);
    EXPECT_EQ(run.Output(), c.output);
    EXPECT_TRUE(run.FilesClosed());
    EXPECT_EQ(run.Gen.LocalValues.ScopeCount(), 1u);
  }
}


TEST_P(ScriptErrors, TheTraceShowsTheMessageAndAtMost80CharactersAfterIt) {
  ScriptRunner run(GetParam());
  // Longer than the 80 characters shown, so that the cut falls inside this line.
  const std::string rest(100, 'r');
  const std::string trace = TracedRun(run, MainBlock({"## x = ;", rest.c_str()}));
  // The line feed that ends the failing statement is the first of the 80 characters, which leaves
  // room for 79 of the 100 letters. The last line feed is the trace's own.
  const std::string expected = "Expected \"Integer\", Line 2, File main.inf\n Data after error:\n" +
                               std::string("\n") + std::string(79, 'r') + "\n";
  // Without this check a shorter trace would make the unsigned subtraction below wrap round, and
  // substr would throw instead of the test failing with a clear report.
  ASSERT_GE(trace.size(), expected.size());
  EXPECT_EQ(trace.substr(trace.size() - expected.size()), expected);
}

TEST_P(ScriptErrors, TheDataAfterErrorStopsAtTheEndOfTheInput) {
  ScriptRunner run(GetParam());
  // Only a line feed and "ab" remain after the error, far fewer than 80 characters, and the script
  // has no final line end; the one after "ab" in the expected text comes from the trace.
  const std::string trace = TracedRun(run, "## SCRIPT t;\n## begin\n## x = ;\nab");
  EXPECT_NE(trace.find(" Data after error:\n\nab\n"), std::string::npos) << trace;
}

TEST_P(ScriptErrors, AFailedIncludeReleasesTheIncludingInputAndShowsNoData) {
  ScriptRunner run(GetParam());
  const std::string trace = TracedRun(run, MainBlock({"## include missing.inf", "more"}));
  EXPECT_TRUE(run.FilesClosed());
  // Two line feeds in a row mean that the heading is followed by an empty line.
  EXPECT_NE(trace.find(" Data after error:\n\n"), std::string::npos);
  // The check above would also pass if the data began with the line feed after the include
  // statement; that the next line's text is absent shows that nothing of main.inf was printed.
  EXPECT_EQ(trace.find("more"), std::string::npos);
}

TEST_P(ScriptErrors, NestingIsLimitedTo200Levels) {
  // The main block is the first level.
  struct Case {
    const char* name;
    // Both are repeated levels times, around nothing for blocks and around a 1 for parentheses.
    std::string open, close;
    int levels;
    bool ok;
  };
  // With the main block as one level, 199 more make exactly 200 and pass, while the 200th is
  // refused. Blocks in skipped text count in the same way although their statements do not run.
  const Case cases[] = {
      {"blocks at the limit", "## if 1 = 1 begin\n", "## end\n", 199, true},
      {"blocks past the limit", "## if 1 = 1 begin\n", "## end\n", 200, false},
      {"skipped blocks past the limit", "## if 1 = 2 begin\n", "## end\n", 200, false},
      {"parentheses at the limit", "(", ")", 199, true},
      {"parentheses past the limit", "(", ")", 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string open, close;
    for (int i = 0; i < c.levels; ++i) {
      open += c.open;
      close += c.close;
    }
    // The first character tells the two kinds apart: blocks are statements on lines of their own,
    // parentheses must stand inside an expression on a single line.
    const bool blocks = c.open[0] == '#';
    const std::string body = blocks ? open + close : "## x = " + open + "1" + close + ";\n";
    ScriptRunner run(GetParam());
    EXPECT_EQ(run.Run("## SCRIPT t;\n## begin\n" + body + "## end.\n"), c.ok);
    if (c.ok) {
      EXPECT_TRUE(run.Messages().empty()) << run.OnlyError();
    } else {
      const int line = blocks ? 2 + c.levels - 1 : 2;
      EXPECT_EQ(run.OnlyError(),
                "Nesting too deep (limit is 200), Line " + std::to_string(line) + ", File main.inf");
    }
    // Holds after the runs that succeed as well as after those that stop at the limit.
    EXPECT_EQ(run.Gen.Depth, 0);
    EXPECT_TRUE(run.FilesClosed());
  }
}

}  // namespace
