// The Qt Widgets expert from wizard to running program: every kind of project generated through
// the real wizard (kez-ide --run with the shipped example answers), configured and built with
// CMake, the projects in parallel, and each built program run headless. A GUI program runs with a
// probe preloaded (probe.cpp) that reports what its main window shows.
//
// Everything is made afresh in a temporary folder by one process, so no earlier build can stand
// in for one that fails today. With KEZ_QT_SCREENSHOTS=DIR the pictures of the main windows are
// kept there (DIR/<project>.png).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/testsupport.h"

namespace fs = std::filesystem;
using kez::test::ReadFileBytes;
using kez::test::TempDir;
using kez::test::WriteFileBytes;

namespace {

constexpr const char* kExpertName = "Qt Widgets Application";
// What the headless platform itself says when a window sets its size limits; no program of ours
// says it, and no display would.
constexpr const char* kHeadlessNote = "This plugin does not support propagateSizeHints()";
constexpr int kProcessMs = 600000;
constexpr int kProbeMs = 60000;

struct TCase {
  const char* Name;                   // the project's folder
  const char* Example;                // examples/<Example>.answers
  std::vector<std::string> Answers;   // added after the example's answers
  const char* Target;                 // the project's name
  bool Gui = true;
  const char* Version = "1.0";
};

// Answers no string of a generated file may take as they stand: quotes, backslashes (one at the
// end), a CMake variable, a macro reference, XML markup, a printf and an arg() place holder.
constexpr const char* kHostileTitle = R"(Tom's "Tools" \ 100% %1 <b>&amp;)";
constexpr const char* kHostileVersion = R"(2.5 "beta"\)";
constexpr const char* kHostileCompany = R"(Ann & Bob's ${HOME}\)";

// The eight kinds; the SDI document/view example once more with the title, the colour and two
// feature boxes (printing, status line) changed; the dialog example with hostile texts and a
// colour of its own.
const std::vector<TCase>& Cases() {
  static const std::vector<TCase> cases = {
      {"mdi-docview", "mdi-docview", {}, "Editor"},
      {"mdi", "mdi", {}, "Viewer"},
      {"sdi-docview", "sdi-docview", {}, "Notes"},
      {"sdi", "sdi", {}, "Painter"},
      {"dialog", "dialog", {}, "Calc"},
      {"empty", "empty", {}, "Blank"},
      {"library", "library", {}, "Tools", false},
      {"console", "console", {}, "Hello", false},
      {"changed", "sdi-docview", {"Edit9=Changed Title", "WndColor=#204060", "CheckBox11=0", "CheckBox6=0"}, "Notes"},
      {"hostile", "dialog",
       {std::string("Edit9=") + kHostileTitle, std::string("Edit4=") + kHostileVersion,
        std::string("Edit8=") + kHostileCompany, R"(Edit6=Uses ${HOME} and @Target@ "quoted" </string>\)",
        "WndColor=#208080"},
       "Calc", true, kHostileVersion},
  };
  return cases;
}

struct TOutcome {
  int Status = -1;
  std::string Out;
  std::string Err;
};

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The lines of text without those that are exactly the headless platform's note.
std::string WithoutHeadlessNotes(const std::string& text) {
  std::istringstream lines(text);
  std::string kept;
  for (std::string line; std::getline(lines, line);)
    if (line != kHeadlessNote) kept += line + "\n";
  return kept;
}

std::map<std::string, std::string> ReadReport(const fs::path& file) {
  std::map<std::string, std::string> report;
  std::istringstream lines(ReadFileBytes(file));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) report[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return report;
}

// Waits up to waitMs for process and takes its outcome; one that has not finished by then is
// killed.
TOutcome Finish(QProcess& process, int waitMs = kProcessMs) {
  TOutcome outcome;
  // waitForFinished answers false for a process that has ended already.
  if (process.state() != QProcess::NotRunning && !process.waitForFinished(waitMs)) {
    process.kill();
    process.waitForFinished();
    outcome.Err = "did not finish: ";
  }
  outcome.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  outcome.Out = process.readAllStandardOutput().toStdString();
  outcome.Err += process.readAllStandardError().toStdString();
  return outcome;
}

// Starts the processes (set up, not started yet), at most atOnce at a time, the next as soon as
// one ends, and waits for all of them.
std::vector<TOutcome> RunAll(const std::vector<std::unique_ptr<QProcess>>& processes,
                             std::size_t atOnce = std::numeric_limits<std::size_t>::max()) {
  std::vector<TOutcome> outcomes(processes.size());
  std::vector<std::pair<std::size_t, QElapsedTimer>> running;  // which, since when
  for (std::size_t next = 0; next < processes.size() || !running.empty();) {
    while (next < processes.size() && running.size() < atOnce) {
      processes[next]->start();
      running.emplace_back(next++, QElapsedTimer());
      running.back().second.start();
    }
    // Waiting a moment for the oldest doubles as the pause between two looks.
    processes[running.front().first]->waitForFinished(20);
    for (auto it = running.begin(); it != running.end();) {
      QProcess& process = *processes[it->first];
      if (process.state() == QProcess::NotRunning || it->second.elapsed() > kProcessMs) {
        outcomes[it->first] = Finish(process, 0);
        it = running.erase(it);
      } else {
        ++it;
      }
    }
  }
  return outcomes;
}

class QtProjects : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Root = std::make_unique<TempDir>();
    fs::create_directories(Runtime());
    fs::permissions(Runtime(), fs::perms::owner_all);
    Generated = Generate();
    Built = Build();
  }

  static void TearDownTestSuite() { Root.reset(); }

  static fs::path Runtime() { return Root->Path() / "runtime"; }
  static fs::path Folder(const TCase& c) { return Root->Path() / c.Name; }
  static fs::path ProjectFile(const TCase& c) { return Folder(c) / (std::string(c.Target) + ".bpr"); }

  // What the programs see: no display, a runtime and a settings folder of their own.
  static QProcessEnvironment Headless() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", Q(Runtime().string()));
    environment.insert("XDG_CONFIG_HOME", Q((Root->Path() / "config").string()));
    return environment;
  }

  // A process set up to run program, for RunAll to start.
  static std::unique_ptr<QProcess> Command(const QString& program, const QStringList& arguments,
                                           const fs::path& directory, const QProcessEnvironment& environment) {
    auto process = std::make_unique<QProcess>();
    process->setWorkingDirectory(Q(directory.string()));
    process->setProcessEnvironment(environment);
    process->setProgram(program);
    process->setArguments(arguments);
    return process;
  }

  // Each case's answers: the example's, with the project folder made the case's, then its own.
  static std::vector<TOutcome> Generate() {
    std::vector<std::unique_ptr<QProcess>> runs;
    for (const TCase& c : Cases()) {
      fs::create_directories(Folder(c));
      std::istringstream example(ReadFileBytes(std::string(KEZ_EXAMPLES) + "/" + c.Example + ".answers"));
      std::string answers;
      for (std::string line; std::getline(example, line);)
        answers += (line.rfind("AppPath=", 0) == 0 ? "AppPath=" + Folder(c).string() : line) + "\n";
      for (const std::string& line : c.Answers) answers += line + "\n";
      const fs::path file = Root->Path() / (std::string(c.Name) + ".answers");
      WriteFileBytes(file, answers);
      runs.push_back(Command(KEZ_IDE, {"--run", kExpertName, "--answers", Q(file.string())}, Root->Path(), Headless()));
    }
    return RunAll(runs);
  }

  // The projects build in parallel, with about twice as many compilers at a time as there are
  // cores to run them: each project's build gets a share of the jobs, and on a small machine
  // only a few projects build at once, so the compilers' memory stays within bounds too.
  static std::vector<TOutcome> Build() {
    const std::size_t cores = static_cast<std::size_t>(std::max(1, QThread::idealThreadCount()));
    const std::size_t projects = Cases().size();
    const std::size_t jobs = std::max<std::size_t>(1, (2 * cores + projects - 1) / projects);
    const std::size_t atOnce = std::max<std::size_t>(1, 2 * cores / jobs);
    std::vector<std::unique_ptr<QProcess>> builds;
    for (const TCase& c : Cases()) {
      const std::string cmake = KEZ_CMAKE;
      const std::string script = "'" + cmake + "' -S . -B build -G Ninja && '" + cmake +
                                 "' --build build -j " + std::to_string(jobs);
      builds.push_back(Command("/bin/sh", {"-c", Q(script)}, Folder(c), QProcessEnvironment::systemEnvironment()));
    }
    return RunAll(builds, atOnce);
  }

  static std::size_t IndexOf(const char* name) {
    const auto& cases = Cases();
    return static_cast<std::size_t>(
        std::find_if(cases.begin(), cases.end(), [name](const TCase& c) { return std::string(c.Name) == name; }) -
        cases.begin());
  }

  // The program the project file names, run with arguments; headless, with the platform's
  // note left out of its standard error.
  static TOutcome RunProgram(const TCase& c, const QStringList& arguments) {
    std::vector<std::unique_ptr<QProcess>> program;
    program.push_back(Command(Q((Folder(c) / ProgramOf(c)).string()), arguments, Folder(c), Headless()));
    TOutcome outcome = RunAll(program).front();
    outcome.Err = WithoutHeadlessNotes(outcome.Err);
    return outcome;
  }

  static std::string ProgramOf(const TCase& c) {
    std::istringstream lines(ReadFileBytes(ProjectFile(c)));
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("Program=", 0) == 0) return line.substr(8);
    return "";
  }

  // Starts the GUI program of c with the probe, waits for its report, and stops it. Stopped
  // tells whether it was still running when it was stopped; the rest comes from the probe.
  struct TProbed {
    bool Reported = false;
    bool Stopped = false;
    std::string Err;
    std::map<std::string, std::string> Report;
  };
  static TProbed Probe(const TCase& c) {
    const fs::path dir = Root->Path() / (std::string("probe-") + c.Name);
    fs::remove_all(dir);  // a report of an earlier start must not pass for this one's
    fs::create_directories(dir);
    QProcessEnvironment environment = Headless();
    environment.insert("LD_PRELOAD", KEZ_QT_PROBE);
    environment.insert("KEZ_PROBE_DIR", Q(dir.string()));
    const auto process = Command(Q((Folder(c) / ProgramOf(c)).string()), {}, Folder(c), environment);
    process->start();
    TProbed probed;
    QElapsedTimer clock;
    clock.start();
    // Waiting for the program to finish doubles as the pause between two looks.
    while (!fs::exists(dir / "report.txt") && !process->waitForFinished(20) && clock.elapsed() < kProbeMs) {
    }
    probed.Reported = fs::exists(dir / "report.txt");
    probed.Stopped = process->state() == QProcess::Running;
    process->terminate();
    if (!process->waitForFinished(kProbeMs)) {
      process->kill();
      process->waitForFinished();
    }
    probed.Err = WithoutHeadlessNotes(process->readAllStandardError().toStdString());
    if (probed.Reported) probed.Report = ReadReport(dir / "report.txt");
    if (const char* keep = std::getenv("KEZ_QT_SCREENSHOTS"); keep && fs::exists(dir / "window.png")) {
      fs::create_directories(keep);
      fs::copy_file(dir / "window.png", fs::path(keep) / (std::string(c.Name) + ".png"),
                    fs::copy_options::overwrite_existing);
    }
    return probed;
  }

  static std::unique_ptr<TempDir> Root;
  static std::vector<TOutcome> Generated;
  static std::vector<TOutcome> Built;
};

