// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "platform/paths.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string NativePath(std::string_view path) {
  std::string native(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

std::size_t FindLastSeparator(std::string_view path) {
  return path.find_last_of("\\/");
}

bool IsFullAndNormal(std::string_view path) {
  if (path.empty() || path.front() != kPathSeparator) return false;
  if (path.size() == 1) return true;
  if (path.back() == kPathSeparator) return false;
  std::size_t start = 1;  // of the component after each separator
  for (;;) {
    const std::size_t end = path.find(kPathSeparator, start);
    const std::string_view part = path.substr(start, end - start);  // to the end when there is no separator
    if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos) return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

std::string FullPathName(const std::string& path) {
  if (path.empty()) return {};
  // Most paths a run hands on are full and normal already: the general way splits each of them
  // into its components.
  if (IsFullAndNormal(path)) return path;
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(NativePath(path), error);
  if (error) return NativePath(path);
  std::string text = full.lexically_normal().string();
  while (text.size() > 1 && text.back() == kPathSeparator) text.pop_back();
  return text;
}

std::deque<std::string> PathComponents(const std::string& path) {
  std::deque<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find(kPathSeparator, start), path.size());
    if (end > start) parts.emplace_back(path, start, end - start);
    start = end + 1;
  }
  return parts;
}

std::string ParentFolder(const std::string& folder) {
  const std::size_t cut = folder.rfind(kPathSeparator);
  return cut == 0 || cut == std::string::npos ? std::string(kPathSeparatorText) : folder.substr(0, cut);
}

namespace {

std::string ReadLink(const std::string& path) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t size = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (size < 0) return {};
    if (static_cast<std::size_t>(size) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(size));
    buffer.resize(buffer.size() * 2);
  }
}

// ResolvedPath; folders, when given, holds paths known to be real folders (no links), and takes
// those found on the way. The path is resolved one component at a time onto resolved, in place;
// a link's target puts its components before the rest.
std::string ResolveWith(const std::string& path, std::unordered_set<std::string>* folders) {
  constexpr int kMaxLinks = 40;
  const std::string full = FullPathName(path);
  if (full.empty() || full.front() != kPathSeparator) return full;
  std::deque<std::string> pending;  // components of links' targets, resolved before the rest
  std::size_t at = 0;               // where the rest of full starts
  std::string part;
  const auto nextPart = [&] {
    if (!pending.empty()) {
      part = std::move(pending.front());
      pending.pop_front();
      return true;
    }
    while (at < full.size() && full[at] == kPathSeparator) ++at;
    if (at == full.size()) return false;
    const std::size_t end = std::min(full.find(kPathSeparator, at), full.size());
    part.assign(full, at, end - at);
    at = end;
    return true;
  };
  std::string resolved = kPathSeparatorText;
  bool exists = true;  // every component so far exists: the next one may be a link
  int links = 0;
  while (nextPart()) {
    if (part == ".") continue;
    if (part == "..") {
      resolved = ParentFolder(resolved);
      continue;
    }
    const std::size_t parent = resolved.size();
    if (resolved != kPathSeparatorText) resolved += kPathSeparator;
    resolved += part;
    if (exists && folders && folders->count(resolved)) continue;
    struct stat status {};
    if (exists && ::lstat(resolved.c_str(), &status) != 0) exists = false;
    if (exists && folders && S_ISDIR(status.st_mode)) folders->insert(resolved);
    if (exists && S_ISLNK(status.st_mode) && links < kMaxLinks) {
      ++links;
      const std::string target = ReadLink(resolved);
      resolved.resize(parent);
      std::deque<std::string> parts = PathComponents(target);
      pending.insert(pending.begin(), parts.begin(), parts.end());
      // An absolute target starts again at the root. (Assigned as one character: GCC 12 takes the
      // assignment of the one-character literal for an overlapping copy and warns, -Wrestrict.)
      if (!target.empty() && target.front() == kPathSeparator) resolved.assign(1, kPathSeparator);
    }
  }
  return resolved;
}

}  // namespace

std::string ResolvedPath(const std::string& path) { return ResolveWith(path, nullptr); }

std::string TPathResolver::Resolve(const std::string& path) {
  if (const auto known = Resolved.find(path); known != Resolved.end()) return known->second;
  std::string resolved = ResolveWith(path, &Folders);
  Resolved.emplace(path, resolved);
  return resolved;
}

bool IsInsideFolder(const std::string& path, const std::string& folder) {
  if (folder == kPathSeparatorText) return !path.empty() && path.front() == kPathSeparator;
  return path.compare(0, folder.size(), folder) == 0 &&
         (path.size() == folder.size() || path[folder.size()] == kPathSeparator);
}

bool IsReadableRegularFile(const std::string& path) {
  const std::string native = NativePath(path);
  std::error_code error;
  return std::filesystem::is_regular_file(native, error) && ::access(native.c_str(), R_OK) == 0;
}

int OpenRegularFileForReading(const std::string& path, bool* notRegular) {
  if (notRegular) *notRegular = false;
  const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    if (notRegular) *notRegular = true;
    ::close(fd);
    return -1;
  }
  return fd;
}
