#pragma once
// An in-memory file system for engine tests: scripts are read from a map of path to bytes, and an
// output file lands in the map when the engine commits it. A path in FailCommit makes that commit
// fail (as a full disk would) and keeps its bytes out of the map.
#include <map>
#include <set>
#include <string>

#include "codegen/codegen.h"

namespace kez::test {

class MemoryFs {
public:
  std::map<std::string, std::string> Files;
  std::set<std::string> FailCommit;
  std::set<std::string> Uncreatable;  // OpenOutput answers null for these
  int OpenInputs = 0;                 // input files alive now
  int OpenOutputs = 0;                // output files alive now

  MIFile* OpenInput(const char* path);
  MOFile* OpenOutput(const char* path);
  // Installs both openers on the generator.
  void Install(TCodeGenerator& gen);
};

}  // namespace kez::test
