// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The Qt Widgets expert from wizard to running program: every kind of project generated through
// the real wizard (kez-ide --run with the shipped example answers), configured and built with
// CMake (warnings are errors), the projects in parallel, their own tests run by CTest, and each
// built program run headless. A GUI program runs with a probe preloaded (probe.cpp) that
// reports what its main window shows and, asked to, closes it as the user's Exit does.
//
// Two suites, which CTest runs as two tests at the same time: QtProjects builds with the
// system's compiler and checks what the programs show, install and refuse; QtProjectsSanitized
// builds the eight kinds once more with AddressSanitizer and UndefinedBehaviorSanitizer (clang
// when it is installed), runs their tests and takes each GUI program through a normal quit.
//
// Everything is made afresh in a temporary folder by each process, so no earlier build can stand
// in for one that fails today. With KEZ_QT_SCREENSHOTS=DIR the pictures of the main windows are
// kept there (DIR/<project>.png).
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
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
  bool Kind = true;                   // one of the eight kinds, built under the sanitizers too
};

// Answers no string of a generated file may take as they stand: quotes, backslashes (one at the
// end), a CMake variable, a macro reference, XML markup, a printf and an arg() place holder, and
// the [*] Qt reads in a window title.
constexpr const char* kHostileTitle = R"(Tom's "Tools" [*] \ 100% %1 <b>&amp;)";
constexpr const char* kHostileVersion = R"(2.5 "beta"\)";
constexpr const char* kHostileCompany = R"(Ann & Bob's ${HOME}\)";
constexpr const char* kChangedTitle = R"(Changed [*] Title \)";

// A description far wider than a screen, which the About box wraps.
std::string LongDescription() {
  std::string text = "Uses ${HOME} and @Target@ \"quoted\" </string>";
  while (text.size() < 900) text += " and a few more words that make it long";
  return text + "\\";
}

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
      {"changed", "sdi-docview",
       {std::string("Edit9=") + kChangedTitle, "WndColor=#204060", "CheckBox11=0", "CheckBox6=0"}, "Notes", true, "1.0",
       false},
      {"hostile", "dialog",
       {std::string("Edit9=") + kHostileTitle, std::string("Edit4=") + kHostileVersion,
        std::string("Edit8=") + kHostileCompany, "Edit6=" + LongDescription(), "WndColor=#208080"},
       "Calc", true, kHostileVersion, false},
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

// The environment of a program under the sanitizers: every report ends it with a failure.
void AddSanitizerOptions(QProcessEnvironment& environment) {
  environment.insert("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0:exitcode=23");
  environment.insert("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1");
}

// What a sanitizer says when it finds something.
bool HasSanitizerReport(const std::string& err) {
  return err.find("ERROR: AddressSanitizer") != std::string::npos ||
         err.find("ERROR: LeakSanitizer") != std::string::npos || err.find("runtime error:") != std::string::npos;
}

