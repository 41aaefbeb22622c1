// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The text rules behind the first page, on the cases the form's tests do not reach.
#include <filesystem>
#include <gtest/gtest.h>

#include "platform/ascii.h"
#include "platform/paths.h"
#include "wizard/options/target_rules.h"

TEST(TargetRules, FullPathsAreAbsoluteNormalAndWithoutATrailingSeparator) {
  const std::string current = std::filesystem::current_path().string();
  const struct {
    const char* Path;
    std::string Full;
  } cases[] = {
      {"", ""},
      {".", current},
      {"out/", current + "/out"},
      {"out\\sub\\..\\app", current + "/out/app"},
      {"/srv/./projects//app/", "/srv/projects/app"},
      {"/", "/"},
      // Absolute paths with one thing each to make normal, beside ones that are normal already.
      {"/srv/app/.", "/srv/app"},
      {"/srv/app/..", "/srv"},
      {"/srv//app", "/srv/app"},
      {"//srv/app", "/srv/app"},
      {"/srv\\app", "/srv/app"},
      {"/srv/.app/..app/...", "/srv/.app/..app/..."},
      {"/srv/app", "/srv/app"},
  };
  for (const auto& path : cases) EXPECT_EQ(FullPathName(path.Path), path.Full) << path.Path;
}

TEST(TargetRules, RootNamesAndIdentifiers) {
  EXPECT_EQ(RootName("Editor"), "Editor");
  EXPECT_EQ(RootName("my.tool.exe"), "my.tool");
  EXPECT_EQ(RootName(".hidden"), "");
  EXPECT_EQ(AsciiLower("Ab_9\xC4Z"), "ab_9\xC4z");  // bytes beyond ASCII stay
  EXPECT_EQ(AsciiUpper("Ab_9\xE4z"), "AB_9\xE4Z");
  for (const char* name : {"_", "a1", "Editor_2"}) EXPECT_TRUE(IsIdentifier(name)) << name;
  for (const char* name : {"", "1a", "a-b", "a b", "\xC4pfel"}) EXPECT_FALSE(IsIdentifier(name)) << name;
}

// The help file is written into the project folder under its name: a separator or ".." would
// take it out, with help support on; with it off the name is not used.
TEST(TargetRules, TheFeaturesPageRefusesAHelpFileNameThatLeavesTheProjectFolder) {
  const struct {
    const char* HelpFile;
    bool HelpSupport;
    int Refusal;
  } cases[] = {
      {"Editor", true, 0},
      {"editor help.v2", true, 0},
      {"", true, 0},
      {"../../escaped", true, kHelpFileNotPlainText},
      {"..", true, kHelpFileNotPlainText},
      {"doc/help", true, kHelpFileNotPlainText},
      {"/tmp/help", true, kHelpFileNotPlainText},
      {"doc\\help", true, kHelpFileNotPlainText},
      {"help..old", true, kHelpFileNotPlainText},
      {"../../escaped", false, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FeaturesRefusal(c.HelpSupport, c.HelpFile), c.Refusal) << c.HelpFile << " help " << c.HelpSupport;
}
