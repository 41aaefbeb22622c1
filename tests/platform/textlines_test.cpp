// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// A whole file read at once: the answers, the record and the files a plan compares.
#include "platform/textlines.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>

#include "tests/support/testsupport.h"

using kez::test::TempDir;
using kez::test::WriteFileBytes;

namespace {

// Every byte of a regular file, of any size; nothing of what is no regular file, and a pipe with
// no writer is no wait.
TEST(TextLines, AWholeFileIsEveryByteOfARegularFileAndNothingElse) {
  TempDir temp;
  const std::string dir = temp.Path().string();
  std::string large;
  for (int i = 0; large.size() < 40000; ++i) large += "line " + std::to_string(i) + "\r\n";
  large += std::string("a NUL \0 and the end", 19);
  WriteFileBytes(dir + "/large", large);
  WriteFileBytes(dir + "/empty", "");
  ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
  const struct {
    std::string path;
    std::optional<std::string> bytes;
  } cases[] = {
      {dir + "/large", large},
      {dir + "/empty", std::string()},
      {dir + "/missing", std::nullopt},
      {dir, std::nullopt},
      {dir + "/pipe", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadWholeFile(c.path), c.bytes) << c.path;
}

}  // namespace
