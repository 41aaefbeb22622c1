// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The generator object: its scopes, its host functions and macro expansion.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "files/memory.h"

namespace {

TEST(Scopes, SetMacroWritesOnlyTheInnermostScope) {
  TCodeGenerator gen;
  gen.SetMacro("A", "first");
  gen.SetMacro("A", "second");
  std::string text;
  ASSERT_TRUE(gen.GetMacro("A", text));
  EXPECT_EQ(text, "second");
  EXPECT_EQ(gen.LocalValues.ScopeNames(0).size(), 1u);

  gen.EnterScope();
  gen.SetMacro("A", "inner");
  ASSERT_TRUE(gen.GetMacro("A", text));
  EXPECT_EQ(text, "inner");
  gen.LeaveScope();
  ASSERT_TRUE(gen.GetMacro("A", text));
  EXPECT_EQ(text, "second");
}

TEST(Scopes, LookupsAreExactAndReportAbsence) {
  TCodeGenerator gen;
  gen.SetMacro("Target", "mixed");
  gen.SetMacro("TARGET", "upper");
  gen.SetMacro("", "empty name");
  std::string text = "untouched";
  EXPECT_FALSE(gen.GetMacro("target", text));
  EXPECT_EQ(text, "untouched");
  EXPECT_FALSE(gen.IsMacro("target"));
  ASSERT_TRUE(gen.GetMacro("Target", text));
  EXPECT_EQ(text, "mixed");
  ASSERT_TRUE(gen.GetMacro("TARGET", text));
  EXPECT_EQ(text, "upper");
  ASSERT_TRUE(gen.GetMacro("", text));
  EXPECT_EQ(text, "empty name");
}

// Names are compared a word at a time: a name that differs from another in any one byte, or only
// in its length (a zero byte more), is a name of its own, at every length around the words' sizes.
TEST(Scopes, NamesThatDifferInOneByteOrInLengthAreDifferentNames) {
  TCodeGenerator gen;
  std::vector<std::string> names;
  for (std::size_t size = 1; size <= 40; ++size) {
    const std::string base(size, 'n');
    names.push_back(base);
    names.push_back(base + '\0');
    for (std::size_t at = 0; at < size; ++at) {
      std::string changed = base;
      changed[at] = 'o';
      names.push_back(changed);
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i) gen.SetMacro(names[i], std::to_string(i));
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_TRUE(gen.GetMacro(names[i], text)) << i;
    EXPECT_EQ(text, std::to_string(i)) << "name " << i << " of size " << names[i].size();
  }
  EXPECT_FALSE(gen.IsMacro(std::string(41, 'n')));
  EXPECT_FALSE(gen.IsMacro(std::string(20, 'n') + 'p'));
}

// Many names, each set in several scopes: leaving a scope brings back exactly the values of the
// scope outside it, whatever the table did in between (it grows as names come, and once ahead of
// them when asked to).
TEST(Scopes, LeavingAScopeBringsBackTheOuterValuesOfEveryName) {
  TCodeGenerator gen;
  const auto name = [](int i) { return "m" + std::to_string(i * 7919 % 10007); };
  for (int i = 0; i < 3000; ++i) gen.SetMacro(name(i), "base" + std::to_string(i));
  gen.EnterScope();
  for (int i = 0; i < 3000; i += 2) gen.SetMacro(name(i), "inner" + std::to_string(i));
  gen.LocalValues.Reserve(20000);
  for (int i = 3000; i < 4000; ++i) gen.SetMacro(name(i), "new" + std::to_string(i));
  gen.EnterScope();
  gen.SetMacro(name(4), "innermost");
  std::string text;
  ASSERT_TRUE(gen.GetMacro(name(4), text));
  EXPECT_EQ(text, "innermost");
  ASSERT_TRUE(gen.GetMacro(name(6), text));
  EXPECT_EQ(text, "inner6");
  gen.LeaveScope();
  ASSERT_TRUE(gen.GetMacro(name(4), text));
  EXPECT_EQ(text, "inner4");
  EXPECT_EQ(gen.LocalValues.ScopeNames(0).size(), 2500u);
  gen.LeaveScope();
  for (int i = 0; i < 4000; ++i) {
    const bool found = gen.GetMacro(name(i), text);
    EXPECT_EQ(found, i < 3000) << name(i);
    if (found) {
      EXPECT_EQ(text, "base" + std::to_string(i));
    }
  }
  EXPECT_EQ(gen.LocalValues.ScopeNames(0).size(), 3000u);
}

// Scopes that set nothing have no log of their own until they do; the values, the listing of
// each scope and the innermost scope's own values are those of scopes made at once.
TEST(Scopes, ScopesThatSetNothingStillCountAndListEmpty) {
  TCodeGenerator gen;
  gen.SetMacro("a", "base");
  gen.EnterScope();
  gen.EnterScope();
  gen.EnterScope();
  EXPECT_EQ(gen.LocalValues.ScopeCount(), 4u);
  EXPECT_EQ(gen.LocalValues.FindInInnermost("a"), nullptr);
  gen.SetMacro("a", "deep");
  EXPECT_EQ(gen.LocalValues.ScopeNames(0), std::vector<std::string>{"a"});
  EXPECT_TRUE(gen.LocalValues.ScopeNames(1).empty());
  EXPECT_TRUE(gen.LocalValues.ScopeNames(2).empty());
  EXPECT_EQ(gen.LocalValues.ScopeNames(3), std::vector<std::string>{"a"});
  gen.LeaveScope();
  std::string text;
  ASSERT_TRUE(gen.GetMacro("a", text));
  EXPECT_EQ(text, "base");
  gen.SetMacro("a", "middle");  // the scope left behind had a log; this one makes its own
  EXPECT_EQ(gen.LocalValues.FindInInnermost("a")->Text, "middle");
  gen.EnterScope();
  EXPECT_EQ(gen.LocalValues.FindInInnermost("a"), nullptr);
  EXPECT_TRUE(gen.LocalValues.ScopeNames(0).empty());
  gen.LeaveScope();
  gen.LeaveScope();
  ASSERT_TRUE(gen.GetMacro("a", text));
  EXPECT_EQ(text, "base");
  gen.LeaveScope();
  EXPECT_EQ(gen.LocalValues.ScopeCount(), 1u);
  EXPECT_EQ(gen.VisibleMacros(), (TStringStringMap{{"a", "base"}}));
}

// A callable that counts its destruction.
class Counted : public TGenCallFunc {
public:
  Counted(std::string name, int& destroyed, int tag)
      : TGenCallFunc(std::move(name)), Destroyed(destroyed), Tag(tag) {}
  ~Counted() override { ++Destroyed; }
  TCodeValue Call(TCodeGenerator*) override {
    TCodeValue v;
    v.SetInteger(Tag);
    return v;
  }

private:
  int& Destroyed;
  int Tag;
};

TEST(Scopes, FunctionsAreReplacedFoundFromDepthAndDestroyedWithTheirScope) {
  int destroyed = 0;
  {
    TCodeGenerator gen;
    gen.AddFunction(std::make_unique<Counted>("f", destroyed, 1));
    gen.AddFunction(std::make_unique<Counted>("f", destroyed, 2));
    EXPECT_EQ(destroyed, 1);
    gen.AddFunction(std::make_unique<Counted>("F", destroyed, 3));
    gen.EnterScope();
    gen.EnterScope();
    TGenCallFunc* f = gen.FindFunction("f");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Call(&gen).Number, 2);
    EXPECT_EQ(gen.FindFunction("F")->Call(&gen).Number, 3);
    EXPECT_EQ(gen.FindFunction("g"), nullptr);

    gen.AddFunction(std::make_unique<Counted>("inner", destroyed, 4));
    gen.LeaveScope();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(gen.FindFunction("inner"), nullptr);
    gen.LeaveScope();
  }
  EXPECT_EQ(destroyed, 4);  // the base scope took the rest
}

