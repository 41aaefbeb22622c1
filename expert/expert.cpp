// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "expert/expert.h"

#include <cstdint>

#include <QIcon>

#include "expert/log.h"
#include "expert/run.h"
#include "resources/pictures.h"
#include "resources/registration.h"
#include "resources/strings.h"

#ifndef KEZ_EXPERT_AUTHOR
#define KEZ_EXPERT_AUTHOR "KEZ Vamo"
#endif

void* ModuleInstance = nullptr;

namespace {

// String-table entries of the repository texts.
constexpr int kNameEntry = 3;
constexpr int kCommentEntry = 4;
constexpr int kPageEntry = 501;

// Module-level texts: the shared result text receives each loaded string, and every result is a
// copy taken from it before the next load overwrites it.
std::string SharedResult;
std::uint8_t ExpertState = 0;
const std::string AuthorText = KEZ_EXPERT_AUTHOR;

// GetGlyph's handle points here; it stays valid while the library is loaded.
QIcon& Glyph() {
  static QIcon icon;
  return icon;
}

std::string LoadSharedText(int entry) {
  try {
    SharedResult = LoadStr(entry);
  } catch (...) {
    HandleException();
  }
  return SharedResult;
}

}  // namespace

void HandleException() {
  std::string message;
  try {
    throw;
  } catch (const std::exception& error) {
    message = error.what();
  } catch (...) {
    message = "Unknown exception";
  }
  RaiseHostError(message);
}

std::string TApplicationExpert::GetName() { return LoadSharedText(kNameEntry); }
std::string TApplicationExpert::GetAuthor() { return AuthorText; }
std::string TApplicationExpert::GetComment() { return LoadSharedText(kCommentEntry); }
std::string TApplicationExpert::GetPage() { return LoadSharedText(kPageEntry); }

HICON TApplicationExpert::GetGlyph() {
  try {
    Glyph() = LoadIconA("KOVRIST");
  } catch (...) {
    HandleException();
  }
  return &Glyph();
}

int TApplicationExpert::GetStyle() { return 2; }

int TApplicationExpert::GetState() {
  ExpertState |= 1u;
  return ExpertState;
}

std::string TApplicationExpert::GetIDString() { return ExpertRegistration().Identifier; }
std::string TApplicationExpert::GetMenuLabel() { return "0"; }

void TApplicationExpert::Execute() {
  ExpertLog("TApplicationExpert::Execute() START\n");
  try {
    ApplicationExpert(ToolServices);
  } catch (const Exception& error) {
    // The run's own errors were reported into the IDE already; the run just ends.
    ExpertLog("TApplicationExpert::Execute() CATCH: %s\n", (error.ClassName() + error.Message()).c_str());
    return;
  } catch (...) {
    HandleException();
  }
  ExpertLog("TApplicationExpert::Execute() END\n");
}