std::unique_ptr<TempDir> QtProjects::Root;
std::vector<TOutcome> QtProjects::Generated;
std::vector<TOutcome> QtProjects::Built;

// The project file lists exactly the files the run wrote, in the order it handed them to the
// IDE, and every file has LF line ends.
TEST_F(QtProjects, EveryKindIsGeneratedWithItsModulesListedAndLfLineEnds) {
  for (std::size_t i = 0; i < Cases().size(); ++i) {
    const TCase& c = Cases()[i];
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(Generated[i].Status, 0) << Generated[i].Err;
    EXPECT_EQ(Generated[i].Err, "");
    EXPECT_NE(Generated[i].Out.find("Project: " + ProjectFile(c).string() + "\n"), std::string::npos);

    std::vector<std::string> added;
    std::istringstream out(Generated[i].Out);
    for (std::string line; std::getline(out, line);)
      if (line.rfind("Module: ", 0) == 0) added.push_back(fs::path(line.substr(8)).lexically_relative(Folder(c)).string());
    std::vector<std::string> listed;
    std::istringstream project(ReadFileBytes(ProjectFile(c)));
    bool inModules = false;
    for (std::string line; std::getline(project, line);) {
      if (!line.empty() && line.front() == '[') {
        inModules = line == "[Modules]";
      } else if (inModules && !line.empty()) {
        listed.push_back(line.substr(0, line.find('=')));
      }
    }
    EXPECT_EQ(listed, added);

    std::set<std::string> onDisk;
    for (const auto& entry : fs::recursive_directory_iterator(Folder(c))) {
      const fs::path relative = entry.path().lexically_relative(Folder(c));
      if (*relative.begin() == "build" || !entry.is_regular_file()) continue;  // CMake's
      onDisk.insert(relative.string());
      if (entry.path().extension() != ".png") {
        EXPECT_EQ(ReadFileBytes(entry.path()).find('\r'), std::string::npos) << relative << " has a CR";
      }
    }
    // Beside the modules: the project file, and the answers and the record the run keeps.
    std::set<std::string> expected(listed.begin(), listed.end());
    expected.insert(ProjectFile(c).filename().string());
    expected.insert(std::string(c.Target) + ".macros");
    expected.insert(".genwright/record");
    EXPECT_EQ(onDisk, expected);
  }
}

