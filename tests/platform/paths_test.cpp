// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// A path resolved through the symbolic links along it, as far as it exists, and whether it lies in
// a folder: what keeps a run inside its project folder.
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/testsupport.h"

namespace fs = std::filesystem;
using kez::test::TempDir;
using kez::test::WriteFileBytes;

namespace {

TEST(Paths, ResolvedPathFollowsEveryLinkAsFarAsThePathExists) {
  TempDir temp;
  const std::string dir = fs::canonical(temp.Path()).string();
  fs::create_directories(dir + "/real/deep");
  WriteFileBytes(dir + "/real/file.txt", "x");
  fs::create_symlink("real", dir + "/folder");           // relative, to a folder
  fs::create_symlink(dir + "/real/file.txt", dir + "/file");  // absolute, to a file
  fs::create_symlink("folder", dir + "/chain");           // a link to a link
  fs::create_symlink("real/deep/..", dir + "/up");        // ".." inside a link's target
  fs::create_symlink("../nowhere/x", dir + "/real/dangling");
  fs::create_symlink("loop", dir + "/loop");
  const struct {
    std::string path;
    std::string resolved;
  } cases[] = {
      {dir + "/real/file.txt", dir + "/real/file.txt"},
      {dir + "/file", dir + "/real/file.txt"},
      {dir + "/folder/deep/new.txt", dir + "/real/deep/new.txt"},
      {dir + "/chain/file.txt", dir + "/real/file.txt"},
      {dir + "/up/file.txt", dir + "/real/file.txt"},
      {dir + "/folder/missing/more/x.txt", dir + "/real/missing/more/x.txt"},
      {dir + "/folder/../file", dir + "/real/file.txt"},  // ".." of the path itself is lexical
      {dir + "/folder/dangling", dir + "/nowhere/x"},     // where a write through it would create
      {dir + "/loop/x", dir + "/loop/x"},                 // given up after 40 links
      {dir + "\\folder\\file.txt", dir + "/real/file.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolvedPath(c.path), c.resolved) << c.path;
  // A resolver gives the same answers: the first time knowing the folders the paths before found,
  // the second time from what it resolved then.
  TPathResolver resolver;
  for (int round = 0; round < 2; ++round)
    for (const auto& c : cases) EXPECT_EQ(resolver.Resolve(c.path), c.resolved) << c.path << ", round " << round;
}

TEST(Paths, InsideAFolderMeansTheFolderOrBelowItByWholeNames) {
  EXPECT_TRUE(IsInsideFolder("/p/project", "/p/project"));
  EXPECT_TRUE(IsInsideFolder("/p/project/a/b", "/p/project"));
  EXPECT_FALSE(IsInsideFolder("/p/project2/a", "/p/project"));
  EXPECT_FALSE(IsInsideFolder("/p", "/p/project"));
  EXPECT_TRUE(IsInsideFolder("/anything", "/"));
}

}  // namespace
