#include "host/answers.h"

#include "platform/textlines.h"

std::vector<TAnswer> ParseAnswers(const std::string& text, const std::string& path) {
  if (const int line = FirstLineWithNul(text))
    throw TAnswersError(path + ":" + std::to_string(line) + ": the line holds a NUL byte");
  std::vector<TAnswer> answers;
  for (const TTextLine& line : ContentLines(text, '#')) {
    const auto equals = line.Text.find('=');
    const std::string key = equals == std::string::npos ? std::string() : TrimBlanks(line.Text.substr(0, equals));
    if (key.empty())
      throw TAnswersError(path + ":" + std::to_string(line.Number) + ": \"" + line.Text +
                          "\" is no KEY=VALUE answer");
    answers.push_back({key, TrimBlanks(line.Text.substr(equals + 1)), line.Number});
  }
  return answers;
}

std::vector<TAnswer> ReadAnswers(const std::string& path) {
  const auto text = ReadWholeFile(path);
  if (!text) throw TAnswersError(path + ": cannot be read");
  return ParseAnswers(*text, path);
}