bool AnswerNothing(std::uint32_t, const char**, char*) { return false; }

TEST(Scopes, RegisterHostFunctionTwiceKeepsTheSecond) {
  TCodeGenerator gen;
  gen.RegisterHostFunction("H", AnswerNothing, 1);
  gen.RegisterHostFunction("H", AnswerNothing, 2);
  auto* host = dynamic_cast<TExtCallFunc*>(gen.FindFunction("H"));
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->UserData, 2u);
  EXPECT_EQ(gen.FunctionMap.ScopeNames(0).size(), 1u);
}

TEST(Generator, ConstructionGivesOneEmptyScopeOfEachKind) {
  TCodeGenerator gen;
  EXPECT_EQ(static_cast<int>(gen.TokenKind), 255);
  EXPECT_EQ(gen.LocalValues.ScopeCount(), 1u);
  EXPECT_EQ(gen.FunctionMap.ScopeCount(), 1u);
  EXPECT_TRUE(gen.LocalValues.ScopeNames(0).empty());
  EXPECT_FALSE(gen.Acc.IsString);
  EXPECT_FALSE(gen.Cond);
}

TEST(Generator, OpenScriptJoinsTheScriptDirectory) {
  TMemoryFileSystem fs;
  fs.Files["/x/a.inf"] = "data";
  fs.Files["a.inf"] = "other";
  TCodeGenerator gen;
  gen.OpenInput = fs.InputOpener();
  gen.CurChar = '\n';
  gen.ScriptDir = "/x";
  ASSERT_TRUE(gen.OpenScript("a.inf"));
  EXPECT_EQ(gen.FileName, "/x/a.inf");
  EXPECT_EQ(static_cast<int>(gen.TokenKind), 24);
  EXPECT_EQ(gen.Line, 0);
  EXPECT_EQ(gen.CurChar, '\n');  // kept
  EXPECT_EQ(gen.ifd->GetChar(), 'd');

  gen.ScriptDir.clear();
  ASSERT_TRUE(gen.OpenScript("a.inf"));
  EXPECT_EQ(gen.ifd->GetChar(), 'o');
  EXPECT_FALSE(gen.OpenScript("missing.inf"));
  EXPECT_EQ(gen.FileName, "missing.inf");
  EXPECT_EQ(gen.ifd, nullptr);
}

