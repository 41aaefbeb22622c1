// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/expertlibrary.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// The register procedure has no place for user data; loading is one call on the main thread,
// so the library being initialised is kept here while INITEXPERT0017 runs.
std::vector<TIExpert*>* Registering = nullptr;

bool RegisterExpert(TIExpert* expert) {
  if (Registering == nullptr || expert == nullptr) return false;
  Registering->push_back(expert);
  return true;
}

std::string LastDlError() {
  const char* error = dlerror();
  return error ? error : "unknown reason";
}

template <typename Proc>
Proc FindEntry(void* handle, const char* name) {
  dlerror();
  return reinterpret_cast<Proc>(dlsym(handle, name));
}

}  // namespace

TExpertLibrary::TExpertLibrary(const std::string& path, TIToolServices* toolServices)
    : FilePath(path) {
  // A bare name would make dlopen search the library path instead of naming this file.
  const std::string openPath = path.find('/') == std::string::npos ? "./" + path : path;
  Handle = dlopen(openPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!Handle) throw TExpertLoadError(path + ": cannot be loaded: " + LastDlError());

  EntryPoint = FindEntry<TDllEntryProc>(Handle, kDllEntryName);
  const auto init = FindEntry<TExpertInitProc>(Handle, kExpertInitName);
  if (!EntryPoint || !init) {
    const std::string missing = !EntryPoint ? kDllEntryName : kExpertInitName;
    Unload();
    throw TExpertLoadError(path + ": is no expert library: it exports no " + missing);
  }
  if (EntryPoint(Handle, DLL_PROCESS_ATTACH, nullptr) == 0) {
    Unload();
    throw TExpertLoadError(path + ": refused to load (" + kDllEntryName + " answered 0)");
  }

  Registering = &Registered;
  bool initialised = false;
  std::string failure;
  try {
    initialised = init(toolServices, RegisterExpert, &Terminate);
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "an unknown exception";
  }
  Registering = nullptr;
  if (!initialised) {
    Unload();
    throw TExpertLoadError(path + ": " + kExpertInitName + " refused to initialise" +
                           (failure.empty() ? std::string() : ": " + failure));
  }
}

TExpertLibrary::~TExpertLibrary() { Unload(); }

void TExpertLibrary::Unload() noexcept {
  if (Terminate) {
    try {
      Terminate();
    } catch (...) {
      // Shutting down: an expert that fails to finish cannot be helped any more.
    }
    Terminate = nullptr;
  }
  for (TIExpert* expert : Registered) expert->Release();
  Registered.clear();
  if (Handle) {
    if (EntryPoint) EntryPoint(Handle, DLL_PROCESS_DETACH, nullptr);
    dlclose(Handle);
    Handle = nullptr;
  }
}

const char kInstalledExperts[] = KEZ_INSTALLED_EXPERTS;

namespace {

// Every shared library (*.so) of every expert installation directly under folder: each folder
// in it that holds a script/ folder.
std::vector<std::filesystem::path> ExpertLibrariesUnder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::vector<fs::path> found;
  std::error_code ec;
  for (const fs::directory_entry& installation : fs::directory_iterator(folder, ec)) {
    std::error_code ignored;
    if (!installation.is_directory(ignored) || !fs::is_directory(installation.path() / "script", ignored)) continue;
    for (const fs::directory_entry& file : fs::directory_iterator(installation.path(), ignored))
      if (file.path().extension() == ".so" && file.is_regular_file(ignored)) found.push_back(file.path());
  }
  return found;
}

}  // namespace

std::vector<std::string> InstalledExpertPaths(const std::string& executableDirectory) {
  namespace fs = std::filesystem;
  const fs::path bin(executableDirectory);
  // The installed layout first; the build tree's ../lib/*/ only when it holds none, so that an
  // IDE installed under /usr never looks through every folder of /usr/lib.
  std::vector<fs::path> found = ExpertLibrariesUnder((bin / kInstalledExperts).lexically_normal());
  if (found.empty()) found = ExpertLibrariesUnder((bin / ".." / "lib").lexically_normal());
  // Paths compare folder by folder: lib/kez comes before lib/kez-qt.
  std::sort(found.begin(), found.end());
  std::vector<std::string> paths;
  for (const fs::path& path : found) paths.push_back(path.string());
  return paths;
}

bool ExecuteExpert(TIExpert* expert, std::string& failure) {
  try {
    expert->Execute();
    return true;
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "an unknown exception";
  }
  return false;
}
