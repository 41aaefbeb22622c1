// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Changing a project later: a real project of each template set, generated through
// `genwright --update` into an empty folder (which keeps the record), edited by hand, then
// updated with other answers or another template set. Every edit the new answers do not touch
// survives; an edit they do touch is a conflict the user decides; what the user deleted or
// replaced stays so; a commit that fails leaves the folder as it was; and only an update that
// merges needs the merge module.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "tests/templates/generated_project.h"
#include "tests/templates/wizard_answers.h"

namespace kez::test {
namespace {

namespace fs = std::filesystem;

// One template set and the places in its MDI document/view project that the cases edit.
struct SetCase {
  const char* Name;
  std::string LibDir;       // the expert installation: script/ inside
  std::string KezRoot;
  std::string TitleFile;    // a file that shows the title
  std::string TitleLine;    // the start of the title's line in it
  std::string EditBefore;   // a line of TitleFile far from the title: the hand edit goes above it
  std::string Icon;         // a WriteBinary copy
  std::string DeletedFile;  // a file the title change changes too
  std::string HelpFile;     // a file the run drops without help
  std::string Template;     // a template of the set, relative to script/, and a line of it
  std::string TemplateLine;  // that the changed set adds a line before
};

std::ostream& operator<<(std::ostream& out, const SetCase& c) { return out << c.Name; }

const SetCase kSets[] = {
    {"Kez", KEZ_LIB_DIR, KEZ_STUB_DIR, "editor.cpp", "  : TApplication(\"",
     "void TEditorAppl::OpenFile(const char* path)", "res/editor.ico", "editor.rc", "editor.hpj", "app.inf",
     "int KezMain(int, char*[])"},
    {"Qt", KEZ_QT_LIB_DIR, "/usr", "editorframe.cpp", "  setWindowTitle(TEditorAppl::WindowTitle(QStringLiteral(\"",
     "void TEditorMainWindow::FileNew()", "res/editor.png", "editorabt.cpp", "Editor.html", "frame.inf",
     "void @FRAME_CLASS@::closeEvent(QCloseEvent* event)"},
};

const char* const kHandEdit = "// A note of the project's own, written by hand.";

class Update : public ::testing::TestWithParam<SetCase> {
protected:
  void SetUp() override {
    const ProcessResult first = RunCommand(FirstRun(Project.Path()), Work.Path());
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    ASSERT_TRUE(fs::is_regular_file(Project.Path() / ".genwright/record"));
    ASSERT_NE(Read(GetParam().TitleFile).find(GetParam().TitleLine + "Editor\""), std::string::npos);
  }

  // The first generation of the set's project into the empty folder project.
  std::string FirstRun(const fs::path& project) const {
    std::string command = Genwright(GetParam().LibDir + "/script", project) + " --defaults";
    for (const auto& [name, text] : WizardMacros({"Editor", 0, 0}, GetParam().KezRoot))
      command += " -D " + ShellQuote(name + "=" + text);
    return command + " newproj.inf";
  }

  // genwright --update on the project (the fixture's when none is given) with the script folder
  // scriptDir; the options follow.
  std::string Genwright(const std::string& scriptDir, const fs::path& project = {}) const {
    return ShellQuote(Program) + " --update " + ShellQuote((project.empty() ? Project.Path() : project).string()) +
           " -s " + ShellQuote(scriptDir);
  }
  ProcessResult RunUpdate(const std::string& options, const std::string& scriptDir = "") const {
    const std::string dir = scriptDir.empty() ? GetParam().LibDir + "/script" : scriptDir;
    return RunCommand(Genwright(dir) + " " + options + " newproj.inf", Work.Path());
  }