TEST(Generator, CloseFilesClosesTheOutputWithWhatWasWritten) {
  TMemoryFileSystem fs;
  TCodeGenerator gen;
  gen.OpenOutput = fs.OutputOpener();
  gen.ofd = gen.OpenOutput("out.txt");
  ASSERT_NE(gen.ofd, nullptr);
  gen.ofd->WriteText("so far");
  gen.CloseFiles();
  EXPECT_EQ(gen.ofd, nullptr);
  EXPECT_EQ(fs.Files.at("out.txt"), "so far");
}

// Captures the generator's trace in memory.
class TraceCapture {
public:
  explicit TraceCapture(TCodeGenerator& gen) : Gen(gen) { gen.TraceFile = open_memstream(&Data, &Size); }
  ~TraceCapture() {
    if (Gen.TraceFile) std::fclose(Gen.TraceFile);
    Gen.TraceFile = nullptr;
    std::free(Data);
  }
  std::string Text() {
    std::fflush(Gen.TraceFile);
    return std::string(Data, Size);
  }

private:
  TCodeGenerator& Gen;
  char* Data = nullptr;
  std::size_t Size = 0;
};

TEST(Expansion, ReplacesReferencesInOnePass) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"", ""},
      {"no reference", "no reference"},
      {"@A@@B@", "ab"},
      {"x@E@y", "xy"},
      {"@REF@", "@A@"},           // a macro text is not searched again
      {"@In@", "inner"},          // the inner scope wins
      {"@Out@", "outer"},         // an outer scope is reached
      {"tail @A", "tail @A"},     // unterminated: written as it stands
      {"@A@ and @", "a and @"},
  };
  TCodeGenerator gen;
  gen.SetMacro("A", "a");
  gen.SetMacro("B", "b");
  gen.SetMacro("E", "");
  gen.SetMacro("REF", "@A@");
  gen.SetMacro("In", "outer in");
  gen.SetMacro("Out", "outer");
  gen.EnterScope();
  gen.SetMacro("In", "inner");
  for (const Case& c : cases) {
    std::string out = "stale";
    EXPECT_TRUE(gen.ExpandMacros(out, c.in));
    EXPECT_EQ(out, c.out) << c.in;
  }
  gen.LeaveScope();
}

