// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The value type: conversions, the text order behind comparisons, '+' as joining, the stack.
#include <gtest/gtest.h>

#include <climits>

#include "codegen/values.h"

namespace {

// Goes through the setter rather than the fields, so the value starts with the Text and Number
// pairing that the setters maintain.
TCodeValue Int(std::int32_t n) {
  TCodeValue v;
  v.SetInteger(n);
  return v;
}

TCodeValue Text(const std::string& s) {
  TCodeValue v;
  v.SetText(s);
  return v;
}

// Both operands are turned into texts first, so an integer equals a text only when its decimal
// form matches byte for byte: "05" is less than 5 because '0' sorts before '5', and 0 differs from
// the empty text.
TEST(Values, ComparisonsWorkOnComparisonTexts) {
  struct Case {
    TCodeValue a, b;
    bool equal, less, lessOrEqual;
  };
  const Case cases[] = {
      {Text("5"), Int(5), true, false, true},
      {Text("05"), Int(5), false, true, true},
      {Text(" 5"), Int(5), false, true, true},
      {Int(0), Text(""), false, false, false},
      {Int(7), Int(7), true, false, true},
      {Text("abc"), Text("ABC"), false, false, false},  // 'a' sorts after 'A'
      {Int(10), Int(9), false, true, true},             // text order, not numeric
      {Int(9), Int(10), false, false, false},
      {Int(-5), Int(-10), false, false, false},          // "-5" sorts after "-10"
      {Text("abc"), Text("abc"), true, false, true},
      {Int(5), Text("5"), true, false, true},
      {Text(""), Text("a"), false, true, true},
      {Text("a"), Text(""), false, false, false},
      {Text("\xFF"), Text("a"), false, false, false},     // bytes compare unsigned
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a.ComparisonText() + " vs " + c.b.ComparisonText());
    EXPECT_EQ(IsEqual(c.a, c.b), c.equal);
    EXPECT_EQ(IsLess(c.a, c.b), c.less);
    EXPECT_EQ(IsLessOrEqual(c.a, c.b), c.lessOrEqual);
  }
}

TEST(Values, ConcatAlwaysJoinsTexts) {
  struct Case {
    TCodeValue a, b;
    const char* joined;
  };
  const Case cases[] = {
      {Text("a"), Int(5), "a5"}, {Int(5), Text("a"), "5a"}, {Int(1), Int(2), "12"},
      {Int(-3), Text(""), "-3"}, {Text(""), Text(""), ""},
  };
  for (const Case& c : cases) {
    const TCodeValue v = Concat(c.a, c.b);
    // Two integers give a text as well: 1 and 2 join to "12", not 3.
    EXPECT_TRUE(v.IsString);
    EXPECT_EQ(v.Text, c.joined);
    EXPECT_EQ(v.Number, 0);
    // The join in place, which the expression reader uses, makes the same value.
    TCodeValue left = c.a;
    // Joining changes its left operand, so it works on a copy; c.a is still needed for the length
    // check below.
    JoinInPlace(left, c.b);
    EXPECT_TRUE(left.IsString);
    EXPECT_EQ(left.Text, c.joined);
    EXPECT_EQ(left.Number, 0);
    // The lengths must add up to the joined size, sign included: -3 and "" give 2 + 0.
    EXPECT_EQ(ComparisonLength(c.a) + ComparisonLength(c.b), v.Text.size());
  }
}

// Leading blanks and one sign are accepted, then digits up to the first other character, so "- 8"
// is 0. Values out of range clamp to the nearest limit.
TEST(Values, AsIntegerReadsTextsLikeAtolAndSaturates) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  const Case cases[] = {
      {"12abc", 12}, {"abc", 0}, {"", 0}, {" -7", -7}, {"\t+8", 8}, {"- 8", 0},
      {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"99999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.text).AsInteger(), c.value) << c.text;
  EXPECT_EQ(Int(-7).AsInteger(), -7);
  // INT_MIN has no positive counterpart in 32 bits, so a conversion that negates first would
  // overflow here.
  EXPECT_EQ(DecimalText(INT_MIN), "-2147483648");
  EXPECT_EQ(DecimalText(0), "0");
}

// IsString selects the field that counts; the other one is reset, Number to 0 or Text to empty.
TEST(Values, SettersAndAssignKeepTheInvariant) {
  TCodeValue v = Int(9);
  // Number must lose the old 9 without taking up 42 from the text.
  v.SetText("42");
  EXPECT_TRUE(v.IsString);
  EXPECT_EQ(v.Number, 0);
  v.SetInteger(42);
  EXPECT_FALSE(v.IsString);
  EXPECT_EQ(v.Text, "");

  TCodeValue self = Text("keep");
  // An Assign that cleared its target before reading the source would lose the text here.
  self.Assign(self);
  EXPECT_EQ(self.Text, "keep");
  EXPECT_TRUE(self.IsString);

  TCodeValue target = Int(5);
  target.Assign(Text("x"));
  EXPECT_EQ(target.Number, 0);
  EXPECT_EQ(target.Text, "x");
  target.Assign(Int(3));
  EXPECT_EQ(target.Text, "");
  EXPECT_EQ(target.Number, 3);

  TCodeValue copy = target;  // copies are independent
  copy.SetText("other");
  EXPECT_EQ(target.Number, 3);
}

TEST(Values, StackIsLastInFirstOut) {
  TCodeValueStack stack;
  stack.Push(Int(1));
  stack.Push(Text("two"));
  stack.Push(Int(3));
  // One variable receives all three pops, so each must overwrite both the kind and the fields left
  // by the one before.
  TCodeValue v;
  stack.Pop(v);
  EXPECT_EQ(v.Number, 3);
  stack.Pop(v);
  EXPECT_EQ(v.Text, "two");
  EXPECT_EQ(v.Number, 0);
  stack.Pop(v);
  EXPECT_FALSE(v.IsString);
  EXPECT_EQ(v.Number, 1);
  EXPECT_TRUE(stack.Empty());
}

}  // namespace
