// Calls of host functions: the script's argument list becomes an array of texts for the callback,
// and the callback's answer becomes a value of the script language.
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

}  // namespace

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
