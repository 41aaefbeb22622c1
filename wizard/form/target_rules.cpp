/*
 * Tests and reshapes the texts that name a project and its folder. The functions keep no state and
 * can be called in any order. DirectoryExists asks the file system about the path, while
 * FullPathName works on the text and the current directory, so its path need not exist.
 */
#include "wizard/form/target_rules.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/paths.h"
#include "platform/win32.h"

namespace {

// Fixed ranges keep the answer independent of the locale.
constexpr bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsIdentifier(std::string_view name) {
  if (name.empty() || !(IsAsciiLetter(name.front()) || name.front() == '_')) return false;
  return std::all_of(name.begin() + 1, name.end(),
                     [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; });
}

bool DirectoryExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string RootName(std::string_view appName) {
  // "my.app.exe" gives "my.app". Without a '.', rfind answers npos and substr takes the whole
  // name.
  return std::string(appName.substr(0, appName.rfind('.')));
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

std::string FullPathName(const std::string& path) {
  if (path.empty()) return {};
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(NativePath(path), error);
  // On failure the path comes back in native form but not made absolute.
  if (error) return NativePath(path);
  // Normalising "/w/a/b/.." leaves "/w/a/"; the loop below drops that last separator but keeps a
  // lone one.
  std::string text = full.lexically_normal().string();
  while (text.size() > 1 && text.back() == kPathSeparator) text.pop_back();
  return text;
}