// The answers a run keeps give genwright the same project again, byte for byte: the plain macros
// derived from them are the same outside the wizard.
TEST_F(QtProjects, EveryKindIsGeneratedAgainFromItsKeptMacros) {
  std::vector<std::unique_ptr<QProcess>> runs;
  for (const TCase& c : Cases()) {
    const fs::path again = Root->Path() / (std::string("again-") + c.Name);
    fs::create_directories(again);
    const fs::path kept = Folder(c) / (std::string(c.Target) + ".macros");
    runs.push_back(Command(KEZ_GENWRIGHT, {"-f", Q(kept.string()), "-s", KEZ_QT_SCRIPT_DIR, "-o", Q(again.string()), "newproj.inf"},
                           Root->Path(), Headless()));
  }
  const std::vector<TOutcome> outcomes = RunAll(runs);
  for (std::size_t i = 0; i < Cases().size(); ++i) {
    const TCase& c = Cases()[i];
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(outcomes[i].Status, 0) << outcomes[i].Err;
    const fs::path again = Root->Path() / (std::string("again-") + c.Name);
    std::set<std::string> first;
    for (const auto& entry : fs::recursive_directory_iterator(Folder(c))) {
      const fs::path relative = entry.path().lexically_relative(Folder(c));
      // CMake's build folder, and the kept macros and the record, which only the expert's run writes.
      if (*relative.begin() == "build" || *relative.begin() == ".genwright" || !entry.is_regular_file() ||
          relative.extension() == ".macros")
        continue;
      first.insert(relative.string());
    }
    std::set<std::string> second;
    for (const auto& entry : fs::recursive_directory_iterator(again))
      if (entry.is_regular_file()) second.insert(entry.path().lexically_relative(again).string());
    EXPECT_EQ(second, first);
    for (const std::string& relative : first) {
      if (second.count(relative) == 0) continue;
      EXPECT_EQ(ReadFileBytes(again / relative), ReadFileBytes(Folder(c) / relative)) << relative;
    }
  }
}

