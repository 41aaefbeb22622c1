// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// What leaving each page derives, from plain answers, without a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/wizard_macros.h"
#include "wizard/options/options.h"

namespace {

using Expected = std::vector<std::pair<const char*, std::optional<std::string>>>;

using kez::test::Macro;

// Checks what the wizard derives when the answers of a page are stored, by calling the Store
// methods with plain values and reading the macros afterwards. This helper compares a list of
// macros, where nullopt stands for one that must not exist. Tests that need the defaults call
// InitApp first, and others plant marker texts or start from an empty wizard to see which macros a
// call touches. Where a Load method exists for the bars or the start-up state, it is checked
// against the same flags. Numbers outside a table are tried as well, because the methods answer
// them in different ways: a fallback row, flags turned off, or no change.
void ExpectMacros(const TWizardOptions& wizard, const Expected& expected) {
  for (const auto& [name, text] : expected) EXPECT_EQ(Macro(wizard, name), text) << name;
}

// Gives the stored form of a flag, so expectations can be written as conditions.
std::string Flag(bool on) { return on ? "-1" : "0"; }

// Only the last extension is cut off: "my.Tool.exe" gives the root my.Tool, and from that my.tool,
// MY.TOOL and Tmy.ToolAppl. The view class alone keeps the full name, as Tmy.Tool.exeView.
TEST(StoreTargetName, DerivesTheProjectNamesFromTheRootName) {
  // The "." passed as the path must be stored as the full current directory.
  const std::string current = std::filesystem::current_path().string();
  const struct {
    const char* AppName;
    const char* Root;
    const char* Lower;
    const char* Upper;
  } cases[] = {
      {"Editor", "Editor", "editor", "EDITOR"},
      // The validation refuses such a name later; leaving the page still derives from it.
      {"my.Tool.exe", "my.Tool", "my.tool", "MY.TOOL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.AppName);
    TWizardOptions wizard;
    wizard.InitApp();
    wizard.StoreTargetName(c.AppName, ".", "/opt/kez", 0);
    const std::string root = c.Root;
    ExpectMacros(wizard, {
        {"KEZROOT", "/opt/kez"}, {"FullProjDir", current},
        {"Target", root}, {"Root", root}, {"Project", root}, {"HelpFile", root}, {"AppTitle", root},
        {"root", c.Lower}, {"root_oem", c.Lower}, {"HM_FILE_OEM", c.Lower}, {"ROOT", c.Upper},
        {"HM_NOTE", "0"},
        {"APP_CLASS", "T" + root + "Appl"}, {"ABOUT_DLG", "T" + root + "AboutDlg"},
        {"CHILD_CLASS", "T" + root + "Child"}, {"CLIENT_CLASS", "T" + root + "MDIClient"},
        // The type macros follow the name as typed, not its root.
        {"VIEW_CLASS", "T" + std::string(c.AppName) + "View"},
        {"MODTYPE_EXE", "-1"}, {"MODTYPE_DLL", "0"}, {"MODTYPE_CON", "0"},
        {"APITYPE_MDI", "-1"}, {"MODTYPE_DOCVIEW", "-1"}, {"MODTYPE_STANDARD", "0"},
    });
    EXPECT_EQ(wizard.ModuleType, 0);
  }
}

TEST(StoreTargetName, ALibraryOrConsoleProgramHasOnlyItsModuleType) {
  for (std::uint8_t moduleType : {std::uint8_t{1}, std::uint8_t{2}}) {
    SCOPED_TRACE(static_cast<int>(moduleType));
    TWizardOptions wizard;
    wizard.InitApp();
    // Marker texts replace the defaults, to show that a library or console program leaves both
    // class names as they were.
    wizard.SetMacro("VIEW_CLASS", "TEarlierView");
    wizard.SetMacro("CLIENT_BASE_CLASS", "TEarlierBase");
    wizard.StoreTargetName("Tool", ".", "/opt/kez", moduleType);
    EXPECT_EQ(wizard.ModuleType, moduleType);
    // The module type is the row in ModuleTypeMacros, so exactly the flag in that row is on.
    for (std::size_t row = 0; row < ModuleTypeMacros.size(); ++row)
      EXPECT_EQ(Macro(wizard, ModuleTypeMacros[row]), Flag(row == moduleType)) << ModuleTypeMacros[row];
    for (const char* flag : ApiTypeMacros) EXPECT_EQ(Macro(wizard, flag), "0") << flag;
    for (const char* flag : ArchitectureMacros) EXPECT_EQ(Macro(wizard, flag), "0") << flag;
    ExpectMacros(wizard, {{"VIEW_CLASS", "TEarlierView"}, {"CLIENT_BASE_CLASS", "TEarlierBase"}});
  }
}

// Type 3 is one past the table. No module flag is on afterwards, yet the names are still derived
// from "Tool".
TEST(StoreTargetName, AModuleTypeOutsideTheTableTurnsEveryModuleFlagOff) {
  TWizardOptions wizard;
  wizard.InitApp();
  wizard.StoreTargetName("Tool", ".", "/opt/kez", 3);
  for (const char* flag : ModuleTypeMacros) EXPECT_EQ(Macro(wizard, flag), "0") << flag;
  EXPECT_EQ(Macro(wizard, "Target"), "Tool");
}

// The box makes two kinds out of MDI and of SDI but is ignored for the dialog and empty choices.
// The way back therefore yields the choice only: SDI without the box gives 3, and 3 gives SDI,
// while kind 4 cannot tell how the box stood.
TEST(ApplicationKind, EachChoiceWithTheDocumentViewBoxGivesItsKindAndBack) {
  const struct {
    TKindChoice Choice;
    bool DocView;
    int Kind;
  } cases[] = {
      {kChooseMDI, true, 0},    {kChooseMDI, false, 1},    {kChooseSDI, true, 2},
      {kChooseSDI, false, 3},   {kChooseDialog, true, 4},  {kChooseDialog, false, 4},
      {kChooseEmpty, true, 5},  {kChooseEmpty, false, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ApplicationKind(c.Choice, c.DocView), c.Kind) << c.Choice << " " << c.DocView;
    EXPECT_EQ(KindChoiceOf(static_cast<std::int8_t>(c.Kind)), c.Choice) << c.Kind;
  }
  // A kind outside 0 to 5 maps to -1, which is none of the choices.
  for (std::int8_t unknown : {std::int8_t{-1}, std::int8_t{6}}) EXPECT_EQ(KindChoiceOf(unknown), -1) << int{unknown};
}

TEST(StoreTargetType, SetsTheKindsFlagsAfreshAfterAnEarlierKind) {
  const struct {
    std::int8_t Kind;
    bool DocView;
    const char* ApiFlag;
    const char* ArchitectureFlag;
    const char* ViewClass;
    const char* ClientBaseClass;
  } cases[] = {
      {0, true, "APITYPE_MDI", "MODTYPE_DOCVIEW", "TPadView", "TEditView"},
      {3, false, "APITYPE_SDI", "MODTYPE_STANDARD", "TPadWindow", "TEditFile"},
      {4, true, "APITYPE_DLG", "MODTYPE_DOCVIEW", "TPadView", "TRichEditView"},
      {5, false, "APITYPE_NONE", "MODTYPE_STANDARD", "TPadWindow", "TEditFile"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.Kind});
    TWizardOptions wizard;
    wizard.InitApp();
    wizard.StoreTargetName("Pad", ".", "/opt/kez", 0);
    // Leaves MDI flags and a window class behind, so the second call has something to clear.
    // Without clearing, the case for kind 3 would end with both APITYPE_MDI and APITYPE_SDI on.
    wizard.StoreTargetType(1, false, "Pad");  // an earlier pass with MDI
    wizard.StoreTargetType(c.Kind, c.DocView, "Pad");
    EXPECT_EQ(wizard.ApiType, c.Kind);
    EXPECT_EQ(wizard.DocView, c.DocView);
    for (const char* flag : ApiTypeMacros) EXPECT_EQ(Macro(wizard, flag), Flag(flag == std::string(c.ApiFlag))) << flag;
    for (const char* flag : ArchitectureMacros)
      EXPECT_EQ(Macro(wizard, flag), Flag(flag == std::string(c.ArchitectureFlag))) << flag;
    // Choosing a kind must not disturb the module type that the page before it stored.
    ExpectMacros(wizard, {{"VIEW_CLASS", c.ViewClass}, {"CLIENT_BASE_CLASS", c.ClientBaseClass},
                          {"MODTYPE_EXE", "-1"}});
  }
}

// Toolbar, docking, descriptions and status line depend on the decorations, and docking and
// descriptions on the toolbar too. In the third case the toolbar is off, so docking and
// descriptions are stored as off although they were ticked, while the status line stays on.
TEST(Bars, ABoxUnderAParentThatIsOffCountsAsOff) {
  const struct {
    TBars Answer;
    TBars Stored;  // as the five flags then read
  } cases[] = {
      {{true, true, true, true, true}, {true, true, true, true, true}},
      {{true, true, false, true, false}, {true, true, false, true, false}},
      {{true, false, true, true, true}, {true, false, false, false, true}},
      {{false, true, true, true, true}, {false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    TWizardOptions wizard;
    wizard.InitApp();
    wizard.StoreBars(c.Answer);
    // Must list the members in the order of BarMacros, since the loop pairs them by row.
    const bool flags[] = {c.Stored.Decorations, c.Stored.Toolbar, c.Stored.Dockable,
                          c.Stored.Descriptions, c.Stored.StatusLine};
    for (std::size_t row = 0; row < BarMacros.size(); ++row)
      EXPECT_EQ(Macro(wizard, BarMacros[row]), Flag(flags[row])) << BarMacros[row];
    const TBars loaded = wizard.LoadBars();
    EXPECT_EQ(loaded.Decorations, c.Stored.Decorations);
    EXPECT_EQ(loaded.Toolbar, c.Stored.Toolbar);
    EXPECT_EQ(loaded.Dockable, c.Stored.Dockable);
    EXPECT_EQ(loaded.Descriptions, c.Stored.Descriptions);
    EXPECT_EQ(loaded.StatusLine, c.Stored.StatusLine);
  }
}

// Flags are set one at a time here because StoreBars would turn off the dependent ones itself.
// Kept macros can hold a child that is on under a parent that is off, and LoadBars has to resolve
// that on its own.
TEST(Bars, LoadingIgnoresTheFlagsUnderAParentThatIsOff) {
  TWizardOptions wizard;
  wizard.InitApp();  // every bar flag on
  wizard.SetFlag("OPT_APPL_TOOLBAR", false);
  TBars bars = wizard.LoadBars();
  EXPECT_TRUE(bars.Decorations && bars.StatusLine);
  EXPECT_FALSE(bars.Toolbar || bars.Dockable || bars.Descriptions);
  wizard.SetFlag("OPT_APPL_DECORATIONS", false);
  // The status line falls only now, as it depends on the decorations and not on the toolbar.
  bars = wizard.LoadBars();
  EXPECT_FALSE(bars.Decorations || bars.Toolbar || bars.Dockable || bars.Descriptions || bars.StatusLine);
}

TEST(StartupState, TheLastFlagSetWinsAndStoringSetsExactlyOne) {
  TWizardOptions wizard;
  wizard.InitApp();
  wizard.StartupState = 2;
  // InitApp turned this flag on, so taking it off leaves no start-up flag set.
  wizard.SetFlag("OPT_APPL_STARTUP_NORMAL", false);
  wizard.LoadStartupState();  // none set: the state stays
  EXPECT_EQ(wizard.StartupState, 2);
  wizard.SetFlag("OPT_APPL_STARTUP_NORMAL", true);
  // Two flags are now on. The minimized one comes later in the order and wins, which gives state
  // 1.
  wizard.SetFlag("OPT_APPL_STARTUP_MIN", true);
  wizard.LoadStartupState();
  EXPECT_EQ(wizard.StartupState, 1);

  // Storing repairs the double setting: only the flag of state 1 stays on.
  wizard.StoreStartupState();
  ExpectMacros(wizard, {{"OPT_APPL_STARTUP_NORMAL", "0"}, {"OPT_APPL_STARTUP_MIN", "-1"},
                        {"OPT_APPL_STARTUP_MAX", "0"}});
  wizard.StartupState = 3;  // no such state: every start-up flag off
  wizard.StoreStartupState();
  for (const char* flag : StartupMacros) EXPECT_EQ(Macro(wizard, flag), "0") << flag;
}

// The text goes into both macros as typed, with no trimming and no check of its form, so spaces
// and a comma survive.
TEST(StoreVersion, TheResourceScriptGetsTheSameText) {
  for (const char* version : {"2.5", "", " 1,0 beta "}) {
    TWizardOptions wizard;
    wizard.StoreVersion(version);
    ExpectMacros(wizard, {{"Version", version}, {"RCVersion", version}});
  }
}

// The list has rows 0 to 19, and a row outside it falls back to row 0, COLOR_ACTIVEBORDER, without
// any error. An explicit colour is written with six hex digits, so 0x33 becomes 0x000033.
TEST(StoreBackColor, EachKindSetsTheFlagAndItsColourExpression) {
  const struct {
    std::uint8_t Kind;
    int Row;
    std::uint32_t ColorRef;
    const char* Flag;
    const char* BackColor;
    std::uint8_t KindAfter;
  } cases[] = {
      {0, 5, 0x123456, "0", "earlier", 0},  // the default colour keeps the expression
      {1, 0, 0, "-1", "GetSysColor(COLOR_ACTIVEBORDER)", 1},
      {1, 19, 0, "-1", "GetSysColor(COLOR_WINDOWTEXT)", 1},
      {1, 20, 0, "-1", "GetSysColor(COLOR_ACTIVEBORDER)", 1},  // a row outside the list
      {1, -1, 0, "-1", "GetSysColor(COLOR_ACTIVEBORDER)", 1},
      {2, 0, 0xFFFF00, "-1", "TColor(0xFFFF00)", 2},  // aqua: blue in the high byte
      {2, 0, 0x000033, "-1", "TColor(0x000033)", 2},
      {3, 0, 0, "earlier flag", "earlier", 1},  // no kind chosen: nothing changes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Kind) + " " + std::to_string(c.Row));
    TWizardOptions wizard;
    // Starts from kind 1 with marker texts, so the case with kind 3 can show that neither the
    // field nor the macros moved.
    wizard.BackColorKind = 1;
    wizard.SetMacro("OPT_APPL_SETBKCOLOR", "earlier flag");
    wizard.SetMacro("BACKCOLOR", "earlier");
    wizard.StoreBackColor(c.Kind, c.Row, c.ColorRef);
    // Kind 0 switches the flag off but keeps the expression, so a reader must look at the flag
    // before using BACKCOLOR.
    ExpectMacros(wizard, {{"OPT_APPL_SETBKCOLOR", c.Flag}, {"BACKCOLOR", c.BackColor}});
    EXPECT_EQ(wizard.BackColorKind, c.KindAfter);
  }
}

TEST(StoreMainStyle, KeepsTheWordAndComposesItsStatement) {
  TWizardOptions wizard;
  // Taking one bit out of the default word gives a statement that names just that style.
  wizard.StoreMainStyle(0xACF & ~kStyleMaximizeBox);
  EXPECT_EQ(wizard.MainStyle, 0xACF & ~kStyleMaximizeBox);
  ExpectMacros(wizard, {{"OPT_APPL_OVERRIDE_ATTR", "-1"}, {"MAINWIN_ATTR", "frame->ModifyStyle(WS_MAXIMIZEBOX,0);"}});
  // Going back to the default must withdraw the earlier statement and its flag, or the generated
  // window would still lose its maximize box.
  wizard.StoreMainStyle(kDefaultMainStyle);
  ExpectMacros(wizard, {{"OPT_APPL_OVERRIDE_ATTR", "0"}, {"MAINWIN_ATTR", ""}});
}

// View and document rows are looked up separately, and each falls back to row 0 when it is outside
// its list. View 7 with document 2 therefore gives the same macros as 0 and 0.
TEST(ClientPages, TheRowsPickTheirClassesAndHeaders) {
  const struct {
    int View;
    int Document;
    const char* ViewClass;
    const char* ViewHeader;
    const char* DocClass;
    const char* DocHeader;
  } cases[] = {
      {0, 0, "TEditView", "<kez/editview.h>", "TFileDocument", "<kez/filedoc.h>"},
      {4, 1, "TTreeWindowView", "<kez/commview.h>", "TDocument", "<kez/docview.h>"},
      {6, 1, "TWindowView", "<kez/docview.h>", "TDocument", "<kez/docview.h>"},
      {7, 2, "TEditView", "<kez/editview.h>", "TFileDocument", "<kez/filedoc.h>"},  // rows outside
      {-1, -1, "TEditView", "<kez/editview.h>", "TFileDocument", "<kez/filedoc.h>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.View) + " " + std::to_string(c.Document));
    TWizardOptions wizard;
    wizard.StoreDocumentView(c.View, c.Document);
    // The chosen document class is written to two macros, which must stay equal.
    ExpectMacros(wizard, {{"CLIENT_BASE_CLASS", c.ViewClass}, {"BASEVIEW_HDR", c.ViewHeader},
                          {"DOC_CLASS", c.DocClass}, {"BASEDOC_CLASS", c.DocClass},
                          {"BASEDOC_HDR", c.DocHeader}});
  }
  // Rows 0 to 6 exist; 7 and -1 fall back to TEditFile. SetClientBaseClass differs here, as it
  // keeps the earlier text for such rows.
  const std::pair<int, const char*> clients[] = {{0, "TEditFile"}, {1, "TListBox"}, {6, "TWindow"},
                                                 {7, "TEditFile"}, {-1, "TEditFile"}};
  for (const auto& [row, client] : clients) {
    TWizardOptions wizard;
    wizard.StoreClientClass(row);
    EXPECT_EQ(Macro(wizard, "CLIENT_BASE_CLASS"), client) << row;
    // A client without document/view stores no view header. This shows only because InitApp, which
    // sets a default for that macro, was not called.
    EXPECT_EQ(Macro(wizard, "BASEVIEW_HDR"), std::nullopt) << row;
  }
}

}  // namespace
