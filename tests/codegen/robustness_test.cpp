// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Bad input of every kind ends in one message or in a normal end, never in a crash or a hang,
// and always with the files closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/codegen/runner.h"

namespace {

using kez::test::MainBlock;
using kez::test::ScriptRunner;
using kez::test::TFilePath;

// The random scripts alternate between the character path and the span path.
TFilePath PathOf(int i) { return i % 2 ? TFilePath::Spans : TFilePath::Characters; }

bool Echo(std::uint32_t, const char** args, char* result) {
  std::snprintf(result, kHostResultSize, "%s%s", args[0], args[1]);
  return true;
}

// A run ends normally without a message or with exactly one message and one host error; either
// way nothing stays open and every block scope is left.
void ExpectCleanEnd(ScriptRunner& run, bool ok) {
  if (ok) {
    EXPECT_EQ(run.HostErrors, 0);
  } else {
    EXPECT_EQ(run.HostErrors, 1);
    EXPECT_EQ(run.HostError, "KEZ Genwright");
  }
  EXPECT_TRUE(run.FilesClosed());
  EXPECT_EQ(run.Gen.LocalValues.ScopeCount(), 1u);
  EXPECT_EQ(run.Gen.Depth, 0);
}

// Counts the boxes of a failed run that are not the script's own msgbox statements.
std::size_t ErrorBoxes(const ScriptRunner& run) {
  std::size_t count = 0;
  for (const std::string& box : run.Messages())
    if (box.find(", Line ") != std::string::npos) ++count;
  return count;
}

TEST(BadInput, RandomBytes) {
  std::mt19937 random(20261222);
  for (int i = 0; i < 300; ++i) {
    std::string script = i % 2 ? "## SCRIPT r;\n## begin\n" : "";
    const std::size_t length = random() % 3000;
    for (std::size_t j = 0; j < length; ++j) script += static_cast<char>(random() & 0xFF);
    ScriptRunner run(PathOf(i / 2));
    SCOPED_TRACE(i);
    const bool ok = run.Run(script);
    ExpectCleanEnd(run, ok);
    if (!ok) { EXPECT_EQ(run.Messages().size(), 1u); }
  }
}

TEST(BadInput, RandomPiecesOfTheLanguage) {
  const char* const pieces[] = {
      "## ", "#", "\n", " ", "if ", "begin", "end", "else", "until", "(", ")", "@", "@A@", "\"", "x",
      "=", ";", "1", "-", "+", "*", "/", "0", "g(", ",", "T", "!", "&", "|", "~", "<", ">",
      "include main.inf", "include none.inf", "fopen out.txt", "fclose x", "loop", "while ", "repeat",
      "for i = 1 to 2 ", "do 2", "break", "return 1;", "var", ":", "function F(", "msgbox m;", ".",
      "//", "\r", "\xFF", "\0",
  };
  std::mt19937 random(7);
  for (int i = 0; i < 1500; ++i) {
    std::string script = "## SCRIPT r;\n## begin\n";
    const int count = static_cast<int>(random() % 200);
    for (int j = 0; j < count; ++j) {
      const char* piece = pieces[random() % std::size(pieces)];
      if (*piece == '\0')
        script += '\0';
      else
        script += piece;
    }
    if (i % 3 == 0) script += "\n## end.\n";
    ScriptRunner run(PathOf(i));
    run.Gen.RegisterHostFunction("g", Echo, 0);
    run.Gen.SetMacro("A", "end");
    SCOPED_TRACE(script);
    const bool ok = run.Run(script);
    ExpectCleanEnd(run, ok);
    if (!ok) { EXPECT_EQ(ErrorBoxes(run), 1u); }
  }
}

TEST(BadInput, HugeScripts) {
  struct Case {
    const char* name;
    std::string script;
    std::string message;  // empty: the run ends normally
  };
  std::string nested = "## SCRIPT n;\n## begin\n";
  for (int i = 0; i < 100000; ++i) nested += "## if 1 = 1 begin\n";
  std::string parentheses = "## SCRIPT n;\n## begin\n## x = ";
  parentheses += std::string(100000, '(');
  const std::string megabyte(1 << 20, 'm');
  const std::string longName(1 << 20, 'n');
  std::string linedName;  // a reference name of 1 MB in template text, line feeds in it
  while (linedName.size() < (1 << 20)) linedName += std::string(99, 'n') + "\n";
  std::string longJoin = "## x = 1";
  for (int i = 0; i < 100000; ++i) longJoin += "+1";
  longJoin += ";";
  const std::vector<Case> cases = {
      {"100 000 nested blocks", nested, "Nesting too deep (limit is 200), Line 201, File main.inf"},
      {"100 000 open parentheses", parentheses, "Nesting too deep (limit is 200), Line 2, File main.inf"},
      {"a text line of 1 MB", MainBlock({"## fopen out.txt", megabyte.c_str()}), ""},
      {"a quoted text of 1 MB", MainBlock({("## x = \"" + longName + "\";").c_str()}), ""},
      {"a name of 1 MB that is no macro", MainBlock({("## x = @" + longName + "@;").c_str()}), ""},
      {"a reference of 1 MB across line ends", MainBlock({"## fopen out.txt", ("<@" + linedName + "@>").c_str()}), ""},
      // The reference runs to the end: its line feeds, the line's own and the final line's.
      {"a lone @ before 1 MB of text", MainBlock({"## fopen out.txt", ("@" + linedName).c_str()}),
       "End of File encoured, Line " + std::to_string(3 + std::count(linedName.begin(), linedName.end(), '\n') + 2) +
           ", File main.inf"},
      {"a script that includes itself", MainBlock({"## include main.inf"}),
       "Nesting too deep (limit is 200), Line 2, File main.inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptRunner run;
    const bool ok = run.Run(c.script);
    ExpectCleanEnd(run, ok);
    if (c.message.empty()) {
      EXPECT_TRUE(ok) << run.OnlyError();
    } else {
      EXPECT_EQ(run.OnlyError(), c.message);
    }
  }
  ScriptRunner run;
  ASSERT_TRUE(run.Run(MainBlock({"## fopen out.txt", megabyte.c_str()})));
  EXPECT_EQ(run.Output(), megabyte + "\n");
  ScriptRunner join;
  ASSERT_TRUE(join.Run(MainBlock({"## fopen out.txt", longJoin.c_str(), "@x@"}))) << join.OnlyError();
  EXPECT_EQ(join.Output(), std::string(100001, '1') + "\n");
}

}  // namespace
