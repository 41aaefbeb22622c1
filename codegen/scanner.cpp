// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The scanner: cuts the script into words, line breaks, the "##" marker, file names, integers and
// truth literals, one character of look-ahead in CurChar. Every reader leaves CurChar on the first
// character after its token, as a rule after the blanks that follow it.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The classes of the runs that a token is read in, by byte.
constexpr std::uint8_t kWordByte = 1;      // IsWordChar
constexpr std::uint8_t kFileNameByte = 2;  // IsFileNameChar
constexpr std::array<std::uint8_t, 256> kRunClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 0; c < 256; ++c)
    classes[c] = static_cast<std::uint8_t>((IsWordChar(c) ? kWordByte : 0) | (IsFileNameChar(c) ? kFileNameByte : 0));
  return classes;
}();

// CurChar and the bytes of its class after it, where the view holds CurChar (just before
// InputNext) and the run ends inside the view within the text limit: Token becomes the run at
// once and CurChar the byte after it, which belongs to no class. False, with nothing done,
// otherwise.
template <std::uint8_t Class>
bool TakePlainRun(TCodeGenerator* This) {
  if (This->InputNext == This->InputStart) return false;
  const char* const from = This->InputNext - 1;
  const char* const end = This->InputEnd;
  const char* p = This->InputNext;
  while (p < end && (kRunClasses[static_cast<unsigned char>(*p)] & Class) != 0) ++p;
  const auto size = static_cast<std::size_t>(p - from);
  if (p == end || size > This->TextLimit) return false;
  This->Token.clear();
  This->Token.append(from, size);
  This->CurChar = static_cast<unsigned char>(p[-1]);
  This->InputNext = p;
  ReadChar(This);  // no line feed is in a class
  return true;
}

// The quoted text from CurChar (no quote) to the closing quote, where the view holds both and no
// CR lies between (the file may fold it with its LF): Token becomes the text, its line feeds are
// counted and the closing quote is passed. False, with nothing done, otherwise. at is set when
// the text holds a '@'.
bool TakeQuotedRun(TCodeGenerator* This, bool& at) {
  if (This->InputNext == This->InputStart) return false;
  const char* const from = This->InputNext - 1;
  const char* const end = This->InputEnd;
  const char* p = from;
  int lines = 0;
  bool ats = false;
#if defined(__SSE2__)
  // Sixteen bytes at a time: where the first quote or CR stands, and the line feeds and '@'
  // before it.
  for (; end - p >= 16; p += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto stops = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\r')))));
    const auto feeds = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('\n'))));
    const auto atSigns = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('@'))));
    const unsigned before = stops != 0 ? (stops & (0u - stops)) - 1 : 0xFFFFu;
    if ((feeds & before) != 0) lines += std::popcount(feeds & before);
    ats = ats || (atSigns & before) != 0;
    if (stops != 0) {
      p += std::countr_zero(stops);
      break;
    }
  }
#endif
  for (; p < end && *p != '"' && *p != '\r'; ++p) {
    lines += *p == '\n' ? 1 : 0;
    ats = ats || *p == '@';
  }
  const auto size = static_cast<std::size_t>(p - from);
  if (p == end || *p != '"' || size > This->TextLimit) return false;
  This->Token.clear();
  This->Token.append(from, size);
  This->Line += lines;
  This->CurChar = '"';
  This->InputNext = p + 1;
  ReadChar(This);
  at = ats;
  return true;
}

// The text of a token into Token: a quoted one up to its closing quote (consumed, not kept; any
// character may stand inside, line feeds included, and there is no escape), a plain one while
// its characters belong to the class. Runs of the text are taken from the input's view at once.
// False where the text is known to hold no '@'.
template <bool (*InClass)(int), std::uint8_t Class>
bool ReadTokenText(TCodeGenerator* This, bool quoted) {
  if (quoted) {
    bool at = true;
    if (TakeQuotedRun(This, at)) return at;
    This->Token.clear();
    while (This->CurChar != '"') {
      if (!AppendRun<true>(This, [](int c) { return c == '"'; })) AppendToToken(This);
      ReadChar(This);
    }
    ReadChar(This);
    return true;
  }
  if (TakePlainRun<Class>(This)) return true;
  This->Token.clear();
  while (InClass(This->CurChar)) {
    // No line feed is in a class.
    if (!AppendRun<false>(This, [](int c) { return !InClass(c); })) AppendToToken(This);
    ReadChar(This);
  }
  return true;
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
  const bool at = ReadTokenText<IsWordChar, kWordByte>(This, quoted);
  if ((quoted || expand) && at) ExpandToken(This);
  SkipBlanks(This);
  return !quoted && !expand;
}

