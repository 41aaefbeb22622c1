// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "host/expertlibrary.h"

namespace {

// Turns the argument list into a request or a one-line reason for refusing it, and builds the help
// text. Parsing and help both construct the same option set on a parser of their own, so an option
// added there is accepted and listed alike. The parser checks the syntax first, then help and
// version are answered, then stray arguments are refused, and the rules among the options of an
// unattended run come last.
constexpr const char* kSynopsis =
    "Usage: kez-ide [--expert PATH]...\n"
    "  or:  kez-ide [--expert PATH]... --run NAME --answers FILE [--update]\n"
    "               [--conflicts=mine|theirs|markers] [--overwrite | --dry-run] [--screenshots DIR]\n";

constexpr const char* kExitStatus =
    "\n"
    "Every option that takes a value takes it as the next argument or after \"=\" (--run=NAME).\n"
    "--run prints the run's plan on standard output before it writes, one line a path (new,\n"
    "unchanged, replaces, mkdir, missing-source PATH); a plan that replaces files is not written\n"
    "without --overwrite (the files are listed on standard error).\n"
    "A run on a folder that holds the record of a generation is an update: its plan lines are also\n"
    "update, keep, merge, conflict, remove and keep-deleted PATH, and a conflict is written only as\n"
    "--conflicts says (mine: the file stays, theirs: the new file, markers: both between conflict\n"
    "markers). --update starts from the answers the project in the answers' AppPath keeps, FILE's\n"
    "answers applied on top.\n"
    "exit status of --run: 0 project generated and opened (with --dry-run: the plan printed),\n"
    "1 host error, 2 wizard not finished, files not replaced, a source missing, conflicts not\n"
    "decided or the folder changed, 3 expert not loaded or found\n";

// The options, with the texts --help shows for them.
struct TIdeOptions {
  QCommandLineOption Expert{"expert",
                            QString("Load this expert library (repeatable; default: every installation "
                                    "under %1/ beside the program, or else under ../lib/*/).")
                                .arg(kInstalledExperts),
                            "PATH"};
  QCommandLineOption Run{"run", "Start the expert NAME (the name or identifier of any loaded expert) without the main window.",
                         "NAME"};
  QCommandLineOption Answers{"answers", "KEY=VALUE lines answering the wizard ('#' starts a comment line).",
                             "FILE"};
  QCommandLineOption Update{"update",
                            "Start from the answers the project in the answers' AppPath keeps, FILE's on top, and "
                            "update the project."};
  QCommandLineOption Conflicts{"conflicts",
                               "Write each conflict of an update as mine (the file stays), theirs (the new file) or "
                               "markers (both, between conflict markers).",
                               "mine|theirs|markers"};
  QCommandLineOption Overwrite{"overwrite", "Write the plan also when it replaces existing files."};
  QCommandLineOption DryRun{"dry-run", "Print the plan and write nothing."};
  QCommandLineOption Screenshots{"screenshots", "Save a PNG of every page and dialog the run shows.", "DIR"};
  // Declared by hand like the others; ParseIdeCommandLine tests for it and reports an action, and
  // the text itself comes from IdeHelpText.
  QCommandLineOption Help{{"h", "help"}, "Show this help."};
  QCommandLineOption Version{"version", "Show the version."};

  explicit TIdeOptions(QCommandLineParser& parser) {
    // The members are initialised before this body runs, so the parser receives finished options.
    // An option left out of this list would be rejected as unknown.
    parser.addOptions({Expert, Run, Answers, Update, Conflicts, Overwrite, DryRun, Screenshots, Help, Version});
  }
};

std::string Local(const QString& text) { return text.toLocal8Bit().toStdString(); }

// The --run part of a good command line, or why it is refused.
std::string ReadRun(const QCommandLineParser& parser, const TIdeOptions& options, TIdeRequest& request) {
  const bool runGiven = parser.isSet(options.Run);
  // Unequal means exactly one of the two was given; both or neither passes.
  if (runGiven != parser.isSet(options.Answers)) return "--run and --answers go together";
  const bool runOnlyGiven = parser.isSet(options.Overwrite) || parser.isSet(options.DryRun) ||
                            parser.isSet(options.Screenshots) || parser.isSet(options.Update) ||
                            parser.isSet(options.Conflicts);
  // Tested before the early return for a line without --run, so that a lone --dry-run is refused
  // instead of being silently ignored.
  if (runOnlyGiven && !runGiven)
    return "--update, --conflicts, --overwrite, --dry-run and --screenshots belong to --run";
  if (parser.isSet(options.Overwrite) && parser.isSet(options.DryRun))
    return "--overwrite and --dry-run exclude each other";
  // Empty when the option was not given, and handed on that way in the run; when it is repeated,
  // the last value counts.
  const QString conflicts = parser.value(options.Conflicts);
  if (parser.isSet(options.Conflicts) && conflicts != "mine" && conflicts != "theirs" && conflicts != "markers")
    return "--conflicts takes mine, theirs or markers, not \"" + Local(conflicts) + "\"";
  // No run and no error: the request keeps its empty Run.
  if (!runGiven) return {};
  TUnattendedRun run;
  run.ExpertName = Local(parser.value(options.Run));
  run.AnswersFile = Local(parser.value(options.Answers));
  run.Overwrite = parser.isSet(options.Overwrite);
  run.DryRun = parser.isSet(options.DryRun);
  run.Update = parser.isSet(options.Update);
  run.Conflicts = Local(conflicts);
  run.ScreenshotDir = Local(parser.value(options.Screenshots));
  // Set only after every check has passed, so a refused line never leaves a half-checked run in
  // the request.
  request.Run = run;
  return {};
}

}  // namespace

TIdeParseResult ParseIdeCommandLine(const QStringList& arguments) {
  TIdeParseResult result;
  TIdeRequest& request = result.Request;
  QCommandLineParser parser;
  const TIdeOptions options(parser);
  // parse only records an error, where process would print it and end the program; it also works
  // without an application object.
  if (!parser.parse(arguments)) return {request, Local(parser.errorText())};
  // Help wins over version, and both win over the checks below: "--help --run X" shows the help
  // although --answers is absent.
  if (parser.isSet(options.Help)) {
    request.What = TIdeRequest::Action::Help;
    return result;
  }
  if (parser.isSet(options.Version)) {
    request.What = TIdeRequest::Action::Version;
    return result;
  }
  // The program's own name is not among the positional arguments, so whatever is left here was
  // typed by the user.
  if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
    return {request, "unknown argument \"" + Local(extra.front()) + "\""};
  for (const QString& path : parser.values(options.Expert)) request.Experts.push_back(Local(path));
  // An empty text from ReadRun means the line is good. The expert paths are already in the request
  // even when it is refused.
  result.Error = ReadRun(parser, options, request);
  return result;
}

std::string IdeHelpText() {
  QCommandLineParser parser;
  const TIdeOptions options(parser);
  // Qt's own usage line names no program before there is an application object; ours does.
  QString optionList = parser.helpText();
  // Cuts through the first line feed. If there were none, indexOf would give -1 and the count 0,
  // leaving the text whole.
  optionList.remove(0, optionList.indexOf('\n') + 1);
  return kSynopsis + Local(optionList) + kExitStatus;
}