// Generates every case through the wizard into a temporary folder of its own and builds them
// there: with the system's compiler, or with the sanitizers (the eight kinds only).
template <bool Sanitized>
class TProjects : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Root = std::make_unique<TempDir>();
    fs::create_directories(Runtime());
    fs::permissions(Runtime(), fs::perms::owner_all);
    Generated = Generate();
    Built = Build();
    Tested = RunTheirTests();
  }

  static void TearDownTestSuite() { Root.reset(); }

  // The cases of this suite.
  static bool InSuite(const TCase& c) { return !Sanitized || c.Kind; }
  static const char* BuildFolder() { return Sanitized ? "build-asan" : "build"; }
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
    if (Sanitized) AddSanitizerOptions(environment);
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

  static std::unique_ptr<QProcess> Shell(const std::string& script, const fs::path& directory,
                                         const QProcessEnvironment& environment) {
    return Command("/bin/sh", {"-c", Q(script)}, directory, environment);
  }

  // One process for each case of the suite, in the order of Cases(); the other cases get none
  // and an outcome of -1.
  template <typename TMake>
  static std::vector<TOutcome> ForEachCase(TMake make, std::size_t atOnce = std::numeric_limits<std::size_t>::max()) {
    std::vector<std::unique_ptr<QProcess>> processes;
    std::vector<std::size_t> which;
    for (std::size_t i = 0; i < Cases().size(); ++i) {
      if (!InSuite(Cases()[i])) continue;
      if (auto process = make(Cases()[i])) {
        processes.push_back(std::move(process));
        which.push_back(i);
      }
    }
    const std::vector<TOutcome> ran = RunAll(processes, atOnce);
    std::vector<TOutcome> outcomes(Cases().size());
    for (std::size_t k = 0; k < which.size(); ++k) outcomes[which[k]] = ran[k];
    return outcomes;
  }

  // Each case's answers: the example's, with the project folder made the case's, then its own.
  static std::vector<TOutcome> Generate() {
    return ForEachCase([](const TCase& c) {
      fs::create_directories(Folder(c));
      std::istringstream example(ReadFileBytes(std::string(KEZ_EXAMPLES) + "/" + c.Example + ".answers"));
      std::string answers;
      for (std::string line; std::getline(example, line);)
        answers += (line.rfind("AppPath=", 0) == 0 ? "AppPath=" + Folder(c).string() : line) + "\n";
      for (const std::string& line : c.Answers) answers += line + "\n";
      const fs::path file = Root->Path() / (std::string(c.Name) + ".answers");
      WriteFileBytes(file, answers);
      return Command(KEZ_IDE, {"--run", kExpertName, "--answers", Q(file.string())}, Root->Path(), Headless());
    });
  }

  // The compiler and flags of the suite's builds: warnings are errors in both.
  static std::string ConfigureOptions() {
    const std::string warnings = "-Wall -Wextra -Wpedantic -Werror";
    if (!Sanitized) return "-DCMAKE_CXX_FLAGS='" + warnings + "'";
    const std::string sanitizers = "-fsanitize=address,undefined -fno-sanitize-recover=undefined";
    return std::string("-DCMAKE_CXX_COMPILER='") + KEZ_SANITIZE_CXX + "' -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS='-g1 " +
           sanitizers + " -fno-omit-frame-pointer " + warnings + "' -DCMAKE_EXE_LINKER_FLAGS='" + sanitizers +
           "' -DCMAKE_SHARED_LINKER_FLAGS='" + sanitizers + "'";
  }

  // The projects build in parallel: each project's build gets a share of the cores, and on a
  // small machine only a few projects build at once, so the compilers' memory stays within
  // bounds too. The other suite builds at the same time, on the same cores.
  static std::vector<TOutcome> Build() {
    const std::size_t cores = static_cast<std::size_t>(std::max(1, QThread::idealThreadCount()));
    const std::size_t projects = Cases().size();
    const std::size_t jobs = std::max<std::size_t>(1, (cores + projects - 1) / projects);
    const std::size_t atOnce = std::max<std::size_t>(1, cores / jobs);
    return ForEachCase(
        [jobs](const TCase& c) {
          const std::string cmake = std::string("'") + KEZ_CMAKE + "'";
          return Shell(cmake + " -S . -B " + BuildFolder() + " -G Ninja " + ConfigureOptions() + " && " + cmake +
                           " --build " + BuildFolder() + " -j " + std::to_string(jobs),
                       Folder(c), QProcessEnvironment::systemEnvironment());
        },
        atOnce);
  }

  // Each built project's own tests, as its user runs them.
  static std::vector<TOutcome> RunTheirTests() {
    const std::size_t cores = static_cast<std::size_t>(std::max(1, QThread::idealThreadCount()));
    return ForEachCase(
        [](const TCase& c) -> std::unique_ptr<QProcess> {
          if (Built[IndexOf(c.Name)].Status != 0) return nullptr;
          return Shell(std::string("'") + KEZ_CTEST + "' --test-dir " + BuildFolder() + " --output-on-failure",
                       Folder(c), Headless());
        },
        cores);
  }

  static std::size_t IndexOf(const char* name) {
    const auto& cases = Cases();
    return static_cast<std::size_t>(
        std::find_if(cases.begin(), cases.end(), [name](const TCase& c) { return std::string(c.Name) == name; }) -
        cases.begin());
  }

  // The program the project file names (in the suite's build folder), run with arguments in
  // environment; the headless platform's note is left out of its standard error.
  static TOutcome RunProgram(const TCase& c, const QStringList& arguments, const QProcessEnvironment& environment) {
    std::vector<std::unique_ptr<QProcess>> program;
    program.push_back(Command(Q(ProgramPath(c).string()), arguments, Folder(c), environment));
    TOutcome outcome = RunAll(program).front();
    outcome.Err = WithoutHeadlessNotes(outcome.Err);
    return outcome;
  }

  static fs::path ProgramPath(const TCase& c) {
    std::istringstream lines(ReadFileBytes(ProjectFile(c)));
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("Program=build/", 0) == 0) return Folder(c) / BuildFolder() / line.substr(14);
    return {};
  }

  // Starts the GUI program of c with the probe and waits for its report. Without quit it is
  // stopped from outside afterwards, and Stopped tells whether it was still running then; with
  // quit the probe closes its main window and the program has to end by itself. The program
  // gets arguments on its command line; typed, when not empty, is typed into its client and
  // saved through File > Save after the report.
  struct TProbed {
    bool Reported = false;
    bool Stopped = false;
    int Status = -1;
    std::string Err;
    std::map<std::string, std::string> Report;
  };
  static TProbed Probe(const TCase& c, bool quit = false, const QStringList& arguments = {},
                       const std::string& typed = {}) {
    const fs::path dir = Root->Path() / (std::string("probe-") + c.Name);
    fs::remove_all(dir);  // a report of an earlier start must not pass for this one's
    fs::create_directories(dir);
    QProcessEnvironment environment = Headless();
    environment.insert("LD_PRELOAD", KEZ_QT_PROBE);
    environment.insert("KEZ_PROBE_DIR", Q(dir.string()));
    if (quit) environment.insert("KEZ_PROBE_QUIT", "1");
    if (!typed.empty()) environment.insert("KEZ_PROBE_TYPE", Q(typed));
    const auto process = Command(Q(ProgramPath(c).string()), arguments, Folder(c), environment);
    process->start();
    TProbed probed;
    QElapsedTimer clock;
    clock.start();
    // Waiting for the program to finish doubles as the pause between two looks.
    while (!fs::exists(dir / "report.txt") && !process->waitForFinished(20) && clock.elapsed() < kProbeMs) {
    }
    probed.Reported = fs::exists(dir / "report.txt");
    if (quit) {
      process->waitForFinished(kProbeMs);
    } else {
      probed.Stopped = process->state() == QProcess::Running;
      process->terminate();
    }
    if (!process->waitForFinished(kProbeMs)) {
      process->kill();
      process->waitForFinished();
    }
    probed.Status = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    probed.Err = WithoutHeadlessNotes(process->readAllStandardError().toStdString());
    if (probed.Reported) probed.Report = ReadReport(dir / "report.txt");
    if (const char* keep = std::getenv("KEZ_QT_SCREENSHOTS"); keep && !Sanitized && fs::exists(dir / "window.png")) {
      fs::create_directories(keep);
      fs::copy_file(dir / "window.png", fs::path(keep) / (std::string(c.Name) + ".png"),
                    fs::copy_options::overwrite_existing);
    }
    return probed;
  }

  // The document programs started with a file: each shows that file and nothing beside it (an
  // MDI program no new file in a second window), takes what is typed, saves it into that file
  // and quits by itself without a word on standard error.
  static void StartWithAFileTypeSaveAndQuit() {
    using TExpect = std::vector<std::pair<std::string, std::string>>;  // report key, its value
    const std::map<std::string, TExpect> expected = {
        {"mdi-docview", {{"mdi.children", "1"}, {"mdi.windows", "started.txt[*]"}}},
        {"mdi", {{"mdi.children", "1"}, {"mdi.windows", "started.txt[*]"}}},
        {"sdi-docview", {{"title", "started.txt - Notes"}}},
    };
    for (const auto& [name, values] : expected) {
      SCOPED_TRACE(name);
      const TCase& c = Cases()[IndexOf(name.c_str())];
      ASSERT_EQ(Built[IndexOf(name.c_str())].Status, 0);
      const fs::path file = Root->Path() / ("started-" + name) / "started.txt";
      fs::create_directories(file.parent_path());
      WriteFileBytes(file, "first line\n");
      const TProbed probed = Probe(c, true, {Q(file.string())}, "typed");
      ASSERT_TRUE(probed.Reported) << probed.Err;
      for (const auto& [key, value] : values) {
        const auto found = probed.Report.find(key);
        EXPECT_EQ(found == probed.Report.end() ? "(not reported)" : found->second, value) << key;
      }
      EXPECT_EQ(ReadFileBytes(file), "first line\ntyped");
      EXPECT_EQ(probed.Status, 0) << probed.Err;
      EXPECT_FALSE(HasSanitizerReport(probed.Err)) << probed.Err;
      EXPECT_EQ(probed.Err, "");
    }
  }

  static inline std::unique_ptr<TempDir> Root;
  static inline std::vector<TOutcome> Generated;
  static inline std::vector<TOutcome> Built;
  static inline std::vector<TOutcome> Tested;
};

