// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "wizard/options/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/wizard_macros.h"

namespace {

// Checks the wizard's macro operations directly on TWizardOptions, with no dialog. InitApp is held
// to an exact list of defaults, and the type, client class and style operations are run through
// tables of cases. Results are read back as optional texts, so a macro that is absent differs from
// one that is empty. Many tests skip InitApp on purpose: on a fresh wizard, whatever exists
// afterwards was written by the call under test. The last test follows the global ActiveWizard
// pointer, which the construction and destruction of wizards change.
struct MacroRow {
  const char* Name;
  std::optional<std::string> Text;  // nullopt: the macro does not exist
};

// Returns the macros of the outermost scope by value, so a test can keep the result as a snapshot
// while the wizard goes on changing.
TStringStringMap BaseScope(TWizardOptions& wizard) {
  const TMacroScopes& scopes = wizard.Generator().LocalValues;
  return scopes.ScopeMacros(scopes.Outermost());
}

using kez::test::Macro;

// Resolves symbolic links before taking the parent directory, and throws if the test binary is not
// at the configured path.
std::string TestBinaryDirectory() {
  return std::filesystem::canonical(KEZ_TEST_BINARY).parent_path().string();
}

// The rows with nullopt matter as much as the others: those macros must not exist yet, which is
// not the same as being "0".
TEST(InitApp, StoresExactlyTheWizardsDefaultMacros) {
  const std::vector<MacroRow> rows = {
      // Flags that first exist when the TargetName or TargetType page is left.
      {"MODTYPE_EXE", std::nullopt}, {"MODTYPE_DLL", std::nullopt}, {"MODTYPE_CON", std::nullopt},
      {"APITYPE_SDI", std::nullopt}, {"APITYPE_DLG", std::nullopt}, {"APITYPE_NONE", std::nullopt},
      {"MODTYPE_STANDARD", std::nullopt},
      {"Root", std::nullopt}, {"root", std::nullopt}, {"ROOT", std::nullopt},
      {"FullProjDir", std::nullopt},
      // Everything else has its default.
      {"APITYPE_MDI", "-1"}, {"MODTYPE_DOCVIEW", "-1"},
      {"OPT_APPL_STARTUP_NORMAL", "-1"}, {"OPT_APPL_STARTUP_MIN", "0"},
      {"OPT_APPL_STARTUP_MAX", "0"},
      {"OPT_APPL_DECORATIONS", "-1"}, {"OPT_APPL_TOOLBAR", "-1"}, {"OPT_APPL_DOCBAR", "-1"},
      {"OPT_APPL_USEBARDESCR", "-1"}, {"OPT_APPL_STATUSBAR", "-1"}, {"OPT_APPL_HELP", "-1"},
      {"OPT_APPL_ABOUTBOX", "-1"}, {"OPT_APPL_DRAGDROP", "-1"}, {"OPT_APPL_MAIL", "-1"},
      {"OPT_APPL_MRU", "-1"}, {"OPT_APPL_PRINTING", "-1"}, {"OPT_APPL_REGISTRY", "-1"},
      {"OPT_APPL_3DCONTROL", "0"},
      {"HelpFile", "help"}, {"APP_CLASS", "TMyApplication"}, {"ABOUT_DLG", "TAboutDialog"},
      {"OPT_APPL_COMMENT", "-1"}, {"Version", "1.0"}, {"RCVersion", "1.0"},
      {"Copyright", "Copyright 1999. All Rights reserved."},
      {"Description", "KEZ Vamo Application"}, {"Author", "Author"},
      {"CompanyName", "KEZ Vamo"}, {"AppTitle", "KEZ Vamo Application"},
      {"AboutText", "About this Application"},
      {"OPT_APPL_OVERRIDE_ATTR", "0"}, {"MAINWIN_ATTR", ""},
      {"OPT_APPL_SETBKCOLOR", "0"}, {"BACKCOLOR", "TColor::None"},
      {"DOC_STYLE", "dtAutoDelete | dtUpdateDir | dtOverwritePrompt"},
      {"DOC_CLASS", "TFileDocument"}, {"BASEDOC_CLASS", "TFileDocument"},
      {"BASEDOC_HDR", "<kez/filedoc.h>"}, {"BASEVIEW_HDR", "<kez/editview.h>"},
      {"VIEW_CLASS", "TAppNameView"}, {"CLIENT_BASE_CLASS", "TEditView"},
      {"CHILD_CLASS", "MyChild"}, {"CLIENT_CLASS", "MyClient"},
      {"OPT_FILTER_ALLFILES", "-1"}, {"Ext", "txt"}, {"Descr", "All Files"}, {"Filter", "*.*"},
      {"DLGCLIENT_MENU", "0"}, {"DLG_ID", "IDD_CLIENT"},
      {"OPT_APPL_OLE", "0"}, {"OPT_APPL_OLE_AUTO", "0"}, {"OPT_OLE_CONTAINER", "0"},
      {"OPT_OLE_SERVER", "0"}, {"OPT_OLE_BOTH", "0"},
      {"OLE_GUID", "1234-1234-1234-1234-123"},
      {"Target", "Target"}, {"Project", "Project"}, {"root_oem", "target"},
      {"HM_NOTE", "0"}, {"HM_FILE_OEM", "target"},
      {"BIN_DIRECTORY", TestBinaryDirectory()}, {"KEZROOT", "C:KEZ"},
  };

  TWizardOptions wizard;
  wizard.InitApp();

  // Counts the rows that expect a text, to compare with the size of the scope. A macro that
  // InitApp adds without a row here fails the count, and so does a macro listed twice.
  std::size_t existing = 0;
  for (const MacroRow& row : rows) {
    EXPECT_EQ(Macro(wizard, row.Name), row.Text) << row.Name;
    if (row.Text) ++existing;
  }
  // Nothing beyond the table: the scripts see exactly this vocabulary.
  EXPECT_EQ(BaseScope(wizard).size(), existing);
  // InitApp writes into the base scope and leaves no nested scope open.
  EXPECT_EQ(wizard.Generator().LocalValues.ScopeCount(), 1u);
}

TEST(InitApp, ResetsTheWizardState) {
  // Every field starts away from its default, so a field that InitApp forgot to reset would show.
  TWizardOptions wizard;
  wizard.ModuleType = 2;
  wizard.ApiType = 4;
  wizard.DocView = false;
  wizard.StartupState = 1;
  wizard.DocStyle = 0;
  wizard.ViewIndex = 3;
  wizard.BackColorKind = 2;
  wizard.MainStyle = 0;
  wizard.InitApp();

  EXPECT_EQ(wizard.ModuleType, 0);
  EXPECT_EQ(wizard.ApiType, 0);
  EXPECT_TRUE(wizard.DocView);
  EXPECT_EQ(wizard.StartupState, 0);
  EXPECT_EQ(wizard.DocStyle, 7);
  EXPECT_EQ(wizard.ViewIndex, 0);
  EXPECT_EQ(wizard.BackColorKind, 0);
  // Spelled as a number, not as kDefaultMainStyle, so that a change of the constant is noticed
  // here.
  EXPECT_EQ(wizard.MainStyle, 0xACF);
}

// The name goes between T and View: "Editor" gives TEditorView, while a call without a name gives
// the TAppNameView of the default table.
TEST(InitApp, ViewClassFollowsTheNameEditsText) {
  TWizardOptions wizard;
  wizard.InitApp("Editor");
  EXPECT_EQ(Macro(wizard, "VIEW_CLASS"), "TEditorView");
}

TEST(MacroOperations, FlagsReadOnOnlyForMinusOne) {
  struct FlagCase {
    const char* Text;
    bool On;
  };
  // The comparison is exact. Even "-1 " with a trailing space is off, so whatever writes a flag
  // must write precisely "-1".
  const FlagCase cases[] = {
      {"-1", true}, {"0", false}, {"1", false}, {"true", false}, {"TRUE", false},
      {"-1 ", false}, {"", false},
  };
  TWizardOptions wizard;
  for (const FlagCase& c : cases) {
    wizard.SetMacro("FLAG", c.Text);
    EXPECT_EQ(wizard.IsFlagSet("FLAG"), c.On) << '"' << c.Text << '"';
  }
  // A missing flag reads as off and is no error, so IsFlagSet alone cannot tell "0" from absent.
  EXPECT_FALSE(wizard.IsFlagSet("MISSING"));

  wizard.SetFlag("FLAG", true);
  EXPECT_EQ(Macro(wizard, "FLAG"), "-1");
  wizard.SetFlag("FLAG", false);
  EXPECT_EQ(Macro(wizard, "FLAG"), "0");
}

// A failed lookup leaves the output text alone. A caller can therefore preset a fallback, but one
// that reuses a string must look at the result or it will read the earlier text.
TEST(MacroOperations, GetMacroLeavesTheTextOfAMissingMacro) {
  TWizardOptions wizard;
  std::string text = "kept";
  EXPECT_FALSE(wizard.GetMacro("Target", text));
  EXPECT_EQ(text, "kept");
  wizard.SetMacro("Target", "demo");
  wizard.SetMacro("Target", "demo2");
  EXPECT_TRUE(wizard.GetMacro("Target", text));
  EXPECT_EQ(text, "demo2");
  EXPECT_FALSE(wizard.GetMacro("TARGET", text));  // names are case-sensitive
}

// After InitApp seven of the nine flags do not exist, so the call has to create them as "0" and
// not merely switch off the two that are on.
TEST(MacroOperations, ResetTypeMacrosTurnsTheNineTypeFlagsOff) {
  TWizardOptions wizard;
  wizard.InitApp();
  wizard.ResetTypeMacros();
  for (const char* name : {"MODTYPE_EXE", "MODTYPE_DLL", "MODTYPE_CON", "APITYPE_MDI",
                           "APITYPE_SDI", "APITYPE_DLG", "APITYPE_NONE", "MODTYPE_STANDARD",
                           "MODTYPE_DOCVIEW"})
    EXPECT_EQ(Macro(wizard, name), "0") << name;
}

// One application kind with the single API flag and the single architecture flag it turns on, and
// the two class names it stores.
struct TypeCase {
  int ApiType;
  bool DocView;
  const char* ApiFlag;
  const char* ArchitectureFlag;
  const char* ViewClass;
  const char* ClientBaseClass;
};

TEST(UpdateTypeMacros, SetsTheFlagsAndClassesOfEachApplicationKind) {
  const TypeCase cases[] = {
      {0, true, "APITYPE_MDI", "MODTYPE_DOCVIEW", "TEdView", "TEditView"},
      {1, false, "APITYPE_MDI", "MODTYPE_STANDARD", "TEdWindow", "TEditFile"},
      {2, true, "APITYPE_SDI", "MODTYPE_DOCVIEW", "TEdView", "TEditView"},
      {3, false, "APITYPE_SDI", "MODTYPE_STANDARD", "TEdWindow", "TEditFile"},
      {4, true, "APITYPE_DLG", "MODTYPE_DOCVIEW", "TEdView", "TRichEditView"},
      {4, false, "APITYPE_DLG", "MODTYPE_STANDARD", "TEdWindow", "TRichEdit"},
      {5, false, "APITYPE_NONE", "MODTYPE_STANDARD", "TEdWindow", "TEditFile"},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.ApiType) + (c.DocView ? " with" : " without") +
                 " document/view");
    // A new wizard for each case keeps flags of the previous kind from being mistaken for results.
    // InitApp is left out because it would already set APITYPE_MDI and MODTYPE_DOCVIEW.
    TWizardOptions wizard;
    wizard.ApiType = static_cast<std::int8_t>(c.ApiType);
    wizard.DocView = c.DocView;
    wizard.UpdateTypeMacros("Ed");

