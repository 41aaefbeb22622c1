// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "generation/module_creator.h"

TModuleCreator::TModuleCreator(const char* fileName) : FileName(fileName ? fileName : "") {}

// The file exists already: the IDE never needs source for it.
std::string TModuleCreator::NewModuleSource(const std::string&, const std::string&,
                                            const std::string&) {
  return {};
}

void TModuleCreator::FormCreated(TIFormInterface*) {}

void HandModuleToIde(const std::string& file) {
  auto* creator = new TModuleCreator(file.c_str());
  if (ToolServices) {
    // The IDE owns the creator from here on, through its reference count.
    ToolServices->AddProjectModule(creator, kAddModuleFlags);
  } else {
    creator->Release();  // nobody to hand it to
  }
}
