// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// kez-ide's command line: what the program is asked to do, or why the line is refused. Read
// before the application object exists, because an unattended run decides the platform.
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

#include "host/unattended.h"

struct TIdeRequest {
  enum class Action { Start, Help, Version };
  Action What = Action::Start;
  std::vector<std::string> Experts;  // --expert in command-line order
  std::optional<TUnattendedRun> Run;
};

struct TIdeParseResult {
  TIdeRequest Request;
  std::string Error;  // one line; empty when the command line is good
};

// arguments as the program received them, its own name first.
TIdeParseResult ParseIdeCommandLine(const QStringList& arguments);

// The usage, every option and the exit statuses of --run: what --help prints and what follows a
// refused command line.
std::string IdeHelpText();
