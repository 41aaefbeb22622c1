// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "generation/plain_macros.h"

#include <gtest/gtest.h>

#include <string>

#include "wizard/options/options.h"

namespace {

// Feeds hand-written wizard values to the helpers for colours, style words, client classes and
// version numbers, then runs AddPlainMacros over a whole TWizardOptions. The last test keeps one
// wizard through four runs and calls AddPlainMacros after changing answers and before reading,
// because that call writes the derived macros. The lookup here ignores GetMacro's result and
// starts from "(missing)", so an expected empty text means the macro was set to empty, not that it
// is absent.
std::string MacroOrMissing(const TWizardOptions& wizard, const std::string& name) {
  std::string text = "(missing)";
  wizard.GetMacro(name, text);
  return text;
}

TEST(PlainMacros, ColoursAsRgbAndSystemColoursAsPaletteRoles) {
  // An empty expectation means the helper does not recognise the text. 0x302010 has the low byte
  // 10, then 20, then 30, which gives #102030; the short 0x1 counts as 0x000001 and gives #010000.
  // No digits, seven digits, a digit that is not hexadecimal or a missing closing bracket give
  // neither colour nor role.
  const struct {
    const char* BackColor;
    const char* Rgb;
    const char* Role;
  } cases[] = {
      {"TColor(0x302010)", "#102030", ""},  // a COLORREF holds red in its low byte
      {"TColor(0x0000FF)", "#FF0000", ""},
      {"TColor(0xffffff)", "#FFFFFF", ""},
      {"TColor(0x1)", "#010000", ""},
      {"TColor(0x)", "", ""},
      {"TColor(0x1234567)", "", ""},
      {"TColor(0x12G456)", "", ""},
      {"TColor(0x123456", "", ""},
      {"TColor::None", "", ""},
      {"GetSysColor(COLOR_WINDOW)", "", "Base"},
      {"GetSysColor(COLOR_APPWORKSPACE)", "", "Dark"},
      {"GetSysColor(COLOR_BTNFACE)", "", "Button"},
      {"GetSysColor(COLOR_NOSUCH)", "", ""},
      {"GetSysColor(COLOR_WINDOW", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RgbOfBackColor(c.BackColor), c.Rgb) << c.BackColor;
    EXPECT_EQ(RoleOfBackColor(c.BackColor), c.Role) << c.BackColor;
  }
  // A name added to SystemColorNames without a palette role fails here.
  for (const char* name : SystemColorNames)
    EXPECT_FALSE(RoleOfBackColor(std::string("GetSysColor(") + name + ")").empty()) << name;
}

// Every style word the MainWnd page can compose comes back whole from its MAINWIN_ATTR.
TEST(PlainMacros, StyleWordRoundTripsThroughEveryMainWinAttr) {
  // One wizard serves all 4096 words, so ComposeMainStyle must also clear what the previous word
  // left set.
  TWizardOptions wizard;
  for (unsigned word = 0; word <= 0xFFF; ++word) {
    wizard.ComposeMainStyle(static_cast<std::uint16_t>(word));
    std::string attr;
    ASSERT_TRUE(wizard.GetMacro("MAINWIN_ATTR", attr));
    // Only the default style may leave the override flag unset: any other word that reached the
    // else branch would be lost without a trace.
    if (wizard.IsFlagSet("OPT_APPL_OVERRIDE_ATTR")) {
      EXPECT_EQ(StyleWordOfMainWinAttr(attr), word) << attr;
    } else {
      EXPECT_EQ(word, kDefaultMainStyle);
    }
  }
  for (const char* other : {"", "frame->ModifyStyle(WS_CAPTION);", "ModifyStyle(WS_CAPTION,0);", "garbage"})
    EXPECT_EQ(StyleWordOfMainWinAttr(other), kDefaultMainStyle) << other;
  // Names in the first list are taken off the default style and names in the second are added.
  // Unknown names change nothing in either list, so only the caption bit goes.
  EXPECT_EQ(StyleWordOfMainWinAttr("frame->ModifyStyle(WS_NOSUCH|WS_CAPTION,WS_ALSONOT);"),
            kDefaultMainStyle & ~kStyleCaption);
}

TEST(PlainMacros, ClientKindOfEveryClassRowAndOfATypedClass) {
  // The row number ties this list to ViewClasses and ClientClasses, so a new class row needs its
  // kind at the same index. Two rows share the kind "list".
  const char* kinds[] = {"edit", "list", "form", "richedit", "tree", "list", "window"};
  for (std::size_t row = 0; row < ViewClasses.size(); ++row) {
    EXPECT_EQ(ClientKindOf(ViewClasses[row]), kinds[row]) << ViewClasses[row];
    EXPECT_EQ(ClientKindOf(ClientClasses[row]), kinds[row]) << ClientClasses[row];
  }
  EXPECT_EQ(ClientKindOf("TPainterCanvas"), "custom");
  EXPECT_EQ(ClientKindOf("_Canvas2"), "custom");
  for (const char* bad : {"", "9Canvas", "My Canvas", "ns::Canvas", "Canvas<int>"})
    EXPECT_EQ(ClientKindOf(bad), "invalid") << bad;
}

TEST(PlainMacros, VersionNumberIsTheLeadingNumbersABuildSystemReads) {
  // Text before the first digit is skipped, and at most four numbers are kept. A number of ten
  // digits is not taken: as the second it ends the result ("1.1234567890" gives "1"), as the first
  // it leaves "0", the same answer as for no number at all.
  const struct {
    const char* Version;
    const char* Number;
  } cases[] = {
      {"1.0", "1.0"},       {"2.5 beta", "2.5"},      {"v3", "3"},         {"beta", "0"},
      {"", "0"},            {"1.2.3.4.5", "1.2.3.4"}, {"1..2", "1"},       {"1.", "1"},
      {"10.20", "10.20"},   {"Release 7.1b", "7.1"},  {"1.0-rc2", "1.0"},  {"0.9", "0.9"},
      {"1234567890.1", "0"}, {"1.1234567890", "1"},   {"123456789.2", "123456789.2"},
  };
  for (const auto& c : cases) EXPECT_EQ(VersionNumberOf(c.Version), c.Number) << c.Version;
}

TEST(PlainMacros, DerivedFromTheWizardsMacrosAndReplacedOnEveryRun) {
  TWizardOptions wizard;
  wizard.InitApp();
  AddPlainMacros(wizard);
  EXPECT_EQ(MacroOrMissing(wizard, "BACKCOLOR_RGB"), "");
  EXPECT_EQ(MacroOrMissing(wizard, "BACKCOLOR_ROLE"), "");
  // Flags are "-1" for true and "0" for false.
  EXPECT_EQ(MacroOrMissing(wizard, "BACKCOLOR_IS_RGB"), "0");
  EXPECT_EQ(MacroOrMissing(wizard, "BACKCOLOR_IS_ROLE"), "0");
  const struct {
    const char* Flag;
    const char* Default;
  } styles[] = {
      {"STYLE_CAPTION", "-1"},   {"STYLE_BORDER", "-1"},       {"STYLE_MINIMIZEBOX", "-1"},
      {"STYLE_MAXIMIZEBOX", "-1"}, {"STYLE_VSCROLL", "0"},      {"STYLE_HSCROLL", "0"},
      {"STYLE_SYSMENU", "-1"},   {"STYLE_VISIBLE", "-1"},      {"STYLE_DISABLED", "0"},
      {"STYLE_THICKFRAME", "-1"}, {"STYLE_CLIPSIBLINGS", "0"}, {"STYLE_CLIPCHILDREN", "-1"},
  };
  for (const auto& style : styles) EXPECT_EQ(MacroOrMissing(wizard, style.Flag), style.Default) << style.Flag;
  for (const char* flag : {"DOC_AUTODELETE", "DOC_UPDATEDIR", "DOC_OVERWRITEPROMPT"})
    EXPECT_EQ(MacroOrMissing(wizard, flag), "-1") << flag;
  EXPECT_EQ(MacroOrMissing(wizard, "CLIENT_KIND"), "edit");
  EXPECT_EQ(MacroOrMissing(wizard, "CLIENT_IS_EDIT"), "-1");
  EXPECT_EQ(MacroOrMissing(wizard, "CLIENT_IS_LIST"), "0");
  EXPECT_EQ(MacroOrMissing(wizard, "VERSION_NUMBER"), "1.0");
  EXPECT_EQ(MacroOrMissing(wizard, "VERSION_MAJOR"), "1");

  // The answers change: so do the plain macros, with nothing left of the earlier values.
  wizard.SetFlag("OPT_APPL_SETBKCOLOR", true);
  wizard.SetMacro("BACKCOLOR", "TColor(0x996633)");
  // Takes one default style away and adds one that was off, so STYLE_BORDER shows that the
  // untouched bits keep their values.
  wizard.ComposeMainStyle(static_cast<std::uint16_t>((kDefaultMainStyle & ~kStyleCaption) | kStyleVScroll));
  wizard.SetMacro("DOC_STYLE", "dtUpdateDir");
  wizard.SetMacro("CLIENT_BASE_CLASS", "TTreeWindow");
  wizard.SetMacro("Version", "12.3 beta");
  AddPlainMacros(wizard);
  EXPECT_EQ(MacroOrMissing(wizard, "BACKCOLOR_RGB"), "#336699");
  EXPECT_EQ(MacroOrMissing(wizard, "BACKCOLOR_IS_RGB"), "-1");
  EXPECT_EQ(MacroOrMissing(wizard, "STYLE_CAPTION"), "0");
  EXPECT_EQ(MacroOrMissing(wizard, "STYLE_VSCROLL"), "-1");
  EXPECT_EQ(MacroOrMissing(wizard, "STYLE_BORDER"), "-1");
  EXPECT_EQ(MacroOrMissing(wizard, "DOC_AUTODELETE"), "0");
  EXPECT_EQ(MacroOrMissing(wizard, "DOC_UPDATEDIR"), "-1");
  EXPECT_EQ(MacroOrMissing(wizard, "CLIENT_KIND"), "tree");
  EXPECT_EQ(MacroOrMissing(wizard, "CLIENT_IS_TREE"), "-1");
  // The flag of the former kind has to fall back to "0", or two kinds would be true at once.
  EXPECT_EQ(MacroOrMissing(wizard, "CLIENT_IS_EDIT"), "0");
  EXPECT_EQ(MacroOrMissing(wizard, "VERSION_NUMBER"), "12.3");
  EXPECT_EQ(MacroOrMissing(wizard, "VERSION_MAJOR"), "12");

  // A colour that is no longer chosen is no colour, whatever BACKCOLOR still holds.
  wizard.SetFlag("OPT_APPL_SETBKCOLOR", false);
  // The value is a valid system colour while the option is off, so the empty results below can
  // only come from the option.
  wizard.SetMacro("BACKCOLOR", "GetSysColor(COLOR_WINDOW)");
  AddPlainMacros(wizard);
  EXPECT_EQ(MacroOrMissing(wizard, "BACKCOLOR_RGB"), "");
  EXPECT_EQ(MacroOrMissing(wizard, "BACKCOLOR_ROLE"), "");
  wizard.SetFlag("OPT_APPL_SETBKCOLOR", true);
  AddPlainMacros(wizard);
  EXPECT_EQ(MacroOrMissing(wizard, "BACKCOLOR_ROLE"), "Base");
  EXPECT_EQ(MacroOrMissing(wizard, "BACKCOLOR_IS_ROLE"), "-1");
  EXPECT_EQ(MacroOrMissing(wizard, "BACKCOLOR_IS_RGB"), "0");
}

}  // namespace
