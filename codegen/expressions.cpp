// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The expression reader: recursive descent over the character stream, evaluating as it reads.
// The result lands in Acc, truth in Cond; left operands wait on ValueStack while the right one is
// read. A level's operator is recognised by CurChar alone and consumed with RequireChar.
#include <climits>

#include "codegen/engine.h"

namespace engine {

namespace {

void ParseSignedTerm(TCodeGenerator* This);
void ParseTerm(TCodeGenerator* This);
void ParseFactor(TCodeGenerator* This);

// Integer arithmetic wraps around at 32 bits, as the processor does.
std::int32_t Wrap(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// Pushes the left operand, consumes the operator, reads the right operand with readRight and
// pops the left operand into Operand. The left operand moves to the stack and back rather than
// being copied: every reader sets Acc before it looks at it, and a text that grows term by term
// must not be copied for every term.
template <typename Reader>
void ReadRightOperand(TCodeGenerator* This, char op, Reader readRight) {
  This->ValueStack.Push(std::move(This->Acc));
  RequireChar(This, op);
  readRight(This);
  This->ValueStack.Pop(This->Operand);
}

void SetTruth(TCodeGenerator* This, bool truth) {
  This->Acc.SetInteger(truth ? 1 : 0);
  This->Cond = truth;
}

// A name's or a quoted word's text becomes an integer only when it reads as one: empty or blank,
// or, after blanks, a digit or a sign and a digit. Any other text stays a text.
bool LooksLikeInteger(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(static_cast<unsigned char>(text[i]))) ++i;
  if (i == text.size()) return true;
  if (text[i] == '+' || text[i] == '-') ++i;
  return i < text.size() && IsDigit(static_cast<unsigned char>(text[i]));
}

// call -> name "(" arguments ")"
void ParseCall(TCodeGenerator* This) {
  TGenCallFunc* function = This->FindFunction(This->Token);
  if (!function) ReportError(This, "ERROR: Function %s not found", This->Token.c_str());
  // A call may set macros: a macro that an assignment grows in place keeps the text it had.
  if (This->Append && !This->Append->Kept) This->Append->Keep(This);
  const DepthGuard depth(This);
  RequireChar(This, '(');
  This->Acc = function->Call(This);
  RequireChar(This, ')');
  This->Cond = This->Acc.AsInteger() != 0;
}

// The rest of a name whose word is read (plain: neither quoted nor starting with '@').
void ParseNameAfterWord(TCodeGenerator* This, bool plain) {
  if (This->CurChar == '(') {
    ParseCall(This);
    return;
  }
  // A name that is no macro is its own text. Nothing reads Token before the next token replaces
  // it, so a macro's text goes to Acc straight from the table (copied once, not into Token
  // first) and the text of a name that is none moves from Token to Acc.
  const std::string* macro = plain ? This->FindMacro(This->Token) : nullptr;
  const std::string& text = macro ? *macro : This->Token;
  // A text that starts with a letter, as most do, reads as 0 and stays a text.
  const bool letter = !text.empty() && IsLetter(static_cast<unsigned char>(text[0]));
  const std::int32_t number = letter ? 0 : TextToInteger(text);
  This->Cond = number != 0;
  if (!letter && LooksLikeInteger(text))
    This->Acc.SetInteger(number);
  else if (macro)
    This->Acc.SetText(*macro);
  else
    This->Acc.SetText(std::move(This->Token));
}

// name -> word [ "(" arguments ")" ]; a plain word that names a macro stands for its text
void ParseName(TCodeGenerator* This) {
  const bool plain = ReadWord(This);
  ParseNameAfterWord(This, plain);
}

// factor -> "(" sum ")" | name | quoted | integer
void ParseFactor(TCodeGenerator* This) {
  const int c = This->CurChar;
  if (c == '(') {
    const DepthGuard depth(This);
    RequireChar(This, '(');
    ParseSum(This);
    RequireChar(This, ')');
  } else if (IsWordStart(c) || c == '"') {
    ParseName(This);
  } else {
    ReadInteger(This);
    This->Acc.SetInteger(TextToInteger(This->Token));
  }
}

// signed-factor -> [ "+" | "-" ] factor
void ParseSignedFactor(TCodeGenerator* This) {
  const int sign = This->CurChar;
  if (sign == '+' || sign == '-') {
    ReadChar(This);
    SkipBlanks(This);
  }
  ParseFactor(This);
  if (sign == '-') {
    if (This->Acc.IsString) ReportExpected(This, "integer");
    This->Acc.SetInteger(Wrap(-static_cast<std::int64_t>(This->Acc.Number)));
  }
}

// term -> factor { ("*" | "/") factor }, the first factor already read
void ParseTermRest(TCodeGenerator* This) {
  while (This->CurChar == '*' || This->CurChar == '/') {
    const char op = static_cast<char>(This->CurChar);
    ReadRightOperand(This, op, ParseFactor);
    const std::int64_t l = This->Operand.AsInteger();
    const std::int64_t r = This->Acc.AsInteger();
    if (op == '*') {
      This->Acc.SetInteger(Wrap(l * r));
    } else {
      if (r == 0) ReportError(This, "Division by zero");
      This->Acc.SetInteger(Wrap(l / r));  // INT_MIN / -1 wraps to INT_MIN
    }
  }
}

// the first term of a sum, whose first factor may carry a sign
void ParseSignedTerm(TCodeGenerator* This) {
  ParseSignedFactor(This);
  ParseTermRest(This);
}

// term -> factor { ("*" | "/") factor }, no sign allowed
void ParseTerm(TCodeGenerator* This) {
  ParseFactor(This);
  ParseTermRest(This);
}

// The operator and right side of a comparison whose left sum is read.
void ParseComparisonRest(TCodeGenerator* This) {
  const int op = This->CurChar;
  if (op != '=' && op != '#' && op != '<' && op != '>') return;
  ReadRightOperand(This, static_cast<char>(op), ParseSum);
  const TCodeValue& left = This->Operand;
  const TCodeValue& right = This->Acc;
  bool truth = false;
  switch (op) {
    case '=': truth = IsEqual(right, left); break;
    case '#': truth = !IsEqual(right, left); break;
    case '<': truth = IsLess(left, right); break;
    default: truth = IsLessOrEqual(right, left); break;  // '>': left at or after right
  }
  SetTruth(This, truth);
}

// comparison -> sum [ ("=" | "#" | "<" | ">") sum ]
void ParseComparison(TCodeGenerator* This) {
  ParseSum(This);
  ParseComparisonRest(This);
}

// truth-factor -> "T" | "F" | comparison
void ParseTruthFactor(TCodeGenerator* This) {
  const int c = ToUpper(This->CurChar);
  if (c == 'T' || c == 'F') {
    const bool truth = ReadTruthLiteral(This);
    This->Acc.SetInteger(truth ? -1 : 0);
    This->Cond = truth;
  } else {
    ParseComparison(This);
  }
}

// negation -> [ "!" ] truth-factor; the integer and the flag are negated independently
void ParseNegation(TCodeGenerator* This) {
  if (This->CurChar != '!') {
    ParseTruthFactor(This);
    return;
  }
  RequireChar(This, '!');
  ParseTruthFactor(This);
  This->Acc.SetInteger(This->Acc.AsInteger() == -1 ? 0 : -1);
  This->Cond = !This->Cond;
}

// The "&" negation pairs after a conjunction's first negation.
void ParseConjunctionRest(TCodeGenerator* This) {
  while (This->CurChar == '&') {
    ReadRightOperand(This, '&', ParseNegation);
    const std::int32_t result = This->Operand.AsInteger() & This->Acc.AsInteger();
    This->Acc.SetInteger(result);
    This->Cond = result != 0;
  }
}

// conjunction -> negation { "&" negation }
void ParseConjunction(TCodeGenerator* This) {
  ParseNegation(This);
  ParseConjunctionRest(This);
}

void ParseConditionRest(TCodeGenerator* This);
void ParseSumRest(TCodeGenerator* This);

// Whether c is an operator of a level above the factor.
constexpr bool IsOperator(int c) {
  return c == '*' || c == '/' || c == '+' || c == '-' || c == '=' || c == '#' || c == '<' || c == '>' ||
         c == '&' || c == '|' || c == '~';
}

// The end of a condition whose first factor is read: every level above it, innermost first.
void ParseConditionAfterFactor(TCodeGenerator* This) {
  if (!IsOperator(This->CurChar)) return;  // the factor is the whole condition
  ParseTermRest(This);
  ParseSumRest(This);
  ParseComparisonRest(This);
  ParseConjunctionRest(This);
  ParseConditionRest(This);
}

// The "|" and "~" pairs after a condition's first conjunction.
void ParseConditionRest(TCodeGenerator* This) {
  while (This->CurChar == '|' || This->CurChar == '~') {
    const char op = static_cast<char>(This->CurChar);
    ReadRightOperand(This, op, ParseConjunction);
    const std::int32_t l = This->Operand.AsInteger();
    const std::int32_t r = This->Acc.AsInteger();
    if (op == '|') {
      This->Acc.SetInteger(l | r);
      This->Cond = (l | r) != 0;
    } else {
      This->Acc.SetInteger(l ^ r);
      This->Cond = l != r;
    }
  }
}

// The "+" and "-" terms after a sum's first term.
void ParseSumRest(TCodeGenerator* This) {
  while (This->CurChar == '+' || This->CurChar == '-') {
    const char op = static_cast<char>(This->CurChar);
    ReadRightOperand(This, op, ParseTerm);
    if (op == '+') {
      CheckTextLength(This, ComparisonLength(This->Operand), ComparisonLength(This->Acc));
      JoinInPlace(This->Operand, This->Acc);  // Concat(Operand, Acc), the left text kept in place
      This->Acc = std::move(This->Operand);
    } else
      This->Acc.SetInteger(
          Wrap(static_cast<std::int64_t>(This->Operand.AsInteger()) - This->Acc.AsInteger()));
  }
}

// Whether a condition begins with a name, quoted, '@' or plain: its first character starts no
// sign, negation, truth literal, parenthesis or integer. Its first factor is then the name alone.
constexpr bool StartsWithName(int c) {
  const int upper = ToUpper(c);
  return (IsWordStart(c) || c == '"') && upper != 'T' && upper != 'F';
}

// A text of a sign or none and one to eight digits, nothing else, such as a flag's "-1" or "0":
// true with its value, which TextToInteger would give and which LooksLikeInteger keeps.
inline bool ReadShortInteger(const std::string& text, std::int32_t& value) {
  const std::size_t size = text.size();
  if (size == 0 || size > 9) return false;
  std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  if (i == size) return false;
  std::int32_t n = 0;
  for (; i < size; ++i) {
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(text[i]) - '0');
    if (digit > 9) return false;
    n = n * 10 + static_cast<std::int32_t>(digit);
  }
  value = text[0] == '-' ? -n : n;
  return true;
}

// A condition that is one plain name starting with a letter, the view holding it and the byte
// after it (neither '(' nor an operator): its value as ParseName gives it, taken from the view
// and the macro table without Token and the levels, and true. False, with nothing read,
// otherwise. Token is left as it was: every reader of a condition reads a token after it.
bool ParseLoneName(TCodeGenerator* This) {
  std::string_view name;
  const char* after = nullptr;
  if (!IsLetter(This->CurChar) || !PeekWordInView(This, name, after)) return false;
  const int next = static_cast<unsigned char>(*after);
  if (next == '(' || IsOperator(next)) return false;
  const std::string* macro = This->FindMacro(name);
  if (!macro) {
    This->Cond = false;  // a name that is no macro is its own text, which reads as 0
    This->Acc.SetText(std::string(name));
  } else {
    const std::string& text = *macro;
    std::int32_t number = 0;
    if (ReadShortInteger(text, number)) {
      This->Cond = number != 0;
      This->Acc.SetInteger(number);
    } else {
      const bool letter = !text.empty() && IsLetter(static_cast<unsigned char>(text[0]));
      number = letter ? 0 : TextToInteger(text);
      This->Cond = number != 0;
      if (!letter && LooksLikeInteger(text))
        This->Acc.SetInteger(number);
      else
        This->Acc.SetText(text);
    }
  }
  PassWordInView(This, after);
  return true;
}

}  // namespace


