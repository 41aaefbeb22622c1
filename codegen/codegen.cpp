// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The generator object and its macro and function scopes.
#include "codegen/codegen.h"

#include <cstdarg>

#include "codegen/check.h"
#include "codegen/referencecache.h"
#include "platform/paths.h"

TCodeGenerator::TCodeGenerator() { EnterScope(); }

TCodeGenerator::~TCodeGenerator() {
  LeaveScope();
  // Blocks leave their scopes on every path, errors included, so only the base scope was left.
  KEZ_CHECK(LocalValues.ScopeCount() == 0, "LocalValues.empty()");
  CloseFiles();
}

bool TCodeGenerator::OpenScript(const char* name) {
  const std::string path = ScriptDir.empty() ? std::string(name) : ScriptDir + kPathSeparatorText + name;
  // Named before the open is tried, so a failed open leaves FileName naming the missing file.
  FileName = path;
  // The include statement has taken the including script's input beforehand; anything still
  // here would otherwise be lost.
  InputStart = InputNext = InputEnd = nullptr;
  ifd.reset();
  ifd = OpenInput ? OpenInput(path.c_str()) : nullptr;
  if (!ifd) return false;
  Line = 0;
  // As if a line break had just been read, so that a marker at the very start is recognised.
  TokenKind = TTokenKind::LineBreak;
  return true;
}

void TCodeGenerator::CloseFiles() {
  InputStart = InputNext = InputEnd = nullptr;
  ifd.reset();
  if (ofd) {
    // Unchecked: this is the error path (one message only) or the destructor; the run's own
    // closes check the write and report a fault.
    ofd->Commit();
    ofd.reset();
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
  KEZ_CHECK(LocalValues.ScopeCount() > 0, "!LocalValues.empty()");
  // Only the innermost scope: an outer entry of the same name stays hidden until this one goes.
  // The copy comes first: text may be a macro's own text, which making the entry can move.
  LocalValues.Set(name, std::string(text));
}

void TCodeGenerator::SetMacro(const std::string& name, std::string&& text) {
  KEZ_CHECK(LocalValues.ScopeCount() > 0, "!LocalValues.empty()");
  LocalValues.Set(name, std::move(text));
}

bool TCodeGenerator::GetMacro(const std::string& name, std::string& text) const {
  const std::string* found = FindMacro(name);
  if (found) text = *found;
  return found != nullptr;
}

TStringStringMap TCodeGenerator::VisibleMacros() const {
  TStringStringMap visible;
  // Innermost first: emplace keeps the first text of a name, which is the one that hides the rest.
  for (std::size_t scope = 0; scope < LocalValues.ScopeCount(); ++scope)
    LocalValues.ForEachInScope(scope, [&visible](const std::string& name, const TMacroText& macro) {
      visible.emplace(name, macro.Text);
    });
  return visible;
}

// ---- function scopes ----

void TCodeGenerator::AddFunction(std::unique_ptr<TGenCallFunc> callable) {
  KEZ_CHECK(FunctionMap.ScopeCount() > 0, "!FunctionMap.empty()");
  if (!callable) return;
  // The new callable replaces (and destroys) one of the same name.
  FunctionMap.InInnermost(callable->Name) = std::move(callable);
}

TGenCallFunc* TCodeGenerator::FindFunction(const std::string& name) const {
  const std::unique_ptr<TGenCallFunc>* found = FunctionMap.Find(name);
  return found ? found->get() : nullptr;
}

void TCodeGenerator::RegisterHostFunction(const std::string& name, TExtCallProc proc,
                                          std::uint32_t userData) {
  AddFunction(std::make_unique<TExtCallFunc>(name, proc, userData));
}
