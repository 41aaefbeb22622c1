// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "ide/projectfile.h"

#include <charconv>

#include "platform/textlines.h"
#include "platform/paths.h"

namespace {

[[noreturn]] void Fail(const std::string& path, int line, const std::string& reason) {
  throw TProjectFileError(path + ": line " + std::to_string(line) + ": " + reason);
}

// The whole text has to be one decimal number of at least 1: "1x" stops before its end, "0" and
// "-1" fall below 1, and a number too large for an int sets error.
int ParseFormat(const std::string& text, const std::string& path, int line) {
  int format = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), format);
  if (error != std::errc() || end != text.data() + text.size() || format < 1)
    Fail(path, line, "Format \"" + text + "\" is not a format number");
  if (format > kProjectFormat)
    Fail(path, line, "Format " + text + " is newer than this IDE reads (" +
                         std::to_string(kProjectFormat) + ")");
  return format;
}

}  // namespace

std::string TProjectFile::Value(const std::string& key) const {
  const auto found = Project.find(key);
  return found == Project.end() ? std::string() : found->second;
}

std::string TProjectFile::Directory() const {
  const auto cut = FindLastSeparator(FilePath);
  if (cut == std::string::npos) return ".";
  // For a file in the root folder, such as "/a.bpr", the part before the cut is empty, so the
  // separator itself is the answer.
  if (cut == 0) return kPathSeparatorText;
  return NativePath(FilePath.substr(0, cut));
}

std::string TProjectFile::ModuleFilePath(const std::string& modulePath) const {
  // Converted before the test below, so that a leading separator of either kind marks the path as
  // absolute.
  const std::string native = NativePath(modulePath);
  if (!native.empty() && native.front() == kPathSeparator) return native;
  return Directory() + kPathSeparatorText + native;
}

TProjectFile ParseProjectFile(const std::string& text, const std::string& path) {
  TProjectFile project;
  project.FilePath = path;
  enum class Section { None, Project, Modules, Unknown } section = Section::None;
  bool sawFormat = false;
  // The answer 0 means that no line holds a NUL; this runs first, so a NUL is reported ahead of a
  // fault on an earlier line.
  if (const int line = FirstLineWithNul(text)) Fail(path, line, "the line holds a NUL byte");

  for (const TTextLine& content : ContentLines(text, ';')) {
    const int line = content.Number;
    const std::string& entry = content.Text;
    if (entry.front() == '[') {
      if (entry.back() != ']') Fail(path, line, "unterminated section name \"" + entry + "\"");
      // Compared exactly, without trimming: "[ Project ]" counts as an unknown section.
      const std::string name = entry.substr(1, entry.size() - 2);
      // Sections a later format may add are skipped whole.
      section = name == "Project" ? Section::Project
                : name == "Modules" ? Section::Modules
                                    : Section::Unknown;
      continue;
    }
    // The first equals sign splits the line, so "A=b=c" gives key "A" and value "b=c". Lines of
    // unknown sections must pass these checks too.
    const auto equals = entry.find('=');
    if (equals == std::string::npos) Fail(path, line, "\"" + entry + "\" is no KEY=VALUE line");
    const std::string key = TrimBlanks(entry.substr(0, equals));
    const std::string value = TrimBlanks(entry.substr(equals + 1));
    if (key.empty()) Fail(path, line, "a line without a key");
    switch (section) {
      case Section::None: Fail(path, line, "\"" + key + "\" stands before the first section");
      case Section::Unknown: break;
      case Section::Project:
        if (key == "Format") {
          ParseFormat(value, path, line);
          sawFormat = true;
        }
        // A repeated key keeps its last value, whereas each repeated module line adds another
        // entry.
        project.Project[key] = value;
        break;
      case Section::Modules: project.Modules.push_back({key, value.empty() ? "other" : value}); break;
    }
  }
  // Tested only after the loop, because Format may stand anywhere in its section; an empty file
  // ends here too.
  if (!sawFormat) throw TProjectFileError(path + ": no [Project] section with a Format");
  return project;
}

TProjectFile ReadProjectFile(const std::string& path) {
  const auto text = ReadWholeFile(NativePath(path));
  if (!text) throw TProjectFileError(path + ": cannot be read");
  return ParseProjectFile(*text, path);
}