    // It only turns flags on: the other type flags stay absent.
    for (const char* flag : ApiTypeMacros)
      EXPECT_EQ(Macro(wizard, flag), flag == std::string(c.ApiFlag) ? std::optional<std::string>("-1")
                                                                    : std::nullopt)
          << flag;
    for (const char* flag : ArchitectureMacros)
      EXPECT_EQ(Macro(wizard, flag), flag == std::string(c.ArchitectureFlag)
                                         ? std::optional<std::string>("-1")
                                         : std::nullopt)
          << flag;
    // With the name "Ed" the document/view box decides the ending: TEdView with it, TEdWindow
    // without.
    EXPECT_EQ(Macro(wizard, "VIEW_CLASS"), c.ViewClass);
    EXPECT_EQ(Macro(wizard, "CLIENT_BASE_CLASS"), c.ClientBaseClass);
    // Four macros in all: one API flag, one architecture flag and two class names.
    EXPECT_EQ(BaseScope(wizard).size(), 4u);
  }
}

TEST(UpdateTypeMacros, ChangesNothingForALibraryOrAConsoleProgram) {
  for (int moduleType : {1, 2}) {
    TWizardOptions wizard;
    wizard.InitApp();
    wizard.ModuleType = static_cast<std::uint8_t>(moduleType);
    // Kind 3 without document/view and a new name would change flags and both class names if the
    // module type did not stop the update.
    wizard.ApiType = 3;
    wizard.DocView = false;
    const TStringStringMap before = BaseScope(wizard);
    wizard.UpdateTypeMacros("Other");
    EXPECT_EQ(BaseScope(wizard), before) << "module type " << moduleType;
  }
}

