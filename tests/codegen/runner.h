#pragma once
// Runs a script through a fresh generator on the in-memory file system and keeps what came out:
// the files written, the message boxes shown and the host error raised.
#include <initializer_list>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "ide/ide.h"
#include "tests/codegen/memfs.h"
#include "tests/support/testsupport.h"

namespace kez::test {

// The lines joined with line feeds, one after the last line too.
inline std::string Lines(std::initializer_list<const char*> lines) {
  std::string script;
  for (const char* line : lines) script.append(line).append("\n");
  return script;
}

// A complete script whose main block holds the given lines.
inline std::string MainBlock(std::initializer_list<const char*> lines) {
  std::string script = "## SCRIPT test;\n## begin\n";
  for (const char* line : lines) script.append(line).append("\n");
  return script + "## end.\n";
}

class ScriptRunner {
public:
  ScriptRunner() { Fs.Install(Gen); }

  // Runs the script stored as name; true when it ended without a host error.
  bool Run(const std::string& script, const std::string& name = "main.inf") {
    Fs.Files[Gen.ScriptDir.empty() ? name : Gen.ScriptDir + "/" + name] = script;
    try {
      Gen.RunScript(name.c_str());
      return true;
    } catch (const EHostError& error) {
      HostError = error.Message();
      ++HostErrors;
      return false;
    }
  }

  const std::vector<std::string>& Messages() const { return Boxes.Messages(); }
  // The one message box of a failed run, without its caption.
  std::string OnlyError() const {
    if (Boxes.Messages().size() != 1) return "(" + std::to_string(Boxes.Messages().size()) + " boxes)";
    const std::string& box = Boxes.Messages().front();
    const std::string caption = "Genwright: ";
    return box.compare(0, caption.size(), caption) == 0 ? box.substr(caption.size()) : box;
  }
  std::string Output(const std::string& path = "out.txt") const {
    const auto found = Fs.Files.find(path);
    return found == Fs.Files.end() ? "(no file)" : found->second;
  }
  bool FilesClosed() const { return Fs.OpenInputs == 0 && Fs.OpenOutputs == 0 && !Gen.ifd && !Gen.ofd; }

  MemoryFs Fs;
  TCodeGenerator Gen;
  MessageRecorder Boxes;
  std::string HostError;
  int HostErrors = 0;
};

}  // namespace kez::test
