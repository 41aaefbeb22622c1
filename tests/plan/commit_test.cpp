// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The commit of a plan: all of it or nothing, whatever fails, changes, stops or kills it on the
// way, and one run at a time into a folder. Faults come in through the commit's own seam.
#include "plan/commit.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "plan/beneath.h"
#include "plan/deferred_signals.h"
#include "plan/folder_lock.h"
#include "plan/journal.h"
#include "tests/plan/planned_run.h"

namespace fs = std::filesystem;
using kez::test::ImageOf;
using kez::test::kIcon;
using kez::test::kProjectScript;
using kez::test::PlannedRun;
using kez::test::ReadFileBytes;
using kez::test::TempDir;
using kez::test::TreeImage;
using kez::test::WriteFileBytes;

namespace {

// A hook that runs act at the n-th step of kind step (counted from 1) and answers its errno.
TCommitFault AtStep(TCommitStep step, int n, std::function<int(const std::string& path)> act) {
  auto count = std::make_shared<int>(0);
  return [=](TCommitStep now, const std::string& path) { return now == step && ++*count == n ? act(path) : 0; };
}

TCommitFault FailAt(TCommitStep step, int n, int error) {
  return AtStep(step, n, [error](const std::string&) { return error; });
}

// The project has two hand-edited files that the plan replaces; the rest is new. The renames
// come in the order the script wrote: res/app.ico, demo.cpp, res/demo.rc, demo.bpr, demo.macros.
class Commit : public PlannedRun {
protected:
  void SetUp() override {
    PlannedRun::SetUp();
    WriteScript(kProjectScript);
    WriteFileBytes(InProject("demo.cpp"), "hand edits");
    WriteFileBytes(InProject("demo.bpr"), "an older project");
  }
  void TearDown() override { SetCommitFaultForTests(nullptr); }

  // The folder as a commit of plan leaves it.
  TreeImage WrittenImage(const TGenerationPlan& plan) const {
    TreeImage image = ImageOf(Project());
    for (const std::string& folder : plan.Directories()) image[fs::relative(folder, Project()).generic_string()] = "<folder>";
    for (const TPlannedFile& file : plan.Files())
      image[fs::relative(file.Path, Project()).generic_string()] = file.IsCopy() ? kIcon : file.Bytes;
    return image;
  }

