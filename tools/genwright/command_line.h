// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// genwright's command line: what a run is asked to do, or why the line is refused. The macros
// files of -f are read here, so that their macros take their place among the -D ones.
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TGenwrightRequest {
  enum class Action { Run, Help, Version };
  Action What = Action::Run;
  // -D and the lines of each -f file, in command-line order: the last setting of a name wins.
  std::vector<std::pair<std::string, std::string>> Macros;
  std::vector<std::string> MacrosFiles;  // the -f files, read already
  // Where the FullProjDir that counts was set, for messages: "-D FullProjDir=TEXT" or
  // "FILE:LINE"; empty when it was not.
  std::string FullProjDirSource;
  bool Defaults = false;
  bool DryRun = false;  // run against memory, print the plan, write nothing
  bool Strict = false;  // a reference to a missing macro is a script error
  std::optional<std::string> ScriptDir;
  std::optional<std::string> OutputDir;
  std::optional<std::string> TraceFile;  // "-" is standard error
  // --update DIR: plan the run into DIR against the record of its last generation, and write it
  // all at once; the conflicts are decided by --conflicts, files not generated here replaced
  // only with --overwrite.
  std::optional<std::string> UpdateDir;
  std::optional<std::string> Conflicts;  // "mine", "theirs" or "markers"
  bool Overwrite = false;
  std::string Script;
};

struct TParseResult {
  TGenwrightRequest Request;
  std::string Error;  // one line; empty when the command line is good
};

TParseResult ParseCommandLine(const std::vector<std::string>& args);
