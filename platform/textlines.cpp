// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "platform/textlines.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

int FirstLineWithNul(std::string_view text) {
  const auto nul = text.find('\0');
  if (nul == std::string_view::npos) return 0;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n'));
}

std::vector<TTextLine> ContentLines(const std::string& text, char comment) {
  std::vector<TTextLine> lines;
  std::istringstream in(text);
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    std::string content = TrimBlanks(raw);
    if (!content.empty() && content.front() != comment) lines.push_back({number, std::move(content)});
  }
  return lines;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  // A directory opens like a file and then reads as no bytes at all.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
