#include "tools/genwright/tool_services.h"

#include <cstdio>

void TGenwrightServices::RaiseHostError(const std::string& message) { throw EHostError(message); }

void TGenwrightServices::ScriptErrorShown(const std::string&, const std::vector<std::string>& includedFrom) {
  for (const std::string& line : includedFrom) std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

bool TGenwrightServices::AddProjectModule(TIModuleCreator* creator, std::uint16_t) {
  if (!creator) return false;
  std::printf("AddModule: %s\n", creator->GetFileName().c_str());
  std::fflush(stdout);
  creator->Release();
  return true;
}
