// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// kez-ide's command line: the forms it takes and the reasons it refuses.
#include "host/command_line.h"

#include <gtest/gtest.h>

namespace {

// Runs argument lists through ParseIdeCommandLine and compares the request or the error text that
// comes back. The program name is put in front first, because the parser expects it there and the
// cases list only what follows it. A result holds an empty Error and a filled Request, or a reason
// and no Run, so the tests look at Error before they use Run.
TIdeParseResult Parse(QStringList arguments) {
  arguments.prepend("kez-ide");
  return ParseIdeCommandLine(arguments);
}

TEST(IdeCommandLine, TakesValuesAsTheNextArgumentOrAfterAnEqualsSign) {
  // Both ways of giving a value are mixed on purpose. A repeated --expert adds to the list in the
  // order given, and a name with blanks stays whole because it is one argument.
  const TIdeParseResult parsed = Parse({"--expert", "a.so", "--expert=b.so", "--run=KEZ Tovo Epxert",
                                        "--answers", "x.answers", "--overwrite", "--screenshots=shots"});
  ASSERT_EQ(parsed.Error, "");
  const TIdeRequest& request = parsed.Request;
  EXPECT_EQ(request.What, TIdeRequest::Action::Start);
  EXPECT_EQ(request.Experts, (std::vector<std::string>{"a.so", "b.so"}));
  // Run is dereferenced below, so the test has to stop here if it is empty.
  ASSERT_TRUE(request.Run);
  EXPECT_EQ(request.Run->ExpertName, "KEZ Tovo Epxert");
  EXPECT_EQ(request.Run->AnswersFile, "x.answers");
  EXPECT_TRUE(request.Run->Overwrite);
  EXPECT_FALSE(request.Run->DryRun);
  EXPECT_EQ(request.Run->ScreenshotDir, "shots");

  const TIdeParseResult dryRun = Parse({"--run", "x", "--answers", "a", "--dry-run"});
  ASSERT_EQ(dryRun.Error, "");
  ASSERT_TRUE(dryRun.Request.Run);
  EXPECT_TRUE(dryRun.Request.Run->DryRun);
  EXPECT_FALSE(dryRun.Request.Run->Overwrite);

  const TIdeParseResult update = Parse({"--run", "x", "--answers", "a", "--update", "--conflicts=markers"});
  ASSERT_EQ(update.Error, "");
  ASSERT_TRUE(update.Request.Run);
  EXPECT_TRUE(update.Request.Run->Update);
  EXPECT_EQ(update.Request.Run->Conflicts, "markers");
  // The earlier request was given neither option, so it shows their values when absent: false and
  // an empty text.
  EXPECT_FALSE(dryRun.Request.Run->Update);
  EXPECT_EQ(dryRun.Request.Run->Conflicts, "");

  // An empty command line is valid: it starts without experts and without a run.
  const TIdeParseResult window = Parse({});
  EXPECT_EQ(window.Error, "");
  EXPECT_FALSE(window.Request.Run);
  EXPECT_TRUE(window.Request.Experts.empty());
}

TEST(IdeCommandLine, HelpAndVersionAreAnsweredWhateverElseStands) {
  // Help and version win over lines that would otherwise be refused: --run without --answers, and
  // --overwrite without --run.
  EXPECT_EQ(Parse({"--help"}).Request.What, TIdeRequest::Action::Help);
  EXPECT_EQ(Parse({"--run", "x", "-h"}).Request.What, TIdeRequest::Action::Help);
  EXPECT_EQ(Parse({"--version", "--overwrite"}).Request.What, TIdeRequest::Action::Version);
  const std::string help = IdeHelpText();
  // Some parts contain line breaks, so rewrapping the help text fails here even if the words stay
  // the same.
  for (const char* part : {"Usage: kez-ide [--expert PATH]...\n", "--screenshots <DIR>", "--dry-run", "--version",
                           "one line a path (new,\nunchanged, replaces, mkdir, missing-source PATH)",
                           "--update", "--conflicts <mine|theirs|markers>",
                           "update, keep, merge, conflict, remove and keep-deleted PATH",
                           "3 expert not loaded or found\n"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
  // No placeholder may be left where the program's name belongs.
  EXPECT_EQ(help.find("<executable_name>"), std::string::npos);
}

TEST(IdeCommandLine, ABadLineGetsItsReason) {
  // An option that needs --run is refused with one shared text that lists all five of them, so a
  // sixth would change several rows. The value of --conflicts is checked even though that row has
  // no --update.
  const struct {
    QStringList Arguments;
    const char* Error;
  } cases[] = {
      {{"--frobnicate"}, "Unknown option 'frobnicate'."},
      {{"--run"}, "Missing value after '--run'."},
      {{"project.bpr"}, "unknown argument \"project.bpr\""},
      {{"--run", "x"}, "--run and --answers go together"},
      {{"--answers", "a"}, "--run and --answers go together"},
      {{"--overwrite"}, "--update, --conflicts, --overwrite, --dry-run and --screenshots belong to --run"},
      {{"--dry-run"}, "--update, --conflicts, --overwrite, --dry-run and --screenshots belong to --run"},
      {{"--screenshots=d"}, "--update, --conflicts, --overwrite, --dry-run and --screenshots belong to --run"},
      {{"--update"}, "--update, --conflicts, --overwrite, --dry-run and --screenshots belong to --run"},
      {{"--conflicts=mine"}, "--update, --conflicts, --overwrite, --dry-run and --screenshots belong to --run"},
      {{"--run", "x", "--answers", "a", "--conflicts=both"}, "--conflicts takes mine, theirs or markers, not \"both\""},
      {{"--run", "x", "--answers", "a", "--conflicts"}, "Missing value after '--conflicts'."},
      {{"--run", "x", "--answers", "a", "--overwrite", "--dry-run"}, "--overwrite and --dry-run exclude each other"},
  };
  for (const auto& c : cases) {
    const TIdeParseResult parsed = Parse(c.Arguments);
    EXPECT_EQ(parsed.Error, c.Error) << c.Arguments.join(' ').toStdString();
    // Run stays empty even where both --run and --answers were given and another option was wrong,
    // so a refused line never carries a run that could be started.
    EXPECT_FALSE(parsed.Request.Run);
  }
}

}  // namespace
