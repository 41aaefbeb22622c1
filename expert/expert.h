// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The expert library's face towards the IDE: the one expert it registers and the report of an
// exception into the IDE.
#include <string>

#include "ide/ide.h"

class TApplicationExpert : public TIExpert {
public:
  std::string GetName() override;
  std::string GetAuthor() override;
  std::string GetComment() override;
  std::string GetPage() override;
  HICON GetGlyph() override;
  int GetStyle() override;
  int GetState() override;
  std::string GetIDString() override;
  std::string GetMenuLabel() override;
  void Execute() override;
};

// Inside a handler: reports the exception being handled to the IDE with its message, through
// RaiseHostError, so it does not return.
[[noreturn]] void HandleException();

// The module instance DllEntryPoint recorded (nothing reads it).
extern void* ModuleInstance;