  std::string Substituted(std::string text) const {
    for (auto at = text.find("{project}"); at != std::string::npos; at = text.find("{project}"))
      text.replace(at, 9, Project());
    return text;
  }
};

TEST_F(Commit, WritesEverythingAndThenTheModulesReachTheIde) {
  const TGenerationPlan plan = PlanCodeGeneration(Wizard);
  EXPECT_TRUE(Services.Modules.empty());
  const TreeImage written = WrittenImage(plan);

  const TCommitResult result = CommitPlan(plan);

  ASSERT_TRUE(result.Written()) << result.Failure;
  EXPECT_EQ(result.Files, 6);  // the record of the run among them
  EXPECT_EQ(result.Replaced, 2);
  EXPECT_EQ(GeneratedLine(result, Project()), "Generated 6 files in " + Project() + " (2 replaced)");
  EXPECT_EQ(ImageOf(Project()), written);  // no temporary file, no kept file, no journal either

  HandModulesToIde(plan);
  ASSERT_EQ(Services.Modules.size(), 2u);
  EXPECT_EQ(Services.Modules[0].Creator->GetFileName(), InProject("demo.cpp"));
  EXPECT_EQ(Services.Modules[1].Creator->GetFileName(), InProject("res/demo.rc"));
}

TEST_F(Commit, LeavesUnchangedFilesAloneAndKeepsAFilesMode) {
  ASSERT_TRUE(CommitPlan(PlanCodeGeneration(Wizard)).Written());
  fs::permissions(InProject("demo.cpp"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec);
  const auto inode = [](const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_ino;
  };
  const auto unchangedInode = inode(InProject("demo.bpr"));
  WriteFileBytes(InProject("demo.cpp"), "edited");

  const TCommitResult again = CommitPlan(PlanCodeGeneration(Wizard));
  ASSERT_TRUE(again.Written()) << again.Failure;
  EXPECT_EQ(again.Replaced, 1);
  EXPECT_EQ(inode(InProject("demo.bpr")), unchangedInode);  // not rewritten
  EXPECT_EQ(ReadFileBytes(InProject("demo.cpp")), "// demo (demo) for KEZ Vamo\r\n");
  EXPECT_EQ(fs::status(InProject("demo.cpp")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec);
}

// Commits the plan with writes past limit bytes failing, as on a full disk: once SIGXFSZ is
// ignored, as the programs do, a write past the file-size limit fails with EFBIG.
TCommitResult CommitWithFileSizeLimit(const TGenerationPlan& plan, rlim_t limit) {
  rlimit previous {};
  ::getrlimit(RLIMIT_FSIZE, &previous);
  const rlimit limited{limit, previous.rlim_max};
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &limited);
  TCommitResult result = CommitPlan(plan);
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, handler);
  return result;
}

// A commit that cannot complete, at whatever step, leaves the folder exactly as it was: every
// replaced file back, no new file, no folder, no temporary or kept file, no journal. Its one
// failure names the file and the reason.
TEST_F(Commit, ThatFailsAtAnyStepChangesNothing) {
  constexpr rlim_t kNoLimit = 0;
  const struct {
    const char* name;
    std::function<void(const std::string& project)> before;  // before the plan
    TCommitFault fault;
    rlim_t fileSizeLimit;
    std::string failure;
  } cases[] = {
      {"a full disk", [](const std::string&) {}, nullptr, 64 * 1024,
       "Fault to write file: {project}/demo.bpr: File too large"},
      {"a read-only file", [](const std::string& project) { fs::permissions(project + "/demo.cpp", fs::perms::owner_read); },
       nullptr, kNoLimit, "Fault to write file: {project}/demo.cpp: it is read-only"},
      {"a folder that cannot be made", [](const std::string&) {}, FailAt(TCommitStep::CreateFolder, 1, EACCES),
       kNoLimit, "Fault to create folder: {project}/res: Permission denied"},
      {"a file that cannot be written", [](const std::string&) {}, FailAt(TCommitStep::WriteFile, 2, ENOSPC),
       kNoLimit, "Fault to write file: {project}/demo.cpp: No space left on device"},
      {"the first rename", [](const std::string&) {}, FailAt(TCommitStep::Rename, 1, EIO), kNoLimit,
       "Fault to write file: {project}/res/app.ico: Input/output error"},
      {"a rename after a replacement", [](const std::string&) {}, FailAt(TCommitStep::Rename, 3, EIO), kNoLimit,
       "Fault to write file: {project}/res/demo.rc: Input/output error"},
      {"the last rename, every other file in place", [](const std::string&) {}, FailAt(TCommitStep::Rename, 5, ENAMETOOLONG),
       kNoLimit, "Fault to write file: {project}/demo.macros: File name too long"},
  };
  Wizard.SetMacro("Padding", std::string(256 * 1024, 'x'));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Project());
    fs::create_directories(Project());
    WriteFileBytes(InProject("demo.cpp"), "hand edits");
    WriteFileBytes(InProject("demo.bpr"), "an older project");
    c.before(Project());
    const TGenerationPlan plan = PlanCodeGeneration(Wizard);
    const TreeImage before = ImageOf(Project());
    SetCommitFaultForTests(c.fault);

    const TCommitResult result =
        c.fileSizeLimit == kNoLimit ? CommitPlan(plan) : CommitWithFileSizeLimit(plan, c.fileSizeLimit);

    EXPECT_EQ(result.Outcome, TCommitResult::TOutcome::Failed);
    EXPECT_EQ(result.Failure, Substituted(c.failure));
    EXPECT_EQ(ImageOf(Project()), before);
  }
}

