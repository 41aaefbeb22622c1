// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// One loaded expert library: dlopen, DllEntryPoint, INITEXPERT0017 with the IDE's tool services,
// and the experts it registered. Destroying it runs the terminate procedure, releases the
// experts and unloads the library, in that order: nothing whose code lives in the library may
// outlive the dlclose.
#include <stdexcept>
#include <string>
#include <vector>

#include "ide/ide.h"

// A library that cannot be loaded or initialised; the message names the file and the reason.
class TExpertLoadError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TExpertLibrary {
public:
  TExpertLibrary(const std::string& path, TIToolServices* toolServices);
  ~TExpertLibrary();
  TExpertLibrary(const TExpertLibrary&) = delete;
  TExpertLibrary& operator=(const TExpertLibrary&) = delete;

  const std::string& Path() const { return FilePath; }
  const std::vector<TIExpert*>& Experts() const { return Registered; }

private:
  void Unload() noexcept;

  std::string FilePath;
  void* Handle = nullptr;
  TDllEntryProc EntryPoint = nullptr;
  TExpertTerminateProc Terminate = nullptr;
  std::vector<TIExpert*> Registered;  // one reference each, released at unload
};

// Where an installed IDE keeps its expert installations, relative to its own folder (bin/ to
// lib/kez-genwright/experts/ as the build's install folders put them).
extern const char kInstalledExperts[];

// The expert libraries an IDE at executableDirectory loads when no --expert is given: every
// shared library (*.so) of every installation under kInstalledExperts beside it, or, when there
// is none, under ../lib/ (the build tree's layout); an installation is a folder that holds a
// script/ folder. Sorted by path, so the order does not depend on the file system.
std::vector<std::string> InstalledExpertPaths(const std::string& executableDirectory);

// Runs the expert's Execute as the IDE's menu does. False when an exception left it; failure
// then holds its message, copied before the exception object (which may live in the library)
// is destroyed.
bool ExecuteExpert(TIExpert* expert, std::string& failure);
