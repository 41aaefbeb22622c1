// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "tools/genwright/tool_services.h"

#include "tools/genwright/standard_streams.h"

// Answers the tool-service calls with an exception or with lines on the standard streams.
void TGenwrightServices::RaiseHostError(const std::string& message) { throw EHostError(message); }

void TGenwrightServices::ScriptErrorShown(const std::string&, const std::vector<std::string>& includedFrom) {
  for (const std::string& line : includedFrom) PutStandardError(line + "\n");
}

bool TGenwrightServices::AddProjectModule(TIModuleCreator* creator, std::uint16_t) {
  if (!creator) return false;
  // The name is read while the creator is still held, and the release precedes the write, which
  // may throw and would skip it.
  const std::string line = "AddModule: " + creator->GetFileName() + "\n";
  creator->Release();
  PutStandardOutput(line);
  return true;
}
