// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Scripts that run to their end: the bytes they write, the macros they leave.
#include <gtest/gtest.h>

#include <utility>

#include "tests/codegen/runner.h"

namespace {

using kez::test::Lines;
using kez::test::MainBlock;
using kez::test::ScriptRunner;

// Runs whole scripts and compares the bytes they write, the boxes they show and the macros and
// scopes they leave. Tables of OutputCase go through RunOutputCases, which gives each case a
// runner of its own, sets its macros, runs the script and then checks the output together with the
// generator's state. Tests that need a script folder, included files, a second run, an error text
// or a trace drive a ScriptRunner themselves. The suites take their file path from GetParam(), so
// the expected bytes must be the same for characters, spans and disk files.
class TemplateText : public kez::test::OnEveryPath {};
KEZ_ON_EVERY_PATH(TemplateText);
class Statements : public kez::test::OnEveryPath {};
KEZ_ON_EVERY_PATH(Statements);
class Include : public kez::test::OnEveryPath {};
KEZ_ON_EVERY_PATH(Include);

// Filled in field order, so a case without macros still writes {} in the third place.
struct OutputCase {
  const char* name;
  std::string script;
  std::vector<std::pair<std::string, std::string>> macros;  // set before the run
  std::string output;                                        // of out.txt
};

// Besides the output, each run must end without a box, with its files closed, one scope of each
// kind left and an empty value stack. A statement that leaves a scope or a value behind thus fails
// here even when its bytes are right. The checks are EXPECTs, so the later cases still run.
void RunOutputCases(kez::test::TFilePath path, const std::vector<OutputCase>& cases) {
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptRunner run(path);
    // Set before the run, these land in the base scope, outside the block scopes that the script's
    // own assignments go to.
    for (const auto& [name, text] : c.macros) run.Gen.SetMacro(name, text);
    EXPECT_TRUE(run.Run(c.script)) << run.OnlyError();
    EXPECT_TRUE(run.Messages().empty());
    EXPECT_EQ(run.Output(), c.output);
    EXPECT_TRUE(run.FilesClosed());
    EXPECT_EQ(run.Gen.LocalValues.ScopeCount(), 1u);
    EXPECT_EQ(run.Gen.FunctionMap.ScopeCount(), 1u);
    EXPECT_TRUE(run.Gen.ValueStack.Empty());
  }
}

TEST_P(TemplateText, IsCopiedWithReferencesExpanded) {
  // Each round adds 50 bytes, so the text ends at exactly 100000 bytes after 2000 lines.
  std::string big;  // longer than any output block, line feeds all through it
  while (big.size() < 100000) big += std::string(49, 'b') + "\n";
  // In "[@@@A@]" the first two @ give one @ and the rest is a reference to A, hence "[@a]". In the
  // "##" case only "three ## x = 5;" follows a line feed of the copied text, so its marker starts
  // a statement, after "three " has been written. The literals with \xFF are split before the b,
  // because the hex escape would otherwise take it in as a digit.
  RunOutputCases(GetParam(), {
      {"macro texts with line feeds, one longer than an output block",
       MainBlock({"## fopen out.txt", "[@NL@][@BIG@]"}), {{"NL", "a\nb\n"}, {"BIG", big}},
       "[a\nb\n][" + big + "]\n"},
      {"text outside an open file is dropped",
       "## SCRIPT t;\ndeclaration text\n## begin\nbefore\n## fopen out.txt\ninside\n## fclose out.txt\n"
       "after\n## end.\n",
       {}, "inside\n"},
      {"references, @@ and @@@A@",
       MainBlock({"## fopen out.txt", "[@A@] [@@] [@@@A@] [@E@]"}), {{"A", "a"}, {"E", ""}},
       "[a] [@] [@a] []\n"},
      {"a reference may cross line ends", MainBlock({"## fopen out.txt", "<@A", "B@>"}),
       {{"A\nB", "joined"}}, "<joined>\n"},
      {"a missing macro writes nothing", MainBlock({"## fopen out.txt", "[@NOPE@]"}), {}, "[]\n"},
      {"a line starting with one # is copied",
       MainBlock({"## fopen out.txt", "#include <x.h>", "#define A 1"}), {},
       "#include <x.h>\n#define A 1\n"},
      {"## on the first line is text, on later lines it ends the block",
       MainBlock({"## fopen out.txt", "one ## two", "three ## x = 5;", "[@x@]"}), {},
       "one ## two\nthree [5]\n"},
      {"carriage returns are never copied", MainBlock({"## fopen out.txt", "a\rb\r"}), {}, "ab\n"},
      {"a comment after a statement", MainBlock({"## fopen out.txt // the output", "x"}), {}, "x\n"},
      {"several statements on one line",
       MainBlock({"## fopen out.txt", "## x = 1; y = 2;", "@x@@y@"}), {}, "12\n"},
      {"names of files expand macros", MainBlock({"## fopen @Target@.txt", "x"}),
       {{"Target", "out"}}, "x\n"},
      {"a byte 0xFF is an ordinary character", MainBlock({"## fopen out.txt", "a\xFF" "b"}), {},
       "a\xFF" "b\n"},
      {"names alike in their first and last eight bytes",
       MainBlock({"## fopen out.txt",
                  "[@ABCDEFGH@][@ABCDEFGHABCDEFGH@][@ABCDEFGHxABCDEFGH@][@ABCDEFGHyABCDEFGH@][@ABCDEFGHzABCDEFGH@]",
                  "[@A@][@AB@][@ABC@][@BC@]"}),
       {{"ABCDEFGH", "8"}, {"ABCDEFGHABCDEFGH", "16"}, {"ABCDEFGHxABCDEFGH", "17x"}, {"ABCDEFGHyABCDEFGH", "17y"},
        {"A", "1"}, {"AB", "2"}, {"ABC", "3"}},
       "[8][16][17x][17y][]\n[1][2][3][]\n"},
  });
}