// condition -> conjunction { ("|" | "~") conjunction }
void ParseCondition(TCodeGenerator* This) {
  if (StartsWithName(This->CurChar)) {
    if (ParseLoneName(This)) return;
    // The first factor is a name: the levels above it have nothing to read before it.
    ParseName(This);
    ParseConditionAfterFactor(This);
    return;
  }
  ParseConjunction(This);
  ParseConditionRest(This);
}

// sum -> signed-term { ("+" | "-") term }; "+" joins texts, "-" subtracts
void ParseSum(TCodeGenerator* This) {
  ParseSignedTerm(This);
  ParseSumRest(This);
}

// The condition of "target = condition", read as ParseCondition reads it. Where it is
// "target + term { + term }" and target is a macro of the innermost scope whose text reads as no
// integer (so that its value is its text), the terms' texts are joined into suffix and the macro
// is not copied: true, and the assignment appends suffix to it. Otherwise Acc is the value.
bool ParseAppendingCondition(TCodeGenerator* This, const std::string& target, std::string& suffix) {
  if (!StartsWithName(This->CurChar)) {
    ParseCondition(This);
    return false;
  }
  const bool plain = ReadWord(This);
  const TMacroText* base = plain && This->CurChar == '+' && This->Token == target
                               ? This->LocalValues.FindInInnermost(target)
                               : nullptr;
  if (!base || LooksLikeInteger(base->Text)) {
    ParseNameAfterWord(This, plain);
    ParseConditionAfterFactor(This);
    return false;
  }
  This->Cond = TextToInteger(base->Text) != 0;  // as for the name standing alone
  TAppendBase append{target, {}, false};
  This->Append = &append;
  const struct AppendEnd {
    TCodeGenerator* This;
    ~AppendEnd() { This->Append = nullptr; }
  } appendEnd{This};
  std::size_t baseLength = base->Text.size();
  suffix.clear();
  while (This->CurChar == '+') {
    RequireChar(This, '+');
    ParseTerm(This);
    CheckTextLength(This, baseLength + suffix.size(), ComparisonLength(This->Acc));
    AppendComparisonText(suffix, This->Acc);
  }
  const int c = This->CurChar;
  const bool more = c == '-' || c == '=' || c == '#' || c == '<' || c == '>' || c == '&' || c == '|' || c == '~';
  if (!more && !append.Kept) return true;
  // The joined value is needed, or a call may have changed the macro: the text as it was when it
  // was read, and what follows it.
  std::string value = append.Kept ? std::move(append.Text) : This->LocalValues.FindInInnermost(target)->Text;
  value += suffix;
  This->Acc.SetText(std::move(value));
  This->Append = nullptr;
  ParseSumRest(This);
  ParseComparisonRest(This);
  ParseConjunctionRest(This);
  ParseConditionRest(This);
  return false;
}

// arguments -> { sum separator }, each separated by exactly one character of any kind
void ParseArguments(TCodeGenerator* This, TCodeValueArray& arguments) {
  while (This->CurChar != ')') {
    if (arguments.Count() == kMaxHostArguments)
      ReportError(This, "Too many arguments (limit is %zu)", kMaxHostArguments);
    ParseSum(This);
    arguments.Append(This->Acc);
    if (This->CurChar != ')') ReadChar(This);
  }
}

}  // namespace engine

void TAppendBase::Keep(TCodeGenerator* This) {
  const std::string* text = This->FindMacro(Name);
  Text = text ? *text : std::string();
  Kept = true;
}
