// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Calls of the program's functions: a host function's argument list becomes an array of texts for
// its callback, whose answer becomes a value of the script language; a text function's arguments
// are read as texts and its answer is a text value.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "codegen/engine.h"

namespace {

// The callback writes into a scratch area larger than the result buffer it is promised, so that a
// callback that overruns its kHostResultSize characters cannot reach other memory; whatever it
// wrote, the result is cut at kHostResultSize - 1 characters.
constexpr std::size_t kResultScratchSize = 4 * kHostResultSize;

// part -> quoted | "@" word | name | integer: a quoted or "@" word expanded, a name standing for
// its macro's text (a name that is no macro is its own text), an integer as its digits.
std::string ReadTextPart(TCodeGenerator* This) {
  const int c = This->CurChar;
  if (engine::IsDigit(c)) {
    engine::ReadInteger(This);
    return This->Token;
  }
  if (!engine::IsWordStart(c) && c != '"') engine::ReportExpected(This, "Name");
  if (engine::ReadWord(This)) {
    const std::string* text = This->FindMacro(This->Token);
    if (text) return *text;
  }
  return This->Token;
}

// text -> part { "+" part }. Read as text throughout: unlike an expression, a text that looks like
// a number keeps every character.
std::string ReadTextArgument(TCodeGenerator* This) {
  std::string text = ReadTextPart(This);
  while (This->CurChar == '+') {
    engine::RequireChar(This, '+');
    text += ReadTextPart(This);
  }
  return text;
}

// A text function of the program: text-arguments -> [ text { "," text } ], exactly as many as
// it takes.
class TTextCallFunc : public TGenCallFunc {
public:
  TTextCallFunc(std::string name, std::size_t argumentCount, TTextFunction function)
      : TGenCallFunc(std::move(name)), ArgumentCount(argumentCount), Function(std::move(function)) {}

  TCodeValue Call(TCodeGenerator* This) override {
    std::vector<std::string> arguments;
    arguments.reserve(ArgumentCount);
    for (std::size_t i = 0; i < ArgumentCount; ++i) {
      if (i > 0) engine::RequireChar(This, ',');
      arguments.push_back(ReadTextArgument(This));
    }
    TCodeValue value;
    value.SetText(Function(arguments));
    return value;
  }

private:
  std::size_t ArgumentCount;
  TTextFunction Function;
};

}  // namespace

void TCodeGenerator::RegisterTextFunction(const std::string& name, std::size_t argumentCount,
                                          TTextFunction function) {
  AddFunction(std::make_unique<TTextCallFunc>(name, argumentCount, std::move(function)));
}

TCodeValue TExtCallFunc::Call(TCodeGenerator* This) {
  TCodeValueArray arguments;
  engine::ParseArguments(This, arguments);

  // Every entry a callback may read is valid: missing arguments are empty texts, and an integer
  // argument is handed over as its decimal text.
  std::vector<std::string> texts;
  texts.reserve(arguments.Count());
  for (std::size_t i = 0; i < arguments.Count(); ++i) texts.push_back(arguments[i].ComparisonText());
  std::array<const char*, engine::kMaxHostArguments + 1> argv;
  argv.fill("");
  argv.back() = nullptr;
  for (std::size_t i = 0; i < texts.size(); ++i) argv[i] = texts[i].c_str();

  std::array<char, kResultScratchSize> result{};
  TCodeValue value;
  if (Proc && Proc(UserData, argv.data(), result.data()))
    value.SetText(std::string(result.data(), strnlen(result.data(), kHostResultSize - 1)));
  else
    value.SetInteger(0);
  return value;
}
