// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The scanner: cuts the script into words, line breaks, the "##" marker, file names, integers and
// truth literals, one character of look-ahead in CurChar. Every reader leaves CurChar on the first
// character after its token, as a rule after the blanks that follow it.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "codegen/engine.h"
#include "codegen/shortcopy.h"

namespace engine {

namespace {

// CurChar to the end of Token, which may not grow beyond the text limit.
void AppendToToken(TCodeGenerator* This) {
  CheckTextLength(This, This->Token.size(), 1);
  This->Token += static_cast<char>(This->CurChar);
}

// Token becomes the size bytes at from (size >= 1). A short token is stored where Token's bytes
// stand (Token keeps room for 15 at least): its length cut without a call into the library, or
// grown with one call (a byte at a time, the loop cost more than the call). A longer one goes
// through the library.
[[gnu::always_inline]] inline void SetToken(TCodeGenerator* This, const char* from, std::size_t size) {
  This->HeldSize = 0;
  std::string& token = This->Token;
  if (size > 15) [[unlikely]] {
    token.assign(from, size);
    return;
  }
  if (size <= token.size())
    token.resize(size);
  else
    token.append(size - token.size(), '\0');
  CopyShort(token.data(), from, size);
}

// The token of size bytes (1 to 15) at from, sixteen bytes readable there, held back from Token.
[[gnu::always_inline]] inline void HoldToken(TCodeGenerator* This, const char* from, std::size_t size) {
  std::memcpy(This->HeldToken, from, sizeof This->HeldToken);
  This->HeldSize = static_cast<std::uint8_t>(size);
}
// The text of the marker with the sixteen bytes HoldToken copies.
constexpr char kMarkerText[16] = "##";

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
constexpr std::uint8_t kViewBlankByte = 4;  // a blank that the view may be passed over (no CR)
constexpr std::array<std::uint8_t, 256> kRunClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 0; c < 256; ++c)
    classes[c] = static_cast<std::uint8_t>((IsWordChar(c) ? kWordByte : 0) | (IsFileNameChar(c) ? kFileNameByte : 0) |
                                           (IsBlank(c) && c != '\r' ? kViewBlankByte : 0));
  return classes;
}();

// The first byte at or after p, before end, that is no word character (IsWordChar), or end. A
// byte at a time: the words of statements are short, and a vector compare of sixteen bytes cost
// more than the loop over them.
inline const char* WordEnd(const char* p, const char* end) {
  while (p < end && (kRunClasses[static_cast<unsigned char>(*p)] & kWordByte) != 0) ++p;
  return p;
}

// The first byte at or after p, before end, that is no blank or is a CR, or end.
inline const char* ViewBlanksEnd(const char* p, const char* end) {
  while (p < end && (kRunClasses[static_cast<unsigned char>(*p)] & kViewBlankByte) != 0) ++p;
  return p;
}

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
  This->HeldSize = 0;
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
    HoldToken(This, kLineBreakText, 1);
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
  std::string_view view = This->ifd->PeekBuffered();
  if (!view.empty() && view.front() != '\r') {
    // The character is the view's first byte (the view was dropped, as a text copy drops it, or
    // the file has more buffered): the view starts with it, so that runs may begin there.
    This->CurChar = static_cast<unsigned char>(view.front());
    This->InputStart = view.data();
    This->InputNext = view.data() + 1;
    This->InputEnd = view.data() + view.size();
    return;
  }
  This->CurChar = This->ifd->GetChar();
  if (This->CurChar == kEndOfInput) [[unlikely]]
    ReportEndOfFile(This);
  view = This->ifd->PeekBuffered();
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

