// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Small fixtures the test folders share.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/messagebox.h"

namespace kez::test {

// A fresh directory below the system's temporary directory, removed with everything in it.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return Root; }
  std::string operator/(const std::string& name) const { return (Root / name).string(); }

private:
  std::filesystem::path Root;
};

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// Everything below root, for comparing a folder before and after: each path relative to root,
// with a file's bytes, "<folder>" for a folder and "<other>" for anything else.
using TreeImage = std::map<std::string, std::string>;
TreeImage ImageOf(const std::filesystem::path& root);

// Records every message box while it lives ("CAPTION: TEXT" per box) and answers IDOK.
class MessageRecorder {
public:
  MessageRecorder();
  ~MessageRecorder();
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  const std::vector<std::string>& Messages() const { return Boxes; }

private:
  std::vector<std::string> Boxes;
  MessageBoxHandler Previous;
};

}  // namespace kez::test