// The copy takes template text in blocks of bytes: every construct must come out the same at each
// place in such a block, here behind fillers of 0 to 80 bytes, near and across the blocks' ends.
TEST_P(TemplateText, ComesOutTheSameWhereverAConstructStands) {
  const std::string longName(70, 'L');  // longer than a block
  std::string text;
  std::string expected;
  for (int pad = 0; pad <= 80; ++pad) {
    const std::string filler(static_cast<std::size_t>(pad), '.');
    // One line holds a reference, @@, a lone #, a name with a # in it, a name of 70 bytes, a
    // missing macro, a text with a line feed, a CR that is dropped, a name across a line feed and
    // three references in a row. Each pad moves all of them by one byte.
    text += filler + "[@A@][@@]#[@H#1@][@" + longName + "@][@NOPE@][@NL@]\r\n<@A\nB@>@A@@A@@B@\n";
    expected += filler + "[a][@]#[h][long][][x\ny]\n<joined>aab\n";
  }
  // "##" after a line feed ends the block wherever it stands in the line.
  std::string statements = "start\n";
  // The plain first line is needed: a "##" counts as a marker only after a line feed of the copied
  // text.
  std::string numbers = "start\n";
  for (int pad = 0; pad <= 80; ++pad) {
    const std::string filler(static_cast<std::size_t>(pad), '.');
    // For pad 2 the script holds "..## x = 2;" and "@x@", and the output is "..2": the filler is
    // written before the marker, and the statement line's own line feed is not copied. The "@x@"
    // line then puts a line feed before the next marker.
    statements += filler + "## x = " + std::to_string(pad) + ";\n@x@\n";
    numbers += filler + std::to_string(pad) + "\n";
  }
  // Built by hand because the lines already end in line feeds, and MainBlock would add another.
  const std::string head = "## SCRIPT test;\n## begin\n## fopen out.txt\n";
  const std::vector<OutputCase> cases = {
      {"references, @@, # and line ends behind fillers", head + text + "## end.\n",
       {{"A", "a"}, {"B", "b"}, {"H#1", "h"}, {longName, "long"}, {"NL", "x\ny"}, {"A\nB", "joined"}}, expected},
      {"statement lines behind fillers", head + statements + "## end.\n", {}, numbers},
  };
  RunOutputCases(GetParam(), cases);
}

