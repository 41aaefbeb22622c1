// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/answers.h"

#include <QByteArrayView>

#include <algorithm>
#include <map>

#include "platform/textlines.h"

namespace {

// The 1-based number of the first line that is no well-formed UTF-8, 0 when every line is. The
// controls take the answers as UTF-8; a decoder would put U+FFFD in place of a bad byte.
int FirstLineNotUtf8(const std::string& text) {
  if (QByteArrayView(text).isValidUtf8()) return 0;
  int number = 1;
  for (std::size_t start = 0; start <= text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (!QByteArrayView(text.data() + start, static_cast<qsizetype>(end - start)).isValidUtf8()) return number;
    start = end + 1;
  }
  return 0;
}

TAnswersError LineError(const std::string& path, int line, const std::string& reason) {
  return TAnswersError(path + ":" + std::to_string(line) + ": " + reason);
}

}  // namespace

std::vector<TAnswer> ParseAnswers(const std::string& text, const std::string& path) {
  if (const int line = FirstLineWithNul(text)) throw LineError(path, line, "the line holds a NUL byte");
  if (const int line = FirstLineNotUtf8(text)) throw LineError(path, line, "the line is no valid UTF-8");
  std::vector<TAnswer> answers;
  std::map<std::string, int> keyLines;  // each key's line
  for (const TTextLine& line : ContentLines(text, '#')) {
    const auto equals = line.Text.find('=');
    const std::string key = equals == std::string::npos ? std::string() : TrimBlanks(line.Text.substr(0, equals));
    if (key.empty()) throw LineError(path, line.Number, "\"" + line.Text + "\" is no KEY=VALUE answer");
    // A second answer for a control would silently undo the first.
    if (const auto [first, added] = keyLines.emplace(key, line.Number); !added)
      throw LineError(path, line.Number, key + " is answered on line " + std::to_string(first->second) + " already");
    answers.push_back({key, TrimBlanks(line.Text.substr(equals + 1)), line.Number});
  }
  return answers;
}

std::vector<TAnswer> ReadAnswers(const std::string& path) {
  const auto text = ReadWholeFile(path);
  if (!text) throw TAnswersError(path + ": cannot be read");
  return ParseAnswers(*text, path);
}