// After the blanks and a comment: a line break, or "##" after a line break, as the token (its
// kind answered), or NoToken with nothing read where a word follows.
inline TTokenKind ReadBreakOrMarker(TCodeGenerator* This) {
  SkipBlanks(This);
  if (This->CurChar == '/') SkipLineComment(This);
  if (This->CurChar == '\n') {
    This->Token.assign(1, '\n');
    ReadChar(This);
    return TTokenKind::LineBreak;
  }
  if (This->TokenKind == TTokenKind::LineBreak && This->CurChar == '#') {
    ReadChar(This);
    if (This->CurChar != '#') ReportExpected(This, "## operator");
    TakeMarker(This);
    return TTokenKind::Marker;
  }
  return TTokenKind::NoToken;
}

}  // namespace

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
  if (ReadBreakOrMarker(This) != TTokenKind::NoToken) return false;
  return ReadWordText(This);
}

// The one keyword a word can be, told by its length and its first letters, each taken in lower
// case by setting the bit 0x20 (which turns no other byte into a letter, and leaves '#' as it
// is); a word that none of them starts so is no keyword.
TTokenKind KeywordCandidate(const char* word, std::size_t size) {
  using K = TTokenKind;
  const auto lower = [word](std::size_t i) { return word[i] | 0x20; };
  switch (size) {
    case 1: return K::LineBreak;
    case 2:
      switch (lower(0)) {
        case 'i': return K::If;
        case 'd': return K::Do;
        case 't': return K::To;
        case '#': return K::Marker;
      }
      break;
    case 3:
      switch (lower(0)) {
        case 'f': return K::For;
        case 'e': return K::End;
        case 'v': return K::Var;
      }
      break;
    case 4:
      switch (lower(0)) {
        case 'e': return K::Else;
        case 'l': return K::Loop;
        case 't': return K::Type;
      }
      break;
    case 5:
      // Where two keywords share length and first letter, the second or third letter tells them
      // apart.
      switch (lower(0)) {
        case 'e': return K::Endif;
        case 'w': return K::While;
        case 'u': return K::Until;
        case 'b': return lower(1) == 'r' ? K::Break : K::Begin;
        case 'l': return K::Label;
        case 'f': return K::Fopen;
      }
      break;
    case 6:
      switch (lower(0)) {
        case 'r': return lower(2) == 'p' ? K::Repeat : K::Return;
        case 'f': return K::Fclose;
        case 'm': return K::Msgbox;
      }
      break;
    case 7:
      switch (lower(0)) {
        case 'p': return K::Program;
        case 'i': return K::Include;
      }
      break;
    case 8:
      switch (lower(0)) {
        case 'c': return K::Constant;
        case 'f': return K::Function;
      }
      break;
    case 9:
      if (lower(0) == 'p') return K::Procedure;
      break;
  }
  return K::Word;
}

TTokenKind KeywordKind(const std::string& word) {
  const char* const text = word.data();
  const std::size_t size = word.size();
  const TTokenKind candidate = KeywordCandidate(text, size);
  if (candidate == TTokenKind::Word) return candidate;
  // The candidate has the word's length. Its letters are lower case, and a byte c is such a letter
  // in either case exactly when c | 0x20 is it; "##" and the line break hold no letter.
  const char* const keyword = kKeywords[static_cast<std::size_t>(candidate)];
  const bool letters = candidate != TTokenKind::Marker && candidate != TTokenKind::LineBreak;
  const char fold = letters ? 0x20 : 0;
  for (std::size_t i = 0; i < size; ++i)
    if (static_cast<char>(text[i] | fold) != keyword[i]) return TTokenKind::Word;
  return candidate;
}

void TakeMarker(TCodeGenerator* This) {
  This->Token.assign(2, '#');
  ReadChar(This);
  SkipBlanks(This);
}

void AcceptMarker(TCodeGenerator* This) {
  TakeMarker(This);
  This->TokenKind = TTokenKind::Marker;
}

void ReadToken(TCodeGenerator* This) {
  const TTokenKind kind = ReadBreakOrMarker(This);
  if (kind != TTokenKind::NoToken) {
    This->TokenKind = kind;
    return;
  }
  ReadWordText(This);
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
  ReadTokenText<IsFileNameChar, kFileNameByte>(This, quoted);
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

void ReportExpectedChar(TCodeGenerator* This, char c) { ReportExpected(This, std::string(1, c)); }

void ReportExpectedWord(TCodeGenerator* This, std::string_view word) {
  ReportExpected(This, "'" + std::string(word) + "'");
}

}  // namespace engine