class QtProjects : public TProjects<false> {};
class QtProjectsSanitized : public TProjects<true> {};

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
      if (*relative.begin() == BuildFolder() || !entry.is_regular_file()) continue;  // CMake's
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
      if (*relative.begin() == BuildFolder() || *relative.begin() == ".genwright" || !entry.is_regular_file() ||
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

TEST_F(QtProjects, EveryKindBuildsWithCMakeWithoutAWarning) {
  for (std::size_t i = 0; i < Cases().size(); ++i) {
    SCOPED_TRACE(Cases()[i].Name);
    EXPECT_EQ(Built[i].Status, 0) << Built[i].Out << Built[i].Err;
  }
}

TEST_F(QtProjects, EveryProjectPassesItsOwnTests) {
  for (std::size_t i = 0; i < Cases().size(); ++i) {
    SCOPED_TRACE(Cases()[i].Name);
    if (Built[i].Status != 0) continue;  // EveryKindBuildsWithCMakeWithoutAWarning says why
    EXPECT_EQ(Tested[i].Status, 0) << Tested[i].Out << Tested[i].Err;
    EXPECT_NE(Tested[i].Out.find("100% tests passed"), std::string::npos) << Tested[i].Out;
  }
}

// --help and --version need no window system: they answer without a display and without the
// headless platform.
TEST_F(QtProjects, EveryProgramPrintsItsNameAndVersionWithoutADisplay) {
  QProcessEnvironment noDisplay = Headless();
  noDisplay.remove("QT_QPA_PLATFORM");
  for (std::size_t i = 0; i < Cases().size(); ++i) {
    const TCase& c = Cases()[i];
    SCOPED_TRACE(c.Name);
    if (Built[i].Status != 0) continue;
    const TOutcome run = RunProgram(c, {"--version"}, noDisplay);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, std::string(c.Target) + " " + c.Version + "\n");
    EXPECT_EQ(run.Err, "");
    const TOutcome help = RunProgram(c, {"--help"}, noDisplay);
    EXPECT_EQ(help.Status, 0) << help.Err;
    EXPECT_NE(help.Out.find("--version"), std::string::npos) << help.Out;
  }
}