TEST(Expansion, TracesEveryReplacementAndListsMacrosWhenOneIsMissing) {
  TCodeGenerator gen;
  gen.SetMacro("b", "lower");
  gen.SetMacro("A", "upper");
  gen.EnterScope();
  gen.SetMacro("Z", "inner");
  gen.Line = 3;
  gen.FileName = "dir%d/x.inf";
  TraceCapture trace(gen);
  std::string out;
  gen.ExpandMacros(out, "@Z@-@%s@");
  EXPECT_EQ(out, "inner-");
  EXPECT_EQ(trace.Text(),
            "Replase macro Z -> inner\n"
            "Error: Macro \"%s\" not found, Line 3, File dir%d/x.inf\n"
            "Listing All macros:\n"
            "Z = inner\n"
            "A = upper\n"
            "b = lower\n"
            "Replase macro %s -> \n");
  gen.LeaveScope();
}

// The listing after a missing macro: every scope from the innermost out, each in byte order of
// its names whatever the order they were set in, a name hidden by an inner scope listed in each
// scope with that scope's text, and nothing of a scope that was left.
TEST(Expansion, TheListingShowsEachScopeInnermostFirstWithItsOwnTexts) {
  TCodeGenerator gen;
  gen.SetMacro("zeta", "z0");
  gen.SetMacro("Alpha", "a0");
  gen.SetMacro("mid", "m0");
  gen.EnterScope();
  gen.SetMacro("gone", "g1");
  gen.LeaveScope();
  gen.EnterScope();
  gen.SetMacro("mid", "m1");
  gen.SetMacro("b", "b1");
  gen.SetMacro("B", "B1");
  gen.SetMacro("mid", "m1 again");
  gen.EnterScope();
  gen.FileName = "t.inf";
  TraceCapture trace(gen);
  std::string out;
  gen.ExpandMacros(out, "@none@");
  gen.SetMacro("late", "l2");  // a scope's order is that of its names, also after a listing
  gen.SetMacro("early", "e2");
  gen.ExpandMacros(out, "@none@");
  const std::string listing =
      "Error: Macro \"none\" not found, Line 0, File t.inf\n"
      "Listing All macros:\n";
  EXPECT_EQ(trace.Text(), listing + "B = B1\nb = b1\nmid = m1 again\nAlpha = a0\nmid = m0\nzeta = z0\n"
                                    "Replase macro none -> \n" +
                              listing + "early = e2\nlate = l2\nB = B1\nb = b1\nmid = m1 again\n"
                                        "Alpha = a0\nmid = m0\nzeta = z0\nReplase macro none -> \n");
  gen.LeaveScope();
  gen.LeaveScope();
}

TEST(Expansion, EmptyMacroAndMissingMacroDifferOnlyInTheTrace) {
  TCodeGenerator gen;
  gen.SetMacro("E", "");
  TraceCapture trace(gen);
  std::string out;
  gen.ExpandMacros(out, "[@E@]");
  EXPECT_EQ(out, "[]");
  EXPECT_EQ(trace.Text(), "Replase macro E -> \n");
  gen.ExpandMacros(out, "[@@]");
  EXPECT_EQ(out, "[]");
  EXPECT_NE(trace.Text().find("Error: Macro \"\" not found"), std::string::npos);
}

}  // namespace

namespace {

TEST(GeneratorDeathTest, DestructionChecksThatOnlyTheBaseScopeIsLeft) {
  EXPECT_DEATH(
      {
        TCodeGenerator gen;
        gen.EnterScope();
      },
      "LocalValues.empty\\(\\)");
}

}  // namespace