// The copy keeps the texts of the short references it has written, so that the next reference to
// the same name costs no lookup: what comes out must follow the macros wherever a reference
// stands and whatever changed them in between.
TEST_P(TemplateText, ReferencesFollowTheirMacrosHoweverOftenTheyAreWritten) {
  // Each length has its own letter, so a text cut short, run over or taken from a neighbour shows
  // in the output.
  const std::string text31(31, 'a'), text32(32, 'b'), text33(33, 'c');
  std::string sizes;
  std::string sizesOut;
  // An array rather than a pointer, because the names hold zero bytes: sizeof counts past them,
  // where a string length would stop at the first.
  static constexpr char kOddNames[] = "[@A@][@A\0@][@\0A@][@\0@][@\xFF@]\n";
  std::string bytes;
  std::string bytesOut;
  for (int pad = 0; pad <= 40; ++pad) {
    const std::string filler(static_cast<std::size_t>(pad), '.');
    // The last name differs from NAME_OF_14_BYT only in its final byte and has no macro, so its
    // brackets must stay empty.
    sizes += filler + "[@T31@][@T32@][@T33@][@N@][@NAME_OF_14_BYT@][@NAME_OF_15_BYTE@][@NAME_OF_14_BYX@]\n";
    sizesOut += filler + "[" + text31 + "][" + text32 + "][" + text33 + "][n][fourteen][fifteen][]\n";
    bytes += filler + std::string(kOddNames, sizeof kOddNames - 1);
    bytesOut += filler + "[1][2][3][4][5]\n";
  }
  const std::string head = "## SCRIPT test;\n## begin\n## fopen out.txt\n";
  // In the last case the block sets A and B in its own scope. After its end A must be "twox" again
  // and B missing, so texts kept from inside the block may not be written any more.
  RunOutputCases(GetParam(), {
      {"texts of 31, 32 and 33 bytes, names of 1, 14 and 15 bytes, behind fillers", head + sizes + "## end.\n",
       {{"T31", text31}, {"T32", text32}, {"T33", text33}, {"N", "n"}, {"NAME_OF_14_BYT", "fourteen"},
        {"NAME_OF_15_BYTE", "fifteen"}},
       sizesOut},
      {"names that differ in a zero byte or their length", head + bytes + "## end.\n",
       {{"A", "1"}, {std::string("A\0", 2), "2"}, {std::string("\0A", 2), "3"}, {std::string(1, '\0'), "4"},
        {"\xFF", "5"}},
       bytesOut},
      {"a macro set, grown and set in a block that ends, between the references",
       MainBlock({"## fopen out.txt", "## A = \"one\";", "[@A@][@A@]", "## A = \"two\";", "[@A@][@A@]",
                  "## A = A + \"x\";", "[@A@]", "## if 1 = 1 begin", "## A = \"inner\"; B = \"b\";",
                  "[@A@][@B@]", "## end", "[@A@][@B@]"}),
       {}, "[one][one]\n[two][two]\n[twox]\n[inner][b]\n[twox][]\n"},
  });
}

// More names in turn than the records hold: records are taken over by other names until the copy
// stops taking them over, and every reference still writes its own macro's text, also after a
// macro changed.
TEST_P(TemplateText, ManyMoreNamesThanRecordsEachWriteTheirOwnText) {
  std::vector<std::pair<std::string, std::string>> macros;
  std::string text;
  std::string expected;
  // The first pass names every macro, the second repeats them unchanged, and the third must show
  // M7 as "seven" and the other 1499 names as before.
  for (int pass = 0; pass < 3; ++pass)
    for (int i = 0; i < 1500; ++i) {
      const std::string name = "M" + std::to_string(i);
      if (pass == 0) macros.emplace_back(name, "v" + std::to_string(i));
      text += "<@" + name + "@> and some text to make the line long\n";
      expected += "<" + (pass == 2 && i == 7 ? std::string("seven") : "v" + std::to_string(i)) +
                  "> and some text to make the line long\n";
      // Added after the last line of the second pass, so both earlier uses of M7 still expect
      // "v7". The statement line writes nothing, so expected gets no line for it.
      if (pass == 1 && i == 1499) text += "## M7 = \"seven\";\n";
    }
  RunOutputCases(GetParam(), {{"1500 names, three times, one changed before the last",
                               "## SCRIPT test;\n## begin\n## fopen out.txt\n" + text + "## end.\n", macros,
                               expected}});
}