TEST_F(QtProjects, ConsoleProgramNamesItselfAndListsItsArguments) {
  const std::size_t i = IndexOf("console");
  ASSERT_EQ(Built[i].Status, 0);
  const TOutcome run = RunProgram(Cases()[i], {"one", "two words"}, Headless());
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, "Hello 1.0\nCopyright 1999. All Rights reserved.\nargument 1: one\nargument 2: two words\n");
  EXPECT_EQ(run.Err, "");
}

// Each GUI program ends by itself when its main window is closed as Exit closes it: exit status
// 0 and nothing on standard error.
TEST_F(QtProjects, GuiProgramsEndThroughANormalQuit) {
  for (std::size_t i = 0; i < Cases().size(); ++i) {
    const TCase& c = Cases()[i];
    if (!c.Gui) continue;
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(Built[i].Status, 0);
    const TProbed probed = Probe(c, true);
    EXPECT_TRUE(probed.Reported) << probed.Err;
    EXPECT_EQ(probed.Status, 0) << probed.Err;
    EXPECT_EQ(probed.Err, "");
  }
}

// The installed helper of the library finds the library through its run path, with no
// LD_LIBRARY_PATH.
TEST_F(QtProjects, InstalledLibraryHelperFindsTheLibrary) {
  const TCase& c = Cases()[IndexOf("library")];
  ASSERT_EQ(Built[IndexOf("library")].Status, 0);
  const fs::path prefix = Root->Path() / "installed-library";
  std::vector<std::unique_ptr<QProcess>> install;
  install.push_back(Command(KEZ_CMAKE, {"--install", "build", "--prefix", Q(prefix.string())}, Folder(c),
                            QProcessEnvironment::systemEnvironment()));
  const TOutcome installed = RunAll(install).front();
  ASSERT_EQ(installed.Status, 0) << installed.Out << installed.Err;
  QProcessEnvironment environment = Headless();
  environment.remove("LD_LIBRARY_PATH");
  std::vector<std::unique_ptr<QProcess>> helper;
  helper.push_back(Command(Q((prefix / "bin" / "toolsinfo").string()), {}, prefix, environment));
  const TOutcome run = RunAll(helper).front();
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "Tools 1.0\n");
  EXPECT_TRUE(fs::exists(prefix / "include" / "tools" / "tools.h"));
}

