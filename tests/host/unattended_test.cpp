// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Unattended runs of the built kez-ide: every application kind through the shipped templates,
// and each way a run can end with its exit status.
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "ide/projectfile.h"
#include "kez_version.h"
#include "tests/support/testsupport.h"

namespace fs = std::filesystem;
using kez::test::ReadFileBytes;
using kez::test::TempDir;
using kez::test::WriteFileBytes;

namespace {

constexpr const char* kExpertName = "KEZ Tovo Epxert";

struct TRunResult {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// Runs program with arguments in directory, headless.
TRunResult RunProgram(const char* program, const fs::path& directory, const QStringList& arguments) {
  QProcess ide;
  ide.setWorkingDirectory(QString::fromStdString(directory.string()));
  auto environment = QProcessEnvironment::systemEnvironment();
  environment.remove("DISPLAY");
  environment.remove("WAYLAND_DISPLAY");
  environment.remove("QT_QPA_PLATFORM");
  ide.setProcessEnvironment(environment);
  ide.start(program, arguments);
  TRunResult result;
  if (!ide.waitForFinished(120000)) {
    ide.kill();
    ide.waitForFinished();
    result.Err = std::string(program) + " did not finish";
    return result;
  }
  result.Status = ide.exitStatus() == QProcess::NormalExit ? ide.exitCode() : -1;
  result.Out = ide.readAllStandardOutput().toStdString();
  result.Err = ide.readAllStandardError().toStdString();
  return result;
}

TRunResult RunIde(const fs::path& directory, const QStringList& arguments) {
  return RunProgram(KEZ_IDE, directory, arguments);
}

// Every file below directory by its relative path, with its bytes.
std::map<std::string, std::string> FilesBelow(const fs::path& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(directory))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), directory).string()] = ReadFileBytes(entry.path());
  return files;
}

QStringList RunArguments(const std::string& answers) {
  return {"--run", kExpertName, "--answers", QString::fromStdString(answers)};
}

struct TKind {
  const char* example;  // examples/<example>.answers, writing into out/<example>
  const char* name;
  const char* moduleType;
  const char* apiType;
};

void PrintTo(const TKind& kind, std::ostream* out) { *out << kind.example; }

class EveryKind : public ::testing::TestWithParam<TKind> {};