// Between the plan and the commit the folder changed: the commit writes nothing and names the
// paths that no longer hold what the plan saw. A file that appears while the renames run is not
// replaced either: the renames are undone.
TEST_F(Commit, IntoAFolderThatChangedWritesNothing) {
  const auto edit = [](const std::string& path) { WriteFileBytes(path, ReadFileBytes(path) + "more"); };
  const struct {
    const char* name;
    std::function<void(const std::string& project)> before;  // before the plan
    std::function<void(const std::string& project)> change;  // after it
    TCommitFault fault;
    std::vector<std::string> changed;
  } cases[] = {
      {"a file planned as new was made", [](const std::string&) {},
       [](const std::string& project) { WriteFileBytes(project + "/demo.macros", "by hand"); }, nullptr,
       {"{project}/demo.macros"}},
      {"a replaced file was edited", [](const std::string&) {},
       [edit](const std::string& project) { edit(project + "/demo.cpp"); }, nullptr, {"{project}/demo.cpp"}},
      {"a replaced file was renamed over with the same bytes", [](const std::string&) {},
       [](const std::string& project) {
         WriteFileBytes(project + "/copy", ReadFileBytes(project + "/demo.bpr"));
         fs::rename(project + "/copy", project + "/demo.bpr");
       },
       nullptr, {"{project}/demo.bpr"}},
      {"a replaced file's mode changed", [](const std::string&) {},
       [](const std::string& project) { fs::permissions(project + "/demo.bpr", fs::perms::group_write, fs::perm_options::add); },
       nullptr, {"{project}/demo.bpr"}},
      {"a replaced file was removed", [](const std::string&) {},
       [](const std::string& project) { fs::remove(project + "/demo.cpp"); }, nullptr, {"{project}/demo.cpp"}},
      {"an unchanged file was edited",
       [](const std::string& project) {
         fs::create_directories(project + "/res");
         WriteFileBytes(project + "/res/demo.rc", "// demo resources\r\n");
       },
       [edit](const std::string& project) { edit(project + "/res/demo.rc"); }, nullptr, {"{project}/res/demo.rc"}},
      {"a planned folder became a file", [](const std::string&) {},
       [](const std::string& project) { WriteFileBytes(project + "/res", "a file"); }, nullptr, {"{project}/res"}},
      {"a file appeared while the renames ran", [](const std::string&) {}, [](const std::string&) {},
       AtStep(TCommitStep::Rename, 5,
              [](const std::string& path) {
                WriteFileBytes(path, "by hand");
                return 0;
              }),
       {"{project}/demo.macros"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Project());
    fs::create_directories(Project());
    WriteFileBytes(InProject("demo.cpp"), "hand edits");
    WriteFileBytes(InProject("demo.bpr"), "an older project");
    c.before(Project());
    const TGenerationPlan plan = PlanCodeGeneration(Wizard);
    c.change(Project());
    TreeImage expected = ImageOf(Project());
    if (c.fault) expected["demo.macros"] = "by hand";  // made by the hook
    SetCommitFaultForTests(c.fault);

    const TCommitResult result = CommitPlan(plan);

    EXPECT_EQ(result.Outcome, TCommitResult::TOutcome::FolderChanged) << result.Failure;
    std::vector<std::string> changed;
    for (const std::string& path : c.changed) changed.push_back(Substituted(path));
    EXPECT_EQ(result.Changed, changed);
    EXPECT_EQ(ImageOf(Project()), expected);
  }
}

// Everything below root as ImageOf has it, but a symbolic link as "<link TARGET>", not followed.
TreeImage LinkedImageOf(const fs::path& root) {
  TreeImage image;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().lexically_relative(root).generic_string();
    if (entry.is_symlink())
      image[name] = "<link " + fs::read_symlink(entry.path()).string() + ">";
    else
      image[name] = entry.is_directory() ? "<folder>" : ReadFileBytes(entry.path());
  }
  return image;
}

// The image a commit leaves when the planned folder res/ is, by then, the folder other, and res
// a link.
TreeImage WithResAt(const TreeImage& image, const std::string& other, const std::string& link) {
  TreeImage moved;
  for (const auto& [path, bytes] : image) moved[path.rfind("res/", 0) == 0 ? other + path.substr(3) : path] = bytes;
  moved[other] = "<folder>";
  moved["res"] = "<link " + link + ">";
  return moved;
}

