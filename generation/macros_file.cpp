// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "generation/macros_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "files/files.h"
#include "generation/output_target.h"
#include "generation/project_paths.h"
#include "ide/ide.h"
#include "platform/paths.h"
#include "wizard/options/options.h"

namespace {

// The macros that say where a run took place rather than what it generates: a run elsewhere sets
// them itself.
const std::vector<std::string> kPlaceMacros = {"BIN_DIRECTORY", "FullProjDir"};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

bool IsBlankLine(std::string_view line) { return std::all_of(line.begin(), line.end(), IsBlank); }

// Why name cannot stand before the "=" of a definition; empty when it can.
std::string NameProblem(std::string_view name) {
  if (name.empty()) return "the macro name is empty";
  // One pass for the names that are fine, which is nearly all of them.
  if (std::none_of(name.begin(), name.end(), [](char c) { return IsBlank(c) || c == '\0'; })) return {};
  if (std::any_of(name.begin(), name.end(), IsBlank))
    return "the macro name \"" + std::string(name) + "\" holds a blank";
  if (name.find('\0') != std::string_view::npos) return "the macro name holds a NUL byte";
  return {};
}

// Why macro cannot be one line of a macros file that reads back as the same macro.
std::string LineProblem(const std::string& name, const std::string& text) {
  if (std::string problem = NameProblem(name); !problem.empty()) return problem;
  if (name.front() == '#' || name.find_first_of("=\n") != std::string::npos)
    return "the macro name \"" + name + "\" cannot be read back";
  if (text.find_first_of("\r\n") != std::string::npos) return "its text holds a line break";
  if (text.find('\0') != std::string::npos) return "its text holds a NUL byte";
  return {};
}

std::string ReadReason(const std::string& path, int error) {
  std::error_code ignored;
  if (std::filesystem::is_directory(std::filesystem::path(path), ignored)) return "it is a directory";
  return error != 0 ? std::strerror(error) : "it cannot be opened";
}

}  // namespace

std::string ParseMacroDefinition(std::string_view definition, std::pair<std::string, std::string>& macro) {
  const std::size_t equals = definition.find('=');
  if (equals == std::string_view::npos) return "expected NAME=TEXT";
  const std::string_view name = definition.substr(0, equals);
  const std::string_view text = definition.substr(equals + 1);
  if (std::string problem = NameProblem(name); !problem.empty()) return problem;
  if (text.find('\0') != std::string_view::npos) return "the text holds a NUL byte";
  macro.first.assign(name);
  macro.second.assign(text);
  return {};
}

TMacroList ParseMacrosText(std::string_view text, const std::string& fileName, std::vector<int>* lineNumbers) {
  // The byte-order mark some editors put before UTF-8 text is no part of the first name.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  TMacroList macros;
  // One allocation for a file of many macros, instead of a move of them all at every doubling.
  constexpr const char* kLineEnds = "\r\n";
  std::size_t lines = 1;
  for (std::size_t at = text.find_first_of(kLineEnds); at != std::string_view::npos;
       at = text.find_first_of(kLineEnds, at + 1))
    ++lines;
  macros.reserve(lines);
  int lineNumber = 0;
  while (!text.empty()) {
    // A line ends with LF, CR LF or a CR alone.
    const std::size_t end = text.find_first_of(kLineEnds);
    const std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos)
      text = {};
    else
      text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
    ++lineNumber;
    if (line.starts_with('#') || IsBlankLine(line)) continue;
    std::pair<std::string, std::string> macro;
    if (std::string problem = ParseMacroDefinition(line, macro); !problem.empty())
      throw TMacrosFileError(fileName + ":" + std::to_string(lineNumber) + ": " + problem);
    macros.push_back(std::move(macro));
    if (lineNumbers) lineNumbers->push_back(lineNumber);
  }
  return macros;
}

TMacroList ReadMacrosFile(const std::string& path, std::vector<int>* lines) {
  MIDiskFile file;
  errno = 0;
  if (!file.Open(path.c_str()))
    throw TMacrosFileError("cannot read the macros file " + path + ": " + ReadReason(path, errno));
  // Read a buffer at a time: a file of ten thousand macros takes a few calls, not one a character.
  return ParseMacrosText(ReadRestOfText(file), path, lines);
}

std::string FormatMacrosFile(const TStringStringMap& macros, const std::vector<std::string>& leftOut) {
  std::string text;
  for (const auto& [name, value] : macros) {
    if (std::find(leftOut.begin(), leftOut.end(), name) != leftOut.end()) continue;
    if (const std::string problem = LineProblem(name, value); !problem.empty()) {
      std::string shownName = name;
      std::replace(shownName.begin(), shownName.end(), '\n', ' ');
      text += "# not kept: " + shownName + " (" + problem + ")\n";
      continue;
    }
    text += name + "=" + value + "\n";
  }
  return text;
}

std::string MacrosFilePath(const TWizardOptions& wizard) {
  std::string path = ProjectDirectory(wizard);
  if (!path.empty()) path += kPathSeparatorText;
  std::string target;
  wizard.GetMacro("Target", target);
  return path + target + ".macros";
}

void KeepMacros(TWizardOptions& wizard, const TStringStringMap& macros, TLineEnds lineEnds) {
  const std::string path = MacrosFilePath(wizard);
  const std::string text = FormatMacrosFile(macros, kPlaceMacros);
  // Not through the script's opener: that would publish CURRENT_FILE and Filename into the
  // answers, which a second plan after Back would then keep as well.
  const std::unique_ptr<MOFile> file = ActiveOutput().OpenOutput(path, lineEnds);
  if (!file || !file->WriteSpan(text.data(), text.size()) || !file->Commit())
    RaiseHostError("Fault to write file: " + path);
}