// A generator that runs again takes the rules of the new run: a missing macro that was empty
// before is an error under StrictMacros, and a traced run traces every reference.
TEST_P(TemplateText, ARunAfterAnotherTakesItsOwnRules) {
  // The line after them is long enough that the references are copied in blocks.
  const std::string script =
      MainBlock({"## fopen out.txt", "[@A@][@NOPE@][@A@][@NOPE@]", "and a line of more than thirty-two bytes"});
  // The same runner serves all three runs; A sits in the base scope and need not be set again.
  ScriptRunner run(GetParam());
  run.Gen.SetMacro("A", "a");
  EXPECT_TRUE(run.Run(script)) << run.OnlyError();
  EXPECT_EQ(run.Output(), "[a][][a][]\nand a line of more than thirty-two bytes\n");

  run.Gen.StrictMacros = true;
  EXPECT_FALSE(run.Run(script));
  // Only the start is compared here; the line number is checked against a fresh runner below.
  // OnlyError gives the text only when there is exactly one box, so this also shows that the first
  // run had none.
  EXPECT_EQ(run.OnlyError().rfind("Macro \"NOPE\" not found, Line ", 0), 0u) << run.OnlyError();
  // The error names the line a first run names.
  ScriptRunner first(GetParam());
  first.Gen.SetMacro("A", "a");
  first.Gen.StrictMacros = true;
  EXPECT_FALSE(first.Run(script));
  EXPECT_EQ(run.OnlyError(), first.OnlyError());

  run.Gen.StrictMacros = false;
  const std::string trace = kez::test::TracedRun(run, script);
  std::size_t replaced = 0;
  for (std::size_t at = trace.find("Replase macro A -> a\n"); at != std::string::npos;
       at = trace.find("Replase macro A -> a\n", at + 1))
    ++replaced;
  // Both references to A must be traced, also the second, whose text the copy could have kept from
  // the first.
  EXPECT_EQ(replaced, 2u) << trace;
  EXPECT_NE(trace.find("Error: Macro \"NOPE\" not found"), std::string::npos) << trace;
  EXPECT_EQ(run.Output(), "[a][][a][]\nand a line of more than thirty-two bytes\n");
}

TEST_P(Statements, IfRunsOneSideAndSkipsTheOther) {
  const std::string script = MainBlock({"## fopen out.txt", "## if X begin", "A", "## else", "B",
                                        "## end", "C"});
  // With a true condition every else segment is skipped, so a second else does not switch back to
  // running. An until keeps the side it stands on: in a true block B runs after A, in a false
  // block both are skipped and only the else runs C.
  RunOutputCases(GetParam(), {
      {"X = 1", script, {{"X", "1"}}, "A\nC\n"},
      {"X = 0", script, {{"X", "0"}}, "B\nC\n"},
      {"a text value is false", script, {{"X", "TRUE"}}, "B\nC\n"},
      {"an empty macro is 0 and false", script, {{"X", ""}}, "B\nC\n"},
      {"a name that is no macro is its own text, false", script, {}, "B\nC\n"},
      {"every blank between the words, a CR before a line feed",
       MainBlock({"## fopen out.txt", "## if\tX\v\f begin\r", "A", "##\telse \f", "B", "##\vend\t\r", "C"}),
       {{"X", "1"}}, "A\nC\n"},
      {"every blank between the words of a false if",
       MainBlock({"## fopen out.txt", "##if\f\fX\t\vbegin", "A", "##else\v", "B", "##end\f", "C"}),
       {{"X", "0"}}, "B\nC\n"},
      {"segments after every else",
       MainBlock({"## fopen out.txt", "## if 1 = 1 begin", "A", "## else", "B", "## else", "C",
                  "## end"}),
       {}, "A\n"},
      {"until starts a new segment that runs in a true block",
       MainBlock({"## fopen out.txt", "## if 1 = 1 begin", "A", "## until", "B", "## else", "C",
                  "## end"}),
       {}, "A\nB\n"},
      {"until starts a new segment that is skipped in a false block",
       MainBlock({"## fopen out.txt", "## if 1 = 2 begin", "A", "## until", "B", "## else", "C",
                  "## end"}),
       {}, "C\n"},
  });
}