// The library root the wizard was given is where CMake looks for Qt only after the user's own
// CMAKE_PREFIX_PATH: a root whose Qt would fail is passed over when the user names another.
TEST_F(QtProjects, TheUsersPrefixPathComesBeforeTheLibraryRoot) {
  const TCase& c = Cases()[IndexOf("console")];
  const fs::path root = Root->Path() / "wrong-root";
  fs::create_directories(root / "lib" / "cmake" / "Qt6");
  WriteFileBytes(root / "lib" / "cmake" / "Qt6" / "Qt6Config.cmake", "message(FATAL_ERROR \"the library root's Qt\")\n");
  const std::string qt = QLibraryInfo::path(QLibraryInfo::PrefixPath).toStdString();
  const auto configure = [&](const std::string& folder, const std::string& options) {
    return std::string("'") + KEZ_CMAKE + "' -S . -B " + folder + " -G Ninja -DHELLO_QT_ROOT='" + root.string() + "' " +
           options;
  };
  std::vector<std::unique_ptr<QProcess>> runs;
  runs.push_back(Shell(configure("build-root", ""), Folder(c), QProcessEnvironment::systemEnvironment()));
  runs.push_back(
      Shell(configure("build-user", "-DCMAKE_PREFIX_PATH='" + qt + "'"), Folder(c), QProcessEnvironment::systemEnvironment()));
  const std::vector<TOutcome> outcomes = RunAll(runs);
  EXPECT_NE(outcomes[0].Status, 0);
  EXPECT_NE((outcomes[0].Out + outcomes[0].Err).find("the library root's Qt"), std::string::npos)
      << outcomes[0].Out << outcomes[0].Err;
  EXPECT_EQ(outcomes[1].Status, 0) << outcomes[1].Out << outcomes[1].Err;
  fs::remove_all(Folder(c) / "build-root");
  fs::remove_all(Folder(c) / "build-user");
}

