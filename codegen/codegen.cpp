// The generator object and its macro and function scopes.
#include "codegen/codegen.h"

#include <cstdarg>

#include "codegen/check.h"
#include "platform/paths.h"

TCodeGenerator::TCodeGenerator() { EnterScope(); }

TCodeGenerator::~TCodeGenerator() {
  LeaveScope();
  // Blocks leave their scopes on every path, errors included, so only the base scope was left.
  KEZ_CHECK(LocalValues.empty(), "LocalValues.empty()");
  CloseFiles();
}

bool TCodeGenerator::OpenScript(const char* name) {
  const std::string path = ScriptDir.empty() ? std::string(name) : ScriptDir + kPathSeparatorText + name;
  // Named before the open is tried, so a failed open leaves FileName naming the missing file.
  FileName = path;
  // The include statement has taken the including script's input beforehand; anything still
  // here would otherwise be lost.
  delete ifd;
  ifd = OpenInput ? OpenInput(path.c_str()) : nullptr;
  if (!ifd) return false;
  Line = 0;
  // As if a line break had just been read, so that a marker at the very start is recognised.
  TokenKind = TTokenKind::LineBreak;
  return true;
}

void TCodeGenerator::CloseFiles() {
  delete ifd;
  ifd = nullptr;
  if (ofd) {
    // Unchecked: this is the error path (one message only) or the destructor; the run's own
    // closes check the write and report a fault.
    ofd->Commit();
    delete ofd;
    ofd = nullptr;
  }
}

void TCodeGenerator::EnterScope() {
  LocalValues.push_front(new TStringStringMap);
  FunctionMap.push_front(new TGenCallFuncMap);
}

void TCodeGenerator::LeaveScope() {
  if (!LocalValues.empty()) {
    delete LocalValues.front();
    LocalValues.pop_front();
  }
  if (!FunctionMap.empty()) {
    TGenCallFuncMap* functions = FunctionMap.front();
    FunctionMap.pop_front();
    for (auto& entry : *functions) delete entry.second;
    delete functions;
  }
}

void TCodeGenerator::Trace(const char* format, ...) {
  if (!TraceFile) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(TraceFile, format, args);
  va_end(args);
  std::fputc('\n', TraceFile);
}

// ---- macro scopes ----

void TCodeGenerator::SetMacro(const std::string& name, const std::string& text) {
  KEZ_CHECK(!LocalValues.empty(), "!LocalValues.empty()");
  KEZ_CHECK(LocalValues.front() != nullptr, "macros");
  // Only the innermost scope: an outer entry of the same name stays hidden until this one goes.
  (*LocalValues.front())[name] = text;
}

const std::string* TCodeGenerator::FindMacro(const std::string& name) const {
  for (const TStringStringMap* scope : LocalValues) {
    const auto found = scope->find(name);
    if (found != scope->end()) return &found->second;
  }
  return nullptr;
}

bool TCodeGenerator::GetMacro(const std::string& name, std::string& text) const {
  const std::string* found = FindMacro(name);
  if (found) text = *found;
  return found != nullptr;
}

bool TCodeGenerator::IsMacro(const std::string& name) const {
  for (const TStringStringMap* scope : LocalValues)
    if (scope->count(name)) return true;
  return false;
}

TStringStringMap TCodeGenerator::VisibleMacros() const {
  TStringStringMap visible;
  // Innermost first: insert keeps the first text of a name, which is the one that hides the rest.
  for (const TStringStringMap* scope : LocalValues) visible.insert(scope->begin(), scope->end());
  return visible;
}

// ---- function scopes ----

void TCodeGenerator::AddFunction(TGenCallFunc* callable) {
  KEZ_CHECK(!FunctionMap.empty(), "!FunctionMap.empty()");
  KEZ_CHECK(FunctionMap.front() != nullptr, "functions");
  if (!callable) return;
  TGenCallFunc*& slot = (*FunctionMap.front())[callable->Name];
  if (slot != callable) delete slot;  // the new callable replaces one of the same name
  slot = callable;
}

TGenCallFunc* TCodeGenerator::FindFunction(const std::string& name) const {
  for (const TGenCallFuncMap* scope : FunctionMap) {
    const auto found = scope->find(name);
    if (found != scope->end()) return found->second;
  }
  return nullptr;
}

void TCodeGenerator::RegisterHostFunction(const std::string& name, TExtCallProc proc,
                                          std::uint32_t userData) {
  AddFunction(new TExtCallFunc(name, proc, userData));
}
