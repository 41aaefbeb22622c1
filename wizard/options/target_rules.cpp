// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "wizard/options/target_rules.h"

#include <algorithm>
#include "platform/win32.h"

namespace {

constexpr bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsIdentifier(std::string_view name) {
  // The empty test must come first: front() needs a character, and so does begin() + 1 below.
  // "_a1" passes, "1a" does not.
  if (name.empty() || !(IsAsciiLetter(name.front()) || name.front() == '_')) return false;
  return std::all_of(name.begin() + 1, name.end(),
                     [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; });
}

bool DirectoryExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so testing the directory bit alone would accept a
  // path whose attributes cannot be read.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string RootName(std::string_view appName) {
  // Without a '.', rfind gives npos and substr keeps the whole name; "a.b.c" gives "a.b".
  return std::string(appName.substr(0, appName.rfind('.')));
}

bool IsPlainFileName(std::string_view name) {
  return name.find_first_of("/\\") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

TTargetNameRefusal TargetNameRefusal(const std::string& appName, const std::string& appPath,
                                     const std::string& kezRoot) {
  if (appName.empty()) return {kNameRequiredText, TTargetNameEntry::Name};
  // IsIdentifier refuses an empty name too; the test before it gives that case its own text.
  if (!IsIdentifier(appName)) return {kNameNotIdentifierText, TTargetNameEntry::Name};
  if (!DirectoryExists(appPath)) return {kPathMissingText, TTargetNameEntry::Path};
  // Shares its text with the path rule, so only Entry tells them apart.
  if (!DirectoryExists(kezRoot)) return {kPathMissingText, TTargetNameEntry::Root};
  return {};
}

int FeaturesRefusal(bool helpFileSupport, std::string_view helpFile) {
  return helpFileSupport && !IsPlainFileName(helpFile) ? kHelpFileNotPlainText : 0;
}
