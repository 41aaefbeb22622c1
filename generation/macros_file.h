// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The macros file: the macros of a run as text, one "NAME=TEXT" line a macro. The expert's run
// keeps the macros it generated a project from in such a file beside the project, and genwright
// reads it back (-f), so that the project can be generated again from the same answers.
//
// A line that starts with "#" is a comment, a line of blanks is skipped; in every other line the
// name is what stands before the first "=" and the text everything after it, as it stands, to
// the end of the line. Lines end with LF, CR LF or a lone CR; a UTF-8 byte-order mark at the
// start of the file is skipped.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codegen/codegen.h"
#include "files/files.h"

class TWizardOptions;

using TMacroList = std::vector<std::pair<std::string, std::string>>;  // name, text, in order

// Why a line is not a macro definition: "FILE:LINE: REASON" (lines counted from 1).
class TMacrosFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Splits "NAME=TEXT" into the name and the text. The empty text on success, else why the
// definition is none (no "=", an empty name, a blank or a NUL in the name, a NUL in the text).
std::string ParseMacroDefinition(std::string_view definition, std::pair<std::string, std::string>& macro);

// The macros of a macros file's text, in the order of its lines; fileName names it in errors.
// lines: when given, receives each macro's line number.
TMacroList ParseMacrosText(std::string_view text, const std::string& fileName, std::vector<int>* lines = nullptr);
// Reads the macros file path (through the generator's text-mode input). Throws
// TMacrosFileError when it cannot be read or holds a line that is no definition.
TMacroList ReadMacrosFile(const std::string& path, std::vector<int>* lines = nullptr);

// The text of a macros file holding macros, sorted by name, less the ones named in leftOut. A
// macro the format cannot hold (a line break in its text, a name that could not be read back)
// becomes a comment line that says so, so the file never reads back as something else.
std::string FormatMacrosFile(const TStringStringMap& macros, const std::vector<std::string>& leftOut);

// The macros a project generated from are kept in the project directory as Target + ".macros",
// less the two that name where the run took place: FullProjDir and BIN_DIRECTORY.
std::string MacrosFilePath(const TWizardOptions& wizard);
// Writes macros as the macros file of MacrosFilePath the way the script's own files are written
// (through the active output target: into a plan, or replacing the file at once). A file that cannot be
// written is a host error naming it. lineEnds: those of the script's last file.
void KeepMacros(TWizardOptions& wizard, const TStringStringMap& macros, TLineEnds lineEnds);
