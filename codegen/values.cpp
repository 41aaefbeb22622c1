// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "codegen/values.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "codegen/check.h"

namespace {

// The comparison text of a value without building a string for an integer.
class ComparisonView {
public:
  explicit ComparisonView(const TCodeValue& v) {
    if (v.IsString) {
      View = v.Text;
    } else {
      const auto [end, ec] = std::to_chars(Digits, Digits + sizeof Digits, v.Number);
      (void)ec;  // 12 characters hold every 32-bit integer with its sign
      View = std::string_view(Digits, static_cast<std::size_t>(end - Digits));
    }
  }
  std::string_view Get() const { return View; }

private:
  char Digits[12];
  std::string_view View;
};

// The C library's white space, as atol skips it.
bool IsAtolSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

TCodeValue& TCodeValue::Assign(const TCodeValue& v) {
  if (&v == this) return *this;
  Text.clear();
  Number = 0;
  IsString = v.IsString;
  if (IsString)
    Text = v.Text;
  else
    Number = v.Number;
  return *this;
}

void TCodeValue::SetInteger(std::int32_t n) {
  Text.clear();
  Number = n;
  IsString = false;
}

std::int32_t TCodeValue::AsInteger() const { return IsString ? TextToInteger(Text) : Number; }

std::string TCodeValue::ComparisonText() const { return IsString ? Text : DecimalText(Number); }

std::string DecimalText(std::int32_t n) { return std::to_string(n); }

std::int32_t TextToInteger(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && IsAtolSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Accumulate in 64 bits and stop growing at the 32-bit limit: longer digit runs saturate.
  const std::int64_t limit =
      negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
               : std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > limit) {
      value = limit;  // and there it stays, however many digits follow
      break;
    }
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

bool IsEqual(const TCodeValue& a, const TCodeValue& b) {
  return ComparisonView(a).Get() == ComparisonView(b).Get();
}

// string_view compares through char_traits<char>, which orders bytes as unsigned values.
bool IsLess(const TCodeValue& a, const TCodeValue& b) {
  return ComparisonView(a).Get() < ComparisonView(b).Get();
}

bool IsLessOrEqual(const TCodeValue& a, const TCodeValue& b) {
  return ComparisonView(a).Get() <= ComparisonView(b).Get();
}

TCodeValue Concat(const TCodeValue& a, const TCodeValue& b) {
  const ComparisonView left(a);
  const ComparisonView right(b);
  std::string joined;
  joined.reserve(left.Get().size() + right.Get().size());
  joined.append(left.Get()).append(right.Get());
  TCodeValue result;
  result.SetText(std::move(joined));
  return result;
}

void JoinInPlace(TCodeValue& a, const TCodeValue& b) {
  if (!a.IsString) a.SetText(DecimalText(a.Number));
  const ComparisonView right(b);
  a.Text.append(right.Get());
}

void AppendComparisonText(std::string& to, const TCodeValue& v) { to.append(ComparisonView(v).Get()); }

std::size_t ComparisonLength(const TCodeValue& v) { return ComparisonView(v).Get().size(); }

void TCodeValueStack::Pop(TCodeValue& into) {
  // Every Pop pairs with a Push of the same operator.
  KEZ_CHECK(!Items.empty(), "!ValueStack.empty()");
  // The top is removed at once, so its text moves instead of being copied.
  into = std::move(Items.back());
  Items.pop_back();
}