// A kind of -1 matches no flag, but the class name is still stored, taken from the view side
// because the new wizard has document/view on.
TEST(UpdateTypeMacros, AnUnknownKindSetsNoApiFlag) {
  TWizardOptions wizard;
  wizard.ApiType = -1;
  wizard.UpdateTypeMacros("Ed");
  for (const char* flag : ApiTypeMacros) EXPECT_FALSE(Macro(wizard, flag)) << flag;
  EXPECT_EQ(Macro(wizard, "CLIENT_BASE_CLASS"), "TEditView");
}

// Row is the position in the class list, and DocView selects which of the two lists is meant.
struct ClientCase {
  int Kind;
  int Row;
  bool DocView;
  std::optional<std::string> Expected;  // nullopt: the macro keeps its earlier text
};

// Row 6 shows the two lists side by side: TWindowView with document/view, TWindow without. Both
// end there, so rows 7 and -1 write nothing.
TEST(SetClientBaseClass, PicksTheRowOfTheViewOrClientTable) {
  const ClientCase cases[] = {
      {0, 0, true, "TEditView"},       {0, 0, false, "TEditFile"},
      {2, 6, true, "TWindowView"},     {3, 6, false, "TWindow"},
      {1, 3, true, "TRichEditView"},   {5, 4, false, "TTreeWindow"},
      {4, 0, true, "TRichEditView"},   {4, 5, false, "TRichEdit"},  // the dialog client ignores the row
      {0, 7, true, std::nullopt},      {0, -1, false, std::nullopt},
  };
  for (const ClientCase& c : cases) {
    TWizardOptions wizard;
    // The marker text shows whether the call wrote the macro at all.
    wizard.SetMacro("CLIENT_BASE_CLASS", "earlier");
    wizard.SetClientBaseClass(c.Kind, c.Row, c.DocView);
    EXPECT_EQ(Macro(wizard, "CLIENT_BASE_CLASS"), c.Expected.value_or("earlier"))
        << "kind " << c.Kind << " row " << c.Row << " docView " << c.DocView;
  }
}