TEST_P(Statements, SkippedSegmentsPassOverNestedBlocksAndSetNothing) {
  // The nested if is passed over with its own else and end, so "ran kept" comes from the outer
  // else. The fopen, msgbox and include must have no effect: RunOutputCases would see a box, and
  // "done" still goes to out.txt. The while has no begin and so opens no block, which leaves the
  // one end to close the if.
  RunOutputCases(GetParam(), {
      {"a skipped nested if with its own begin and end",
       MainBlock({"## fopen out.txt", "## x = kept;", "## if 1 = 2 begin", "## x = lost;", "skipped",
                  "## if 1 = 1 begin", "inner", "## else", "inner else", "## end", "more skipped",
                  "## else", "ran @x@", "## end"}),
       {}, "ran kept\n"},
      {"skipped statements of any kind",
       MainBlock({"## fopen out.txt", "## if 1 = 2 begin", "## fopen other.txt", "## msgbox \"no\";",
                  "## include nowhere.inf", "## end", "done"}),
       {}, "done\n"},
      {"skipped text ends at its first marker, wherever it stands; a lone '#' is text",
       MainBlock({"## fopen out.txt", "## if 1 = 2 begin", "skipped # one #", "#x#y", "\r",
                  "also skipped ##else", "shown", "## end"}),
       {}, "shown\n"},
      {"a loop keyword without begin is skipped statement by statement",
       MainBlock({"## fopen out.txt", "## if 0 = 1 begin", "## while 1", "text", "## end", "after"}),
       {}, "after\n"},
  });
}

TEST_P(Statements, TheTruthFlagComesFromTheLastNameCallOrComparison) {
  // An if tests a flag kept apart from the value. 1 + 1 does not touch that flag, so the same
  // condition gives "no" at the start and "yes" once 2 = 2 has set it. With !2 = 2 the value is
  // -1, yet the flag is false and the else side runs.
  RunOutputCases(GetParam(), {
      {"arithmetic on literals tests the earlier flag (false at the start)",
       MainBlock({"## fopen out.txt", "## if 1 + 1 begin", "yes", "## else", "no", "## end"}), {},
       "no\n"},
      {"arithmetic on literals after a true comparison",
       MainBlock({"## fopen out.txt", "## x = 2 = 2;", "## if 1 + 1 begin", "yes", "## else", "no",
                  "## end"}),
       {}, "yes\n"},
      {"a negated comparison is -1 with a false flag",
       MainBlock({"## fopen out.txt", "## x = !2 = 2;", "[@x@]", "## if !2 = 2 begin", "yes",
                  "## else", "no", "## end"}),
       {}, "[-1]\nno\n"},
      {"a name holding 1 is true, one holding 12abc is 12 and true",
       MainBlock({"## fopen out.txt", "## if @N@ begin", "n", "## end", "## x = M * 1;", "@x@",
                  "## if M begin", "m", "## end"}),
       {{"N", "1"}, {"M", "12abc"}}, "n\n12\nm\n"},
      {"a name starting with T is written with @ where a truth literal may stand",
       MainBlock({"## fopen out.txt", "## if @Tiny@ = 0 begin", "at form", "## end"}),
       {{"Tiny", "0"}}, "at form\n"},
  });
}