TEST_F(QtProjects, EveryKindBuildsWithCMake) {
  for (std::size_t i = 0; i < Cases().size(); ++i) {
    SCOPED_TRACE(Cases()[i].Name);
    EXPECT_EQ(Built[i].Status, 0) << Built[i].Out << Built[i].Err;
  }
}

TEST_F(QtProjects, EveryProgramPrintsItsNameAndVersion) {
  for (std::size_t i = 0; i < Cases().size(); ++i) {
    const TCase& c = Cases()[i];
    SCOPED_TRACE(c.Name);
    if (Built[i].Status != 0) continue;  // EveryKindBuildsWithCMake says why
    const TOutcome run = RunProgram(c, {"--version"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, std::string(c.Target) + " " + c.Version + "\n");
    EXPECT_EQ(run.Err, "");
  }
}

TEST_F(QtProjects, ConsoleProgramNamesItselfAndListsItsArguments) {
  const std::size_t i = IndexOf("console");
  ASSERT_EQ(Built[i].Status, 0);
  const TOutcome run = RunProgram(Cases()[i], {"one", "two words"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, "Hello 1.0\nCopyright 1999. All Rights reserved.\nargument 1: one\nargument 2: two words\n");
  EXPECT_EQ(run.Err, "");
}

// Each GUI program started without options stays up until it is stopped, prints nothing, and
// its main window shows what the example answered.
TEST_F(QtProjects, GuiProgramsStayUpQuietlyAndShowTheirAnswers) {
  using TExpect = std::vector<std::pair<std::string, std::string>>;  // report key, its value
  const std::map<std::string, TExpect> expected = {
      {"mdi-docview",
       {{"title", "KEZ Editor"}, {"state", "maximized"}, {"mdi.background", "#336699"}, {"mdi.children", "1"},
        {"client", "TEditorView<QPlainTextEdit<QAbstractScrollArea<QFrame<QWidget<QObject"},
        {"menus", "File:New|Open...|Save|Save As...|Print...|Print Setup...|Send...|Recent Files|Exit;"
                  "Edit:Undo|Cut|Copy|Paste;Window:New Window|Tile|Cascade|Close All;Help:Contents|About..."},
        {"toolbars", "1"}, {"toolbar", "11:New|Open...|Save|Cut|Copy|Paste|Print...|Contents|About..."},
        {"statusbar", "1"}, {"status", "Ready"}, {"acceptdrops", "1"}}},
      {"mdi",
       {{"title", "Viewer"}, {"state", "normal"}, {"mdi.children", "1"},
        {"client", "TViewerWindow<QPlainTextEdit<QAbstractScrollArea<QFrame<QWidget<QObject"},
        {"menus", "File:New|Open...|Save|Save As...|Print...|Print Setup...|Send...|Recent Files|Exit;"
                  "Edit:Undo|Cut|Copy|Paste;Window:Tile|Cascade|Close All;Help:Contents|About..."}}},
      {"sdi-docview",
       {{"title", "Notes"}, {"toolbars", "0"}, {"statusbar", "1"}, {"statustips", "0"},
        {"client", "TNotesView<QPlainTextEdit<QAbstractScrollArea<QFrame<QWidget<QObject"}}},
      {"sdi",
       {{"title", "Painter"}, {"central", "QScrollArea<QAbstractScrollArea<QFrame<QWidget<QObject"},
        {"client", "TPainterWindow<TPainterCanvas<QWidget<QObject"}, {"scrollbars", "22"}}},
      {"dialog",
       {{"title", "Calc"}, {"state", "minimized"}, {"central", "TCalcDialog<QDialog<QWidget<QObject"},
        {"central.name", "IDD_CALC"}, {"menus", "File:Exit;Help:Contents|About..."},
        {"toolbar", "11:Exit|Contents|About..."}}},
      {"empty",
       {{"title", "Blank"}, {"menus", ""}, {"toolbars", "0"}, {"statusbar", "0"}, {"central", ""}}},
      {"hostile", {{"title", kHostileTitle}, {"app.organization", kHostileCompany}, {"pixel", "#208080"}}},
      {"changed",
       {{"title", "Changed Title"}, {"pixel", "#204060"}, {"statusbar", "0"},
        {"menus", "File:New|Open...|Save|Save As...|Send...|Recent Files|Exit;Edit:Undo|Cut|Copy|Paste;"
                  "Help:Contents|About..."}}},
  };
  for (std::size_t i = 0; i < Cases().size(); ++i) {
    const TCase& c = Cases()[i];
    if (!c.Gui) continue;
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(Built[i].Status, 0);
    const TProbed probed = Probe(c);
    ASSERT_TRUE(probed.Reported) << probed.Err;
    EXPECT_TRUE(probed.Stopped) << "the program ended before it was stopped";
    EXPECT_EQ(probed.Err, "");
    EXPECT_EQ(probed.Report.at("app.name"), c.Target);
    EXPECT_EQ(probed.Report.at("app.version"), c.Version);
    EXPECT_EQ(probed.Report.at("visible"), "1");
    if (std::string(c.Name) != "hostile") {
      EXPECT_EQ(probed.Report.at("app.organization"), "KEZ Vamo");
    }
    for (const auto& [key, value] : expected.at(c.Name)) {
      const auto found = probed.Report.find(key);
      EXPECT_EQ(found == probed.Report.end() ? "(not reported)" : found->second, value) << key;
    }
  }
}

// The same example with the title, the colour and two feature boxes changed: the built program
// follows each answer, and the unchanged one does not.
TEST_F(QtProjects, ChangedAnswersChangeTheBuiltProgram) {
  const TCase& plain = Cases()[IndexOf("sdi-docview")];
  const TCase& changed = Cases()[IndexOf("changed")];
  ASSERT_EQ(Built[IndexOf("sdi-docview")].Status, 0);
  ASSERT_EQ(Built[IndexOf("changed")].Status, 0);
  const auto before = Probe(plain).Report;
  const auto after = Probe(changed).Report;
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(before.at("title"), "Notes");
  EXPECT_EQ(after.at("title"), "Changed Title");
  EXPECT_NE(before.at("pixel"), "#204060");
  EXPECT_EQ(after.at("pixel"), "#204060");
  EXPECT_NE(before.at("menus").find("Print..."), std::string::npos);
  EXPECT_EQ(after.at("menus").find("Print..."), std::string::npos);
  EXPECT_EQ(before.at("statusbar"), "1");
  EXPECT_EQ(after.at("statusbar"), "0");
  // The source shows it too: no print support is linked without printing.
  EXPECT_NE(ReadFileBytes(Folder(plain) / "CMakeLists.txt").find("Qt6::PrintSupport"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(Folder(changed) / "CMakeLists.txt").find("Qt6::PrintSupport"), std::string::npos);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
