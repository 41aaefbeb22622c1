#pragma once
// genwright's command line: what a run is asked to do, or why the line is refused.
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TGenwrightRequest {
  enum class Action { Run, Help, Version };
  Action What = Action::Run;
  std::vector<std::pair<std::string, std::string>> Macros;  // -D in command-line order
  bool Defaults = false;
  bool DryRun = false;  // run against memory, print the plan, write nothing
  std::optional<std::string> ScriptDir;
  std::optional<std::string> OutputDir;
  std::optional<std::string> TraceFile;  // "-" is standard error
  std::string Script;
};

struct TParseResult {
  TGenwrightRequest Request;
  std::string Error;  // one line; empty when the command line is good
};

TParseResult ParseCommandLine(const std::vector<std::string>& args);
