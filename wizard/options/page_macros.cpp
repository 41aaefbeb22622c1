// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// What leaving each page of the wizard derives from its answers. The form reads its controls
// into plain values and hands them here; nothing in this file knows a control.
#include <cstdio>
#include <string_view>

#include "platform/ascii.h"
#include "platform/paths.h"
#include "wizard/options/options.h"
#include "wizard/options/target_rules.h"

namespace {

// The row of a table a page's list has picked; row 0 for a row outside it.
template <class Rows> std::size_t RowOf(const Rows& rows, int row) {
  // A row of -1 or one equal to rows.size() gives 0. Row 0 is handed back unchecked, so a table
  // passed here needs at least one entry.
  return row >= 0 && static_cast<std::size_t>(row) < rows.size() ? static_cast<std::size_t>(row) : 0;
}

}  // namespace

// Derives the name macros from the stem RootName leaves of appName: "Demo" gives Root "Demo", root
// "demo", ROOT "DEMO" and APP_CLASS "TDemoAppl". Root, root and ROOT hold different values, so
// macro names must stay case-sensitive.
void TWizardOptions::StoreTargetName(const std::string& appName, const std::string& appPath,
                                     const std::string& kezRoot, std::uint8_t moduleType) {
  ResetTypeMacros();
  ModuleType = moduleType;
  SetMacro("KEZROOT", kezRoot);
  const std::string root = RootName(appName);
  const std::string lower = AsciiLower(root);
  SetMacro("FullProjDir", FullPathName(appPath));
  SetMacro("Target", root);
  SetMacro("Root", root);
  SetMacro("Project", root);
  SetMacro("root", lower);
  SetMacro("root_oem", lower);
  SetFlag("HM_NOTE", false);
  SetMacro("HM_FILE_OEM", lower);
  SetMacro("ROOT", AsciiUpper(root));
  // A module type beyond the table sets no flag here, though ModuleType still keeps the value.
  if (ModuleType < ModuleTypeMacros.size()) SetFlag(ModuleTypeMacros[ModuleType], true);
  // When KeepsNames answers true for this root, the six macros below are not rewritten from it.
  if (!KeepsNames(root)) {
    SetMacro("HelpFile", root);
    SetMacro("AppTitle", root);
    SetMacro("APP_CLASS", "T" + root + "Appl");
    SetMacro("ABOUT_DLG", "T" + root + "AboutDlg");
    SetMacro("CHILD_CLASS", "T" + root + "Child");
    SetMacro("CLIENT_CLASS", "T" + root + "MDIClient");
  }
  UpdateTypeMacros(appName);
  KeepWizardKind();
}

// Both fields are assigned before the calls, since none of these receives the kind or the
// document/view choice as an argument.
void TWizardOptions::StoreTargetType(std::int8_t apiType, bool docView, const std::string& appNameText) {
  DocView = docView;
  ApiType = apiType;
  ResetKindMacros();
  UpdateTypeMacros(appNameText);
  KeepWizardKind();
}

// The flags are read as a tree: the toolbar and status line need decorations, and docking and
// descriptions need the toolbar. With BarMacros[0] clear, every bar reads as off whatever the
// other flags say.
TBars TWizardOptions::LoadBars() const {
  TBars bars;
  bars.Decorations = IsFlagSet(BarMacros[0]);
  bars.Toolbar = bars.Decorations && IsFlagSet(BarMacros[1]);
  bars.Dockable = bars.Toolbar && IsFlagSet(BarMacros[2]);
  bars.Descriptions = bars.Toolbar && IsFlagSet(BarMacros[3]);
  bars.StatusLine = bars.Decorations && IsFlagSet(BarMacros[4]);
  return bars;
}

// Applies the same nesting as LoadBars when writing, so no dependent flag stays set under a parent
// that is off. Toolbar and Dockable on with Decorations off clears all five flags.
void TWizardOptions::StoreBars(const TBars& bars) {
  const bool toolbar = bars.Decorations && bars.Toolbar;
  SetFlag(BarMacros[0], bars.Decorations);
  SetFlag(BarMacros[1], toolbar);
  SetFlag(BarMacros[2], toolbar && bars.Dockable);
  SetFlag(BarMacros[3], toolbar && bars.Descriptions);
  SetFlag(BarMacros[4], bars.Decorations && bars.StatusLine);
}

void TWizardOptions::LoadStartupState() {
  // With several flags set the highest row wins; with none set StartupState keeps its earlier
  // value.
  for (std::size_t row = 0; row < StartupMacros.size(); ++row)
    if (IsFlagSet(StartupMacros[row])) StartupState = static_cast<std::uint8_t>(row);
}

