// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The answers file of an unattended run: one KEY=VALUE line per answer, in the order they are to
// be applied, in UTF-8. Lines whose first non-blank character is '#' are comments (a '#' later in
// a line is part of the value, as in WndColor=#00FFFF); blank lines are skipped; blanks around the
// key and the value are dropped. A line holding a NUL byte or bytes that are no UTF-8 is refused
// with its line number, and so is a key given a second time, with the line of the first.
#include <stdexcept>
#include <string>
#include <vector>

struct TAnswer {
  std::string Key;    // a control's object name, "Advanced.NAME" or "WndColor"
  std::string Value;  // an edit's text, 1 or 0, a row number or row text, a #RRGGBB colour
  int Line = 0;       // where it stands in the file, for messages
};

class TAnswersError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

std::vector<TAnswer> ReadAnswers(const std::string& path);
// The same rules on text already read; path only names the file in messages.
std::vector<TAnswer> ParseAnswers(const std::string& text, const std::string& path);
