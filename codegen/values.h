// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The one value type of the script language: a text or a 32-bit integer. Comparisons and '+'
// work on the value's comparison text: the text itself, or an integer's decimal text.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TCodeValue {
public:
  TCodeValue() = default;  // the integer 0

  // Assigning a value to itself changes nothing.
  TCodeValue& Assign(const TCodeValue& v);
  void SetInteger(std::int32_t n);
  // A text value, also when s looks like a number.
  void SetText(std::string s) {
    Text = std::move(s);
    Number = 0;
    IsString = true;
  }
  // An integer value's number; a text value read as atol reads it (saturating at 32 bits).
  std::int32_t AsInteger() const;
  // Text for a text value, the decimal text for an integer value.
  std::string ComparisonText() const;

  std::string Text;        // the text of a text value; empty for an integer value
  std::int32_t Number = 0;  // the integer of an integer value; 0 for a text value
  bool IsString = false;
};

// Base-10 digits of n, '-' first when negative.
std::string DecimalText(std::int32_t n);
// The text read as the C library's atol reads it, saturating at the 32-bit limits.
std::int32_t TextToInteger(const std::string& text);

bool IsEqual(const TCodeValue& a, const TCodeValue& b);
bool IsLess(const TCodeValue& a, const TCodeValue& b);         // byte order, unsigned
bool IsLessOrEqual(const TCodeValue& a, const TCodeValue& b);
TCodeValue Concat(const TCodeValue& a, const TCodeValue& b);   // always a text value
// a = Concat(a, b) in place: a's text grows by b's comparison text, and nothing else is copied,
// so a long chain of joins costs what its result is long.
void JoinInPlace(TCodeValue& a, const TCodeValue& b);
// to grows by v's comparison text.
void AppendComparisonText(std::string& to, const TCodeValue& v);
// The length of the comparison text.
std::size_t ComparisonLength(const TCodeValue& v);

class TCodeValueStack {
public:
  void Push(const TCodeValue& v) { Items.push_back(v); }
  void Push(TCodeValue&& v) { Items.push_back(std::move(v)); }
  // into takes the top value (as Assign would copy it) and the top is removed.
  void Pop(TCodeValue& into);
  std::size_t Size() const { return Items.size(); }
  bool Empty() const { return Items.empty(); }

private:
  std::vector<TCodeValue> Items;
};

class TCodeValueArray {
public:
  void Append(const TCodeValue& v) { Items.push_back(v); }
  std::size_t Count() const { return Items.size(); }
  const TCodeValue& operator[](std::size_t i) const { return Items[i]; }

private:
  std::vector<TCodeValue> Items;
};
