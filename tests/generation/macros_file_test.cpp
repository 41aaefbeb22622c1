// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "generation/macros_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/testsupport.h"

namespace fs = std::filesystem;
using namespace std::string_literals;
using kez::test::TempDir;
using kez::test::WriteFileBytes;

namespace {

TEST(MacrosText, KeepsEachTextAsItStandsAndSkipsCommentsAndBlankLines) {
  // A line is split at its first "=", so Filter keeps "*.txt=Text" whole. A "#" makes a comment
  // only as the first character of a line; in the text of Hash it is kept.
  const TMacroList macros = ParseMacrosText(
      "# the answers\n"
      "\n"
      "Target=Editor\n"
      "  \t\n"
      "Filter=*.txt=Text\n"
      "Title= KEZ Editor \n"
      "Empty=\n"
      "Hash=#1 # not a comment\n"
      "Target=Second\n"
      "Last=no line feed",
      "a.macros");
  // The result is a list in file order, not a map: both Target lines are there, and it is left to
  // the caller which one counts.
  const TMacroList expected = {{"Target", "Editor"},  {"Filter", "*.txt=Text"}, {"Title", " KEZ Editor "},
                               {"Empty", ""},         {"Hash", "#1 # not a comment"},
                               {"Target", "Second"},  {"Last", "no line feed"}};
  EXPECT_EQ(macros, expected);
}

// Editors end lines in three ways, and some put a byte-order mark before UTF-8 text.
TEST(MacrosText, LinesEndWithLfCrLfOrALoneCrAndAByteOrderMarkAtTheStartIsSkipped) {
  // In "A=1\r\r\nB=2" the first CR ends its line alone and the second pairs with the LF, which
  // gives an empty line that is skipped. Reading CR LF as two ends would give the same macros but
  // shift the line numbers of later errors.
  const struct {
    std::string Text;
    TMacroList Macros;
  } cases[] = {
      {"\xEF\xBB\xBFTarget=Editor\n", {{"Target", "Editor"}}},
      {"A=1\rB=2\r\nC=3\nD=4\r", {{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}}},
      {"A=1\r\r\nB=2", {{"A", "1"}, {"B", "2"}}},  // a blank line between
      // Only at the start: elsewhere the mark is three bytes of a text or a name.
      {"X=\xEF\xBB\xBFkept\n\xEF\xBB\xBFY=2\n", {{"X", "\xEF\xBB\xBFkept"}, {"\xEF\xBB\xBFY", "2"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseMacrosText(c.Text, "a.macros"), c.Macros) << c.Text;
}

TEST(MacrosText, AMalformedLineIsRefusedWithTheFileAndItsLine) {
  const struct {
    std::string Text;
    const char* Error;
  } cases[] = {
      {"A=1\nB\n", "m.macros:2: expected NAME=TEXT"},
      {"\n\n=1\n", "m.macros:3: the macro name is empty"},
      {"# x\nTitle = Editor\n", "m.macros:2: the macro name \"Title \" holds a blank"},
      {" #indented=1\n", "m.macros:1: the macro name \" #indented\" holds a blank"},
      {"A=1\nB=x\0y\n"s, "m.macros:2: the text holds a NUL byte"},
      {"A=1\rB\r", "m.macros:2: expected NAME=TEXT"},
      {"\xEF\xBB\xBF" "A B=1\n", "m.macros:1: the macro name \"A B\" holds a blank"},
  };
  for (const auto& c : cases) {
    try {
      ParseMacrosText(c.Text, "m.macros");
      // Reached only when the parser threw nothing. It records the failure without leaving the
      // loop, so the other cases still run.
      ADD_FAILURE() << "accepted: " << c.Text;
    } catch (const TMacrosFileError& error) {
      EXPECT_STREQ(error.what(), c.Error);
    }
  }
}

TEST(MacrosFile, ReadsCrLfLinesAndSaysWhyAFileCannotBeRead) {
  TempDir dir;
  WriteFileBytes(dir.Path() / "w.macros", "# kept\r\nA=x\r\nB=lone\rC=y\r\n");
  EXPECT_EQ(ReadMacrosFile(dir / "w.macros"), (TMacroList{{"A", "x"}, {"B", "lone"}, {"C", "y"}}));
  // The file is read a 64 KiB block at a time: a CR that ends the first block pairs with the LF
  // that starts the second, and ends its line alone where no LF follows.
  const std::string pad(65533, 'p');
  // "P=" and 65533 letters fill 65535 bytes, so the CR is byte 65536, the last of the first block,
  // and the LF opens the second. In the other file "S" stands in that place, and the CR has to end
  // the line by itself.
  WriteFileBytes(dir.Path() / "pair.macros", "P=" + pad + "\r\nQ=y\r\n");
  EXPECT_EQ(ReadMacrosFile(dir / "pair.macros"), (TMacroList{{"P", pad}, {"Q", "y"}}));
  WriteFileBytes(dir.Path() / "lone.macros", "R=" + pad + "\rS=1\n");
  EXPECT_EQ(ReadMacrosFile(dir / "lone.macros"), (TMacroList{{"R", pad}, {"S", "1"}}));

  fs::create_directories(dir.Path() / "folder");
  // The messages hold the path as it was passed in, which changes with the temporary directory, so
  // they are put together here. A folder is told apart from a file that is missing.
  const std::pair<std::string, std::string> unreadable[] = {
      {dir / "none.macros", "cannot read the macros file " + (dir / "none.macros") + ": No such file or directory"},
      {dir / "folder", "cannot read the macros file " + (dir / "folder") + ": it is a directory"},
  };
  for (const auto& [path, message] : unreadable) {
    try {
      ReadMacrosFile(path);
      ADD_FAILURE() << "read: " << path;
    } catch (const TMacrosFileError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

TEST(MacrosFile, IsWrittenSortedByNameWithoutTheLeftOutOnesAndReadsBackTheSame) {
  const TStringStringMap macros = {
      {"Target", "Editor"},      {"FullProjDir", "/home/ann/editor"}, {"BIN_DIRECTORY", "/opt/kez"},
      {"Filter", "*.txt=Text"},  {"Title", " spaced "},               {"APP_COLOR", "#336699"},
      {"Empty", ""},             {"AT", "@Target@"},
  };
  // The second argument names the macros to leave out. The values are written as they stand, so
  // "@Target@" is not replaced and the blanks around "spaced" stay.
  const std::string text = FormatMacrosFile(macros, {"FullProjDir", "BIN_DIRECTORY"});
  EXPECT_EQ(text,
            "APP_COLOR=#336699\nAT=@Target@\nEmpty=\nFilter=*.txt=Text\nTarget=Editor\n"
            "Title= spaced \n");

  // A map takes the parsed list so that it can be compared with the input; the names are unique,
  // so no line overwrites another.
  TStringStringMap readBack;
  for (const auto& [name, value] : ParseMacrosText(text, "kept.macros")) readBack[name] = value;
  TStringStringMap expected = macros;
  expected.erase("FullProjDir");
  expected.erase("BIN_DIRECTORY");
  EXPECT_EQ(readBack, expected);
}

TEST(MacrosFile, AMacroTheFormatCannotHoldBecomesACommentNotAWrongLine) {
  // Written as plain lines these would come back wrong: "#Hash=1" would be skipped as a comment,
  // and the second line of Note, "lines", would be refused for its missing "=", making the whole
  // file unreadable.
  const TStringStringMap macros = {
      {"Note", "two\nlines"}, {"CR", "a\rb"}, {"#Hash", "1"}, {"A B", "1"},
      {"", "x"},              {"Nul", "a\0b"s}, {"Ok", "1"}};
  const std::string text = FormatMacrosFile(macros, {});
  // Each comment stands where its macro would have been in the sorted order: the empty name first,
  // then "#Hash", "A B", "CR", "Note" and "Nul", with the good one last.
  EXPECT_EQ(text,
            "# not kept:  (the macro name is empty)\n"
            "# not kept: #Hash (the macro name \"#Hash\" cannot be read back)\n"
            "# not kept: A B (the macro name \"A B\" holds a blank)\n"
            "# not kept: CR (its text holds a line break)\n"
            "# not kept: Note (its text holds a line break)\n"
            "# not kept: Nul (its text holds a NUL byte)\n"
            "Ok=1\n");
  // The parser skips the comments, so one macro that cannot be kept does not cost the others.
  EXPECT_EQ(ParseMacrosText(text, "kept.macros"), (TMacroList{{"Ok", "1"}}));
}

}  // namespace
