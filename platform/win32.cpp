// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "platform/win32.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/paths.h"

namespace {

// An address that is always inside the module this file is linked into: internal linkage keeps
// the dynamic linker from binding it to another module's copy.
const char ModuleAnchor = 0;

std::string Native(const char* path) { return NativePath(path ? path : ""); }

// dladdr hands back the name the object was loaded under: for the program that is argv[0], which
// may be a bare name found on PATH, and for a library the string given to dlopen. Only the
// kernel's link to the program and realpath of a library name are reliable.
std::string CanonicalModuleFile(const void* address) {
  Dl_info info{};
  link_map* map = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0) return {};
  const bool isProgram = map == nullptr || map->l_name == nullptr || map->l_name[0] == '\0';
  std::error_code ec;
  if (isProgram) {
    auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : program.string();
  }
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(info.dli_fname, nullptr), &std::free);
  return real ? std::string(real.get()) : std::string(info.dli_fname);
}

}  // namespace

BOOL CopyFileA(const char* existingFileName, const char* newFileName, BOOL failIfExists) {
  namespace fs = std::filesystem;
  // Only a regular file is copied: a pipe would block the copy and a device might never end it.
  if (!IsReadableRegularFile(Native(existingFileName))) return 0;
  const auto options = failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
  std::error_code ec;
  const bool copied = fs::copy_file(Native(existingFileName), Native(newFileName), options, ec);
  return copied && !ec ? 1 : 0;
}

BOOL CreateDirectoryA(const char* pathName, LPSECURITY_ATTRIBUTES) {
  return ::mkdir(Native(pathName).c_str(), 0777) == 0 ? 1 : 0;
}

DWORD GetFileAttributesA(const char* fileName) {
  const std::string path = Native(fileName);
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return INVALID_FILE_ATTRIBUTES;
  if (S_ISDIR(status.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  return ::access(path.c_str(), W_OK) == 0 ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

DWORD GetModuleFileNameA(HMODULE module, char* fileName, DWORD size) {
  if (!fileName || size == 0) return 0;
  const std::string name = CanonicalModuleFile(module ? module : &ModuleAnchor);
  if (name.empty()) {
    fileName[0] = '\0';
    return 0;
  }
  const std::size_t copied = std::min<std::size_t>(name.size(), size - 1);
  std::memcpy(fileName, name.data(), copied);
  fileName[copied] = '\0';
  return copied < name.size() ? size : static_cast<DWORD>(copied);
}