namespace {

// The keywords of letters in a table of 32 slots, each at most one keyword's: a word's slot
// comes from its length and its first and last letters (in lower case, by the bit 0x20, which
// turns no other byte into a letter), and the word is that keyword when its letters, folded the
// same way, are the keyword's. The multiplier is one for which no two keywords share a slot.
constexpr std::uint32_t kSlotFactor = 0xA1D5B94Bu;
constexpr std::uint32_t KeywordSlot(std::uint32_t first, std::uint32_t last, std::size_t size) {
  return ((first | 0x20) | (last | 0x20) << 8 | static_cast<std::uint32_t>(size) << 16) * kSlotFactor >> 27;
}

struct KeywordEntry {
  std::uint64_t Head = 0;  // the first eight letters as a little-endian word, zero after its end
  std::uint8_t Size = 0;   // 0: a free slot
  char Ninth = 0;          // the ninth letter of the one longer keyword
  TTokenKind Kind = TTokenKind::Word;
};

constexpr std::array<KeywordEntry, 32> kKeywordSlots = [] {
  std::array<KeywordEntry, 32> slots{};
  for (std::size_t kind = 0; kind < kKeywords.size(); ++kind) {
    const std::string_view keyword = kKeywords[kind];
    if (!IsLetter(keyword[0])) continue;  // "##" and the line break are no words
    KeywordEntry& entry = slots[KeywordSlot(static_cast<unsigned char>(keyword.front()),
                                            static_cast<unsigned char>(keyword.back()), keyword.size())];
    if (entry.Size != 0) throw "two keywords share a slot";  // stops the compilation
    for (std::size_t i = 0; i < keyword.size() && i < 8; ++i)
      entry.Head |= std::uint64_t{static_cast<unsigned char>(keyword[i])} << (8 * i);
    entry.Size = static_cast<std::uint8_t>(keyword.size());
    entry.Ninth = keyword.size() > 8 ? keyword[8] : 0;
    entry.Kind = static_cast<TTokenKind>(kind);
  }
  return slots;
}();

// The kind of the word of size bytes (size >= 1) at word, eight bytes readable from its start.
inline TTokenKind WordKindInBuffer(const char* word, std::size_t size) {
  const KeywordEntry& entry =
      kKeywordSlots[KeywordSlot(static_cast<unsigned char>(word[0]), static_cast<unsigned char>(word[size - 1]), size)];
  const std::uint64_t length = size >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * size)) - 1;
  if (entry.Size != size || ((LoadWord(word) | 0x2020202020202020ull) & length) != entry.Head) return TTokenKind::Word;
  if (size > 8 && (word[8] | 0x20) != entry.Ninth) return TTokenKind::Word;
  return entry.Kind;
}

}  // namespace

TTokenKind KeywordKind(const std::string& word) {
  if (word == "##") return TTokenKind::Marker;
  if (word == "\n") return TTokenKind::LineBreak;
  // No keyword is longer than nine letters; a shorter word is looked at in a copy that has the
  // eight bytes the table's compare reads.
  if (word.empty() || word.size() > 9) return TTokenKind::Word;
  char bytes[16] = {};
  std::memcpy(bytes, word.data(), word.size());
  return WordKindInBuffer(bytes, word.size());
}

void TakeHeldToken(TCodeGenerator* This) {
  This->Token.assign(This->HeldToken, This->HeldSize);
  This->HeldSize = 0;
}

void TakeMarker(TCodeGenerator* This) {
  HoldToken(This, kMarkerText, 2);
  ReadChar(This);
  SkipBlanks(This);
}

void AcceptMarker(TCodeGenerator* This) {
  TakeMarker(This);
  This->TokenKind = TTokenKind::Marker;
}

namespace {

// A plain word (CurChar a letter or '_', just before InputNext in the view) that ends inside the
// view within the text limit: Token becomes it and, where Classify, TokenKind its kind (a keyword
// held back from Token where the view has its sixteen bytes); reading goes on after the blanks
// that follow it, as ReadWordText reads. False, with nothing done, otherwise.
template <bool Classify>
bool TakeWordInView(TCodeGenerator* This) {
  if (This->InputNext == This->InputStart) return false;
  const char* const from = This->InputNext - 1;
  const char* const end = This->InputEnd;
  const char* p = WordEnd(This->InputNext, end);
  const auto size = static_cast<std::size_t>(p - from);
  if (p == end || size > This->TextLimit) return false;
  if constexpr (Classify) {
    if (end - from >= 16) {
      const TTokenKind kind = WordKindInBuffer(from, size);
      This->TokenKind = kind;
      if (kind != TTokenKind::Word)
        HoldToken(This, from, size);
      else
        SetToken(This, from, size);
    } else {
      SetToken(This, from, size);
      This->TokenKind = KeywordKind(This->Token);
    }
  } else {
    SetToken(This, from, size);
  }
  // The blanks after it as far as the view holds them; a CR, which the file may fold with its
  // line feed, is left to ReadChar.
  p = ViewBlanksEnd(p, end);
  if (p < end && *p != '\r') [[likely]] {
    This->CurChar = static_cast<unsigned char>(*p);
    This->InputNext = p + 1;
    return true;
  }
  // The byte before p is the word's last or a blank: no line feed to count.
  This->CurChar = static_cast<unsigned char>(p[-1]);
  This->InputNext = p;
  ReadChar(This);
  SkipBlanks(This);
  return true;
}

constexpr bool StartsPlainWord(int c) { return IsLetter(c) || c == '_'; }

}  // namespace

