#include "genfiles/hostfuncs/hostfuncs.h"

#include <cstring>
#include <memory>

#include "codegen/codegen.h"
#include "expert/ide/module_creator.h"
#include "platform/paths.h"
#include "platform/win32.h"
#include "wizard/options/options.h"

namespace {

// The wizard's true value: what every host function answers.
constexpr const char* kHostTrue = "-1";

bool AnswerTrue(char* result) {
  std::strncpy(result, kHostTrue, kHostResultSize - 1);
  result[kHostResultSize - 1] = '\0';
  return true;
}

// Argument text i; the engine hands missing arguments over as empty texts.
const char* Argument(const char** args, int i) { return args && args[i] ? args[i] : ""; }

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

bool WriteBinary(std::uint32_t, const char** args, char* result) {
  CopyFileA(Argument(args, 0), Argument(args, 1), /*failIfExists=*/0);
  return AnswerTrue(result);
}

bool CreateDir(std::uint32_t, const char** args, char* result) {
  std::string path;
  std::string projectDir;
  // An empty FullProjDir means the current directory, never the root of the file system.
  if (ActiveWizard && ActiveWizard->GetMacro("FullProjDir", projectDir) && !projectDir.empty())
    path = projectDir + kPathSeparatorText;
  path += Argument(args, 0);
  CreateDirectoryA(path.c_str(), nullptr);
  return AnswerTrue(result);
}

bool AddModule(std::uint32_t, const char** args, char* result) {
  auto* creator = new TModuleCreator(Argument(args, 0));
  if (ToolServices) {
    // The IDE owns the creator from here on, through its reference count.
    ToolServices->AddProjectModule(creator, kAddModuleFlags);
  } else {
    creator->Release();  // nobody to hand it to
  }
  return AnswerTrue(result);
}

std::string OutputBaseName(const std::string& path) {
  std::string name = path;
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  const std::size_t separator = FindLastSeparator(name);
  if (separator != std::string::npos) name.erase(0, separator + 1);
  return name;
}

MOFile* OMDiskFileCreate(const char* path) {
  const std::string fullPath = path ? path : "";
  const std::string name = OutputBaseName(fullPath);
  if (ActiveWizard) {
    ActiveWizard->SetMacro("CURRENT_FILE", name);
    ActiveWizard->SetMacro("Filename", LowerAscii(name));
  }
  auto file = std::make_unique<MODiskFile>();
  return file->Open(fullPath.c_str()) ? file.release() : nullptr;
}
