// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// One run of the project templates through genwright, and what it left behind: the project
// directory, the modules handed to the IDE, the trace and the project file.
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/testsupport.h"

namespace kez::test {

using MacroList = std::vector<std::pair<std::string, std::string>>;

// What a process wrote and how it ended.
struct ProcessResult {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

// Runs command (already quoted for the shell) and collects its output through files in dir.
ProcessResult RunCommand(const std::string& command, const std::filesystem::path& dir);
std::string ShellQuote(const std::string& text);

// The project file: its [Project] keys and its [Modules] lines in order.
struct ProjectFile {
  std::map<std::string, std::string> Settings;
  std::vector<std::pair<std::string, std::string>> Modules;  // path, kind
};
ProjectFile ParseProjectFile(const std::string& text);

class GeneratedProject {
public:
  // Runs newproj.inf with --defaults, the macros given, the script folder beside the built
  // expert library and a trace; the project lands in a fresh directory.
  explicit GeneratedProject(const MacroList& macros);

  const ProcessResult& Run() const { return Result; }
  const std::filesystem::path& Dir() const { return Project.Path(); }
  // A scratch directory of this project's own, outside the project, for the output of commands.
  const std::filesystem::path& WorkDir() const { return Work.Path(); }
  // Every file below the project directory, relative, with '/' separators, sorted.
  std::vector<std::string> Files() const;
  std::string Read(const std::string& relative) const;
  std::string Trace() const { return TraceText; }
  // The files AddModule handed to the IDE, in order (from genwright's standard output).
  std::vector<std::string> AddedModules() const;
  // Every file's text, one after the other with its name, to compare two runs.
  std::string Everything() const;

private:
  TempDir Work;
  TempDir Project;
  ProcessResult Result;
  std::string TraceText;
};

}  // namespace kez::test