// Between the plan and each write, anybody who can write the project folder may swap a folder of
// it, or a file, for a link. Nothing is ever written outside the project folder: a folder that
// now leads out ends the commit with its path before anything is written; one that leads
// elsewhere inside is written through; one swapped after the commit opened it is written where
// it was opened. The folder outside and the project are exactly as they were, or as written.
TEST_F(Commit, NeverWritesOutsideTheProjectFolderWhateverIsSwappedForALink) {
  enum class TEnd { Outside, Failed, Changed, Written };
  const auto swapFolder = [](const std::string& project, const std::string& to) {
    fs::remove_all(project + "/res");
    fs::create_symlink(to, project + "/res");
  };
  const auto moveAndLink = [](const std::string& project, const std::string& away, const std::string& to) {
    fs::rename(project + "/res", away);
    fs::create_symlink(to, project + "/res");
  };
  const auto newRes = [](const std::string& project) { fs::create_directories(project + "/res"); };
  const auto oldRes = [](const std::string& project) {
    fs::create_directories(project + "/res");
    WriteFileBytes(project + "/res/demo.rc", "// old resources\r\n");
  };
  const struct {
    const char* name;
    std::function<void(const std::string& project)> before;  // before the plan
    std::function<void(const std::string& project, const std::string& outside)> change;  // after it
    std::function<TCommitFault(const std::string& project, const std::string& outside)> fault;
    TEnd end;
    std::string failure;  // or the one changed path
    const char* resAt;    // where res/'s files are written, when not in res/
  } cases[] = {
      {"a folder of new files swapped for a link out", newRes,
       [&](const std::string& p, const std::string& o) { swapFolder(p, o); }, nullptr, TEnd::Outside,
       "{project}/res/app.ico", nullptr},
      {"a folder swapped for a relative link that climbs out", newRes,
       [&](const std::string& p, const std::string&) { swapFolder(p, "../outside"); }, nullptr, TEnd::Outside,
       "{project}/res/app.ico", nullptr},
      {"the folder of a replaced file moved out and linked to", oldRes,
       [&](const std::string& p, const std::string& o) { moveAndLink(p, o + "/res", o + "/res"); }, nullptr,
       TEnd::Outside, "{project}/res/app.ico", nullptr},
      {"a folder swapped for a relative link that stays inside", oldRes,
       [&](const std::string& p, const std::string&) { moveAndLink(p, p + "/lib", "lib"); }, nullptr, TEnd::Written,
       "", "lib"},
      {"a folder swapped for an absolute link that stays inside", oldRes,
       [&](const std::string& p, const std::string&) { moveAndLink(p, p + "/lib", p + "/lib"); }, nullptr,
       TEnd::Written, "", "lib"},
      {"a replaced file swapped for a link to a file outside", newRes,
       [](const std::string& p, const std::string& o) {
         WriteFileBytes(o + "/secret", "hand edits");
         fs::remove(p + "/demo.cpp");
         fs::create_symlink(o + "/secret", p + "/demo.cpp");
       },
       nullptr, TEnd::Changed, "{project}/demo.cpp", nullptr},
      {"a new file's name made a link to outside", newRes,
       [](const std::string& p, const std::string& o) { fs::create_symlink(o + "/made", p + "/demo.macros"); }, nullptr,
       TEnd::Failed, "Fault to write file: {project}/demo.macros: File exists", nullptr},
      {"the folder of new files removed", newRes, [](const std::string& p, const std::string&) { fs::remove(p + "/res"); },
       nullptr, TEnd::Failed, "Fault to write file: {project}/res/app.ico: No such file or directory", nullptr},
      {"the folder of a replaced file removed", oldRes,
       [](const std::string& p, const std::string&) { fs::remove_all(p + "/res"); }, nullptr, TEnd::Changed,
       "{project}/res/demo.rc", nullptr},
      {"a folder swapped for a link out while the files are written", newRes, nullptr,
       [&](const std::string& p, const std::string& o) {
         return AtStep(TCommitStep::WriteFile, 1, [=](const std::string&) {
           moveAndLink(p, p + "/res.old", o);
           return 0;
         });
       },
       TEnd::Written, "", "res.old"},
      {"the folder of a replaced file swapped for a link out at the renames", oldRes, nullptr,
       [&](const std::string& p, const std::string& o) {
         return AtStep(TCommitStep::Rename, 1, [=](const std::string&) {
           moveAndLink(p, p + "/res.old", o);
           return 0;
         });
       },
       TEnd::Written, "", "res.old"},
  };
  const std::string outside = Dir / "outside";
  for (const bool walk : {false, true}) {
    SetWalkBeneathForTests(walk);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (walk ? ", walked" : ", through openat2"));
      fs::remove_all(Project());
      fs::remove_all(outside);
      fs::create_directories(Project());
      fs::create_directories(outside);
      WriteFileBytes(InProject("demo.cpp"), "hand edits");
      WriteFileBytes(InProject("demo.bpr"), "an older project");
      c.before(Project());
      const TGenerationPlan plan = PlanCodeGeneration(Wizard);
      TreeImage written = LinkedImageOf(Project());
      for (const std::string& folder : plan.Directories()) written[fs::relative(folder, Project()).generic_string()] = "<folder>";
      for (const TPlannedFile& file : plan.Files())
        written[fs::relative(file.Path, Project()).generic_string()] = file.IsCopy() ? kIcon : file.Bytes;
      if (c.change) c.change(Project(), outside);
      const TreeImage before = LinkedImageOf(Project());
      const TreeImage outsideBefore = LinkedImageOf(outside);
      SetCommitFaultForTests(c.fault ? c.fault(Project(), outside) : nullptr);

      const TCommitResult result = CommitPlan(plan);

      SetCommitFaultForTests(nullptr);
      EXPECT_EQ(LinkedImageOf(outside), outsideBefore);
      switch (c.end) {
        case TEnd::Outside:
          EXPECT_EQ(result.Outcome, TCommitResult::TOutcome::Failed);
          EXPECT_EQ(result.Failure, Substituted("Path outside the project folder: " + c.failure));
          EXPECT_EQ(LinkedImageOf(Project()), before);
          break;
        case TEnd::Failed:
          EXPECT_EQ(result.Outcome, TCommitResult::TOutcome::Failed);
          EXPECT_EQ(result.Failure, Substituted(c.failure));
          EXPECT_EQ(LinkedImageOf(Project()), before);
          break;
        case TEnd::Changed:
          EXPECT_EQ(result.Outcome, TCommitResult::TOutcome::FolderChanged) << result.Failure;
          EXPECT_EQ(result.Changed, std::vector<std::string>{Substituted(c.failure)});
          EXPECT_EQ(LinkedImageOf(Project()), before);
          break;
        case TEnd::Written:
          if (!result.Written() || !fs::is_symlink(InProject("res"))) {
            ADD_FAILURE() << "not written: " << result.Failure;
            break;
          }
          EXPECT_EQ(LinkedImageOf(Project()), WithResAt(written, c.resAt, fs::read_symlink(InProject("res"))));
          break;
      }
    }
  }
  SetWalkBeneathForTests(false);
}

