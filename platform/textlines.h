// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The line reading the IDE's two small text formats share (project files, answers files).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TTextLine {
  int Number = 0;    // 1-based, for messages
  std::string Text;  // without blanks (space, tab, CR) at either end
};

// Blanks removed from both ends.
std::string TrimBlanks(std::string_view text);

// The 1-based number of the first line that holds a NUL byte, 0 when none does. Line-oriented
// readers refuse such a line: a C string would end at the NUL and silently cut the value.
int FirstLineWithNul(std::string_view text);

// Every line of text with content: blank lines and lines whose first non-blank character is
// comment are left out.
std::vector<TTextLine> ContentLines(const std::string& text, char comment);

// The bytes of the regular file path; nullopt when it is none or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
