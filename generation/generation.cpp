#include "generation/generation.h"

#include <optional>
#include <utility>

#include "codegen/codegen.h"
#include "generation/hostfuncs.h"
#include "generation/macros_file.h"
#include "generation/textfuncs.h"
#include "platform/paths.h"
#include "wizard/options/options.h"

namespace {

std::string MacroOrEmpty(const TWizardOptions& wizard, const char* name) {
  std::string text;
  wizard.GetMacro(name, text);
  return text;
}

}  // namespace

void InitCodeGeneration(TWizardOptions& wizard) {
  TCodeGenerator& generator = wizard.Generator();
  generator.RegisterHostFunction("WriteBinary", WriteBinary, 0);
  generator.RegisterHostFunction("CreateDir", CreateDir, 0);
  generator.RegisterHostFunction("AddModule", AddModule, 0);
  RegisterTextFunctions(generator);
}

std::string ScriptDirectory(const TWizardOptions& wizard) {
  std::string directory;
  if (wizard.GetMacro("BIN_DIRECTORY", directory)) directory += kPathSeparatorText;
  return directory + "script";
}

std::string ProjectDirectory(const TWizardOptions& wizard) {
  return MacroOrEmpty(wizard, "FullProjDir");
}

std::string ProjectFilePath(const TWizardOptions& wizard) {
  std::string path = ProjectDirectory(wizard);
  if (!path.empty()) path += kPathSeparatorText;
  return path + MacroOrEmpty(wizard, "Target") + ".bpr";
}

void PrepareCodeGeneration(TCodeGenerator& generator, const std::string& scriptDir,
                           const std::string& outputDir) {
  generator.ScriptDir = scriptDir;
  generator.OutputDir = outputDir;
  generator.OpenOutput = OMDiskFileCreate;
}

bool RunFoundScript(TCodeGenerator& generator, const char* scriptName) {
  // The first input the generator opens is the script itself.
  std::optional<bool> found;
  TOpenInput open = generator.OpenInput;
  generator.OpenInput = [&found, &open](const char* path) {
    MIFile* file = open ? open(path) : nullptr;
    if (!found) found = file != nullptr;
    return file;
  };
  struct Restore {
    TCodeGenerator& Generator;
    TOpenInput& Open;
    ~Restore() { Generator.OpenInput = std::move(Open); }
  } restore{generator, open};
  generator.RunScript(scriptName);
  return found.value_or(false);
}

std::string RunCodeGeneration(TWizardOptions& wizard, const char* scriptName) {
  PrepareCodeGeneration(wizard.Generator(), ScriptDirectory(wizard), ProjectDirectory(wizard));
  // The answers as the script gets them, before its own assignments and output macros.
  const TStringStringMap answers = wizard.Generator().VisibleMacros();
  // Nothing was generated from a script that is not there.
  if (RunFoundScript(wizard.Generator(), scriptName)) KeepMacros(wizard, answers);
  return ProjectFilePath(wizard);
}