// A condition of one name is read apart from the expression levels; the same name in
// parentheses takes the general way, and both must agree on every text.
TEST_P(Statements, ANameAloneIsTrueWhereItsTextReadsAsAnIntegerOtherThanZero) {
  // Ten nines exceed a 32-bit integer and must still be true. Leading blanks and characters after
  // the digits do no harm, while a sign alone, like an empty text, is false.
  const struct {
    const char* text;
    bool truth;
  } texts[] = {
      {"-1", true},       {"0", false},         {"1", true},          {"+7", true},
      {"-0", false},      {"00012", true},      {"99999999", true},   {"-99999999", true},
      {"999999999", true}, {"9999999999", true}, {"-9999999999", true}, {" 5", true},
      {"5 ", true},       {"12abc", true},      {"-", false},         {"+", false},
      {"", false},        {"abc", false},       {"1-2", true},        {"\t-3", true},
  };
  for (const auto& t : texts) {
    SCOPED_TRACE(std::string("text \"") + t.text + "\"");
    const std::string expected = t.truth ? "yes\n" : "no\n";
    // The first two forms are a lone name, with more blanks in the second; the parentheses force
    // the general way. XX is false and X = X true whatever text X holds, even an empty one.
    const std::vector<std::string> forms = {"## if X begin", "## if X   begin", "## if (X) begin",
                                            "## if XX begin", "## if X = X begin"};
    for (const std::string& form : forms) {
      SCOPED_TRACE(form);
      const std::string script = MainBlock({"## fopen out.txt", form.c_str(), "yes", "## else", "no", "## end"});
      if (form == "## if X = X begin") {
        // A comparison sets the flag itself: the name alone is not the condition here.
        RunOutputCases(GetParam(), {{"compared", script, {{"X", t.text}}, "yes\n"}});
        continue;
      }
      // XX names no macro: its own text, which is false.
      RunOutputCases(GetParam(), {{"lone", script, {{"X", t.text}}, form == "## if XX begin" ? "no\n" : expected}});
    }
  }
}

TEST_P(Statements, AssignmentsStoreTextsAndLiveInTheirBlock) {
  // The + joins texts, so 1 + 2 is stored as "12", while 2 * 3 is stored as "6". A true comparison
  // is stored as 1 but the literal T as -1. In the last case @begin@ and @var@ find nothing,
  // because the targets were written BEGIN and Var.
  RunOutputCases(GetParam(), {
      {"values become texts",
       MainBlock({"## fopen out.txt", "## a = 2 * 3; b = \"abc\"; c = 1 = 1; d = T; e = 1 + 2;",
                  "@a@,@b@,@c@,@d@,@e@"}),
       {}, "6,abc,1,-1,12\n"},
      {"an @ word assigns indirectly", MainBlock({"## fopen out.txt", "## @P@ = 7;", "@Q@"}),
       {{"P", "Q"}}, "7\n"},
      {"a macro of a block is gone after it",
       MainBlock({"## fopen out.txt", "## if 1 = 1 begin", "## x = 1;", "## end", "## y = x;",
                  "[@y@]"}),
       {}, "[x]\n"},
      {"an assignment in a block hides an outer macro only there",
       MainBlock({"## fopen out.txt", "## if 1 = 1 begin", "## X = inner;", "@X@", "## end", "@X@"}),
       {{"X", "outer"}}, "inner\nouter\n"},
      {"keywords without a statement are assignment targets",
       MainBlock({"## fopen out.txt", "## endif = 1; program = 2; var = 3;", "@endif@@program@@var@"}),
       {}, "123\n"},
      {"a keyword target keeps the case it is written in",
       MainBlock({"## fopen out.txt", "## if 1 = 1 begin", "## BEGIN = 1; Var = 2;", "[@BEGIN@@Var@@begin@@var@]", "## end"}),
       {}, "[12]\n"},
  });
  // Macros of the base scope are untouched by the run.
  ScriptRunner run(GetParam());
  // The script's X goes into the scope of its main block and is gone with it, so the base scope
  // keeps this text and this one name.
  run.Gen.SetMacro("X", "outer");
  ASSERT_TRUE(run.Run(MainBlock({"## X = changed;"})));
  std::string text;
  ASSERT_TRUE(run.Gen.GetMacro("X", text));
  EXPECT_EQ(text, "outer");
  EXPECT_EQ(run.Gen.LocalValues.ScopeNames(0).size(), 1u);
}