// Word is the complete style word. The flag says whether it differs from the default, and the
// statement carries only the difference.
struct StyleCase {
  std::uint16_t Word;
  const char* OverrideFlag;
  const char* Statement;
};

// The word is compared with the default 0xACF. For 0xAD6 the differing bits are 0x019: 0x001 and
// 0x008 are set only in the default and give the two names to take away, while 0x010 is set only
// in the new word and gives WS_VSCROLL to add.
TEST(ComposeMainStyle, NamesWhatToTakeAwayAndWhatToAdd) {
  const StyleCase cases[] = {
      {0xACF, "0", ""},
      {0xFACF, "0", ""},  // bits above the twelve styles are not looked at
      {0x0000, "-1",
       "frame->ModifyStyle(WS_CAPTION|WS_BORDER|WS_MAXIMIZEBOX|WS_MINIMIZEBOX|WS_CLIPCHILDREN|"
       "WS_THICKFRAME|WS_SYSMENU|WS_VISIBLE,0);"},
      {0x0FFF, "-1", "frame->ModifyStyle(0,WS_CLIPSIBLINGS|WS_DISABLED|WS_HSCROLL|WS_VSCROLL);"},
      {0xAD6, "-1", "frame->ModifyStyle(WS_CAPTION|WS_MAXIMIZEBOX,WS_VSCROLL);"},
      {0xACF & ~0x004, "-1", "frame->ModifyStyle(WS_MINIMIZEBOX,0);"},
      {0xACF | 0x100, "-1", "frame->ModifyStyle(0,WS_DISABLED);"},
  };
  for (const StyleCase& c : cases) {
    TWizardOptions wizard;
    // An earlier word's statement never survives the next call.
    wizard.ComposeMainStyle(0x123);
    wizard.ComposeMainStyle(c.Word);
    EXPECT_EQ(Macro(wizard, "OPT_APPL_OVERRIDE_ATTR"), c.OverrideFlag) << std::hex << c.Word;
    EXPECT_EQ(Macro(wizard, "MAINWIN_ATTR"), c.Statement) << std::hex << c.Word;
  }
}

TEST(SetDocStyle, IgnoresTheDocStyleField) {
  TWizardOptions wizard;
  // Zero differs from the default of 7, so a text built from the field would not come out the
  // same.
  wizard.DocStyle = 0;
  wizard.SetDocStyle();
  EXPECT_EQ(Macro(wizard, "DOC_STYLE"), "dtAutoDelete | dtUpdateDir | dtOverwritePrompt");
}

TEST(ActiveWizard, PointsAtTheLatestWizardWhileItLives) {
  // Holds only if no earlier test in this process left a wizard alive.
  EXPECT_EQ(ActiveWizard, nullptr);
  {
    // Held by a pointer so that it can go before the second one; two locals would be destroyed in
    // the opposite order.
    auto first = std::make_unique<TWizardOptions>();
    EXPECT_EQ(ActiveWizard, first.get());
    TWizardOptions second;
    EXPECT_EQ(ActiveWizard, &second);
    first.reset();  // an older wizard going away leaves the active one alone
    EXPECT_EQ(ActiveWizard, &second);
  }
  // The active wizard clears the pointer when it goes, so nothing is left pointing at a destroyed
  // object.
  EXPECT_EQ(ActiveWizard, nullptr);
}

}  // namespace