  std::string Read(const std::string& relative) const { return ReadFileBytes(Project.Path() / relative); }
  void Write(const std::string& relative, const std::string& bytes) const {
    WriteFileBytes(Project.Path() / relative, bytes);
  }
  // The plan line "KEYWORD PATH" of a file of the project.
  std::string Line(const std::string& keyword, const std::string& relative) const {
    return keyword + " " + (Project.Path() / relative).string() + "\n";
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  // The line starting with start in the file's text, without its line end.
  std::string LineStarting(const std::string& relative, const std::string& start) const {
    const std::string text = Read(relative);
    const std::size_t at = text.find("\n" + start);
    if (at == std::string::npos) return {};
    const std::size_t end = text.find('\n', at + 1);
    std::string line = text.substr(at + 1, end - at - 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }

  // Puts line above the line that starts with before, with the file's own line end.
  void InsertLine(const std::string& relative, const std::string& before, const std::string& line) const {
    std::string text = Read(relative);
    const std::size_t at = text.find("\n" + before);
    ASSERT_NE(at, std::string::npos) << before;
    text.insert(at + 1, line + (Has(text, "\r\n") ? "\r\n" : "\n"));
    Write(relative, text);
  }

  std::string Program = KEZ_GENWRIGHT;
  TempDir Work;
  TempDir Project;
};

TEST_P(Update, AnEditTheNewTitleDoesNotTouchSurvivesAndTheNewTitleIsInPlace) {
  const SetCase& c = GetParam();
  InsertLine(c.TitleFile, c.EditBefore, kHandEdit);
  const ProcessResult run = RunUpdate("-D AppTitle=Scribe");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_TRUE(Has(run.Out, Line("merge", c.TitleFile))) << run.Out;
  EXPECT_TRUE(Has(run.Out, Line("update", c.DeletedFile))) << run.Out;
  // The closing line counts what the lines above say the update writes over the last run's files.
  std::istringstream lines(run.Out);
  int files = 0, updated = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("AddModule: ") || line.starts_with("Generated ")) continue;
    ++files;
    if (line.starts_with("update ") || line.starts_with("merge ")) ++updated;
  }
  EXPECT_TRUE(Has(run.Out, "\nGenerated " + std::to_string(files) + " files in " + Project.Path().string() + " (" +
                               std::to_string(updated) + " updated, 0 replaced)\n"))
      << run.Out;
  const std::string merged = Read(c.TitleFile);
  EXPECT_TRUE(Has(merged, kHandEdit));
  EXPECT_TRUE(Has(merged, c.TitleLine + "Scribe\""));
  EXPECT_FALSE(Has(merged, c.TitleLine + "Editor\""));
  // The kept answers hold the new title, and the next update starts from them.
  EXPECT_TRUE(Has(Read("Editor.macros"), "AppTitle=Scribe"));
  const ProcessResult again = RunUpdate("");
  EXPECT_EQ(again.ExitCode, 0) << again.Err;
  EXPECT_TRUE(Has(again.Out, Line("keep", c.TitleFile))) << again.Out;
  EXPECT_EQ(Read(c.TitleFile), merged);
}

// An edit on the title's own line conflicts with the new title: without a choice nothing is
// written; each choice writes what it says.
TEST_P(Update, AnEditOnTheTitlesLineIsAConflictTheUserDecides) {
  const SetCase& c = GetParam();
  const std::string titleLine = LineStarting(c.TitleFile, c.TitleLine);
  ASSERT_FALSE(titleLine.empty());
  std::string text = Read(c.TitleFile);
  text.replace(text.find(titleLine), titleLine.size(), titleLine + "  // mine");
  Write(c.TitleFile, text);
  const std::string edited = Read(c.TitleFile);
  const TreeImage before = ImageOf(Project.Path());

  const ProcessResult refused = RunUpdate("-D AppTitle=Scribe");
  EXPECT_EQ(refused.ExitCode, 2);
  EXPECT_TRUE(Has(refused.Out, Line("conflict", c.TitleFile))) << refused.Out;
  EXPECT_EQ(refused.Err, "genwright: 1 conflict; nothing was written (--conflicts=mine|theirs|markers decides them):\n" +
                             (Project.Path() / c.TitleFile).string() + "\n");
  EXPECT_EQ(ImageOf(Project.Path()), before);

  const struct {
    const char* Choice;
    std::vector<std::string> Has;
    std::vector<std::string> Lacks;
  } choices[] = {
      {"mine", {titleLine + "  // mine"}, {"Scribe", "<<<<<<<"}},
      {"theirs", {c.TitleLine + "Scribe\""}, {"// mine", "<<<<<<<"}},
      {"markers", {"<<<<<<< mine", titleLine + "  // mine", "=======", c.TitleLine + "Scribe\"", ">>>>>>> theirs"}, {}},
  };
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.Choice);
    Write(c.TitleFile, edited);
    Write("Editor.macros", before.at("Editor.macros"));
    Write(".genwright/record", before.at(".genwright/record"));
    const ProcessResult run = RunUpdate("-D AppTitle=Scribe --conflicts=" + std::string(choice.Choice));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::string written = Read(c.TitleFile);
    for (const std::string& part : choice.Has) EXPECT_TRUE(Has(written, part)) << part;
    for (const std::string& part : choice.Lacks) EXPECT_FALSE(Has(written, part)) << part;
    EXPECT_TRUE(Has(Read(c.DeletedFile), "Scribe"));  // the rest of the update is written
  }
}

