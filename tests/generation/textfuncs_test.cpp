// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "generation/textfuncs.h"

#include <gtest/gtest.h>

#include <string>

#include "codegen/codegen.h"
#include "ide/ide.h"
#include "tests/support/testsupport.h"

using kez::test::MessageRecorder;
using kez::test::ReadFileBytes;
using kez::test::TempDir;
using kez::test::WriteFileBytes;

namespace {

using Conversion = std::string (*)(const std::string&);

struct ConversionCase {
  Conversion Convert;
  const char* Name;
  std::string In;
  std::string Out;
};

TEST(TextConversions, MakeEveryCharacterSafeForItsLanguage) {
  const ConversionCase cases[] = {
      {EscapeForC, "C", "", ""},
      {EscapeForC, "C", R"(Title "quoted" \ back\)", R"(Title \"quoted\" \\ back\\)"},
      {EscapeForC, "C", "tab\tlf\ncr\r", R"(tab\tlf\ncr\r)"},
      // Three octal digits, so a digit that follows stays a digit of its own.
      {EscapeForC, "C", std::string("\x01" "1\x7f" "7", 4), R"(\0011\1777)"},
      {EscapeForC, "C", std::string("a\0b", 3), R"(a\000b)"},
      {EscapeForC, "C", "Caf\xC3\xA9 %s @ # ' ?" "?=", "Caf\xC3\xA9 %s @ # ' ?" "?="},
      {EscapeForCComment, "comment", R"(a "b" \ c)", R"(a "b" \ c)"},
      {EscapeForCComment, "comment", "line\nbreak\r\t", "line break  "},
      // A backslash at the end, blanks after it or not, would join the next line.
      {EscapeForCComment, "comment", R"(C:\dir\)", R"("C:\dir\")"},
      {EscapeForCComment, "comment", "C:\\dir\\ \n", R"("C:\dir\  ")"},
      {EscapeForRc, "RC", R"(Say "hi" \ back\)", R"(Say ""hi"" \\ back\\)"},
      {EscapeForRc, "RC", "t\tn\n\x02" "0", R"(t\tn\n\0020)"},
      {EscapeForRc, "RC", "Z\xC3\xBCrich %s @ #", "Z\xC3\xBCrich %s @ #"},
      {EscapeForRtf, "RTF", R"(\par {x} back\)", R"(\\par \{x\} back\\)"},
      {EscapeForRtf, "RTF", "t\tn\nx\x01", R"(t\tab n\line x\'01)"},
      // Latin-1 letters as code page 1252 bytes, the rest as Unicode, a pair beyond U+FFFF.
      {EscapeForRtf, "RTF", "Caf\xC3\xA9 \xC2\xA0\xC3\xBF", R"(Caf\'e9 \'a0\'ff)"},
      // U+0080 to U+009F as Unicode: code page 1252 has other characters at those bytes.
      {EscapeForRtf, "RTF", "\xC2\x80 \xC2\x9F", R"({\u128?} {\u159?})"},
      {EscapeForRtf, "RTF", "\xE2\x82\xAC \xC5\x93 \xEF\xBF\xBF", R"({\u8364?} {\u339?} {\u-1?})"},
      {EscapeForRtf, "RTF", "\xF0\x9F\x98\x80" "x", R"({\u-10179?\u-8704?}x)"},
      // Bytes that are no UTF-8: a stray continuation, a cut sequence, an overlong form.
      {EscapeForRtf, "RTF", "\x80" "a\xC3", R"(\'80a\'c3)"},
      {EscapeForRtf, "RTF", "\xC0\xAF\xED\xA0\x80", R"(\'c0\'af\'ed\'a0\'80)"},
      {QuoteForDef, "DEF", "Tools", R"("Tools")"},
      {QuoteForDef, "DEF", R"(say "hi")", R"('say "hi"')"},
      {QuoteForDef, "DEF", "Tools 'n' ; \\", R"("Tools 'n' ; \")"},
      {QuoteForDef, "DEF", R"(Tools 'n' "More")", R"("Tools 'n' 'More'")"},
      {QuoteForDef, "DEF", "a\tb\nc", R"("a b c")"},
      {EscapeForCMake, "CMake", R"(${HOME} "q" \ back\ ;)", R"(\${HOME} \"q\" \\ back\\ ;)"},
      {EscapeForCMake, "CMake", "t\tn\nr\r @x@ #", R"(t\tn\nr\r @x@ #)"},
      {EscapeForXml, "XML", R"(<a href="x">Tom & Jerry's</a>)",
       "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&apos;s&lt;/a&gt;"},
      {EscapeForXml, "XML", "t\tn\nr\r\x01\x1f\x7f" "\xC3\xA9",
       "t&#9;n&#10;r&#13;\x7f\xC3\xA9"},
  };
  for (const ConversionCase& c : cases) EXPECT_EQ(c.Convert(c.In), c.Out) << c.Name << ": " << c.In;
}

TEST(TextConversions, KeepLongTextsWhole) {
  const std::string text(5000, 'x');
  for (const Conversion convert :
       {EscapeForC, EscapeForCComment, EscapeForRc, EscapeForRtf, EscapeForCMake, EscapeForXml})
    EXPECT_EQ(convert(text), text);
  EXPECT_EQ(QuoteForDef(text), '"' + text + '"');
}

// A script run on disk with only the text functions registered.
class TextFunctionScript : public ::testing::Test {
protected:
  void SetUp() override {
    Generator.ScriptDir = Dir.Path().string();
    Generator.OutputDir = Dir.Path().string();
    RegisterTextFunctions(Generator);
  }