void TWizardOptions::StoreStartupState() {
  // Clearing the whole group first leaves at most one flag set; a StartupState beyond the table
  // leaves none.
  for (const char* flag : StartupMacros) SetFlag(flag, false);
  if (StartupState < StartupMacros.size()) SetFlag(StartupMacros[StartupState], true);
}

void TWizardOptions::StoreVersion(const std::string& version) {
  SetMacro("Version", version);
  SetMacro("RCVersion", version);
}

void TWizardOptions::StoreBackColor(std::uint8_t kind, int systemColorRow, std::uint32_t colorRef) {
  switch (kind) {
    case 0:
      // BACKCOLOR keeps its old text here; only the flag turns the colour off.
      SetFlag("OPT_APPL_SETBKCOLOR", false);
      break;
    case 1:
      SetFlag("OPT_APPL_SETBKCOLOR", true);
      SetMacro("BACKCOLOR", std::string("GetSysColor(") +
                                SystemColorNames[RowOf(SystemColorNames, systemColorRow)] + ")");
      break;
    case 2: {
      SetFlag("OPT_APPL_SETBKCOLOR", true);
      char text[32];
      // Pads to six digits, so 0xFF becomes "TColor(0x0000FF)". BackColorOf accepts at most six,
      // so a colour must not exceed 0xFFFFFF to be read back.
      std::snprintf(text, sizeof text, "TColor(0x%06X)", static_cast<unsigned>(colorRef));
      SetMacro("BACKCOLOR", text);
      break;
    }
    default:
      return;  // no kind chosen: nothing changes
  }
  BackColorKind = kind;
}

// Reverses the two texts StoreBackColor writes. Text of neither form, an unlisted colour name or a
// bad digit returns TBackColor as default-constructed.
TBackColor BackColorOf(const std::string& backColor) {
  TBackColor colour;
  const std::string_view text = backColor;
  constexpr std::string_view kSystem = "GetSysColor(";
  constexpr std::string_view kExplicit = "TColor(0x";
  // The size test demands at least one character between the prefix and ')', so "GetSysColor()" is
  // not taken as a system colour.
  if (text.size() > kSystem.size() + 1 && text.starts_with(kSystem) && text.ends_with(')')) {
    const std::string_view name = text.substr(kSystem.size(), text.size() - kSystem.size() - 1);
    for (std::size_t row = 0; row < SystemColorNames.size(); ++row) {
      if (name != SystemColorNames[row]) continue;
      colour.Kind = 1;
      colour.SystemColorRow = static_cast<int>(row);
    }
    return colour;
  }
  if (text.size() <= kExplicit.size() + 1 || !text.starts_with(kExplicit) || !text.ends_with(')')) return colour;
  const std::string_view hex = text.substr(kExplicit.size(), text.size() - kExplicit.size() - 1);
  if (hex.size() > 6) return colour;
  std::uint32_t value = 0;
  for (const char c : hex) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return colour;
    // Each digit shifts the earlier ones up by four bits: "1A" gives 1 * 16 + 10 = 26. The
    // six-digit limit above keeps the value within 24 bits.
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  colour.Kind = 2;
  colour.ColorRef = value;
  return colour;
}

void TWizardOptions::StoreMainStyle(std::uint16_t word) {
  MainStyle = word;
  ComposeMainStyle(MainStyle);
}

void TWizardOptions::StoreDocumentView(int viewRow, int documentRow) {
  // The row is checked against ViewClasses only but also indexes ViewHeaders, so the two tables
  // must match row for row; the same holds for DocClasses and DocHeaders.
  const std::size_t view = RowOf(ViewClasses, viewRow);
  const std::size_t document = RowOf(DocClasses, documentRow);
  SetMacro("CLIENT_BASE_CLASS", ViewClasses[view]);
  SetMacro("BASEVIEW_HDR", ViewHeaders[view]);
  SetMacro("DOC_CLASS", DocClasses[document]);
  SetMacro("BASEDOC_CLASS", DocClasses[document]);
  SetMacro("BASEDOC_HDR", DocHeaders[document]);
}

void TWizardOptions::StoreClientClass(int row) {
  // StoreDocumentView writes this macro too, so whichever of the two runs last decides the base
  // class.
  SetMacro("CLIENT_BASE_CLASS", ClientClasses[RowOf(ClientClasses, row)]);
}