TEST_P(EveryKind, GeneratesAndOpensItsProject) {
  const TKind& kind = GetParam();
  TempDir dir;
  const fs::path project = dir.Path() / "out" / kind.example;
  fs::create_directories(project);
  const fs::path shots = dir.Path() / "shots";

  QStringList arguments = RunArguments(std::string(KEZ_EXAMPLES) + "/" + kind.example + ".answers");
  arguments << "--screenshots" << QString::fromStdString(shots.string());
  const TRunResult run = RunIde(dir.Path(), arguments);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");

  const fs::path projectFile = project / (std::string(kind.name) + ".bpr");
  EXPECT_NE(run.Out.find("Project: " + projectFile.string() + "\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("Module: " + project.string()), std::string::npos) << run.Out;
  const TProjectFile opened = ReadProjectFile(projectFile.string());
  EXPECT_EQ(opened.Value("Name"), kind.name);
  EXPECT_EQ(opened.Value("ModuleType"), kind.moduleType);
  EXPECT_EQ(opened.Value("ApiType"), kind.apiType);
  EXPECT_FALSE(opened.Modules.empty());
  for (const TProjectModule& module : opened.Modules)
    EXPECT_TRUE(fs::is_regular_file(opened.ModuleFilePath(module.Path))) << module.Path;
  // One picture per page shown, at least the first two, and one of the summary.
  EXPECT_GE(std::distance(fs::directory_iterator(shots), fs::directory_iterator()), 3);
  EXPECT_TRUE(std::any_of(fs::directory_iterator(shots), fs::directory_iterator(), [](const fs::directory_entry& shot) {
    return shot.path().filename().string().find("-Summary.png") != std::string::npos;
  }));
  // The plan came first, one line a path in the empty project folder: folders and new files.
  const std::string plan = run.Out.substr(0, run.Out.find("Module: "));
  std::istringstream lines(plan);
  int planned = 0;
  for (std::string line; std::getline(lines, line); ++planned)
    EXPECT_TRUE(line.rfind("new " + project.string() + "/", 0) == 0 || line.rfind("mkdir " + project.string() + "/", 0) == 0)
        << line;
  EXPECT_GT(planned, 2);
  EXPECT_NE(plan.find("new " + projectFile.string() + "\n"), std::string::npos) << run.Out;
}

// The macros a run keeps beside its project generate the same project again through genwright.
TEST_P(EveryKind, ItsKeptMacrosGenerateItAgainThroughGenwrightByteForByte) {
  const TKind& kind = GetParam();
  TempDir dir;
  const fs::path project = dir.Path() / "out" / kind.example;
  const fs::path again = dir.Path() / "again";
  fs::create_directories(project);
  fs::create_directories(again);
  ASSERT_EQ(RunIde(dir.Path(), RunArguments(std::string(KEZ_EXAMPLES) + "/" + kind.example + ".answers")).Status, 0);
  const std::string macrosFile = std::string(kind.name) + ".macros";
  ASSERT_TRUE(fs::is_regular_file(project / macrosFile));

  const fs::path expert = fs::path(KEZ_EXPERT_LIBRARY).parent_path();
  const TRunResult run =
      RunProgram(KEZ_GENWRIGHT, dir.Path(),
                 {"-f", QString::fromStdString((project / macrosFile).string()), "-s",
                  QString::fromStdString((expert / "script").string()), "-o", "again", "newproj.inf"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  std::map<std::string, std::string> expected = FilesBelow(project);
  // The answers and the record are the expert's bookkeeping, which a plain genwright run leaves out.
  expected.erase(macrosFile);
  expected.erase(".genwright/record");
  EXPECT_GE(expected.size(), 3u);
  EXPECT_EQ(FilesBelow(again), expected);
}

// A run that takes no pictures builds less (the colour dialog, for one: the wizard is handed its
// answer instead): the answers give the same project either way.
TEST(UnattendedPictures, TheSameAnswersGiveTheSameProjectWithAndWithoutScreenshots) {
  TempDir dir;
  const fs::path project = dir.Path() / "out" / "mdi-docview";
  const std::string answers = std::string(KEZ_EXAMPLES) + "/mdi-docview.answers";
  ASSERT_NE(ReadFileBytes(answers).find("\nWndColor=#"), std::string::npos) << "the example opens the colour dialog";
  fs::create_directories(project);
  const TRunResult shown = RunIde(dir.Path(), RunArguments(answers) << "--screenshots" << "shots");
  ASSERT_EQ(shown.Status, 0) << shown.Err;
  EXPECT_TRUE(fs::exists(dir.Path() / "shots")) << "the pictures were taken";
  const std::map<std::string, std::string> withPictures = FilesBelow(project);
  fs::remove_all(project);
  fs::create_directories(project);
  const TRunResult unseen = RunIde(dir.Path(), RunArguments(answers));
  ASSERT_EQ(unseen.Status, 0) << unseen.Err;
  EXPECT_EQ(unseen.Out, shown.Out);
  EXPECT_GE(withPictures.size(), 3u);
  EXPECT_EQ(FilesBelow(project), withPictures);
  EXPECT_NE(withPictures.at("Editor.macros").find("BACKCOLOR=TColor(0x996633)"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Examples, EveryKind,
                         ::testing::Values(TKind{"mdi-docview", "Editor", "EXE", "MDI"},
                                           TKind{"mdi", "Viewer", "EXE", "MDI"},
                                           TKind{"sdi-docview", "Notes", "EXE", "SDI"},
                                           TKind{"sdi", "Painter", "EXE", "SDI"},
                                           TKind{"dialog", "Calc", "EXE", "DLG"},
                                           TKind{"empty", "Blank", "EXE", "NONE"},
                                           TKind{"library", "Tools", "DLL", ""},
                                           TKind{"console", "Hello", "CON", ""}),
                         [](const ::testing::TestParamInfo<TKind>& row) {
                           std::string name = row.param.example;
                           std::erase(name, '-');
                           return name;
                         });

TEST(IdeProgram, AnswersHelpAndVersionAndRefusesABadLineWithoutADisplay) {
  TempDir dir;
  const TRunResult version = RunIde(dir.Path(), {"--version"});
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out, std::string("kez-ide ") + KEZ_VERSION + "\n");
  const TRunResult help = RunIde(dir.Path(), {"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_EQ(help.Out.rfind("Usage: kez-ide [--expert PATH]...\n", 0), 0u) << help.Out;
  const TRunResult bad = RunIde(dir.Path(), {"--run=x"});
  EXPECT_EQ(bad.Status, 2);
  EXPECT_EQ(bad.Err.rfind("kez-ide: --run and --answers go together\nUsage: kez-ide", 0), 0u) << bad.Err;
  EXPECT_EQ(bad.Out, "");
}

// A copy of the expert with one of the small test scripts beside it, and an answers file for an
// empty GUI project written into out/.
class UnattendedEnd : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(Dir.Path() / "out");
    fs::create_directories(Dir.Path() / "lib");
    fs::copy_file(KEZ_EXPERT_LIBRARY, Library());
  }

  std::string Library() const { return (Dir.Path() / "lib" / "libkezexpert.so").string(); }

  void UseScript(const char* scripts) {
    fs::copy(fs::path(KEZ_TEST_SCRIPTS) / scripts, Dir.Path() / "lib" / "script");
  }

  TRunResult Run(const std::string& answers, QStringList extra = {}) {
    WriteFileBytes(Dir / "run.answers", answers);
    QStringList arguments = {"--expert", QString::fromStdString(Library())};
    arguments << RunArguments("run.answers") << extra;
    return RunIde(Dir.Path(), arguments);
  }

  static std::string EmptyProject(const std::string& name = "demo") {
    return "AppName=" + name + "\nAppPath=out\nKezRoot=.\nRadioButton7=1\n";
  }

  TempDir Dir;
};

TEST_F(UnattendedEnd, FinishedRunPrintsThePlanTheModulesTheProjectAndTheClosingLine) {
  UseScript("finished");
  const TRunResult run = Run(EmptyProject());
  EXPECT_EQ(run.Status, 0) << run.Err;
  const std::string out = (Dir.Path() / "out").string();
  EXPECT_EQ(run.Out, "mkdir " + out + "/.genwright\nnew " + out + "/demo.cpp\nnew " + out + "/demo.bpr\nnew " + out +
                         "/demo.macros\nnew " + out + "/.genwright/record\nModule: " + out + "/demo.cpp\nProject: " + out +
                         "/demo.bpr\nGenerated 4 files in " + out + " (0 replaced)\n");
  EXPECT_EQ(run.Err, "");
}

TEST_F(UnattendedEnd, WizardThatCannotBeFinishedEndsWithTwoAndWritesNothing) {
  UseScript("finished");
  const struct {
    std::string answers;
    std::string err;  // a line standard error must hold
  } cases[] = {
      {"NoSuchControl=1\n", "kez-ide: answer NoSuchControl (line 1): the wizard has no control named NoSuchControl\n"},
      {"AppName=1x\nAppPath=out\nKezRoot=.\n", "ERROR: The application name is not a valid identifier.\n"},
      {"AppName=demo\nAppPath=missing\nKezRoot=.\n", "ERROR: The path entered does not exist.\n"},
      {EmptyProject() + "RadioButton1=0\n", "kez-ide: answer RadioButton1 (line 5): a radio button is cleared by choosing another one\n"},
      {"AppName=demo\nAppPath=out\nKezRoot=.\nRadioButton7=yes\n",
       "kez-ide: answer RadioButton7 (line 4): RadioButton7 takes 1 or 0, not \"yes\"\n"},
      {EmptyProject() + "Edit30=TDialog\n", "kez-ide: answer Edit30 (line 5) was never used: its page is not shown for this kind of application\n"},
      {EmptyProject() + "SystemColors=NO_SUCH_COLOR\n", "was never used"},
      {"AppName=demo\nAppPath=out\nKezRoot=.\nRadioButton4=1\nSystemColors=NO_SUCH_COLOR\n",
       "kez-ide: answer SystemColors (line 5): SystemColors has no row \"NO_SUCH_COLOR\"\n"},
      // Rows are numbered from 0: the row count itself is no row.
      {"AppName=demo\nAppPath=out\nKezRoot=.\nRadioButton4=1\nSystemColors=20\n",
       "kez-ide: answer SystemColors (line 5): SystemColors has no row \"20\"\n"},
      {"AppName=demo\nAppPath=out\nKezRoot=.\nRadioButton4=1\nWndColor=#33669\n",
       "kez-ide: answer WndColor: \"#33669\" is no #RRGGBB colour\n"},
      {"AppName=demo\nAppPath=out\nKezRoot=.\nRadioButton4=1\nWndColor=336699\n",
       "kez-ide: answer WndColor: \"336699\" is no #RRGGBB colour\n"},
  };
  for (const auto& c : cases) {
    const TRunResult run = Run(c.answers);
    EXPECT_EQ(run.Status, 2) << c.answers << run.Err;
    EXPECT_NE(run.Err.find(c.err), std::string::npos) << c.answers << run.Err;
    EXPECT_EQ(run.Out, "Nothing generated: the wizard was cancelled\n") << c.answers;
    EXPECT_TRUE(fs::is_empty(Dir.Path() / "out")) << c.answers;
  }
}

// A plan that would replace a file ends with 2, the files on standard error and nothing
// written, unless --overwrite: also hand edits in a folder that holds no project file. (In a
// folder that holds the record of a generation the run is an update, which keeps hand edits.)
TEST_F(UnattendedEnd, APlanThatReplacesFilesIsWrittenOnlyWithOverwrite) {
  UseScript("finished");
  const std::string out = (Dir.Path() / "out").string();
  for (const bool withProjectFile : {false, true}) {
    SCOPED_TRACE(withProjectFile ? "hand edits and a project file" : "hand edits, no project file");
    fs::remove_all(out + "/.genwright");
    WriteFileBytes(out + "/demo.cpp", "hand edits");
    if (withProjectFile) WriteFileBytes(out + "/demo.bpr", "kept");
    const auto before = kez::test::ImageOf(out);
    // The answers kept by the first --overwrite run are the same the second time.
    const std::string project = (withProjectFile ? "replaces " : "new ") + out + "/demo.bpr\n" +
                                (withProjectFile ? "unchanged " : "new ") + out + "/demo.macros\n" + "new " + out +
                                "/.genwright/record\n";

    TRunResult run = Run(EmptyProject());
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "mkdir " + out + "/.genwright\nreplaces " + out + "/demo.cpp\n" + project +
                           "Nothing generated: cancelled before anything was written\n");
    const std::string count = withProjectFile ? "2 files" : "1 file";
    EXPECT_EQ(run.Err, "kez-ide: the run would replace " + count + "; nothing was written (--overwrite replaces them):\n"
                       "replaces " + out + "/demo.cpp\n" + (withProjectFile ? "replaces " + out + "/demo.bpr\n" : ""));
    EXPECT_EQ(kez::test::ImageOf(out), before);

    run = Run(EmptyProject(), {"--overwrite"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_NE(ReadFileBytes(out + "/demo.cpp"), "hand edits");
    EXPECT_NE(run.Out.find("Generated 4 files in " + out + " (" + (withProjectFile ? "2" : "1") + " replaced)\n"),
              std::string::npos) << run.Out;
    fs::remove(out + "/demo.bpr");
  }
}

TEST_F(UnattendedEnd, DryRunPrintsThePlanAndWritesNothing) {
  UseScript("finished");
  const std::string out = (Dir.Path() / "out").string();
  TRunResult run = Run(EmptyProject(), {"--dry-run"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "mkdir " + out + "/.genwright\nnew " + out + "/demo.cpp\nnew " + out + "/demo.bpr\nnew " + out +
                         "/demo.macros\nnew " + out + "/.genwright/record\nNothing generated: cancelled before anything was written\n");
  EXPECT_TRUE(fs::is_empty(out));

  // On a generated project the run is an update: a hand edit the answers do not touch is kept.
  ASSERT_EQ(Run(EmptyProject()).Status, 0);
  WriteFileBytes(out + "/demo.cpp", "hand edits");
  const auto before = kez::test::ImageOf(out);
  run = Run(EmptyProject(), {"--dry-run"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "keep " + out + "/demo.cpp\nunchanged " + out + "/demo.bpr\nunchanged " + out +
                         "/demo.macros\nunchanged " + out + "/.genwright/record\nNothing generated: cancelled before anything was written\n");
  EXPECT_EQ(kez::test::ImageOf(out), before);
}

// The wizard that follows the script error's box is cancelled: the answers have no more to give.
TEST_F(UnattendedEnd, ScriptErrorEndsWithOneAndItsHostError) {
  UseScript("failing");
  const TRunResult run = Run(EmptyProject());
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "Genwright: Division by zero, Line 7, File " + (Dir.Path() / "lib").string() +
                         "/script/newproj.inf\nHost error: KEZ Genwright\n");
  EXPECT_EQ(run.Out, "Nothing generated: the script stopped with an error\n");
  EXPECT_TRUE(fs::is_empty(Dir.Path() / "out"));  // the project file it wrote is not there
}

TEST_F(UnattendedEnd, AScriptErrorTwoIncludesDeepListsTheIncludingScriptsBelowItsMessage) {
  UseScript("included-error");
  const TRunResult run = Run(EmptyProject());
  EXPECT_EQ(run.Status, 1);
  const std::string script = (Dir.Path() / "lib/script").string();
  EXPECT_EQ(run.Err, "Genwright: Division by zero, Line 3, File " + script + "/body.inf\n"
                     "  included from " + script + "/parts.inf, Line 3\n"
                     "  included from " + script + "/newproj.inf, Line 4\n"
                     "Host error: KEZ Genwright\n");
}

TEST_F(UnattendedEnd, MissingScriptEndsWithOneAndNoProject) {
  const TRunResult run = Run(EmptyProject());
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "Genwright: Input script file: newproj.inf Not found.\nkez-ide: the project cannot be opened: " +
                         (Dir.Path() / "out" / "demo.bpr").string() + ": cannot be read\n");
}

TEST_F(UnattendedEnd, ExpertThatCannotBeLoadedOrFoundEndsWithThree) {
  WriteFileBytes(Dir / "run.answers", EmptyProject());
  const std::string missing = (Dir.Path() / "none.so").string();
  TRunResult run = RunIde(Dir.Path(), QStringList{"--expert", QString::fromStdString(missing)} << RunArguments("run.answers"));
  EXPECT_EQ(run.Status, 3);
  EXPECT_EQ(run.Err.rfind("kez-ide: " + missing + ": cannot be loaded: ", 0), 0u) << run.Err;

  run = RunIde(Dir.Path(), {"--expert", QString::fromStdString(Library()), "--run", "No Such Expert", "--answers", "run.answers"});
  EXPECT_EQ(run.Status, 3);
  EXPECT_EQ(run.Err, "kez-ide: no expert called \"No Such Expert\" is loaded (loaded: \"KEZ Tovo Epxert\")\n");
  EXPECT_TRUE(fs::is_empty(Dir.Path() / "out"));
}

// --- kez-ide --run NAME --answers FILE --update on a real project of each template set ------

// One expert and the places in its MDI document/view project "Editor" that the cases edit.
struct TUpdateSet {
  const char* Expert;
  const char* TitleFile;   // a file that shows the title
  const char* TitleLine;   // the start of the title's line in it, before the title
  const char* EditBefore;  // a line of TitleFile far from the title: the hand edit goes above it
  const char* DeletedFile;  // a file the title change changes too
  const char* HelpFile;     // a file the project has only with help
};

void PrintTo(const TUpdateSet& set, std::ostream* out) { *out << set.Expert; }

const char* const kHandEdit = "// A note of the project's own, written by hand.";

class IdeUpdate : public ::testing::TestWithParam<TUpdateSet> {
protected:
  // The first generation, with answers of its own on several pages, which an update must keep.
  void SetUp() override {
    fs::create_directories(Project);
    const TRunResult first = Run("AppName=Editor\nAppPath=out/editor\nKezRoot=" + Dir.Path().string() +
                                 "\nRadioButton4=1\nCheckBox1=1\nAdvanced.RadioButton3=1\nEdit5=Copyright 2026 Ann\n"
                                 "Edit7=Ann Example\nEdit9=KEZ Editor\nWndColor=#336699\n");
    ASSERT_EQ(first.Status, 0) << first.Err;
    ASSERT_TRUE(Has(Read(GetParam().TitleFile), GetParam().TitleLine + std::string("KEZ Editor\"")));
  }

  TRunResult Run(const std::string& answers, QStringList options = {}) const {
    WriteFileBytes(Dir / "run.answers", answers);
    QStringList arguments = {"--run", GetParam().Expert, "--answers", "run.answers"};
    return RunIde(Dir.Path(), arguments << options);
  }
  // An update that changes the answers FILE gives, on top of those the project keeps.
  TRunResult Update(const std::string& changed, QStringList options = {}) const {
    return Run("AppPath=out/editor\n" + changed, QStringList{"--update"} << options);
  }

  std::string Read(const std::string& relative) const { return ReadFileBytes(Project / relative); }
  void Write(const std::string& relative, const std::string& bytes) const { WriteFileBytes(Project / relative, bytes); }
  std::string Line(const std::string& keyword, const std::string& relative) const {
    return keyword + " " + (Project / relative).string() + "\n";
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  // The closing line a run of plan (the lines kez-ide printed first) ends with: every file of
  // the plan, those written over the last run's own files updated, and the removed ones.
  std::string ClosingLineOf(const std::string& out) const {
    std::istringstream lines(out.substr(0, out.find("Module: ")));
    int files = 0, updated = 0, replaced = 0, removed = 0;
    for (std::string line; std::getline(lines, line);) {
      const std::string keyword = line.substr(0, line.find(' '));
      if (keyword == "update" || keyword == "merge" || keyword == "conflict") ++updated;
      if (keyword == "replaces") ++replaced;
      if (keyword == "remove") ++removed;
      if (keyword != "mkdir" && keyword != "missing-source" && keyword != "remove" && keyword != "keep" &&
          keyword != "keep-deleted")
        ++files;
    }
    return "Generated " + std::to_string(files) + " files in " + Project.string() + " (" + std::to_string(updated) +
           " updated, " + std::to_string(replaced) + " replaced" + (removed ? ", " + std::to_string(removed) + " removed" : "") +
           ")\n";
  }

  // Puts line above the line that starts with before, with the file's own line end.
  void InsertLine(const std::string& relative, const std::string& before, const std::string& line) const {
    std::string text = Read(relative);
    const std::size_t at = text.find("\n" + before);
    ASSERT_NE(at, std::string::npos) << before;
    text.insert(at + 1, line + (Has(text, "\r\n") ? "\r\n" : "\n"));
    Write(relative, text);
  }

  TempDir Dir;
  const fs::path Project = Dir.Path() / "out" / "editor";
};

TEST_P(IdeUpdate, AnEditTheNewTitleDoesNotTouchSurvivesAndTheNewTitleIsInPlace) {
  const TUpdateSet& set = GetParam();
  InsertLine(set.TitleFile, set.EditBefore, kHandEdit);
  const TRunResult run = Update("Edit9=Scribe\n");
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_TRUE(Has(run.Out, Line("merge", set.TitleFile))) << run.Out;
  EXPECT_TRUE(Has(run.Out, Line("update", set.DeletedFile))) << run.Out;
  EXPECT_TRUE(Has(run.Out, ClosingLineOf(run.Out))) << run.Out;
  const std::string merged = Read(set.TitleFile);
  EXPECT_TRUE(Has(merged, kHandEdit));
  EXPECT_TRUE(Has(merged, set.TitleLine + std::string("Scribe\"")));
  EXPECT_FALSE(Has(merged, "KEZ Editor"));
  // The answers the project kept and FILE did not give stay as they were.
  const std::string macros = Read("Editor.macros");
  for (const char* kept : {"AppTitle=Scribe", "Copyright=Copyright 2026 Ann", "Author=Ann Example",
                           "OPT_APPL_STARTUP_MAX=-1", "BACKCOLOR=TColor(0x996633)"})
    EXPECT_TRUE(Has(macros, kept)) << kept;
}

// Without a choice a conflict writes nothing and ends with 2; each choice writes what it says,
// and the rest of the update with it.
TEST_P(IdeUpdate, AnEditOnTheTitlesLineIsAConflictWithEachOfTheThreeChoices) {
  const TUpdateSet& set = GetParam();
  const std::string titleLine = set.TitleLine + std::string("KEZ Editor\"");
  std::string text = Read(set.TitleFile);
  text.insert(text.find(titleLine) + titleLine.size(), " /* mine */");
  Write(set.TitleFile, text);
  const kez::test::TreeImage before = kez::test::ImageOf(Project);

  const TRunResult refused = Update("Edit9=Scribe\n");
  EXPECT_EQ(refused.Status, 2);
  EXPECT_TRUE(Has(refused.Out, Line("conflict", set.TitleFile))) << refused.Out;
  EXPECT_EQ(refused.Err, "kez-ide: 1 conflict; nothing was written (--conflicts=mine|theirs|markers decides them):\n" +
                             Line("conflict", set.TitleFile));
  EXPECT_EQ(kez::test::ImageOf(Project), before);

  const struct {
    const char* Choice;
    std::vector<std::string> Has;
    std::vector<std::string> Lacks;
  } choices[] = {
      {"mine", {titleLine + " /* mine */"}, {"Scribe", "<<<<<<<"}},
      {"theirs", {set.TitleLine + std::string("Scribe\"")}, {"/* mine */", "<<<<<<<"}},
      {"markers", {"<<<<<<< mine", titleLine + " /* mine */", "=======", set.TitleLine + std::string("Scribe\""),
                   ">>>>>>> theirs"}, {}},
  };
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.Choice);
    for (const auto& [file, bytes] : before)
      if (fs::is_regular_file(Project / file)) Write(file, bytes);
    const TRunResult run = Update("Edit9=Scribe\n", {QString("--conflicts=") + choice.Choice});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(Has(run.Out, Line("conflict", set.TitleFile))) << run.Out;
    const std::string written = Read(set.TitleFile);
    for (const std::string& part : choice.Has) EXPECT_TRUE(Has(written, part)) << part;
    for (const std::string& part : choice.Lacks) EXPECT_FALSE(Has(written, part)) << part;
    EXPECT_TRUE(Has(Read(set.DeletedFile), "Scribe"));  // the rest of the update is written
  }
}

TEST_P(IdeUpdate, AFileTheUserDeletedIsNotWrittenAgain) {
  const TUpdateSet& set = GetParam();
  fs::remove(Project / set.DeletedFile);
  const TRunResult run = Update("Edit9=Scribe\n");
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(Has(run.Out, Line("keep-deleted", set.DeletedFile))) << run.Out;
  EXPECT_FALSE(fs::exists(Project / set.DeletedFile));
}

TEST_P(IdeUpdate, AFileTheNewAnswersDropIsOfferedForRemovalAndRemoved) {
  const TUpdateSet& set = GetParam();
  ASSERT_TRUE(fs::exists(Project / set.HelpFile));
  const TRunResult run = Update("CheckBox13=0\n");
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(Has(run.Out, Line("remove", set.HelpFile))) << run.Out;
  EXPECT_FALSE(fs::exists(Project / set.HelpFile));
  EXPECT_TRUE(Has(run.Out, ClosingLineOf(run.Out))) << run.Out;
}

// Every answer comes back from the kept macros: with none changed the plan is all unchanged and
// not a byte nor a time stamp of the folder changes.
TEST_P(IdeUpdate, AnUpdateWithNothingChangedIsAllUnchangedAndWritesNothing) {
  std::map<std::string, fs::file_time_type> times;
  for (const auto& entry : fs::recursive_directory_iterator(Project)) times[entry.path()] = entry.last_write_time();
  const kez::test::TreeImage before = kez::test::ImageOf(Project);

  const TRunResult run = Update("");
  ASSERT_EQ(run.Status, 0) << run.Err;
  std::istringstream lines(run.Out.substr(0, run.Out.find("Module: ")));
  int planned = 0;
  for (std::string line; std::getline(lines, line); ++planned)
    EXPECT_TRUE(line.starts_with("unchanged " + Project.string() + "/")) << line;
  EXPECT_GT(planned, 10);
  EXPECT_TRUE(Has(run.Out, "Generated " + std::to_string(planned) + " files in " + Project.string() + " (0 replaced)\n"))
      << run.Out;
  EXPECT_EQ(kez::test::ImageOf(Project), before);
  for (const auto& entry : fs::recursive_directory_iterator(Project))
    EXPECT_EQ(entry.last_write_time(), times[entry.path()]) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Sets, IdeUpdate,
    ::testing::Values(TUpdateSet{"KEZ Tovo Epxert", "editor.cpp", "  : TApplication(\"",
                                 "void TEditorAppl::OpenFile(const char* path)", "editor.rc", "editor.hpj"},
                      TUpdateSet{"Qt Widgets Application", "editorframe.cpp",
                                 "  setWindowTitle(TEditorAppl::WindowTitle(QStringLiteral(\"",
                                 "void TEditorMainWindow::FileNew()", "editorabt.cpp", "Editor.html"}),
    [](const ::testing::TestParamInfo<TUpdateSet>& row) { return row.param.Expert[0] == 'K' ? "Kez" : "Qt"; });

// --update needs the project: the answers name its folder, and the folder holds one.
TEST(IdeUpdateRefusal, AnUpdateWithoutAProjectEndsWithTwoAndItsReason) {
  TempDir dir;
  fs::create_directories(dir.Path() / "plain");
  const struct {
    std::string Answers;
    std::string Error;
  } cases[] = {
      {"Edit9=Scribe\n", "kez-ide: --update needs the project's folder: the answers give no AppPath\n"},
      {"AppPath=plain\n", "kez-ide: --update: " + (dir.Path() / "plain").string() +
                              " holds no generated project (no .genwright/record)\n"},
  };
  for (const auto& c : cases) {
    WriteFileBytes(dir / "run.answers", c.Answers);
    const TRunResult run = RunIde(dir.Path(), RunArguments("run.answers") << "--update");
    EXPECT_EQ(run.Status, 2) << c.Answers;
    EXPECT_EQ(run.Err, c.Error);
    EXPECT_EQ(run.Out, "");
    EXPECT_TRUE(fs::is_empty(dir.Path() / "plain"));
  }
}

}  // namespace