  // Runs the lines as the main block; the file out.txt holds @R@. True when no error ended it.
  bool Run(const std::string& statements) {
    WriteFileBytes(Dir.Path() / "main.inf",
                   "##SCRIPT t;\n##begin\n" + statements + "\n##fopen out.txt\n@R@\n##fclose out.txt\n##end.\n");
    try {
      Generator.RunScript("main.inf");
      return true;
    } catch (const EHostError&) {
      return false;
    }
  }
  std::string Output() const {
    std::string text = ReadFileBytes(Dir.Path() / "out.txt");
    return text.substr(0, text.size() - 2);  // the CR LF of the template line
  }

  TempDir Dir;
  MessageRecorder Messages;
  TCodeGenerator Generator;
};

struct ScriptCase {
  const char* Macro;      // the text of macro A
  const char* Statement;  // sets R
  std::string Output;
};

TEST_F(TextFunctionScript, ReadTheirArgumentAsTextAndReturnItConverted) {
  const ScriptCase cases[] = {
      // Texts an expression would take for numbers keep every character.
      {"1.0 \"beta\"", R"(##R = CText("@A@");)", R"(1.0 \"beta\")"},
      {" 2\\", R"(##R = CText(A);)", R"( 2\\)"},
      {"-3", R"(##R = RcText(@A@);)", "-3"},
      {"x", R"(##R = CText(12);)", "12"},
      // Parts joined with +, a name that is no macro as its own text.
      {"q\"", R"(##R = RcText("Version " + @A@ + Tail);)", R"(Version q""Tail)"},
      {"{}", R"(##R = RtfText(A);)", R"(\{\})"},
      {"say \"it\"", R"(##R = DefText(A);)", R"('say "it"')"},
      {"${x}", R"(##R = CMakeText(A);)", R"(\${x})"},
      {"dir\\", R"(##R = CComment(A);)", R"("dir\")"},
      {"a<b", R"(##R = XmlText( A );)", "a&lt;b"},
      // A name is given back as it is; anything else is no name.
      {"_My_Appl2", R"(##R = CName(A);)", "_My_Appl2"},
      {"My Appl", R"(##R = CName(A);)", ""},
      {"1About", R"(##R = CName(A);)", ""},
      {"Caf\xC3\xA9", R"(##R = CName(A);)", ""},
      {"a-b", R"(##R = CName(A);)", ""},
      // The result is a text: an empty one stays empty.
      {"", R"(##R = CText("@A@");)", ""},
  };
  for (const ScriptCase& c : cases) {
    Generator.SetMacro("A", c.Macro);
    ASSERT_TRUE(Run(c.Statement)) << c.Statement;
    EXPECT_EQ(Output(), c.Output) << c.Statement;
  }
  EXPECT_TRUE(Messages.Messages().empty());
}

TEST_F(TextFunctionScript, ReturnTextsBeyondTheHostBuffer) {
  const std::string text(1000, '"');
  Generator.SetMacro("A", text);
  ASSERT_TRUE(Run(R"(##R = RcText(A);)"));
  EXPECT_EQ(Output(), text + text);
}

struct ErrorCase {
  const char* Statement;
  const char* Message;
};

TEST_F(TextFunctionScript, ErrorEndsTheRunWithItsTextAndTheLine) {
  const ErrorCase cases[] = {
      {R"(##X = 1;
##R = Error("No project directory @A@");)",
       "Genwright: No project directory 1.0 %s, Line 3, File "},
      {R"(##R = Error(A);)", "Genwright: 1.0 %s, Line 2, File "},
      {R"(##R = CText(,);)", "Genwright: Expected \"Name\", Line 2, File "},
      {R"(##R = CText("a" + );)", "Genwright: Expected \"Name\", Line 2, File "},
      {R"(##R = CText(a b);)", "Genwright: Expected \")\", Line 2, File "},
  };
  for (const ErrorCase& c : cases) {
    MessageRecorder messages;
    Generator.SetMacro("A", "1.0 %s");
    EXPECT_FALSE(Run(c.Statement)) << c.Statement;
    ASSERT_EQ(messages.Messages().size(), 1u) << c.Statement;
    EXPECT_EQ(messages.Messages()[0], c.Message + (Dir.Path() / "main.inf").string()) << c.Statement;
  }
  EXPECT_FALSE(std::filesystem::exists(Dir.Path() / "out.txt"));
}

}  // namespace
