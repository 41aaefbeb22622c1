// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "tests/support/testsupport.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace kez::test {

// Gives tests throwaway directories, whole-file reads and writes in binary, snapshots of a folder
// tree and a recorder for message boxes. Process id and counter together name each directory, so
// parallel test processes and several fixtures in one test stay apart. ImageOf reads its files
// through ReadFileBytes, so an unreadable file throws instead of passing as empty.
TempDir::TempDir() {
  static std::atomic<int> counter{0};
  const auto name = "kez-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  Root = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(Root);
  std::filesystem::create_directories(Root);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Gives the owner access to Root again in case a test took it away, since remove_all could not
  // list it otherwise. The error_code overloads keep the destructor from throwing.
  std::filesystem::permissions(Root, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(Root, ignored);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path.string());
  out << bytes;
}

TreeImage ImageOf(const std::filesystem::path& root) {
  TreeImage image;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string name = std::filesystem::relative(entry.path(), root).generic_string();
    if (entry.is_directory())
      image[name] = "<folder>";
    else if (entry.is_regular_file())
      image[name] = ReadFileBytes(entry.path());
    else
      image[name] = "<other>";
  }
  return image;
}

MessageRecorder::MessageRecorder() {
  // The handler captures this, so the destructor must put Previous back, and nested recorders must
  // end in reverse order.
  Previous = SetMessageBoxHandler([this](HWND, const std::string& text, const std::string& caption,
                                         unsigned) {
    Boxes.push_back(caption + ": " + text);
    return IDOK;
  });
}

MessageRecorder::~MessageRecorder() { SetMessageBoxHandler(Previous); }

}  // namespace kez::test
