// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "generation/project_paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "wizard/options/options.h"

namespace {

// Checks the script directory, project directory and project file path that are built from a
// wizard's macros. A field without a value leaves its macro unset in a fresh TWizardOptions, which
// differs from setting it empty: an unset BIN_DIRECTORY gives "script", an empty one "/script".
// Separators already in a directory stay as they are, and the joining one is "/".
struct PathCase {
  std::optional<std::string> BinDirectory;
  std::optional<std::string> FullProjDir;
  std::optional<std::string> Target;
  const char* ScriptDirectory;
  const char* ProjectFile;
};

TEST(GenerationPaths, FollowTheMacrosOfTheRun) {
  const PathCase cases[] = {
      {"D:\\Exp", "C:\\Work\\Demo", "demo", "D:\\Exp/script", "C:\\Work\\Demo/demo.bpr"},
      {std::nullopt, std::nullopt, "demo", "script", "demo.bpr"},
      {"", "", "demo", "/script", "demo.bpr"},
      {"/opt/kez", "C:\\P", std::nullopt, "/opt/kez/script", "C:\\P/.bpr"},
      {"/opt/kez", "/home/ann/demo", "demo", "/opt/kez/script", "/home/ann/demo/demo.bpr"},
  };
  for (const PathCase& c : cases) {
    TWizardOptions wizard;
    if (c.BinDirectory) wizard.SetMacro("BIN_DIRECTORY", *c.BinDirectory);
    if (c.FullProjDir) wizard.SetMacro("FullProjDir", *c.FullProjDir);
    if (c.Target) wizard.SetMacro("Target", *c.Target);
    EXPECT_EQ(ScriptDirectory(wizard), c.ScriptDirectory);
    // An unset FullProjDir reads as empty, and the project file then has no leading separator.
    EXPECT_EQ(ProjectDirectory(wizard), c.FullProjDir.value_or(""));
    EXPECT_EQ(ProjectFilePath(wizard), c.ProjectFile);
  }
}

}  // namespace
