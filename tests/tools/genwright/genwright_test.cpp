// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// genwright end to end: the built program run on scripts on disk.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "kez_version.h"
#include "tests/support/testsupport.h"

namespace fs = std::filesystem;
using kez::test::ReadFileBytes;
using kez::test::TempDir;
using kez::test::WriteFileBytes;

namespace {

// Runs the built genwright program as a child process on scripts, macros files and project folders
// that a test lays out in a temporary directory, then checks the exit status, both output streams
// and the files left behind. A test writes its input through the Genwright fixture and calls Run,
// which passes the arguments to RunGenwright and gets an Outcome back. The child works in the
// temporary directory, so relative paths in arguments and messages start there, while Dir / "name"
// gives the absolute form. The expected texts are exact, so a changed message, plan line or line
// end shows up as a failure.
struct Outcome {
  // Stays -1 when the fork or the wait fails or a signal ends the child, so a crash cannot pass
  // for one of the statuses 0, 1 or 2 that the tests expect.
  int Status = -1;
  std::string Out;
  std::string Err;
};

// Runs genwright with args in the directory cwd and collects what it wrote.
Outcome RunGenwright(const fs::path& cwd, const std::vector<std::string>& args) {
  // The capture files lie in cwd itself and not in its out folder, so tests that list out or
  // expect it to be empty do not see them.
  const fs::path out = cwd / ".genwright.out";
  const fs::path err = cwd / ".genwright.err";
  const pid_t child = ::fork();
  if (child == 0) {
    // Both files are opened before the chdir, so a relative cwd means the same place here as it
    // does to the parent, which reads them back later.
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A failed setup ends with 127, as a failed execv does. _exit leaves out the exit handlers and
    // the stdio buffers copied from the parent, which would otherwise print pending test output
    // twice.
    if (outFd < 0 || errFd < 0 || ::chdir(cwd.c_str()) != 0) ::_exit(127);
    ::dup2(outFd, STDOUT_FILENO);
    ::dup2(errFd, STDERR_FILENO);
    // execv wants an array of mutable pointers with a null at its end, though it does not change
    // the texts. The pointers refer to the strings in args, which live on in the child's copy of
    // memory until execv replaces it.
    std::vector<char*> argv{const_cast<char*>(KEZ_GENWRIGHT)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(KEZ_GENWRIGHT, argv.data());
    ::_exit(127);
  }
  // From here on only the parent runs, since the child has left through execv or _exit.
  Outcome outcome;
  int status = 0;
  // The test on child comes first because waitpid(-1) would wait for just any child after a failed
  // fork. The exit code is read only when the child ended by itself.
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
    outcome.Status = WEXITSTATUS(status);
  // Reading after the wait means that the child has written everything. Plain files also take any
  // amount of output without a reader, where a full pipe would block the child while the parent
  // waits.
  outcome.Out = ReadFileBytes(out);
  outcome.Err = ReadFileBytes(err);
  fs::remove(out);
  fs::remove(err);
  return outcome;
}

// Splits at LF and drops it: "a\nb\n" gives the two lines a and b with no empty third one. An
// empty text gives no lines, and a CR before the LF stays in its line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Compares whole lines, so a message with other words before or after it on its line does not
// count as found.
bool HasLine(const std::string& text, const std::string& line) {
  for (const std::string& l : Lines(text))
    if (l == line) return true;
  return false;
}

class Genwright : public ::testing::Test {
protected:
  // The out folder has to be there before a run with -o out, because genwright refuses an output
  // directory that does not exist.
  void SetUp() override {
    fs::create_directories(Dir.Path() / "scripts");
    fs::create_directories(Dir.Path() / "out");
  }
  void WriteScript(const std::string& name, const std::string& text) {
    WriteFileBytes(Dir.Path() / "scripts" / name, text);
  }
  Outcome Run(const std::vector<std::string>& args) { return RunGenwright(Dir.Path(), args); }

  TempDir Dir;
};

// A project script that uses every host function, an include and a message box.
constexpr const char kProjectScript[] =
    "##SCRIPT project;\n"
    "##begin\n"
    "##ok = CreateDir(res);\n"
    "##ok = WriteBinary(\"@ICONS@/app.ico\",\"@FullProjDir@/res/app.ico\");\n"
    "##fopen \"@Target@.cpp\"\n"
    "// @CURRENT_FILE@ / @Filename@ by @Author@\n"
    "##include header.inf\n"
    "##fclose \"@Target@.cpp\"\n"
    "##ok = AddModule(\"@Target@.cpp\");\n"
    "##ok = AddModule(\"res/app.ico\");\n"
    "##msgbox \"Generated @Target@\";\n"
    "##end.\n";

constexpr const char kHeaderScript[] =
    "##SCRIPT header;\n"
    "##begin\n"
    "#include \"@Filename@.h\"\n"
    "##end.\n";

// Target is set twice, once as a separate argument and once joined to -D; the later Demo wins. The
// expected text also shows that CURRENT_FILE comes without the extension, that Filename is the
// lower-case demo, and that --defaults supplies the text Author.
TEST_F(Genwright, RunsAProjectScriptOnDisk) {
  WriteScript("project.inf", kProjectScript);
  WriteScript("header.inf", kHeaderScript);
  fs::create_directories(Dir.Path() / "icons");
  // The length 7 is needed because the text begins with a null byte: without it the string would
  // be empty. The CR LF and the byte 0xff would show it if the copy changed line ends or treated
  // the icon as text.
  WriteFileBytes(Dir.Path() / "icons/app.ico", std::string("\0ICO\r\n\xff", 7));

  const Outcome run = Run({"--defaults", "-D", "Target=Old", "-DTarget=Demo", "-D",
                           "ICONS=" + (Dir / "icons"), "-s", "scripts", "-o", "out",
                           "project.inf"});

  EXPECT_EQ(run.Status, 0) << run.Err;
  // Module lines go to standard output and the script's message box to standard error, so a caller
  // can read the list of modules without filtering out messages.
  EXPECT_EQ(run.Out, "AddModule: Demo.cpp\nAddModule: res/app.ico\n");
  EXPECT_EQ(run.Err, "Genwright: Generated Demo\n");
  EXPECT_EQ(ReadFileBytes(Dir.Path() / "out/Demo.cpp"),
            "// Demo / demo by Author\r\n#include \"demo.h\"\r\n");
  // -o made FullProjDir absolute, so CreateDir and WriteBinary reached the output directory.
  EXPECT_EQ(ReadFileBytes(Dir.Path() / "out/res/app.ico"), std::string("\0ICO\r\n\xff", 7));
}

// A script that asks for LF line ends gets them from the fopen after it asked; the files it
// opened before keep CR LF.
TEST_F(Genwright, WritesLfLineEndsFromTheFopenAfterLineEndsIsLf) {
  WriteScript("ends.inf",
              "##SCRIPT ends;\n##begin\n##fopen dos.txt\nfirst\n##fclose dos.txt\n##LINE_ENDS = \"LF\";\n"
              "##fopen unix.txt\nsecond\nthird\n##fclose unix.txt\n##end.\n");
  const Outcome run = Run({"-o", "out", "scripts/ends.inf"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(ReadFileBytes(Dir.Path() / "out/dos.txt"), "first\r\n");
  EXPECT_EQ(ReadFileBytes(Dir.Path() / "out/unix.txt"), "second\nthird\n");
}

// --dry-run runs the script against memory: the plan on standard output, one line a path
// marked against the disk, then the modules; nothing written, the run's own status.
TEST_F(Genwright, DryRunPrintsThePlanAndWritesNothing) {
  // The same arguments are used three times: a dry run on an empty output folder, a real run
  // without --dry-run, and a dry run over what the real run left.
  WriteScript("project.inf", kProjectScript);
  WriteScript("header.inf", kHeaderScript);
  fs::create_directories(Dir.Path() / "icons");
  WriteFileBytes(Dir.Path() / "icons/app.ico", "ICON");
  // Keep --dry-run as the first argument, since the real run below is made by erasing the first
  // element.
  const std::vector<std::string> args = {"--dry-run", "-D", "Target=Demo", "-D", "ICONS=" + (Dir / "icons"),
                                         "-s", "scripts", "-o", "out", "project.inf"};
  const std::string out = Dir / "out";

  Outcome run = Run(args);
  EXPECT_EQ(run.Status, 0) << run.Err;
  // The plan keeps the order of the script: CreateDir and WriteBinary come before the fopen of
  // Demo.cpp, so res and the icon are listed first. The module lines follow after the whole plan.
  EXPECT_EQ(run.Out, "mkdir " + out + "/res\nnew " + out + "/res/app.ico\nnew " + out +
                         "/Demo.cpp\nAddModule: Demo.cpp\nAddModule: res/app.ico\n");
  EXPECT_EQ(run.Err, "Genwright: Generated Demo\n");  // the script's own message box
  EXPECT_TRUE(fs::is_empty(out));

  std::vector<std::string> written = args;
  written.erase(written.begin());
  ASSERT_EQ(Run(written).Status, 0);
  // After this edit Demo.cpp differs from what the script would write and the icon does not, so
  // the next plan has one "replaces" and one "unchanged". It has no mkdir line, because the real
  // run already made res.
  WriteFileBytes(out + "/Demo.cpp", "edited");
  run = Run(args);
  EXPECT_EQ(run.Out, "unchanged " + out + "/res/app.ico\nreplaces " + out +
                         "/Demo.cpp\nAddModule: Demo.cpp\nAddModule: res/app.ico\n");
  // The edited text is still there, so "replaces" was only a forecast.
  EXPECT_EQ(ReadFileBytes(out + "/Demo.cpp"), "edited");

  // A script error: the status of the run, the plan as far as it went, still nothing written.
  WriteScript("broken.inf", "##SCRIPT broken;\n##begin\n##fopen new.txt\ntext\n##x = 1 / 0;\n##end.\n");
  // The division by zero comes after the fopen of new.txt, so the plan already holds that file
  // when the run fails with status 1.
  run = Run({"--dry-run", "-o", "out", "scripts/broken.inf"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Out, "new " + out + "/new.txt\n");
  EXPECT_FALSE(fs::exists(out + "/new.txt"));
}

// An output file is written beside itself and renamed into place when it is closed: a second
// name of the old file (a hard link) keeps the old contents, a symbolic link (to a file inside
// the output directory) stays a link to the new ones, and no temporary file is left.
TEST_F(Genwright, AnOutputFileTakesItsPlaceWhenItIsClosed) {
  // The script has no ##fclose: a.txt ends where b.txt is opened, and b.txt ends with the script.
  // Both must still reach their final names with complete contents.
  const std::string out = Dir / "out";
  WriteFileBytes(out + "/a.txt", "old a");
  // The second name lies outside the output folder, so it does not appear in the listing at the
  // end. Writing into the old file in place would change the text seen through this name too.
  fs::create_hard_link(out + "/a.txt", Dir / "a-link.txt");
  fs::create_directories(out + "/real");
  WriteFileBytes(out + "/real/b-target.txt", "old b");
  fs::create_symlink("real/b-target.txt", out + "/b.txt");
  WriteScript("two.inf", "##SCRIPT two;\n##begin\n##fopen a.txt\nnew a\n##fopen b.txt\nnew b\n##end.\n");

  const Outcome run = Run({"-o", "out", "scripts/two.inf"});

  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(ReadFileBytes(out + "/a.txt"), "new a\r\n");
  EXPECT_EQ(ReadFileBytes(Dir / "a-link.txt"), "old a");
  // Renaming over the link itself would leave a plain file here and the old text in
  // real/b-target.txt, so the link and its target are both checked.
  EXPECT_TRUE(fs::is_symlink(out + "/b.txt"));
  EXPECT_EQ(ReadFileBytes(out + "/real/b-target.txt"), "new b\r\n");
  std::vector<std::string> names;
  // Directory iteration has no fixed order, hence the sort before comparing. The full list of
  // names also catches a temporary file left in a subfolder.
  for (const auto& entry : fs::recursive_directory_iterator(out)) names.push_back(entry.path().lexically_relative(out));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt", "real", "real/b-target.txt"}));
}

TEST_F(Genwright, FindsTheScriptAndItsIncludesBesideItWithoutScriptDir) {
  WriteScript("project.inf", kProjectScript);
  WriteScript("header.inf", kHeaderScript);
  // Neither --defaults nor ICONS is given here. Author is therefore empty, which leaves "by " with
  // its trailing space in the output, and the icon copy finds no source, which does not make the
  // run fail.
  const Outcome run = Run({"-D", "Target=t", "-o", "out", "scripts/project.inf"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(ReadFileBytes(Dir.Path() / "out/t.cpp"), "// t / t by \r\n#include \"t.h\"\r\n");
}

// A FullProjDir inside the output directory is where CreateDir and WriteBinary go; one outside
// it is refused with where it was set, before anything is written.
TEST_F(Genwright, DefinedFullProjDirWinsOverTheOutputDirectory) {
  fs::create_directories(Dir.Path() / "out/inner");
  fs::create_directories(Dir.Path() / "elsewhere");
  WriteScript("dirs.inf",
              "##SCRIPT dirs;\n##begin\n##ok = CreateDir(made);\n##fopen dirs.txt\n"
              "@FullProjDir@|@BIN_DIRECTORY@\n##end.\n");
  // The two directories differ on purpose: fopen writes dirs.txt under the -o directory, while
  // CreateDir puts made under FullProjDir, here out/inner.
  const Outcome run = Run({"-o", "out", "-D", "FullProjDir=" + (Dir / "out/inner"), "--defaults",
                           "scripts/dirs.inf"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(fs::is_directory(Dir.Path() / "out/inner/made"));
  EXPECT_FALSE(fs::exists(Dir.Path() / "out/made"));
  // BIN_DIRECTORY is the folder that holds the script folder, not genwright's own.
  EXPECT_EQ(ReadFileBytes(Dir.Path() / "out/dirs.txt"),
            (Dir / "out/inner") + "|" + Dir.Path().string() + "\r\n");

  // The setting stands on the third line of the file. Comment lines count and the first line is 1,
  // so the refusal names away.macros:3.
  WriteFileBytes(Dir.Path() / "away.macros", "Target=x\n# where\nFullProjDir=" + (Dir / "elsewhere") + "\n");
  // The second case begins with the name of the output directory but leads out of it through "..",
  // so comparing the beginnings of the paths would wrongly let it pass. The message repeats the
  // setting as it was typed, not in its resolved form.
  const struct {
    std::vector<std::string> Args;
    std::string Source;
  } outside[] = {
      {{"-D", "FullProjDir=" + (Dir / "elsewhere")}, "-D FullProjDir=" + (Dir / "elsewhere")},
      {{"-D", "FullProjDir=out/../elsewhere"}, "-D FullProjDir=out/../elsewhere"},
      {{"-f", "away.macros"}, "away.macros:3"},
  };
  for (const auto& c : outside) {
    std::vector<std::string> args = {"-o", "out"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    args.push_back("scripts/dirs.inf");
    const Outcome refused = Run(args);
    EXPECT_EQ(refused.Status, 2) << c.Source;
    EXPECT_EQ(Lines(refused.Err).front(),
              "genwright: " + c.Source + ": the project folder lies outside the output directory " + (Dir / "out"));
    // The script would have made this folder with its first statement, so its absence shows that
    // the refusal came before the script ran.
    EXPECT_FALSE(fs::exists(Dir.Path() / "elsewhere/made")) << c.Source;
  }
}

TEST_F(Genwright, BinDirectoryIsTheFolderThatHoldsTheScriptFolderUnlessDefined) {
  WriteScript("bin.inf", "##SCRIPT bin;\n##begin\n##fopen bin.txt\n@BIN_DIRECTORY@\n##end.\n");
  fs::create_directories(Dir.Path() / "scripts/inner");
  WriteScript("inner/bin.inf", "##SCRIPT bin;\n##begin\n##fopen bin.txt\n@BIN_DIRECTORY@\n##end.\n");
  // The script folder comes from -s or, without it, from the script's own path, and its parent is
  // the answer. The slash in "scripts/" must not count as a further level, and scripts/inner gives
  // scripts. The last case shows that a definition holds even when --defaults follows it.
  const struct {
    std::vector<std::string> Args;
    std::string BinDirectory;
  } cases[] = {
      {{"-s", "scripts", "bin.inf"}, Dir.Path().string()},
      {{"-s", "scripts/", "bin.inf"}, Dir.Path().string()},
      {{"scripts/bin.inf"}, Dir.Path().string()},
      {{"--defaults", "-s", Dir / "scripts/inner", "bin.inf"}, Dir / "scripts"},
      {{"-D", "BIN_DIRECTORY=/opt/kez", "--defaults", "-s", "scripts", "bin.inf"}, "/opt/kez"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"-o", "out"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const Outcome run = Run(args);
    EXPECT_EQ(run.Status, 0) << run.Err;
    // Both scripts write the same out/bin.txt, so each case replaces the result of the one before.
    EXPECT_EQ(ReadFileBytes(Dir.Path() / "out/bin.txt"), c.BinDirectory + "\r\n") << c.Args.back();
  }
}

TEST_F(Genwright, WarnsForEachWriteBinaryThatHasNothingToCopy) {
  WriteFileBytes(Dir.Path() / "scripts/there.bmp", "BM");
  // The three calls cover a file that exists, one that does not, and a directory as the source.
  // Only the last two earn a warning.
  WriteScript("pictures.inf",
              "##SCRIPT pictures;\n##begin\n"
              "##A = WriteBinary(\"@BIN_DIRECTORY@/scripts/there.bmp\",\"@FullProjDir@/a.bmp\");\n"
              "##B = WriteBinary(\"@BIN_DIRECTORY@/scripts/gone.bmp\",\"@FullProjDir@/b.bmp\");\n"
              "##C = WriteBinary(\"@BIN_DIRECTORY@/scripts\",\"@FullProjDir@/c.bmp\");\n"
              "##fopen results.txt\n@A@ @B@ @C@\n##end.\n");
  const Outcome run = Run({"-o", "out", "scripts/pictures.inf"});
  EXPECT_EQ(run.Status, 0);
  const std::string script = "scripts/pictures.inf";
  EXPECT_EQ(run.Err, "genwright: warning: WriteBinary has no file " + (Dir / "scripts/gone.bmp") +
                         " to copy, Line 3, File " + script + "\n" +
                         "genwright: warning: WriteBinary has no file " + (Dir / "scripts") +
                         " to copy, Line 4, File " + script + "\n");
  // WriteBinary gives -1 for the copied file as well as for the two others, so a script cannot
  // tell them apart by the result; the warning is the only sign.
  EXPECT_EQ(ReadFileBytes(Dir.Path() / "out/results.txt"), "-1 -1 -1\r\n");
  EXPECT_EQ(ReadFileBytes(Dir.Path() / "out/a.bmp"), "BM");
  EXPECT_FALSE(fs::exists(Dir.Path() / "out/b.bmp"));
}

TEST_F(Genwright, WritesTheEngineTraceToAFileOrStandardError) {
  WriteScript("trace.inf", "##SCRIPT trace;\n##begin\n##fopen a.txt\n@Missing@\n##end.\n");
  const Outcome toFile = Run({"-t", "trace.log", "-o", "out", "scripts/trace.inf"});
  EXPECT_EQ(toFile.Status, 0) << toFile.Err;
  // Without --strict a missing macro leaves standard error empty and the status 0. The trace is
  // the only place that records it.
  EXPECT_EQ(toFile.Err, "");
  const std::string trace = ReadFileBytes(Dir.Path() / "trace.log");
  // The trace names the opened file by the -o path as given, relative here, while FullProjDir is
  // the absolute form of the same directory.
  EXPECT_TRUE(HasLine(trace, "Open file: out/a.txt")) << trace;
  EXPECT_TRUE(HasLine(trace, "Error: Macro \"Missing\" not found, Line 3, File scripts/trace.inf"))
      << trace;
  EXPECT_TRUE(HasLine(trace, "FullProjDir = " + (Dir / "out"))) << trace;

  const Outcome toStderr = Run({"--trace", "-", "-o", "out", "scripts/trace.inf"});
  EXPECT_EQ(toStderr.Status, 0);
  // The two traces must match exactly, although a.txt was new in the first run and already there
  // in the second. Anything that varies from run to run, such as a time, would break this if it
  // were added to the trace.
  EXPECT_EQ(toStderr.Err, trace);
}

TEST_F(Genwright, SaysWhenTheTraceCouldNotBeWritten) {
  // /dev/full can be opened, but writes to it fail for lack of space. That reaches the failure
  // during writing, which a path that cannot be opened would not.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  WriteScript("trace.inf", "##SCRIPT trace;\n##begin\n##fopen a.txt\ntext\n##end.\n");
  const Outcome run = Run({"-t", "/dev/full", "-o", "out", "scripts/trace.inf"});
  EXPECT_EQ(run.Status, 0);  // the run itself succeeded
  EXPECT_EQ(run.Err, "genwright: the trace could not be written completely to /dev/full\n");
  EXPECT_EQ(ReadFileBytes(Dir.Path() / "out/a.txt"), "text\r\n");
}

TEST_F(Genwright, AScriptErrorIsOneMessageAndStatusOne) {
  WriteScript("broken.inf", "##SCRIPT broken;\n##begin\n##x = ;\n##end.\n");
  const Outcome run = Run({"-t", "trace.log", "scripts/broken.inf"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "Genwright: Expected \"Integer\", Line 2, File scripts/broken.inf\n");
  EXPECT_EQ(run.Out, "");
  // The trace of an abandoned run is complete too.
  EXPECT_TRUE(HasLine(ReadFileBytes(Dir.Path() / "trace.log"),
                      "Expected \"Integer\", Line 2, File scripts/broken.inf"));
}

// A misspelt macro: with --strict a script error with its line wherever the reference stands,
// without it an empty text.
TEST_F(Genwright, StrictMakesAMissingMacroAScriptError) {
  // In the first case "By " is already in a.txt when the missing macro is reached, so it stays
  // there. In the other two the error comes before any text, which leaves a.txt created but empty.
  const struct {
    const char* Line;
    const char* Error;
    const char* Written;  // out/a.txt afterwards, null when it was never created
  } cases[] = {
      {"By @Autor@ for @Target@", "Macro \"Autor\" not found, Line 3, File scripts/s.inf", "By "},
      {"##msgbox \"By @Autor@\";", "Macro \"Autor\" not found, Line 3, File scripts/s.inf", ""},
      {"##fopen \"@Taget@.cpp\"", "Macro \"Taget\" not found, Line 3, File scripts/s.inf", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    WriteScript("s.inf", std::string("##SCRIPT s;\n##begin\n##fopen a.txt\n") + c.Line + "\n##end.\n");
    // Emptying the folder keeps the files of the previous case, including those of its lenient
    // run, from being taken for results of this one.
    fs::remove_all(Dir.Path() / "out");
    fs::create_directories(Dir.Path() / "out");
    const Outcome strict = Run({"--strict", "-D", "Target=demo", "-o", "out", "scripts/s.inf"});
    EXPECT_EQ(strict.Status, 1);
    EXPECT_EQ(strict.Err, std::string("Genwright: ") + c.Error + "\n");
    EXPECT_EQ(ReadFileBytes(Dir.Path() / "out/a.txt"), c.Written);
    // With an empty text for the misspelt macro the third case would open a file named just
    // ".cpp". The check stands before the lenient run, which is allowed to do that.
    EXPECT_FALSE(fs::exists(Dir.Path() / "out/.cpp"));

    const Outcome lenient = Run({"-D", "Target=demo", "-o", "out", "scripts/s.inf"});
    EXPECT_EQ(lenient.Status, 0) << lenient.Err;
  }
}

TEST_F(Genwright, AnErrorTwoIncludesDeepListsTheIncludingScriptsOnStandardErrorAndInTheTrace) {
  WriteScript("main.inf", "##SCRIPT main;\n##begin\n##include parts.inf\n##end.\n");
  WriteScript("parts.inf", "##SCRIPT parts;\n##begin\n##x = 1;\n##include body.inf\n##end.\n");
  WriteScript("body.inf", "##SCRIPT body;\n##begin\n##x = ;\n##end.\n");
  const Outcome run = Run({"-t", "trace.log", "-s", "scripts", "main.inf"});
  EXPECT_EQ(run.Status, 1);
  const std::string stack = "Expected \"Integer\", Line 3, File scripts/body.inf\n"
                            "  included from scripts/parts.inf, Line 4\n"
                            "  included from scripts/main.inf, Line 2\n";
  EXPECT_EQ(run.Err, "Genwright: " + stack);
  const std::string trace = ReadFileBytes(Dir.Path() / "trace.log");
  EXPECT_NE(trace.find(stack + " Data after error:"), std::string::npos) << trace;
}

// A script named at the root of the file system is looked for there, not in the working folder,
// which holds one of that name here.
TEST_F(Genwright, AMissingScriptIsOneMessageAndStatusOne) {
  // The process id keeps the name apart from those of other test runs. The assertion below makes
  // sure that nothing of that name stands at the root, as the test would then run a real script.
  const std::string atRoot = "kez-genwright-" + std::to_string(::getpid()) + ".inf";
  ASSERT_FALSE(fs::exists("/" + atRoot));
  // This script would succeed and leave out/here.txt if the leading slash were lost, so the status
  // and the empty output folder both guard against that.
  WriteFileBytes(Dir.Path() / atRoot, "##SCRIPT here;\n##begin\n##fopen here.txt\n##end.\n");
  const struct {
    std::vector<std::string> Args;
    std::string Name;  // as the message names it
  } cases[] = {
      {{"-s", "scripts", "nothing.inf"}, "nothing.inf"},
      {{"-o", "out", "/" + atRoot}, atRoot},
  };
  for (const auto& c : cases) {
    const Outcome run = Run(c.Args);
    EXPECT_EQ(run.Status, 1) << c.Args.back();
    EXPECT_EQ(run.Err, "Genwright: Input script file: " + c.Name + " Not found.\n");
  }
  EXPECT_TRUE(fs::is_empty(Dir.Path() / "out"));
}

// -D and -f set macros in the order they stand, the last setting of a name winning; a file's
// texts come as they stand, and its comments and blank lines set nothing.
TEST_F(Genwright, MacrosFilesTakeTheirPlaceAmongTheDefinitions) {
  WriteScript("show.inf", "##SCRIPT show;\n##begin\n##fopen show.txt\n[@A@][@B@][@C@][@D@]\n##end.\n");
  // The file has CR LF line ends, and the expected output shows that the CR does not become part
  // of a value.
  WriteFileBytes(Dir.Path() / "first.macros",
                 "# answers\r\n\r\nA=from first\r\nB=x = y=z \r\nC=from first\r\n");
  WriteFileBytes(Dir.Path() / "second.macros", "C=from second\n#D=commented out\n");

  // A is set by -D and then by first.macros, B by first.macros and then by -D, and C by both files
  // in turn; the later setting shows each time. D stands only behind a comment sign, so it remains
  // undefined and gives an empty text.
  const Outcome run = Run({"-D", "A=from -D", "-f", "first.macros", "-DB=from -D", "--macros=second.macros",
                           "-o", "out", "scripts/show.inf"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(ReadFileBytes(Dir.Path() / "out/show.txt"), "[from first][from -D][from second][]\r\n");
}

TEST_F(Genwright, AMalformedMacrosFileLineIsRefusedBeforeAnythingIsWritten) {
  WriteScript("show.inf", "##SCRIPT show;\n##begin\n##fopen show.txt\n@A@\n##end.\n");
  // The line without "=" is the third, counted from 1 with the comment included. The valid A=1
  // before it does not let the script start.
  WriteFileBytes(Dir.Path() / "bad.macros", "# answers\nA=1\nAuthor Ann\n");
  const Outcome run = Run({"-f", "bad.macros", "-o", "out", "scripts/show.inf"});
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(Lines(run.Err).front(), "genwright: bad.macros:3: expected NAME=TEXT");
  EXPECT_FALSE(fs::exists(Dir.Path() / "out/show.txt"));
}

// Reason is the exact first line of standard error without the leading "genwright: ".
struct BadLine {
  std::vector<std::string> Args;
  std::string Reason;
};

TEST_F(Genwright, ABadCommandLineGetsItsReasonTheUsageAndStatusTwo) {
  // A valid script, so the refusals below come from the command line or the project folder. The
  // last check of the test runs it alone and expects success.
  WriteScript("ok.inf", "##SCRIPT ok;\n##begin\n##end.\n");
  // Project folders whose record cannot be used.
  fs::create_directories(Dir.Path() / "damaged/.genwright");
  // This record has the proper first line but names a Demo.macros that does not exist, so the run
  // gets past the record and fails on the answers. The damaged one already fails on its first
  // line.
  fs::create_directories(Dir.Path() / "answerless/.genwright");
  WriteFileBytes(Dir.Path() / "damaged/.genwright/record", "Target=demo\n");
  WriteFileBytes(Dir.Path() / "answerless/.genwright/record", "KEZ Genwright record 1\nmacros Demo.macros\nend\n");
  fs::create_directories(Dir.Path() / "answered/.genwright");
  // Here the record and its macros file are both usable, so the run gets as far as noticing that
  // the trace would overwrite the macros file it reads.
  WriteFileBytes(Dir.Path() / "answered/.genwright/record", "KEZ Genwright record 1\nmacros Demo.macros\nend\n");
  WriteFileBytes(Dir.Path() / "answered/Demo.macros", "Target=Demo\n");
  const BadLine cases[] = {
      {{}, "no SCRIPT given"},
      {{"scripts/ok.inf", "other.inf"}, "more than one SCRIPT given: other.inf"},
      {{"--frobnicate", "scripts/ok.inf"}, "unknown option --frobnicate"},
      {{"-D", "Target", "scripts/ok.inf"}, "-D Target: expected NAME=TEXT"},
      {{"-D=x", "scripts/ok.inf"}, "-D =x: the macro name is empty"},
      {{"scripts/ok.inf", "-D"}, "-D needs NAME=TEXT"},
      {{"scripts/ok.inf", "-o"}, "-o needs a directory"},
      {{"scripts/ok.inf", "-f"}, "-f needs a file"},
      {{"-f", "none.macros", "scripts/ok.inf"},
       "cannot read the macros file none.macros: No such file or directory"},
      {{"--script-dir=", "scripts/ok.inf"}, "--script-dir= needs a directory"},
      {{"-o", "missing", "scripts/ok.inf"}, "the output directory missing does not exist"},
      {{"-t", "no/such/dir/trace.log", "scripts/ok.inf"},
       "cannot write the trace no/such/dir/trace.log: No such file or directory"},
      {{"--conflicts=mine", "scripts/ok.inf"}, "--conflicts belongs to --update"},
      {{"--overwrite", "scripts/ok.inf"}, "--overwrite belongs to --update"},
      {{"--update", "scripts", "--conflicts=both", "scripts/ok.inf"},
       "--conflicts needs mine, theirs or markers, not both"},
      {{"--update", "scripts", "-o", "scripts", "scripts/ok.inf"}, "--update names the project folder: no -o with it"},
      {{"--update=", "scripts/ok.inf"}, "--update= needs a directory"},
      {{"--updates", "scripts", "scripts/ok.inf"}, "unknown option --updates"},
      {{"--update", "missing", "scripts/ok.inf"}, "the project folder missing does not exist"},
      {{"--update", "damaged", "scripts/ok.inf"}, Dir / "damaged/.genwright/record:1: not a record of KEZ Genwright"},
      {{"--update", "answered", "-t", "answered/Demo.macros", "scripts/ok.inf"},
       "the trace file is an input of this run: " + Dir / "answered/Demo.macros"},
      {{"--update", "answerless", "scripts/ok.inf"},
       "cannot read the macros file " + Dir / "answerless/Demo.macros" + ": No such file or directory"},
  };
  for (const BadLine& c : cases) {
    const Outcome run = Run(c.Args);
    EXPECT_EQ(run.Status, 2) << c.Reason;
    const std::vector<std::string> lines = Lines(run.Err);
    // An assertion rather than an expectation, because the two lines are indexed just below.
    ASSERT_GE(lines.size(), 2u) << c.Reason;
    EXPECT_EQ(lines[0], "genwright: " + c.Reason);
    EXPECT_EQ(lines[1], "Usage: genwright [OPTIONS] SCRIPT");
    EXPECT_EQ(run.Out, "");
  }
  // The folder was named with -o and with --update, and neither may create it.
  EXPECT_FALSE(fs::exists(Dir.Path() / "missing"));
  EXPECT_EQ(Run({"scripts/ok.inf"}).Status, 0);
}

TEST_F(Genwright, PrintsItsVersion) {
  const Outcome run = Run({"--version"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, std::string("genwright ") + KEZ_VERSION + "\n");
}

// The manual's example script runs as the manual says it does.
TEST_F(Genwright, TheManualsExampleRuns) {
  const Outcome help = Run({"--help"});
  ASSERT_EQ(help.Status, 0);
  EXPECT_EQ(Lines(help.Out).front(), "Usage: genwright [OPTIONS] SCRIPT");
  for (const char* section : {"STATEMENTS", "EXPRESSIONS", "MACRO REFERENCES", "MACROS FILES", "HOST FUNCTIONS",
                              "OUTPUT MACROS", "MESSAGES AND EXIT STATUS"})
    EXPECT_NE(help.Out.find(section), std::string::npos) << section;

  // The example is taken from the printed manual itself, so a change to the manual's text is
  // tested without a second copy here.
  std::string example;
  bool inExample = false;
  for (const std::string& line : Lines(help.Out)) {
    if (line == "    ##SCRIPT demo;") inExample = true;
    // Removes the manual's indent of four characters. Each line of the example must have at least
    // that many, since substr throws when the text is shorter than the start position.
    if (inExample) example += line.substr(4) + "\n";
    if (line == "    ##end.") break;
  }
  WriteScript("demo.inf", example);
  const Outcome run = Run({"--defaults", "-D", "Target=demo", "-o", "out", "scripts/demo.inf"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "AddModule: demo.h\n");
  EXPECT_EQ(ReadFileBytes(Dir.Path() / "out/demo.h"),
            "// demo.h, written by Author\r\n#include <kez/toolbar.h>\r\n");
}

}  // namespace
