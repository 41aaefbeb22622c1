// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Plain macros: values that template sets for other toolkits can use where the wizard's own
// macros hold code of the KEZ class library (BACKCOLOR "TColor(0x302010)", MAINWIN_ATTR
// "frame->ModifyStyle(...)", DOC_STYLE, CLIENT_BASE_CLASS "TEditView", the free Version text).
// They are derived from the wizard's macros alone, so a run of genwright with the same macros
// derives the same values; the wizard's vocabulary itself stays as it is.
#include <cstdint>
#include <string>

class TWizardOptions;

// Sets every plain macro from the wizard's macros, replacing earlier values (docs/template-
// language.md lists them). Called by the generation run before the script runs.
void AddPlainMacros(TWizardOptions& wizard);

// The pieces, for the tests.

// "#RRGGBB" of a BACKCOLOR text "TColor(0xBBGGRR)" (a COLORREF: red in the low byte); empty for
// any other text.
std::string RgbOfBackColor(const std::string& backColor);
// The palette role ("Window", "Base", "Highlight", ...) standing for the system colour of a
// BACKCOLOR text "GetSysColor(COLOR_NAME)"; empty for any other text.
std::string RoleOfBackColor(const std::string& backColor);
// The MainStyle word a MAINWIN_ATTR text "frame->ModifyStyle(REMOVED,ADDED);" describes: the
// default word without the removed styles, with the added ones. Names it does not know count for
// nothing; any text of another shape is the default word.
std::uint16_t StyleWordOfMainWinAttr(const std::string& mainWinAttr);
// The kind of client a CLIENT_BASE_CLASS names: "edit", "richedit", "list", "tree", "form",
// "window"; "custom" for another identifier (a class of the program's own); "invalid" for a text
// that is no identifier.
std::string ClientKindOf(const std::string& clientBaseClass);
// The leading version number of a Version text, as a build system takes it: the first run of
// digits and dots that starts with a digit, at most four numbers, without a trailing dot
// ("2.5 beta" gives "2.5", "v3" gives "3"); "0" when the text has no digit.
std::string VersionNumberOf(const std::string& version);
