// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/testsupport.h"

namespace fs = std::filesystem;
using kez::test::ReadFileBytes;
using kez::test::TempDir;
using kez::test::WriteFileBytes;

namespace {

// Backslashes in every path: the stand-ins turn them into the native separator.
std::string WithBackslashes(std::string path) {
  // Works on its own copy, so the caller's path keeps its slashes: "/tmp/a" comes back as
  // "\tmp\a".
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

TEST(Win32FileSystem, GetFileAttributesTellsDirectoriesFromFiles) {
  TempDir dir;
  WriteFileBytes(dir / "file.txt", "x");
  fs::create_directories(dir / "sub");
  // Compared whole, not masked: a directory must report this attribute and no other bit.
  EXPECT_EQ(GetFileAttributesA((dir / "sub").c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA(WithBackslashes(dir / "sub").c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA((dir / "file.txt").c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  // The mask above only rules out a directory; this shows that the file was found at all.
  EXPECT_NE(GetFileAttributesA((dir / "file.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA((dir / "missing").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA(""), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA(nullptr), INVALID_FILE_ATTRIBUTES);
}

TEST(Win32FileSystem, CreateDirectoryMakesOnlyTheLastComponent) {
  TempDir dir;
  EXPECT_NE(CreateDirectoryA(WithBackslashes(dir / "a").c_str(), nullptr), 0);
  EXPECT_TRUE(fs::is_directory(dir / "a"));
  // Zero means failure, so a caller cannot read it as "there is no such directory".
  EXPECT_EQ(CreateDirectoryA((dir / "a").c_str(), nullptr), 0);  // exists already
  // The parent x is missing, so the call must fail and, as the next check shows, leave no x
  // behind.
  EXPECT_EQ(CreateDirectoryA((dir / "x/y").c_str(), nullptr), 0);
  EXPECT_FALSE(fs::exists(dir / "x"));
}

TEST(Win32FileSystem, CopyFileHonoursFailIfExists) {
  TempDir dir;
  WriteFileBytes(dir / "from", "new");
  WriteFileBytes(dir / "to", "old");
  // The last argument 1 forbids overwriting: the copy fails and the old bytes stay.
  EXPECT_EQ(CopyFileA((dir / "from").c_str(), (dir / "to").c_str(), 1), 0);
  EXPECT_EQ(ReadFileBytes(dir / "to"), "old");
  EXPECT_NE(CopyFileA(WithBackslashes(dir / "from").c_str(), (dir / "to").c_str(), 0), 0);
  EXPECT_EQ(ReadFileBytes(dir / "to"), "new");
  // Emptying the target before reading the source would lose the bytes here, hence the content
  // check after the refusal.
  EXPECT_EQ(CopyFileA((dir / "to").c_str(), (dir / "to").c_str(), 0), 0);  // onto itself
  EXPECT_EQ(ReadFileBytes(dir / "to"), "new");
  EXPECT_EQ(CopyFileA((dir / "missing").c_str(), (dir / "to").c_str(), 0), 0);
}

TEST(Win32Module, GetModuleFileNameNamesTheCallersModuleInFull) {
  const std::string expected = fs::canonical(KEZ_TEST_BINARY).string();
  // Static, so that its address lies in this binary's image and not on the stack; the lookup goes
  // by that address.
  static const int anchor = 0;
  char name[4096];
  EXPECT_EQ(GetModuleFileNameA(&anchor, name, sizeof name), expected.size());
  EXPECT_EQ(name, expected);
  EXPECT_EQ(GetModuleFileNameA(nullptr, name, sizeof name), expected.size());
  EXPECT_EQ(name, expected);

  // A buffer too small gets the cut name, terminated, and the answer is its size.
  char shortName[8];
  // Eight bytes hold 7 characters and the terminator. A name that fits returns its length, which
  // is below the buffer size, so an answer equal to the size marks a cut.
  EXPECT_EQ(GetModuleFileNameA(nullptr, shortName, sizeof shortName), sizeof shortName);
  EXPECT_EQ(std::string(shortName), expected.substr(0, 7));
  EXPECT_EQ(GetModuleFileNameA(nullptr, shortName, 0), 0u);
}

}  // namespace
