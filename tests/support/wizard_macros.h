// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// A macro of the option model as the tests compare it: its text, or nothing when it is not set.
#include <optional>
#include <string>

#include "wizard/options/options.h"

namespace kez::test {

inline std::optional<std::string> Macro(const TWizardOptions& wizard, const std::string& name) {
  std::string text;
  if (!wizard.GetMacro(name, text)) return std::nullopt;
  return text;
}

}  // namespace kez::test
