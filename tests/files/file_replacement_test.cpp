// A file replaced through a temporary file beside it, and the signals that must not leave the
// temporary file behind.
#include "files/file_replacement.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "files/temporary_files.h"
#include "tests/support/testsupport.h"

namespace fs = std::filesystem;
using kez::test::ImageOf;
using kez::test::TempDir;
using kez::test::TreeImage;
using kez::test::WriteFileBytes;

namespace {

TEST(FileReplacement, ATemporaryFileLeftByASignalHandlerIsRemoved) {
  TempDir dir;
  TFileReplacement replacement;
  std::string reason;
  ASSERT_TRUE(replacement.Begin(dir / "file.txt", reason)) << reason;
  ASSERT_TRUE(fs::exists(replacement.TemporaryPath()));
  EXPECT_EQ(fs::path(replacement.TemporaryPath()).parent_path(), dir.Path());
  RemoveTemporaryFiles();
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}

// An interrupt during a commit in a program with signal handling of its own: the temporary file
// goes first, then the signal does what it did before (here in a child process, which it ends).
TEST(FileReplacement, AnInterruptRemovesTheTemporaryFileAndTakesItsCourse) {
  const struct {
    const char* name;
    void (*before)(int);  // the child's own handler, or SIG_DFL
    bool killed;          // ended by the signal, else by the handler's _exit(7)
  } cases[] = {
      {"the default action", SIG_DFL, true},
      {"a handler of the program's own", [](int) { ::_exit(7); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFileBytes(dir / "file.txt", "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::signal(SIGTERM, c.before);
      const TTemporaryFilesSignalGuard guard;
      TFileReplacement replacement;
      std::string reason;
      if (!replacement.Begin(dir / "file.txt", reason) || !fs::exists(replacement.TemporaryPath())) ::_exit(3);
      ::raise(SIGTERM);
      ::_exit(4);  // the signal came back to this code
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (c.killed) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << status;
    }
    EXPECT_EQ(ImageOf(dir.Path()), (TreeImage{{"file.txt", "old"}}));
  }
}

}  // namespace