bool PeekWordInView(const TCodeGenerator* This, std::string_view& word, const char*& after) {
  if (!StartsPlainWord(This->CurChar) || This->InputNext == This->InputStart) return false;
  const char* const from = This->InputNext - 1;
  const char* const end = This->InputEnd;
  const char* p = WordEnd(This->InputNext, end);
  const auto size = static_cast<std::size_t>(p - from);
  if (size > This->TextLimit) return false;
  p = ViewBlanksEnd(p, end);
  if (p == end || *p == '\r') return false;
  word = std::string_view(from, size);
  after = p;
  return true;
}

// token -> line-break | "##" (after a line break) | word
bool ReadWord(TCodeGenerator* This) {
  if (StartsPlainWord(This->CurChar) && TakeWordInView<false>(This)) return true;
  if (ReadBreakOrMarker(This) != TTokenKind::NoToken) return false;
  return ReadWordText(This);
}

void ReadOtherToken(TCodeGenerator* This) {
  // The words of most statement lines, taken from the view where it holds them.
  if (StartsPlainWord(This->CurChar) && TakeWordInView<true>(This)) return;
  const TTokenKind kind = ReadBreakOrMarker(This);
  if (kind != TTokenKind::NoToken) {
    This->TokenKind = kind;
    return;
  }
  ReadWordText(This);
  This->TokenKind = KeywordKind(This->Token);
}

bool PeekQuotedStatementEnd(const TCodeGenerator* This, TQuotedEnd& end) {
  if (This->CurChar != '"' || This->InputNext == This->InputStart) return false;
  const char* const from = This->InputNext;  // the text's first byte
  const char* const stop = This->InputEnd;
  if (from == stop || !IsLetter(static_cast<unsigned char>(*from))) return false;
  const char* p = from;
  int lines = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time up to the first quote, CR or '@', the line feeds before it counted.
  for (; stop - p >= 16; p += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto stops = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\r'))),
                     _mm_cmpeq_epi8(block, _mm_set1_epi8('@')))));
    auto feeds = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('\n'))));
    if (stops != 0) feeds &= (stops & (0u - stops)) - 1;
    for (; feeds != 0; feeds &= feeds - 1) ++lines;
    if (stops != 0) {
      p += std::countr_zero(stops);
      break;
    }
  }
#endif
  for (; p < stop && *p != '"' && *p != '\r' && *p != '@'; ++p) lines += *p == '\n' ? 1 : 0;
  if (p == stop || *p != '"') return false;
  const auto size = static_cast<std::size_t>(p - from);
  if (size > This->TextLimit) return false;
  const char* q = p + 1;
  while (q < stop && (*q == ' ' || *q == '\t' || *q == '\v' || *q == '\f')) ++q;
  if (q == stop || *q != ';') return false;
  end.Text = std::string_view(from, size);
  end.LineFeeds = lines;
  end.Semicolon = q;
  return true;
}

void PassQuotedStatementEnd(TCodeGenerator* This, const TQuotedEnd& end) {
  This->Line += end.LineFeeds;
  This->CurChar = ';';
  This->InputNext = end.Semicolon + 1;
  ReadChar(This);
  SkipBlanks(This);
}

// file-name -> ['"'] file-name-char { file-name-char } ['"'], always expanded
void ReadFileName(TCodeGenerator* This) {
  This->HeldSize = 0;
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
  This->HeldSize = 0;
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
