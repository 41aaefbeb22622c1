// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "generation/plain_macros.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "wizard/options/options.h"
#include "wizard/options/target_rules.h"

namespace {

// One flag per main-window style: its bit and its plain flag.
struct TStyleFlag {
  std::uint16_t Bit;
  const char* Flag;
};
constexpr TStyleFlag kStyleFlags[] = {
    {kStyleCaption, "STYLE_CAPTION"},
    {kStyleBorder, "STYLE_BORDER"},
    {kStyleMinimizeBox, "STYLE_MINIMIZEBOX"},
    {kStyleMaximizeBox, "STYLE_MAXIMIZEBOX"},
    {kStyleVScroll, "STYLE_VSCROLL"},
    {kStyleHScroll, "STYLE_HSCROLL"},
    {kStyleSysMenu, "STYLE_SYSMENU"},
    {kStyleVisible, "STYLE_VISIBLE"},
    {kStyleDisabled, "STYLE_DISABLED"},
    {kStyleThickFrame, "STYLE_THICKFRAME"},
    {kStyleClipSiblings, "STYLE_CLIPSIBLINGS"},
    {kStyleClipChildren, "STYLE_CLIPCHILDREN"},
};

// The document template's styles in DOC_STYLE and their plain flags.
constexpr std::pair<const char*, const char*> kDocStyleFlags[] = {
    {"dtAutoDelete", "DOC_AUTODELETE"},
    {"dtUpdateDir", "DOC_UPDATEDIR"},
    {"dtOverwritePrompt", "DOC_OVERWRITEPROMPT"},
};

// The kinds of client, by row of ViewClasses and ClientClasses.
constexpr std::array<const char*, 7> kClientKinds = {"edit", "list", "form", "richedit", "tree", "list", "window"};
// ClientKindOf indexes the three tables with one row number, so a row added to the class tables
// without a kind here stops the build instead of reading past the end.
static_assert(kClientKinds.size() == ViewClasses.size() && kClientKinds.size() == ClientClasses.size());

// The flag of each client kind.
constexpr std::pair<const char*, const char*> kClientKindFlags[] = {
    {"edit", "CLIENT_IS_EDIT"}, {"richedit", "CLIENT_IS_RICHEDIT"}, {"list", "CLIENT_IS_LIST"},
    {"tree", "CLIENT_IS_TREE"}, {"form", "CLIENT_IS_FORM"},         {"window", "CLIENT_IS_WINDOW"},
    {"custom", "CLIENT_IS_CUSTOM"},
};

// A number of a version is cut off where a build system would no longer read it.
constexpr std::size_t kMaxVersionDigits = 9;
constexpr int kMaxVersionNumbers = 4;

// GetMacro's result is dropped, so the helpers below judge a macro by its text alone.
std::string Macro(const TWizardOptions& wizard, const char* name) {
  std::string text;
  wizard.GetMacro(name, text);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The items of a "|"-joined list, blanks around them left out.
template <class Visit> void ForEachListItem(std::string_view list, Visit visit) {
  // Without a bar, substr(0, npos) takes the rest of the list, which is visited as the last item.
  // An empty list is therefore visited once, as one empty item, and "a | b" gives "a" and then
  // "b".
  while (true) {
    const std::size_t bar = list.find('|');
    std::string_view item = list.substr(0, bar);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    visit(item);
    if (bar == std::string_view::npos) return;
    list.remove_prefix(bar + 1);
  }
}

// BACKCOLOR counts only while OPT_APPL_SETBKCOLOR is set; otherwise both texts are empty and both
// flags off. The two flags are never on together, since a colour has one Kind and each text needs
// a different one.
void AddColourMacros(TWizardOptions& wizard) {
  const bool colourSet = wizard.IsFlagSet("OPT_APPL_SETBKCOLOR");
  const std::string backColor = Macro(wizard, "BACKCOLOR");
  const std::string rgb = colourSet ? RgbOfBackColor(backColor) : std::string();
  const std::string role = colourSet ? RoleOfBackColor(backColor) : std::string();
  wizard.SetMacro("BACKCOLOR_RGB", rgb);
  wizard.SetMacro("BACKCOLOR_ROLE", role);
  wizard.SetFlag("BACKCOLOR_IS_RGB", !rgb.empty());
  wizard.SetFlag("BACKCOLOR_IS_ROLE", !role.empty());
}

// MAINWIN_ATTR is read only under OPT_APPL_OVERRIDE_ATTR; otherwise the flags describe the default
// style. Each flag is set on or off, so a second call leaves nothing behind from the first.
void AddStyleMacros(TWizardOptions& wizard) {
  const std::uint16_t word = wizard.IsFlagSet("OPT_APPL_OVERRIDE_ATTR")
                                 ? StyleWordOfMainWinAttr(Macro(wizard, "MAINWIN_ATTR"))
                                 : static_cast<std::uint16_t>(kDefaultMainStyle);
  for (const TStyleFlag& style : kStyleFlags) wizard.SetFlag(style.Flag, (word & style.Bit) != 0);
}

void AddDocStyleMacros(TWizardOptions& wizard) {
  const std::string docStyle = Macro(wizard, "DOC_STYLE");
  for (const auto& [name, flag] : kDocStyleFlags) {
    bool found = false;
    // Items are compared whole, so a longer name that merely contains a style does not count.
    // Keeping found in the condition preserves an earlier match: "dtAutoDelete | dtUpdateDir"
    // turns on two flags and turns off the third.
    ForEachListItem(docStyle, [&found, name](std::string_view item) { found = found || item == name; });
    wizard.SetFlag(flag, found);
  }
}

void AddClientMacros(TWizardOptions& wizard) {
  const std::string kind = ClientKindOf(Macro(wizard, "CLIENT_BASE_CLASS"));
  wizard.SetMacro("CLIENT_KIND", kind);
  // At most one flag ends up on. The kind "invalid" has no row in the table, so it turns them all
  // off and shows only in CLIENT_KIND.
  for (const auto& [name, flag] : kClientKindFlags) wizard.SetFlag(flag, kind == name);
}

void AddVersionMacros(TWizardOptions& wizard) {
  const std::string number = VersionNumberOf(Macro(wizard, "Version"));
  wizard.SetMacro("VERSION_NUMBER", number);
  // VersionNumberOf never returns an empty text. Without a dot, find gives npos and substr keeps
  // the whole number: "2.5" gives "2", "3" gives "3".
  wizard.SetMacro("VERSION_MAJOR", number.substr(0, number.find('.')));
}

}  // namespace

std::string RgbOfBackColor(const std::string& backColor) {
  const TBackColor colour = BackColorOf(backColor);
  if (colour.Kind != 2) return {};
  // Exactly "#", six digits and the terminating zero. The masks below keep each part to two
  // digits; red comes from the low byte, so 0x302010 becomes "#102030".
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(colour.ColorRef & 0xFF),
                static_cast<unsigned>((colour.ColorRef >> 8) & 0xFF), static_cast<unsigned>((colour.ColorRef >> 16) & 0xFF));
  return text;
}