TEST_P(Statements, NamesAndQuotedWordsStayTextsUnlessTheyReadAsNumbers) {
  // Subtracting 0 forces a number: " -5" gives -5, "12abc" gives 12, and empty or blank texts give
  // 0. N5 is assigned without arithmetic, so its "-" stays a text.
  RunOutputCases(GetParam(), {
      {"texts that are no number stay texts",
       MainBlock({"## fopen out.txt", "## a = W; b = I; c = P;", "@a@|@b@|@c@"}),
       {{"W", "*.*"}, {"I", "<kez/filedoc.h>"}, {"P", "/home/ann/proj"}},
       "*.*|<kez/filedoc.h>|/home/ann/proj\n"},
      {"texts that read as numbers become integers",
       MainBlock({"## fopen out.txt", "## a = N1 - 0; b = N2 - 0; c = N3 - 0; d = N4 - 0; e = N5;",
                  "@a@|@b@|@c@|@d@|@e@"}),
       {{"N1", " -5"}, {"N2", "12abc"}, {"N3", ""}, {"N4", "  "}, {"N5", "-"}}, "-5|12|0|0|-\n"},
  });
}

// A quoted text that ends its statement goes into the macro as it stands; anything more than
// that (an operator after it, a '@', a first character other than a letter) takes the general
// way.
TEST_P(Statements, QuotedAssignmentsKeepTheirTextAndTheirLines) {
  // Blanks inside the quotes are kept, those between the closing quote and the ";" are not.
  RunOutputCases(GetParam(), {
      {"texts with blanks before the ';' and a line feed inside",
       MainBlock({"## fopen out.txt", "## a = \"two  words\" \t ; b = \"one", "two\";", "[@a@][@b@]"}),
       {}, "[two  words][one\ntwo]\n"},
      {"texts that start with '_' or '@', hold a reference or are joined",
       MainBlock({"## fopen out.txt", "## c = \"_x\"; d = \"@B@c\"; e = \"a@B@\"; f = \"x\" + \"y\";",
                  "@c@|@d@|@e@|@f@"}),
       {{"B", "b"}}, "_x|bc|ab|xy\n"},
      {"a line starting with one '#' after a statement is text",
       MainBlock({"## fopen out.txt", "## g = \"v\";", "#define G @g@", "## h = \"w\";", "@h@"}), {},
       "#define G v\nw\n"},
  });
  // The line feed inside the text is counted: the error two lines below names its own line.
  ScriptRunner run(GetParam());
  EXPECT_FALSE(run.Run(MainBlock({"## a = \"one", "two\";", "## b = ;"})));
  EXPECT_EQ(run.OnlyError(), "Expected \"Integer\", Line 4, File main.inf");
}

TEST_P(Statements, MsgboxShowsTheExpandedText) {
  ScriptRunner run(GetParam());
  run.Gen.SetMacro("Who", "world");
  ASSERT_TRUE(run.Run(MainBlock({"## msgbox \"Hello @Who@\";", "## msgbox Plain;"})));
  // Messages() keeps the caption that OnlyError() strips.
  EXPECT_EQ(run.Messages(), (std::vector<std::string>{"Genwright: Hello world", "Genwright: Plain"}));
}

TEST_P(Statements, AMissingMainScriptIsOneMessageAndNoError) {
  ScriptRunner run(GetParam());
  run.Gen.ScriptDir = "/scripts";
  // Called on the generator itself, because Run would first store a script under this name and it
  // would no longer be missing. A host error would not be caught here and would fail the test.
  run.Gen.RunScript("newproj.inf");
  EXPECT_EQ(run.Messages(),
            std::vector<std::string>{"Genwright: Input script file: newproj.inf Not found."});
  // The box names the script as it was asked for, FileName the path joined with the script folder.
  EXPECT_EQ(run.Gen.FileName, "/scripts/newproj.inf");
}

TEST_P(Statements, OutputPathsJoinTheOutputDirectory) {
  ScriptRunner run(GetParam());
  run.Gen.OutputDir = "/p";
  ASSERT_TRUE(run.Run(MainBlock({"## fopen a.cpp", "x"}))) << run.OnlyError();
  // The disk path writes below its scratch folder but stores the result under the engine's path,
  // so this key holds on all three.
  EXPECT_EQ(run.Output("/p/a.cpp"), "x\n");
}

TEST_P(Statements, FopenWhileAFileIsOpenClosesItFirst) {
  ScriptRunner run(GetParam());
  ASSERT_TRUE(run.Run(MainBlock({"## fopen one.txt", "first", "## fopen two.txt", "second"})));
  // An output appears in the file system only once committed; a first file dropped by the second
  // fopen would read "(no file)".
  EXPECT_EQ(run.Output("one.txt"), "first\n");
  EXPECT_EQ(run.Output("two.txt"), "second\n");
  EXPECT_TRUE(run.FilesClosed());
}

