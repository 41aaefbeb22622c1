// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "ide/ide.h"

TIToolServices* ToolServices = nullptr;

int TInterface::AddRef() { return ++RefCount; }

int TInterface::Release() {
  const int count = --RefCount;
  if (count == 0) delete this;
  return count;
}

int TInterface::GetVersion() { return 3; }

void RaiseHostError(const std::string& message) {
  if (ToolServices) ToolServices->RaiseHostError(message);
  // Tool services that return would break the contract that the host error ends the caller.
  throw EHostError(message);
}

void ShowScriptError(const std::string& message, const std::vector<std::string>& includedFrom) {
  if (ToolServices) ToolServices->ScriptErrorShown(message, includedFrom);
}