std::string RoleOfBackColor(const std::string& backColor) {
  const TBackColor colour = BackColorOf(backColor);
  // The row is used as an index only for Kind 1, the system colours.
  return colour.Kind == 1 ? SystemColorRoles[static_cast<std::size_t>(colour.SystemColorRow)] : std::string();
}

std::uint16_t StyleWordOfMainWinAttr(const std::string& mainWinAttr) { return MainStyleOf(mainWinAttr); }

std::string ClientKindOf(const std::string& clientBaseClass) {
  // The known classes are tried before the identifier test, since their names would otherwise
  // count as "custom". The first matching row wins, and two rows share the kind "list".
  for (std::size_t row = 0; row < kClientKinds.size(); ++row)
    if (clientBaseClass == ViewClasses[row] || clientBaseClass == ClientClasses[row]) return kClientKinds[row];
  return IsIdentifier(clientBaseClass) ? "custom" : "invalid";
}

std::string VersionNumberOf(const std::string& version) {
  std::size_t at = 0;
  while (at < version.size() && !IsDigit(version[at])) ++at;
  std::string number;
  for (int numbers = 0; numbers < kMaxVersionNumbers && at < version.size() && IsDigit(version[at]); ++numbers) {
    std::size_t end = at;
    while (end < version.size() && IsDigit(version[end])) ++end;
    // An overlong number is dropped whole, not shortened, and ends the scan: "2.1234567890" gives
    // "2", and "1234567890" alone gives "0".
    if (end - at > kMaxVersionDigits) break;
    if (!number.empty()) number += '.';
    number.append(version, at, end - at);
    // The following number only when a dot and a digit come next.
    if (end + 1 >= version.size() || version[end] != '.' || !IsDigit(version[end + 1])) break;
    // The check above has made sure that a digit stands here, so the next round always finds a
    // number to append and no trailing dot can arise: "2." and "2..5" both give "2".
    at = end + 1;
  }
  return number.empty() ? "0" : number;
}

// No helper reads a macro or flag that another one sets, so their order does not matter. A new
// helper that builds on a derived value has to come after the one that sets it.
void AddPlainMacros(TWizardOptions& wizard) {
  AddColourMacros(wizard);
  AddStyleMacros(wizard);
  AddDocStyleMacros(wizard);
  AddClientMacros(wizard);
  AddVersionMacros(wizard);
}
