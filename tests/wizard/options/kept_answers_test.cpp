// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Answers read back: the wizard state a wizard that starts from kept macros takes from them,
// and the colour and style texts read back into the values they were written from.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "wizard/options/options.h"

namespace {

// Checks the way back from macro texts to wizard state, in two steps. The table below feeds lists
// of kept macros to LoadAnswers and compares six fields of the wizard with the expected values.
// The later test writes style words and colours through the wizard's own store methods, takes the
// resulting macro text and gives it to MainStyleOf and BackColorOf. Writer and reader are thus
// held to one format, and a change to either side alone fails here.
TEST(LoadAnswers, TakesTheWizardStateFromTheMacros) {
  using TMacros = std::vector<std::pair<std::string, std::string>>;
  const struct {
    const char* Name;
    TMacros Answers;
    int ModuleType, ApiType;
    bool DocView;
    int StartupState, BackColorKind, MainStyle;
  } cases[] = {
      {"nothing kept: the defaults", {}, 0, kMDIDocView, true, 0, 0, kDefaultMainStyle},
      {"SDI without document/view, maximized, on a system colour",
       {{"MODTYPE_EXE", "-1"}, {"APITYPE_MDI", "0"}, {"APITYPE_SDI", "-1"}, {"MODTYPE_STANDARD", "-1"},
        {"MODTYPE_DOCVIEW", "0"}, {"OPT_APPL_STARTUP_NORMAL", "0"},
        {"OPT_APPL_STARTUP_MAX", "-1"}, {"OPT_APPL_SETBKCOLOR", "-1"}, {"BACKCOLOR", "GetSysColor(COLOR_WINDOW)"}},
       0, kSDI, false, 2, 1, kDefaultMainStyle},
      {"a dialog client in an explicit colour without a caption",
       {{"APITYPE_MDI", "0"}, {"APITYPE_DLG", "-1"}, {"MODTYPE_DOCVIEW", "-1"}, {"OPT_APPL_SETBKCOLOR", "-1"}, {"BACKCOLOR", "TColor(0x302010)"},
        {"OPT_APPL_OVERRIDE_ATTR", "-1"}, {"MAINWIN_ATTR", "frame->ModifyStyle(WS_CAPTION,WS_VSCROLL);"}},
       0, kDialogClient, true, 0, 2, (kDefaultMainStyle & ~kStyleCaption) | kStyleVScroll},
      {"a colour the flag turns off",
       {{"OPT_APPL_SETBKCOLOR", "0"}, {"BACKCOLOR", "TColor(0x302010)"}}, 0, kMDIDocView, true, 0, 0, kDefaultMainStyle},
      {"a library", {{"MODTYPE_EXE", "0"}, {"MODTYPE_DLL", "-1"}}, 1, kMDIDocView, true, 0, 0, kDefaultMainStyle},
      {"a console program", {{"MODTYPE_CON", "-1"}}, 2, kMDIDocView, true, 0, 0, kDefaultMainStyle},
      {"a library of the SDI kind", {{"MODTYPE_DLL", "-1"}, {"WIZARD_KIND", "APITYPE_SDI MODTYPE_STANDARD"}},
       1, kSDI, false, 0, 0, kDefaultMainStyle},
      {"a console program of the dialog kind with document/view",
       {{"MODTYPE_CON", "-1"}, {"WIZARD_KIND", "APITYPE_DLG MODTYPE_DOCVIEW"}}, 2, kDialogClient, true, 0, 0,
       kDefaultMainStyle},
      {"a console program of the empty kind", {{"MODTYPE_CON", "-1"}, {"WIZARD_KIND", "APITYPE_NONE MODTYPE_STANDARD"}},
       2, kEmptyProject, false, 0, 0, kDefaultMainStyle},
      // A GUI program's kind is its flags'.
      {"a GUI program's flags before a stale kept kind",
       {{"MODTYPE_EXE", "-1"}, {"APITYPE_MDI", "0"}, {"APITYPE_SDI", "-1"}, {"MODTYPE_STANDARD", "-1"},
        {"MODTYPE_DOCVIEW", "0"}, {"WIZARD_KIND", "APITYPE_DLG MODTYPE_DOCVIEW"}},
       0, kSDI, false, 0, 0, kDefaultMainStyle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TWizardOptions wizard;
    // InitApp has to come first, because a field that no kept macro speaks for keeps its default.
    // The library case names no APITYPE flag at all and still expects kMDIDocView.
    wizard.InitApp();
    wizard.LoadAnswers(c.Answers);
    EXPECT_EQ(wizard.ModuleType, c.ModuleType);
    EXPECT_EQ(wizard.ApiType, c.ApiType);
    EXPECT_EQ(wizard.DocView, c.DocView);
    EXPECT_EQ(wizard.StartupState, c.StartupState);
    EXPECT_EQ(wizard.BackColorKind, c.BackColorKind);
    EXPECT_EQ(wizard.MainStyle, c.MainStyle);
    // Loading also stores the kept texts unchanged, even one that loses. In the last case the
    // flags give kSDI, yet WIZARD_KIND still reads back as the dialog kind.
    for (const auto& [name, text] : c.Answers) {
      std::string stored;
      EXPECT_TRUE(wizard.GetMacro(name, stored) && stored == text) << name;
    }
  }
}

// Every style word and every colour the pages can store reads back as itself.
TEST(AnswersReadBack, EveryStyleWordAndColourReadsBackAsItself) {
  TWizardOptions wizard;
  // Covers the 4096 words that twelve style bits can form.
  for (unsigned word = 0; word < 0x1000; ++word) {
    wizard.ComposeMainStyle(static_cast<std::uint16_t>(word));
    std::string attr;
    wizard.GetMacro("MAINWIN_ATTR", attr);
    // ASSERT ends the test at the first word that differs, so a broken reader gives one failure
    // instead of thousands.
    ASSERT_EQ(MainStyleOf(attr), word) << attr;
  }
  // Hand-written spacing is accepted: two names are taken away, and the 0 adds nothing.
  EXPECT_EQ(MainStyleOf("frame->ModifyStyle( WS_CAPTION | WS_BORDER ,0);"), kDefaultMainStyle & ~(kStyleCaption | kStyleBorder));

  for (std::size_t row = 0; row < SystemColorNames.size(); ++row) {
    wizard.StoreBackColor(1, static_cast<int>(row), 0);
    std::string text;
    wizard.GetMacro("BACKCOLOR", text);
    // The text has to give back both the kind and the list row, since the row is what was chosen.
    const TBackColor colour = BackColorOf(text);
    EXPECT_EQ(colour.Kind, 1) << text;
    EXPECT_EQ(colour.SystemColorRow, static_cast<int>(row)) << text;
  }
  // Black is in the list because a zero value must still read as an explicit colour of kind 2, not
  // as kind 0.
  for (const std::uint32_t value : {0x000000u, 0x302010u, 0xFFFFFFu, 0x00FF00u}) {
    wizard.StoreBackColor(2, 0, value);
    std::string text;
    wizard.GetMacro("BACKCOLOR", text);
    EXPECT_EQ(BackColorOf(text).Kind, 2) << text;
    EXPECT_EQ(BackColorOf(text).ColorRef, value) << text;
  }
  // Texts that are nearly a colour count as none: a system name outside the list, no digits, seven
  // digits, or a G among the digits.
  for (const char* other : {"TColor::None", "GetSysColor(COLOR_NONE)", "TColor(0x)", "TColor(0x1234567)",
                            "TColor(0x12G456)", "GetSysColor()", ""})
    EXPECT_EQ(BackColorOf(other).Kind, 0) << other;
}

}  // namespace
