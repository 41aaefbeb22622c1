// The scanner: cuts the script into words, line breaks, the "##" marker, file names, integers and
// truth literals, one character of look-ahead in CurChar. Every reader leaves CurChar on the first
// character after its token, as a rule after the blanks that follow it.
#include <algorithm>
#include <array>

#include "codegen/engine.h"

namespace engine {

namespace {

// CurChar to the end of Token, which may not grow beyond the text limit.
void AppendToToken(TCodeGenerator* This) {
  CheckTextLength(This, This->Token.size(), 1);
  This->Token += static_cast<char>(This->CurChar);
}

// ORDER KEYWORDS: the index of an entry is its TokenKind (TTokenKind in codegen.h).
constexpr std::array<const char*, static_cast<std::size_t>(TTokenKind::Word)> kKeywords = {
    "if",    "else",  "endif",    "do",   "for",      "to",       "while",  "repeat", "until",
    "loop",  "break", "begin",    "end",  "program",  "var",      "label",  "constant", "type",
    "procedure", "function", "return", "##", "fopen", "fclose", "\n", "msgbox", "include",
};
static_assert(kKeywords[static_cast<std::size_t>(TTokenKind::Marker)][0] == '#');
static_assert(kKeywords[static_cast<std::size_t>(TTokenKind::LineBreak)][0] == '\n');

// CurChar and the bytes of the view after it up to the first that ends the run (but a CR, which
// the file may fold with its LF) to the end of Token at once, the last of them in CurChar; line
// feeds among them counted as ReadChar counts them. False, with nothing done, where the run would
// pass the text limit: the caller goes on a character at a time, so that the error is reported
// where it always was.
template <bool CountLines, typename EndsRun>
bool AppendRun(TCodeGenerator* This, EndsRun endsRun) {
  const char* const from = This->InputNext;
  const char* p = from;
  while (p < This->InputEnd && !endsRun(static_cast<unsigned char>(*p)) && *p != '\r') ++p;
  const auto run = static_cast<std::size_t>(p - from);
  const std::size_t size = This->Token.size();
  if (size >= This->TextLimit || run >= This->TextLimit - size) return false;
  This->Token += static_cast<char>(This->CurChar);
  if (run == 0) return true;
  This->Token.append(from, run);
  // Every line feed but the last byte is passed here; ReadChar passes that one.
  if constexpr (CountLines)
    This->Line += static_cast<int>(std::count(This->Token.end() - static_cast<std::ptrdiff_t>(run) - 1,
                                              This->Token.end() - 1, '\n'));
  This->CurChar = static_cast<unsigned char>(p[-1]);
  This->InputNext = p;
  return true;
}

// The text of a token into Token: a quoted one up to its closing quote (consumed, not kept; any
// character may stand inside, line feeds included, and there is no escape), a plain one while
// its characters belong to the class. Runs of the text are taken from the input's view at once.
template <bool (*InClass)(int)>
void ReadTokenText(TCodeGenerator* This, bool quoted) {
  This->Token.clear();
  if (quoted) {
    while (This->CurChar != '"') {
      if (!AppendRun<true>(This, [](int c) { return c == '"'; })) AppendToToken(This);
      ReadChar(This);
    }
    ReadChar(This);
    return;
  }
  while (InClass(This->CurChar)) {
    // No line feed is in a class.
    if (!AppendRun<false>(This, [](int c) { return !InClass(c); })) AppendToToken(This);
    ReadChar(This);
  }
}

// Token with its references expanded; a text without a '@' is its own expansion.
void ExpandToken(TCodeGenerator* This) {
  if (This->Token.find('@') == std::string::npos) return;
  const std::string copy = This->Token;
  This->ExpandMacros(This->Token, copy);
}

// word -> ['"'] word-start { word-char } ['"']; quoted and '@' words are expanded.
bool ReadWordText(TCodeGenerator* This) {
  bool quoted = false;
  if (This->CurChar == '"') {
    ReadChar(This);
    quoted = true;
  }
  if (!IsWordStart(This->CurChar)) ReportExpected(This, "Name");
  const bool expand = This->CurChar == '@';
  ReadTokenText<IsWordChar>(This, quoted);
  if (quoted || expand) ExpandToken(This);
  SkipBlanks(This);
  return !quoted && !expand;
}

}  // namespace

bool EqualsNoCase(const std::string& a, const char* b) {
  const char* const text = a.data();
  const std::size_t size = a.size();
  std::size_t i = 0;
  for (; i < size; ++i) {
    if (b[i] == '\0' || ToUpper(static_cast<unsigned char>(text[i])) != ToUpper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return b[i] == '\0';
}

void ReadCharFromFile(TCodeGenerator* This) {
  if (!This->ifd) [[unlikely]]
    ReportNoInput();
  SyncInput(This);
  This->CurChar = This->ifd->GetChar();
  if (This->CurChar == kEndOfInput) [[unlikely]]
    ReportEndOfFile(This);
  const std::string_view view = This->ifd->PeekBuffered();
  This->InputStart = This->InputNext = view.data();
  This->InputEnd = view.data() + view.size();
}

// comment -> "//" { any but line feed }; a lone '/' is consumed and lost.
void SkipLineComment(TCodeGenerator* This) {
  if (This->CurChar != '/') [[likely]]
    return;
  ReadChar(This);
  if (This->CurChar != '/') return;
  while (This->CurChar != '\n') ReadChar(This);
}

// token -> line-break | "##" (after a line break) | word
bool ReadWord(TCodeGenerator* This) {
  SkipBlanks(This);
  SkipLineComment(This);
  if (This->CurChar == '\n') {
    This->Token.clear();
    This->Token.push_back('\n');
    ReadChar(This);
    return false;
  }
  if (This->TokenKind == TTokenKind::LineBreak && This->CurChar == '#') {
    ReadChar(This);
    if (This->CurChar != '#') ReportExpected(This, "## operator");
    TakeMarker(This);
    return false;
  }
  return ReadWordText(This);
}

// The one keyword a word can be, told by its length and its first letters; a word that none of
// them starts so is no keyword.
TTokenKind KeywordCandidate(const std::string& word) {
  using K = TTokenKind;
  if (word.empty()) return K::Word;
  const int first = ToUpper(static_cast<unsigned char>(word[0]));
  // Where two keywords share length and first letter, the second or third letter tells them apart.
  const int second = word.size() > 1 ? ToUpper(static_cast<unsigned char>(word[1])) : 0;
  const int third = word.size() > 2 ? ToUpper(static_cast<unsigned char>(word[2])) : 0;
  switch (word.size()) {
    case 1: return K::LineBreak;
    case 2:
      switch (first) {
        case 'I': return K::If;
        case 'D': return K::Do;
        case 'T': return K::To;
        case '#': return K::Marker;
      }
      break;
    case 3:
      switch (first) {
        case 'F': return K::For;
        case 'E': return K::End;
        case 'V': return K::Var;
      }
      break;
    case 4:
      switch (first) {
        case 'E': return K::Else;
        case 'L': return K::Loop;
        case 'T': return K::Type;
      }
      break;
    case 5:
      switch (first) {
        case 'E': return K::Endif;
        case 'W': return K::While;
        case 'U': return K::Until;
        case 'B': return second == 'R' ? K::Break : K::Begin;
        case 'L': return K::Label;
        case 'F': return K::Fopen;
      }
      break;
    case 6:
      switch (first) {
        case 'R': return third == 'P' ? K::Repeat : K::Return;
        case 'F': return K::Fclose;
        case 'M': return K::Msgbox;
      }
      break;
    case 7: return first == 'P' ? K::Program : K::Include;
    case 8: return first == 'C' ? K::Constant : K::Function;
    case 9: return K::Procedure;
  }
  return K::Word;
}

TTokenKind KeywordKind(const std::string& word) {
  const TTokenKind candidate = KeywordCandidate(word);
  if (candidate == TTokenKind::Word) return candidate;
  // The candidate has the word's length. Its letters are lower case, and a byte c is such a letter
  // in either case exactly when c | 0x20 is it; "##" and the line break hold no letter.
  const char* const keyword = kKeywords[static_cast<std::size_t>(candidate)];
  const char* const text = word.data();
  const std::size_t size = word.size();
  const bool letters = candidate != TTokenKind::Marker && candidate != TTokenKind::LineBreak;
  const char fold = letters ? 0x20 : 0;
  for (std::size_t i = 0; i < size; ++i)
    if (static_cast<char>(text[i] | fold) != keyword[i]) return TTokenKind::Word;
  return candidate;
}

void TakeMarker(TCodeGenerator* This) {
  This->Token.clear();
  This->Token.append(2, '#');
  ReadChar(This);
  SkipBlanks(This);
}

void AcceptMarker(TCodeGenerator* This) {
  TakeMarker(This);
  This->TokenKind = TTokenKind::Marker;
}

void ReadToken(TCodeGenerator* This) {
  ReadWord(This);
  This->TokenKind = KeywordKind(This->Token);
}

// file-name -> ['"'] file-name-char { file-name-char } ['"'], always expanded
void ReadFileName(TCodeGenerator* This) {
  SkipBlanks(This);
  bool quoted = false;
  if (This->CurChar == '"') {
    ReadChar(This);
    quoted = true;
  }
  if (!IsFileNameChar(This->CurChar)) ReportExpected(This, "File Name");
  ReadTokenText<IsFileNameChar>(This, quoted);
  ExpandToken(This);
  SkipBlanks(This);
}

// integer -> digit { letter | digit }; the value is that of the leading digits
void ReadInteger(TCodeGenerator* This) {
  SkipBlanks(This);
  if (!IsDigit(This->CurChar)) ReportExpected(This, "Integer");
  This->Token.clear();
  while (IsDigit(This->CurChar) || IsLetter(This->CurChar)) {
    AppendToToken(This);
    ReadChar(This);
  }
  This->TokenKind = TTokenKind::Integer;
  SkipBlanks(This);
}

// truth -> 'T' | 'F' (any case); the blanks after it are not skipped
bool ReadTruthLiteral(TCodeGenerator* This) {
  const int c = ToUpper(This->CurChar);
  if (c != 'T' && c != 'F') ReportExpected(This, "Boolean Literal");
  ReadChar(This);
  return c == 'T';
}

void RequireChar(TCodeGenerator* This, char c) {
  if (This->CurChar != static_cast<unsigned char>(c)) ReportExpected(This, std::string(1, c));
  ReadChar(This);
  SkipBlanks(This);
}

void RequireWord(TCodeGenerator* This, const char* word) {
  if (!EqualsNoCase(This->Token, word)) ReportExpected(This, std::string("'") + word + "'");
}

}  // namespace engine