// Installed, a program with registry support adds its desktop entry (named after the title,
// the description as comment) and a file type of its own only where the shared MIME database
// has none: *.txt stays text/plain, *.note becomes the program's type, a kind of text.
TEST_F(QtProjects, InstalledFileTypesLeaveOtherFilesAlone) {
  const fs::path prefix = Root->Path() / "installed";
  std::vector<std::unique_ptr<QProcess>> installs;
  for (const char* name : {"mdi-docview", "changed"}) {
    ASSERT_EQ(Built[IndexOf(name)].Status, 0);
    installs.push_back(Command(KEZ_CMAKE, {"--install", "build", "--prefix", Q(prefix.string())},
                               Folder(Cases()[IndexOf(name)]), QProcessEnvironment::systemEnvironment()));
  }
  for (const TOutcome& installed : RunAll(installs)) ASSERT_EQ(installed.Status, 0) << installed.Out << installed.Err;
  const fs::path share = prefix / "share";
  EXPECT_FALSE(fs::exists(share / "mime" / "packages" / "editor.xml"));
  EXPECT_TRUE(fs::exists(share / "mime" / "packages" / "notes.xml"));
  EXPECT_TRUE(fs::exists(share / "icons" / "hicolor" / "48x48" / "apps" / "editor.png"));
  EXPECT_TRUE(fs::exists(share / "icons" / "hicolor" / "scalable" / "apps" / "editor.svg"));
  const std::string editor = ReadFileBytes(share / "applications" / "editor.desktop");
  EXPECT_NE(editor.find("\nName=KEZ Editor\nComment=KEZ Vamo Application\n"), std::string::npos) << editor;
  EXPECT_NE(editor.find("\nMimeType=text/plain;\n"), std::string::npos) << editor;
  const std::string notes = ReadFileBytes(share / "applications" / "notes.desktop");
  EXPECT_NE(notes.find("\nName=Changed [*] Title \\\\\n"), std::string::npos) << notes;
  EXPECT_NE(notes.find("\nMimeType=application/x-notes;\n"), std::string::npos) << notes;

  QProcessEnvironment environment = Headless();
  environment.insert("XDG_DATA_HOME", Q(share.string()));
  std::vector<std::unique_ptr<QProcess>> lookup;
  lookup.push_back(Command(KEZ_MIME_TYPE, {"letter.txt", "shopping.note", "picture.bmp"}, Root->Path(), environment));
  const TOutcome types = RunAll(lookup).front();
  EXPECT_EQ(types.Status, 0) << types.Err;
  EXPECT_EQ(types.Out,
            "letter.txt text/plain < application/octet-stream\nshopping.note application/x-notes < text/plain\n"
            "picture.bmp image/bmp < application/octet-stream\n");
}

// Every text the programs show can be translated: lupdate finds no class that uses tr()
// without Q_OBJECT, and the build made the translation of the source language.
TEST_F(QtProjects, EveryTextIsTranslatable) {
  const QString lupdate = QLibraryInfo::path(QLibraryInfo::BinariesPath) + "/lupdate";
  ASSERT_TRUE(QFile::exists(lupdate)) << "lupdate (Debian qt6-l10n-tools) is missing";
  std::vector<std::unique_ptr<QProcess>> runs;
  for (const TCase& c : Cases()) {
    const fs::path ts = Root->Path() / (std::string("lupdate-") + c.Name + ".ts");
    runs.push_back(Command(lupdate, {".", "-extensions", "cpp,h,ui", "-ts", Q(ts.string())}, Folder(c), Headless()));
  }
  const std::vector<TOutcome> outcomes = RunAll(runs);
  for (std::size_t i = 0; i < Cases().size(); ++i) {
    const TCase& c = Cases()[i];
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(outcomes[i].Status, 0) << outcomes[i].Err;
    EXPECT_EQ((outcomes[i].Out + outcomes[i].Err).find("Q_OBJECT"), std::string::npos) << outcomes[i].Out << outcomes[i].Err;
    if (Built[i].Status == 0) {
      const std::string qm = QString::fromLatin1(c.Target).toLower().toStdString() + "_en.qm";
      EXPECT_TRUE(fs::exists(Folder(c) / "build" / qm)) << qm;
    }
  }
}

