// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "tools/genwright/command_line.h"

#include <iterator>

#include <utility>

#include "generation/macros_file.h"

namespace {

// An option that takes a value, as it stands on the command line.
struct TOptionMatch {
  // Stays false when the argument is a different option, and the parser then tries the next one.
  bool Matched = false;
  bool Attached = false;  // "-oDIR" or "--output-dir=DIR"
  std::string Value;
};

// The value of a matched option: the attached one, or the following argument. False when the
// option has no value.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, TOptionMatch& match) {
  // An attached value may not be empty, so "--output-dir=" fails, while a separate empty argument
  // is accepted.
  if (match.Attached) return !match.Value.empty();
  if (i + 1 >= args.size()) return false;
  // Moves the caller's index onto the value, so that the loop does not read it again as an option
  // or a script. The value is not examined: "-o --strict" takes "--strict" as the directory.
  match.Value = args[++i];
  return true;
}

// Whether arg is the option shortName ("-o", "-oDIR") or longName ("--output-dir",
// "--output-dir=DIR").
TOptionMatch MatchOption(const std::string& arg, const std::string& shortName,
                         const std::string& longName) {
  TOptionMatch match;
  // An empty longName means there is no long form. An empty shortName would not work the same way,
  // since every argument begins with the empty text.
  if (!longName.empty() && arg == longName) {
    match.Matched = true;
  } else if (!longName.empty() && arg.rfind(longName + "=", 0) == 0) {
    match = {true, true, arg.substr(longName.size() + 1)};
  } else if (arg.rfind(shortName, 0) == 0) {
    // "-o" gives an unattached empty value, "-oDIR" the attached value "DIR". Whatever follows the
    // short name counts as value, so "-trace" is "-t" with "race".
    match = {true, arg.size() > shortName.size(), arg.substr(shortName.size())};
  }
  return match;
}

// Appends one -D macro to the request, or returns the problem with the definition in front of it
// and leaves the request as it was.
std::string ParseMacro(const std::string& definition, TGenwrightRequest& request) {
  std::pair<std::string, std::string> macro;
  if (std::string problem = ParseMacroDefinition(definition, macro); !problem.empty())
    return "-D " + definition + ": " + problem;
  // A later setting overwrites the source, in step with the rule that the last setting of a name
  // wins.
  if (macro.first == "FullProjDir") request.FullProjDirSource = "-D " + definition;
  request.Macros.push_back(std::move(macro));
  return {};
}

// The macros of a -f file join the -D macros where the option stands.
std::string ReadMacros(const std::string& path, TGenwrightRequest& request) {
  try {
    std::vector<int> lines;
    // Entry i of lines is the line of macros[i]. A file that cannot be read throws here, before
    // the request is touched.
    TMacroList macros = ReadMacrosFile(path, &lines);
    for (std::size_t i = 0; i < macros.size(); ++i)
      if (macros[i].first == "FullProjDir") request.FullProjDirSource = path + ":" + std::to_string(lines[i]);
    // With no macros so far the whole list is taken over; otherwise its entries are moved to the
    // end, which keeps the command-line order.
    if (request.Macros.empty()) {
      request.Macros = std::move(macros);
      return {};
    }
    request.Macros.insert(request.Macros.end(), std::make_move_iterator(macros.begin()),
                          std::make_move_iterator(macros.end()));
  } catch (const TMacrosFileError& error) {
    return error.what();
  }
  return {};
}

}  // namespace