TEST_P(Update, AFileTheUserDeletedIsNotWrittenAgain) {
  const SetCase& c = GetParam();
  fs::remove(Project.Path() / c.DeletedFile);
  for (const char* title : {"Scribe", "Quill"}) {
    const ProcessResult run = RunUpdate("-D AppTitle=" + std::string(title));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_TRUE(Has(run.Out, Line("keep-deleted", c.DeletedFile))) << run.Out;
    EXPECT_FALSE(fs::exists(Project.Path() / c.DeletedFile));
  }
}

TEST_P(Update, AFileTheNewAnswersDropIsRemoved) {
  const SetCase& c = GetParam();
  const ProcessResult run = RunUpdate("-D OPT_APPL_HELP=0");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_TRUE(Has(run.Out, Line("remove", c.HelpFile))) << run.Out;
  EXPECT_FALSE(fs::exists(Project.Path() / c.HelpFile));
}

TEST_P(Update, ABinaryTheUserReplacedIsKept) {
  const SetCase& c = GetParam();
  const std::string drawn("\x89PNG\r\n\x1a\n\0\0own picture", 20);
  Write(c.Icon, drawn);
  const ProcessResult run = RunUpdate("-D AppTitle=Scribe");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_TRUE(Has(run.Out, Line("keep", c.Icon))) << run.Out;
  EXPECT_EQ(Read(c.Icon), drawn);
}

// The record is the base, not the templates: a set that changed since the project was generated
// merges its change with the user's edit.
TEST_P(Update, AnUpdateFromAChangedTemplateSetKeepsTheEdits) {
  const SetCase& c = GetParam();
  InsertLine(c.TitleFile, c.EditBefore, kHandEdit);
  TempDir changed;
  fs::copy(c.LibDir + "/script", changed.Path() / "script", fs::copy_options::recursive);
  const std::string added = "// A line the template set gained.";
  const fs::path templ = changed.Path() / "script" / c.Template;
  std::string text = ReadFileBytes(templ);
  const std::size_t at = text.find("\n" + c.TemplateLine);
  ASSERT_NE(at, std::string::npos);
  text.insert(at + 1, added + "\n");
  WriteFileBytes(templ, text);

  const ProcessResult run = RunUpdate("", (changed.Path() / "script").string());
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_TRUE(Has(run.Out, Line("merge", c.TitleFile))) << run.Out;
  const std::string merged = Read(c.TitleFile);
  EXPECT_TRUE(Has(merged, kHandEdit));
  EXPECT_TRUE(Has(merged, added));
}

