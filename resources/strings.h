// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The module's string table: the texts the expert, the page flow and the speed-bar designer load
// by entry number.
#include <string>

// The text of string-table entry id; the empty text when the table has no such entry.
std::string LoadStr(int id);

// Entry numbers of the designer's command columns: entry base + k belongs to command k (0 to 17).
inline constexpr int kCommandLabelBase = 100;     // label shown in the command list
inline constexpr int kCommandItemNameBase = 200;  // menu item name
inline constexpr int kCommandNameBase = 300;      // command name
inline constexpr int kCommandHintBase = 400;      // hint text