// Walks the arguments once, filling the request and gathering scripts, then checks what depends on
// the whole line. The first error ends the parse.
TParseResult ParseCommandLine(const std::vector<std::string>& args) {
  TParseResult result;
  TGenwrightRequest& request = result.Request;
  std::vector<std::string> scripts;
  bool optionsEnded = false;

  for (std::size_t i = 0; i < args.size(); ++i) {
    // Refers to the option itself even after TakeValue has advanced i, so the messages below name
    // the option and not its value.
    const std::string& arg = args[i];
    // A lone "-" and an empty argument count as scripts; testing for empty first also keeps arg[0]
    // valid. After "--" even "-x" is a script.
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      scripts.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      // Returns at once, so later arguments and the final checks do not matter: "-h --bogus" shows
      // help, while "--bogus -h" is an error.
      request.What = TGenwrightRequest::Action::Help;
      return result;
    } else if (arg == "--version") {
      request.What = TGenwrightRequest::Action::Version;
      return result;
    } else if (arg == "--defaults") {
      request.Defaults = true;
    } else if (arg == "--dry-run") {
      request.DryRun = true;
    } else if (arg == "--strict") {
      request.Strict = true;
    } else if (TOptionMatch define = MatchOption(arg, "-D", ""); define.Matched) {
      if (!TakeValue(args, i, define)) return {request, "-D needs NAME=TEXT"};
      if (std::string error = ParseMacro(define.Value, request); !error.empty())
        return {request, error};
    } else if (TOptionMatch macrosFile = MatchOption(arg, "-f", "--macros"); macrosFile.Matched) {
      if (!TakeValue(args, i, macrosFile)) return {request, arg + " needs a file"};
      request.MacrosFiles.push_back(macrosFile.Value);
      // Read during the walk, so in "-D A=1 -f FILE -D A=2" the file can override the first A but
      // not the second.
      if (std::string error = ReadMacros(macrosFile.Value, request); !error.empty())
        return {request, error};
    } else if (TOptionMatch scriptDir = MatchOption(arg, "-s", "--script-dir"); scriptDir.Matched) {
      if (!TakeValue(args, i, scriptDir)) return {request, arg + " needs a directory"};
      request.ScriptDir = scriptDir.Value;
    } else if (TOptionMatch outputDir = MatchOption(arg, "-o", "--output-dir"); outputDir.Matched) {
      if (!TakeValue(args, i, outputDir)) return {request, arg + " needs a directory"};
      request.OutputDir = outputDir.Value;
    } else if (arg == "--overwrite") {
      request.Overwrite = true;
    } else if (TOptionMatch update = MatchOption(arg, "--update=", "--update"); update.Matched) {
      // These options have no short form: "--update=" stands in for it, and the long-name tests in
      // MatchOption already catch "--update" and "--update=DIR".
      if (!TakeValue(args, i, update)) return {request, arg + " needs a directory"};
      request.UpdateDir = update.Value;
    } else if (TOptionMatch conflicts = MatchOption(arg, "--conflicts=", "--conflicts"); conflicts.Matched) {
      if (!TakeValue(args, i, conflicts)) return {request, arg + " needs mine, theirs or markers"};
      if (conflicts.Value != "mine" && conflicts.Value != "theirs" && conflicts.Value != "markers")
        return {request, "--conflicts needs mine, theirs or markers, not " + conflicts.Value};
      request.Conflicts = conflicts.Value;
    } else if (TOptionMatch trace = MatchOption(arg, "-t", "--trace"); trace.Matched) {
      if (!TakeValue(args, i, trace)) return {request, arg + " needs a file"};
      request.TraceFile = trace.Value;
    } else {
      return {request, "unknown option " + arg};
    }
  }

  // Checked after the loop, so the order of the options makes no difference.
  if (request.UpdateDir && request.OutputDir) return {request, "--update names the project folder: no -o with it"};
  if (!request.UpdateDir && (request.Conflicts || request.Overwrite))
    return {request, std::string(request.Conflicts ? "--conflicts" : "--overwrite") + " belongs to --update"};
  if (scripts.empty()) return {request, "no SCRIPT given"};
  // Names the second script: "a b c" reports b.
  if (scripts.size() > 1) return {request, "more than one SCRIPT given: " + scripts[1]};
  if (scripts[0].empty()) return {request, "the SCRIPT name is empty"};
  request.Script = scripts[0];
  return result;
}