// The Qt set refuses, before it writes anything, names a generated project cannot build with.
TEST_F(QtProjects, NamesTheProjectCannotUseAreRefused) {
  struct TRow {
    const char* Answer;
    const char* Message;
  };
  const TRow rows[] = {
      {"APP_CLASS=1About", "The application class 1About is no C++ class name: it must start with a letter or _."},
      {"VIEW_CLASS=class", "The view class class is a C++ keyword: choose another name."},
      {"ABOUT_DLG=QDialog", "The about box class QDialog is the name of a Qt class or namespace the project uses: choose another name."},
      {"CHILD_CLASS=Tom's", "The MDI child class Tom's is no C++ class name: use letters, digits and _ only."},
      {"APP_CLASS=My Appl", "The application class My Appl is no C++ class name: use letters, digits and _ only."},
      {"VIEW_CLASS=Doc-View", "The view class Doc-View is no C++ class name: use letters, digits and _ only."},
      {"CLIENT_CLASS=", "The MDI client class has no name: every class of the project needs one."},
      {"root=install", "The application name Editor is the name of a target CMake reserves (install): choose another name."},
      {"root=test", "The application name Editor is the name of a target CMake reserves (test): choose another name."},
  };
  const fs::path kept = Folder(Cases()[IndexOf("mdi-docview")]) / "Editor.macros";
  std::vector<std::unique_ptr<QProcess>> runs;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const fs::path out = Root->Path() / ("refused-" + std::to_string(i));
    fs::create_directories(out);
    runs.push_back(Command(KEZ_GENWRIGHT,
                           {"-f", Q(kept.string()), "-D", rows[i].Answer, "-s", KEZ_QT_SCRIPT_DIR, "-o", Q(out.string()),
                            "newproj.inf"},
                           Root->Path(), Headless()));
  }
  const std::vector<TOutcome> outcomes = RunAll(runs);
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].Answer);
    EXPECT_EQ(outcomes[i].Status, 1);
    EXPECT_EQ(outcomes[i].Err.rfind(std::string("Genwright: ") + rows[i].Message + ", Line ", 0), 0u) << outcomes[i].Err;
    EXPECT_TRUE(fs::is_empty(Root->Path() / ("refused-" + std::to_string(i))));
  }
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
                  "Edit:Undo|Redo|Cut|Copy|Paste|Select All;Window:New Window|Tile|Cascade|Close All;Help:Contents|About..."},
        {"toolbars", "1"}, {"toolbar", "11:New|Open...|Save|Cut|Copy|Paste|Print...|Contents|About..."},
        {"toolbar.withoutpicture", "0"},
        {"statusbar", "1"}, {"status", "Ready"}, {"acceptdrops", "1"}}},
      {"mdi",
       {{"title", "Viewer"}, {"state", "normal"}, {"mdi.children", "1"},
        {"client", "TViewerWindow<QPlainTextEdit<QAbstractScrollArea<QFrame<QWidget<QObject"},
        {"menus", "File:New|Open...|Save|Save As...|Print...|Print Setup...|Send...|Recent Files|Exit;"
                  "Edit:Undo|Redo|Cut|Copy|Paste|Select All;Window:Tile|Cascade|Close All;Help:Contents|About..."}}},
      {"sdi-docview",
       {{"title", "Untitled - Notes"}, {"toolbars", "0"}, {"statusbar", "1"}, {"statustips", "0"},
        {"client", "TNotesView<QPlainTextEdit<QAbstractScrollArea<QFrame<QWidget<QObject"}}},
      {"sdi",
       {{"title", "Untitled - Painter"}, {"central", "QScrollArea<QAbstractScrollArea<QFrame<QWidget<QObject"},
        {"client", "TPainterWindow<TPainterCanvas<QWidget<QObject"}, {"scrollbars", "22"}}},
      {"dialog",
       {{"title", "Calc"}, {"state", "minimized"}, {"central", "TCalcDialog<QDialog<QWidget<QObject"},
        {"central.name", "IDD_CALC"}, {"menus", "File:Exit;Help:Contents|About..."},
        {"toolbar", "11:Exit|Contents|About..."}}},
      {"empty",
       {{"title", "Blank"}, {"menus", ""}, {"toolbars", "0"}, {"statusbar", "0"}, {"central", ""}}},
      {"hostile", {{"title", kHostileTitle}, {"app.organization", kHostileCompany}, {"pixel", "#208080"}}},
      {"changed",
       {{"title", std::string("Untitled - ") + kChangedTitle}, {"pixel", "#204060"}, {"statusbar", "0"},
        {"menus", "File:New|Open...|Save|Save As...|Send...|Recent Files|Exit;Edit:Undo|Redo|Cut|Copy|Paste|Select All;"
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
  EXPECT_EQ(before.at("title"), "Untitled - Notes");
  EXPECT_EQ(after.at("title"), std::string("Untitled - ") + kChangedTitle);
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

TEST_F(QtProjects, DocumentProgramsStartedWithAFileShowThatFileAlone) { StartWithAFileTypeSaveAndQuit(); }

TEST_F(QtProjectsSanitized, EveryKindBuildsWithTheSanitizers) {
  for (std::size_t i = 0; i < Cases().size(); ++i) {
    if (!InSuite(Cases()[i])) continue;
    SCOPED_TRACE(Cases()[i].Name);
    EXPECT_EQ(Built[i].Status, 0) << Built[i].Out << Built[i].Err;
  }
}

// The projects' own tests find no fault of memory or undefined behaviour: open, type, save,
// two views, close all and quit with changed documents all run under the sanitizers.
TEST_F(QtProjectsSanitized, EveryProjectPassesItsOwnTestsUnderTheSanitizers) {
  for (std::size_t i = 0; i < Cases().size(); ++i) {
    if (!InSuite(Cases()[i]) || Built[i].Status != 0) continue;
    SCOPED_TRACE(Cases()[i].Name);
    EXPECT_EQ(Tested[i].Status, 0) << Tested[i].Out << Tested[i].Err;
    EXPECT_FALSE(HasSanitizerReport(Tested[i].Out + Tested[i].Err)) << Tested[i].Out;
  }
}

// Each GUI program, started as its user starts it, ends through a normal quit with no report:
// the views go before their documents, and nothing is left behind.
TEST_F(QtProjectsSanitized, GuiProgramsQuitCleanlyUnderTheSanitizers) {
  for (std::size_t i = 0; i < Cases().size(); ++i) {
    const TCase& c = Cases()[i];
    if (!InSuite(c) || !c.Gui) continue;
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(Built[i].Status, 0);
    const TProbed probed = Probe(c, true);
    EXPECT_TRUE(probed.Reported) << probed.Err;
    EXPECT_EQ(probed.Status, 0) << probed.Err;
    EXPECT_FALSE(HasSanitizerReport(probed.Err)) << probed.Err;
    EXPECT_EQ(probed.Err, "");
  }
}

TEST_F(QtProjectsSanitized, DocumentProgramsStartedWithAFileRunCleanlyUnderTheSanitizers) {
  StartWithAFileTypeSaveAndQuit();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
