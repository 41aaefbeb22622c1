// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "plan/merge_module.h"

#include <dlfcn.h>
#include <limits.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/win32.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kModuleFile = "kez_merge.so";

// The canonical name of the program or library this code is linked into.
std::string HolderFile() {
  char name[PATH_MAX];
  const DWORD size = GetModuleFileNameA(nullptr, name, sizeof name);
  return size == 0 || size == sizeof name ? std::string() : std::string(name, size);
}

bool HolderIsProgram(const std::string& holder) {
  std::error_code ec;
  return holder == fs::read_symlink("/proc/self/exe", ec).string();
}

// dlerror names the file before its reason; the message names it once.
std::string WithoutPath(std::string reason, const std::string& path) {
  const std::string prefix = path + ": ";
  if (reason.starts_with(prefix)) reason.erase(0, prefix.size());
  return reason;
}

struct TOpened {
  const TKezMergeFunctions* Functions = nullptr;
  std::string Error;  // when there are no functions
};

std::string CannotLoad(const std::string& path, const std::string& reason) {
  return "the merge module " + path + " could not be loaded: " + reason;
}

// The module stays loaded to the end of the process: its functions may be taken by any later
// merge, and an expert library unloaded and loaded again finds it open.
TOpened Open() {
  const std::string holder = HolderFile();
  if (holder.empty()) return {nullptr, CannotLoad(kModuleFile, "the file of the code that needs it is not known")};
  const std::vector<std::string> candidates = MergeModuleCandidates(holder, HolderIsProgram(holder));
  const auto found = std::find_if(candidates.begin(), candidates.end(), [](const std::string& candidate) {
    std::error_code ec;
    return fs::exists(candidate, ec);
  });
  const std::string path = found != candidates.end() ? *found : candidates.front();
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    return {nullptr, CannotLoad(path, WithoutPath(reason ? reason : "dlopen failed", path))};
  }
  const auto entry = reinterpret_cast<TKezMergeEntry>(dlsym(handle, kKezMergeEntry));
  if (!entry) {
    dlclose(handle);
    return {nullptr, CannotLoad(path, std::string("it has no ") + kKezMergeEntry)};
  }
  const TKezMergeFunctions* functions = entry(kKezMergeVersion);
  if (!functions) {
    dlclose(handle);
    return {nullptr, CannotLoad(path, "it belongs to another version of KEZ Genwright")};
  }
  return {functions, {}};
}

}  // namespace

std::vector<std::string> MergeModuleCandidates(const std::string& holderFile, bool isProgram) {
  const fs::path folder = fs::path(holderFile).parent_path();
  std::vector<std::string> candidates;
  auto add = [&](const char* relative) {
    const std::string candidate = (folder / relative / kModuleFile).lexically_normal().string();
    if (std::find(candidates.begin(), candidates.end(), candidate) == candidates.end()) candidates.push_back(candidate);
  };
  if (isProgram) {
    add(KEZ_MERGE_FROM_PROGRAM);
  } else {
    add(KEZ_MERGE_FROM_LIBRARY);
    add(KEZ_MERGE_FROM_BUILT_LIBRARY);
  }
  return candidates;
}

const TKezMergeFunctions& MergeModule() {
  static const TOpened opened = Open();
  if (!opened.Functions) throw TTextMergeError(opened.Error);
  return *opened.Functions;
}
