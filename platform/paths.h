// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Path conventions of the file-system stand-in. The system joins its own paths with the native
// separator; scripts and users may write either separator, so every cut accepts both, and every
// call into the operating system sees native separators only.
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

// The separator the system puts between a directory and a name.
inline constexpr char kPathSeparator = '/';
inline constexpr const char* kPathSeparatorText = "/";

inline constexpr bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

// The path as the operating system wants it: every '\' turned into '/'.
std::string NativePath(std::string_view path);

// Position of the last '\' or '/' in path, or std::string::npos.
std::size_t FindLastSeparator(std::string_view path);

// Whether path is absolute and normal already, native and without a trailing separator (or the
// root): FullPathName makes nothing else of it.
bool IsFullAndNormal(std::string_view path);

// The path made absolute against the current directory, as the platform's full-path resolution
// does: "." and ".." resolved, no trailing separator, native separators; the empty text for an
// empty path.
std::string FullPathName(const std::string& path);

// FullPathName(path) with every symbolic link along it resolved, its last component included, as
// far as the path exists; the part that does not exist yet follows as it stands. A link that
// points nowhere resolves to where it points: what a write through it would create. After 40
// links the rest stays unresolved (the system would refuse it).
std::string ResolvedPath(const std::string& path);

// ResolvedPath for many paths in a short time: the folders found along them (real folders, no
// links) and the paths resolved are remembered while it lives, so that the ancestors a run's
// paths share are asked about once, not once for each path, and a path asked for again is
// answered at once. Only for a time in which nothing changes them: a folder that became a link
// meanwhile would still be taken for the folder it was.
class TPathResolver {
public:
  std::string Resolve(const std::string& path);

private:
  std::unordered_set<std::string> Folders;
  std::unordered_map<std::string, std::string> Resolved;
};

// The components of a path, in order; empty ones (from "//" or a trailing "/") left out.
std::deque<std::string> PathComponents(const std::string& path);

// The folder that holds path (absolute and normal); the root for the root and for a bare name.
std::string ParentFolder(const std::string& path);

// Whether path lies in folder or is folder itself; both absolute and normal.
bool IsInsideFolder(const std::string& path, const std::string& folder);

// Opens path for reading when it names a regular file: a descriptor (close-on-exec), or -1. A
// directory, a pipe or a device is refused at once (the open does not wait for a pipe's writer),
// with notRegular set; any other failure leaves errno. Only a regular file reads to an end.
int OpenRegularFileForReading(const std::string& path, bool* notRegular = nullptr);

// Whether path names a regular file that can be read. A pipe or a device is none: opening one
// would wait for a writer, and reading one might never end.
bool IsReadableRegularFile(const std::string& path);
