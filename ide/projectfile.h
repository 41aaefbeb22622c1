// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The project file (.bpr) a generation run writes and the IDE opens: sections of KEY=VALUE lines
// (docs/project-file.md). Plain C++, so the reader is tested without a window.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// The newest format this reader understands.
inline constexpr int kProjectFormat = 1;

// A generated project keeps the record of its last generation as this file in this folder of
// its project folder (docs/project-file.md); the IDE offers to change the answers of a project
// that holds one.
inline constexpr const char* kRecordFolderName = ".genwright";
inline constexpr const char* kRecordFileName = "record";

struct TProjectModule {
  std::string Path;  // as listed, relative to the project file's directory (either separator)
  std::string Kind;  // source, header, resource, definition, help, binary or other
};

struct TProjectFile {
  std::string FilePath;                        // the .bpr as opened
  std::map<std::string, std::string> Project;  // every [Project] key, unknown ones included
  std::vector<TProjectModule> Modules;         // in the order the file lists them

  // The [Project] value of key, or the empty text.
  std::string Value(const std::string& key) const;
  // Directory of the project file ("." when the path names none).
  std::string Directory() const;
  // A module path made usable by the file system: native separators, joined to Directory()
  // unless it is absolute.
  std::string ModuleFilePath(const std::string& modulePath) const;
};

// A project file that cannot be read or is not one: the message names the file (and the line).
class TProjectFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

TProjectFile ReadProjectFile(const std::string& path);
// The same rules on text already read; path only names the file in messages.
TProjectFile ParseProjectFile(const std::string& text, const std::string& path);