// Includes share macros, scopes and the output file with the including script.
TEST_P(Include, SharesTheOutputAndTheMacros) {
  ScriptRunner run(GetParam());
  // Must be set before Run, which stores the main script under this folder too. The included
  // script is put there by hand.
  run.Gen.ScriptDir = "/s";
  run.Fs.Files["/s/part.inf"] = MainBlock({"part sees @X@", "## Y = local;"});
  // The assignment to z is needed: the line after an include is read as statements, so text can
  // only follow another statement. Y belonged to the included script's block, hence the empty
  // brackets.
  ASSERT_TRUE(run.Run(MainBlock({"## fopen out.txt", "## X = shared;", "## include part.inf",
                                 "## z = 1;", "after [@Y@]"})))
      << run.OnlyError();
  EXPECT_EQ(run.Output(), "part sees shared\nafter []\n");
  EXPECT_TRUE(run.FilesClosed());
}

TEST_P(Include, TheIncludingScriptWritesWhereTheIncludedOneLeftOff) {
  struct Case {
    const char* name;
    std::string part;
    std::string out, other;
  };
  // The fclose closes the open file although x is not its name, and then neither "lost" nor the
  // includer's "after" has a file to go to. When the part opens other.txt, out.txt ends with
  // "before", and "after" follows "part" into the new file.
  const Case cases[] = {
      {"the same file", MainBlock({"part"}), "before\npart\nafter\n", "(no file)"},
      {"the included script closed it", MainBlock({"## fclose x", "lost"}), "before\n", "(no file)"},
      {"the included script opened another", MainBlock({"## fopen other.txt", "part"}), "before\n",
       "part\nafter\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptRunner run(GetParam());
    run.Fs.Files["part.inf"] = c.part;
    ASSERT_TRUE(run.Run(MainBlock({"## fopen out.txt", "before", "## include part.inf",
                                   "## x = 1;", "after"})))
        << run.OnlyError();
    EXPECT_EQ(run.Output(), c.out);
    EXPECT_EQ(run.Output("other.txt"), c.other);
    EXPECT_TRUE(run.FilesClosed());
  }
}

TEST_P(Include, TheLineAfterAnIncludeIsReadAsStatements) {
  ScriptRunner run(GetParam());
  run.Fs.Files["part.inf"] = MainBlock({});
  // The word "text" is taken as an assignment target and "line" stands where the "=" should. The
  // error must name main.inf and its own line again, not those of part.inf.
  EXPECT_FALSE(run.Run(MainBlock({"## fopen out.txt", "## include part.inf", "text line"})));
  EXPECT_EQ(run.OnlyError(), "Expected \"=\", Line 4, File main.inf");
}

}  // namespace

namespace {

TEST_P(Statements, TheTraceFollowsTheBlocksAndFiles) {
  ScriptRunner run(GetParam());
  // The stream fills these two in when it is flushed or closed, so they may be read only after the
  // run has closed the trace.
  char* data = nullptr;
  std::size_t size = 0;
  run.Gen.TraceFile = open_memstream(&data, &size);
  // The if outside the loop is traced with an empty label, the one inside with L1. The loop has no
  // begin and adds no BEGIN line of its own.
  ASSERT_TRUE(run.Run(MainBlock({"## fopen out.txt", "## if 1 = 2 begin", "## else", "## end",
                                 "## loop", "## if 1 = 1 begin", "## end", "## end",
                                 "## for i = 1 to 2 begin", "## end;", "## fclose out.txt"})));
  EXPECT_EQ(run.Gen.TraceFile, nullptr);
  EXPECT_EQ(std::string(data, size),
            "Process BEGIN\nOpen file: out.txt\n"
            "Process DoIf: label \nProcess BEGIN\nProcess else\nProcess END\n"
            "Process DoIf: label L1\nProcess BEGIN\nProcess END\n"
            "Process BEGIN\nProcess END\n"
            "Close file \nProcess END\n");
  // The buffer of a memory stream belongs to the caller once the stream is closed.
  std::free(data);
}

}  // namespace
