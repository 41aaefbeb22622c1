#include "host/answers.h"

#include <fstream>
#include <sstream>

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<TAnswer> ParseAnswers(const std::string& text, const std::string& path) {
  std::vector<TAnswer> answers;
  std::istringstream lines(text);
  std::string raw;
  int line = 0;
  while (std::getline(lines, raw)) {
    ++line;
    const std::string entry = Trimmed(raw);
    if (entry.empty() || entry.front() == '#') continue;
    const auto equals = entry.find('=');
    const std::string key = equals == std::string::npos ? std::string() : Trimmed(entry.substr(0, equals));
    if (key.empty())
      throw TAnswersError(path + ":" + std::to_string(line) + ": \"" + entry +
                          "\" is no KEY=VALUE answer");
    answers.push_back({key, Trimmed(entry.substr(equals + 1)), line});
  }
  return answers;
}

std::vector<TAnswer> ReadAnswers(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TAnswersError(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseAnswers(text.str(), path);
}
