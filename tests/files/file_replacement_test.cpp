// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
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

}  // namespace