TEST_P(Update, AnUpdateWithNothingChangedIsAllUnchangedAndWritesNothing) {
  std::map<std::string, fs::file_time_type> times;
  for (const auto& entry : fs::recursive_directory_iterator(Project.Path())) times[entry.path()] = entry.last_write_time();
  const TreeImage before = ImageOf(Project.Path());

  const ProcessResult run = RunUpdate("");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  std::istringstream lines(run.Out);
  int planned = 0;
  std::string closing;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("AddModule: ")) continue;
    if (line.starts_with("Generated ")) {
      closing = line;
      continue;
    }
    EXPECT_TRUE(line.starts_with("unchanged " + Project.Path().string() + "/")) << line;
    ++planned;
  }
  EXPECT_GT(planned, 5);
  EXPECT_EQ(closing, "Generated " + std::to_string(planned) + " files in " + Project.Path().string() + " (0 replaced)");
  EXPECT_EQ(ImageOf(Project.Path()), before);
  for (const auto& entry : fs::recursive_directory_iterator(Project.Path()))
    EXPECT_EQ(entry.last_write_time(), times[entry.path()]) << entry.path();
}

// A commit cut short (here by a file-size limit smaller than the record) leaves every file as it
// was, the edits, the answers and the record included.
TEST_P(Update, ACommitThatFailsLeavesTheFolderAsItWas) {
  const SetCase& c = GetParam();
  InsertLine(c.TitleFile, c.EditBefore, kHandEdit);
  fs::remove(Project.Path() / c.DeletedFile);
  const TreeImage before = ImageOf(Project.Path());
  const std::string dir = c.LibDir + "/script";
  const ProcessResult run =
      RunCommand("ulimit -f 16; " + Genwright(dir) + " -D AppTitle=Scribe -D OPT_APPL_HELP=0 newproj.inf", Work.Path());
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_TRUE(run.Err.starts_with("genwright: Fault to write file: " + Project.Path().string() + "/")) << run.Err;
  EXPECT_EQ(ImageOf(Project.Path()), before);
}

// genwright with no merge module where it looks for one (a copy of the program in a folder of
// its own) generates a project, and updates one where nothing needs merging; an update that must
// merge names the module it could not load and writes nothing.
TEST_P(Update, WithoutTheMergeModuleOnlyAnUpdateThatMergesFails) {
  const SetCase& c = GetParam();
  const fs::path bin = Work.Path() / "alone/bin";
  fs::create_directories(bin);
  fs::copy_file(KEZ_GENWRIGHT, bin / "genwright");
  Program = (bin / "genwright").string();
  const fs::path missing = (fs::canonical(bin) / fs::path(KEZ_MERGE_MODULE).lexically_relative(
                                                     fs::path(KEZ_GENWRIGHT).parent_path())).lexically_normal();
  ASSERT_FALSE(fs::exists(missing));

  TempDir fresh;
  const ProcessResult first = RunCommand(FirstRun(fresh.Path()), Work.Path());
  EXPECT_EQ(first.ExitCode, 0) << first.Err;
  EXPECT_TRUE(fs::is_regular_file(fresh.Path() / ".genwright/record"));
  EXPECT_TRUE(Has(ReadFileBytes(fresh.Path() / c.TitleFile), c.TitleLine + "Editor\""));

  const ProcessResult retitled = RunUpdate("-D AppTitle=Scribe");
  EXPECT_EQ(retitled.ExitCode, 0) << retitled.Err;
  EXPECT_TRUE(Has(retitled.Out, Line("update", c.TitleFile))) << retitled.Out;
  EXPECT_TRUE(Has(Read(c.TitleFile), c.TitleLine + "Scribe\""));

  InsertLine(c.TitleFile, c.EditBefore, kHandEdit);
  const TreeImage before = ImageOf(Project.Path());
  const ProcessResult merging = RunUpdate("-D AppTitle=Editor");
  EXPECT_EQ(merging.ExitCode, 2);
  EXPECT_EQ(merging.Err, "genwright: the merge module " + missing.string() +
                             " could not be loaded: cannot open shared object file: No such file or directory\n");
  EXPECT_EQ(ImageOf(Project.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(BothSets, Update, ::testing::ValuesIn(kSets),
                         [](const ::testing::TestParamInfo<SetCase>& row) { return std::string(row.param.Name); });

}  // namespace
}  // namespace kez::test