// Runs body in a child process with its standard error in errorFile; the child's wait status.
int InChild(const std::function<void()>& body, const std::string& errorFile) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) ::_exit(120);
    body();
    ::_exit(121);  // body came back: the commit did not end the process
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

// A thread of the process's own that blocks no signal, as Qt's threads in kez-ide do.
void StartUnblockedThread() {
  sigset_t none;
  sigemptyset(&none);
  std::thread([none] {
    pthread_sigmask(SIG_SETMASK, &none, nullptr);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }).detach();
}

// Sends signal to the process and waits until the commit has it, wherever it arrived.
void SignalTheProcess(int signal) {
  ::kill(::getpid(), signal);
  for (int i = 0; i < 500 && DeferredSignalNoted() == 0; ++i) {
    sigset_t pending;
    sigpending(&pending);
    if (sigismember(&pending, signal)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// A signal during the renames waits until they are all done; one while the files are still being
// written rolls the commit back. Either way the process then ends with 128 + the signal, the
// folder in its new or its old state, never between.
TEST_F(Commit, ASignalLetsTheCommitEndInTheOldOrTheNewStateThenEndsTheProcess) {
  const struct {
    const char* name;
    int signal;
    TCommitStep step;
    int n;
    bool otherThread;
    bool written;
  } cases[] = {
      {"SIGTERM during the renames", SIGTERM, TCommitStep::Rename, 2, false, true},
      {"SIGINT during the renames, at a thread of its own", SIGINT, TCommitStep::Rename, 3, true, true},
      {"SIGHUP at the last rename, at a thread of its own", SIGHUP, TCommitStep::Rename, 6, true, true},
      {"SIGQUIT during the renames", SIGQUIT, TCommitStep::Rename, 1, false, true},
      {"SIGUSR1 during the renames, at a thread of its own", SIGUSR1, TCommitStep::Rename, 4, true, true},
      {"SIGPIPE during the renames", SIGPIPE, TCommitStep::Rename, 2, false, true},
      {"SIGTERM while the files are written", SIGTERM, TCommitStep::WriteFile, 2, false, false},
      {"SIGINT while the files are written, at a thread of its own", SIGINT, TCommitStep::WriteFile, 3, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Project());
    fs::create_directories(Project());
    WriteFileBytes(InProject("demo.cpp"), "hand edits");
    WriteFileBytes(InProject("demo.bpr"), "an older project");
    const TGenerationPlan plan = PlanCodeGeneration(Wizard);
    const TreeImage before = ImageOf(Project());
    const TreeImage written = WrittenImage(plan);
    const std::string errorFile = Dir / "stderr.txt";

    const int status = InChild(
        [&] {
          if (c.otherThread) StartUnblockedThread();
          SetCommitFaultForTests(AtStep(c.step, c.n, [&c](const std::string&) {
            SignalTheProcess(c.signal);
            return 0;
          }));
          CommitPlan(plan);
        },
        errorFile);

    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
    EXPECT_EQ(ImageOf(Project()), c.written ? written : before);
    EXPECT_EQ(ReadFileBytes(errorFile), std::string("KEZ Genwright: stopped by ") + SignalName(c.signal) +
                                            (c.written ? " after the project was written completely into "
                                                       : "; nothing was written into ") +
                                            Project() + "\n");
  }
}

// A commit killed at any step leaves its journal; the next run into the folder rolls back from
// it before it plans, and says so. Killed once every rename was done, the commit stands and
// only its leftovers go.
TEST_F(Commit, KilledAtAnyStepIsRolledBackByTheNextRun) {
  const struct {
    const char* name;
    TCommitStep step;
    int n;
    bool written;
  } cases[] = {
      {"before the first folder", TCommitStep::CreateFolder, 1, false},
      {"while the files are written", TCommitStep::WriteFile, 3, false},
      {"before the first rename", TCommitStep::Rename, 1, false},
      {"after a replacement", TCommitStep::Rename, 3, false},
      {"before the last rename", TCommitStep::Rename, 6, false},
      {"after every rename", TCommitStep::Finish, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Project());
    fs::create_directories(Project());
    WriteFileBytes(InProject("demo.cpp"), "hand edits");
    WriteFileBytes(InProject("demo.bpr"), "an older project");
    const TGenerationPlan plan = PlanCodeGeneration(Wizard);
    const TreeImage before = ImageOf(Project());
    const TreeImage written = WrittenImage(plan);

    const int status = InChild(
        [&] {
          SetCommitFaultForTests(AtStep(c.step, c.n, [](const std::string&) {
            ::raise(SIGKILL);
            return 0;
          }));
          CommitPlan(plan);
        },
        Dir / "stderr.txt");
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    ASSERT_TRUE(fs::exists(InProject(kJournalName)));

    const std::string said = RecoverFolder(Project());

    EXPECT_EQ(ImageOf(Project()), c.written ? written : before);
    EXPECT_EQ(said.rfind("A run into " + Project() + " was cut short", 0), 0u) << said;
    EXPECT_EQ(RecoverFolder(Project()), "") << "the journal is gone";
  }
}

// A run killed during the renames, and then a folder of the project swapped for a link out: the
// next run's roll back leaves what lies outside alone, and keeps the journal.
TEST_F(Commit, TheNextRunsRollBackStaysInsideTheProjectFolder) {
  fs::create_directories(InProject("res"));
  WriteFileBytes(InProject("res/demo.rc"), "// old resources\r\n");
  const TGenerationPlan plan = PlanCodeGeneration(Wizard);
  const int status = InChild(
      [&] {
        SetCommitFaultForTests(AtStep(TCommitStep::Rename, 4, [](const std::string&) {
          ::raise(SIGKILL);
          return 0;
        }));
        CommitPlan(plan);
      },
      Dir / "stderr.txt");
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::string outside = Dir / "outside";
  fs::create_directories(outside);
  fs::rename(InProject("res"), outside + "/res");
  fs::create_symlink(outside + "/res", InProject("res"));
  const TreeImage outsideBefore = LinkedImageOf(outside);
  ASSERT_EQ(outsideBefore.count("res/app.ico"), 1u) << "renamed before the kill";

  const std::string said = RecoverFolder(Project());

  EXPECT_EQ(LinkedImageOf(outside), outsideBefore);
  EXPECT_EQ(said, "A run into " + Project() + " was cut short, and " + InProject(kJournalName) +
                      " could not all be rolled back");
  EXPECT_EQ(ReadFileBytes(InProject("demo.cpp")), "hand edits") << "restored inside all the same";
  EXPECT_TRUE(fs::exists(InProject(kJournalName)));
}

TEST_F(Commit, TheRollBackOfARenameMidwayNamesWhatItRestoredAndRemoved) {
  const TGenerationPlan plan = PlanCodeGeneration(Wizard);
  const int status = InChild(
      [&] {
        SetCommitFaultForTests(AtStep(TCommitStep::Rename, 6, [](const std::string&) {
          ::raise(SIGKILL);
          return 0;
        }));
        CommitPlan(plan);
      },
      Dir / "stderr.txt");
  ASSERT_TRUE(WIFSIGNALED(status));
  // The two replaced files back in place; the three new ones renamed already, the last temporary
  // file (the record's) and the two folders removed.
  EXPECT_EQ(RecoverFolder(Project()),
            "A run into " + Project() + " was cut short: it is rolled back (2 files restored, 6 removed)");
}

// A journal cut short while it was written: the entry cut off is not taken for one.
TEST(Journal, AnEntryCutShortIsLeftOut) {
  TempDir dir;
  WriteFileBytes(dir / "journal", std::string("F/p/res\0N/p/a\0/p/.a.t\0R/p/b\0/p/.b", 32));
  const std::vector<TJournalEntry> entries = ReadJournal(dir / "journal");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Kind, TJournalEntry::TKind::Folder);
  EXPECT_EQ(entries[0].Target, "/p/res");
  EXPECT_EQ(entries[1].Kind, TJournalEntry::TKind::New);
  EXPECT_EQ(entries[1].Temporary, "/p/.a.t");
}

// Two runs into one folder: the second waits a moment for the first, then gives up naming the
// folder; a run into a folder not made yet locks the folder that will hold it.
TEST(FolderLock, KeepsASecondRunOutUntilTheFirstEnds) {
  TempDir dir;
  std::string reason;
  TFolderLock first;
  ASSERT_TRUE(first.Acquire(dir / "new/project", reason)) << reason;
  EXPECT_EQ(first.Folder(), dir.Path().string());

  TFolderLock second;
  EXPECT_FALSE(second.Acquire(dir.Path().string(), reason, std::chrono::milliseconds(50)));
  EXPECT_EQ(reason, "another run is writing into " + dir.Path().string());
  EXPECT_FALSE(second.Held());

  // The first run ends while the second waits: the second goes on.
  std::thread ending([&first] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    first.Release();
  });
  EXPECT_TRUE(second.Acquire(dir.Path().string(), reason, std::chrono::seconds(10))) << reason;
  ending.join();
}

}  // namespace
