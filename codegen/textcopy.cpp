// The copy of template text: a text block goes from the script to the output file with its
// macro references expanded, plain runs a buffered span at a time.
#include <algorithm>
#include <bit>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "codegen/engine.h"

namespace engine {

namespace {

// Characters that the text-block copy writes as they are: no reference, no carriage return, no
// '#' that might end the block, not the end of the input. A line feed is plain as well; passing
// one counts the line and sets the after-line-feed state, as the character loop would.
inline bool IsPlainText(int c) { return c != '@' && c != '\r' && c != '#' && c != kEndOfInput; }

// A run of plain characters at the start of a text: its length and the line feeds in it.
struct PlainRun {
  std::size_t Length = 0;
  int LineFeeds = 0;
};

#if defined(__SSE2__)
// The set bits of a block's line-feed mask. Template lines are long, so a block of sixteen bytes
// holds none or one as a rule: clearing bit by bit beats a library call where the processor
// has no population count of its own.
inline int CountBits(unsigned bits) {
  int count = 0;
  for (; bits != 0; bits &= bits - 1) ++count;
  return count;
}
#endif

PlainRun FindPlainRun(std::string_view text) {
  PlainRun run;
#if defined(__SSE2__)
  // Sixteen bytes at a time while none of them needs a decision, as most template text does.
  const __m128i at = _mm_set1_epi8('@');
  const __m128i hash = _mm_set1_epi8('#');
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  const __m128i lineFeed = _mm_set1_epi8('\n');
  for (; run.Length + 16 <= text.size(); run.Length += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + run.Length));
    const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, at), _mm_cmpeq_epi8(block, hash)),
                                       _mm_cmpeq_epi8(block, carriageReturn));
    const auto stop = static_cast<unsigned>(_mm_movemask_epi8(stops));
    auto lineFeeds = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineFeed)));
    if (stop != 0) {
      const int first = std::countr_zero(stop);
      run.LineFeeds += CountBits(lineFeeds & ((1u << first) - 1));
      run.Length += static_cast<std::size_t>(first);
      return run;
    }
    run.LineFeeds += CountBits(lineFeeds);
  }
#endif
  for (; run.Length < text.size(); ++run.Length) {
    const char c = text[run.Length];
    if (c == '@' || c == '#' || c == '\r') break;
    if (c == '\n') ++run.LineFeeds;
  }
  return run;
}

// The copy's fast path: a run of plain characters goes straight from the input to the output,
// a buffered span at a time where the input file offers one (PeekSpan), else a character at a
// time. The run ends in front of the first character that is not plain, which becomes CurChar,
// with Line and TokenKind as reading character by character would have left them: nothing can
// observe the state inside the run (no error can arise there), only at its end.
void CopyPlainRun(TCodeGenerator* This) {
  int c = This->CurChar;
  MIFile* const in = This->ifd;
  while (IsPlainText(c)) {
    PutChar(This, c);
    if (c == '\n') {
      This->TokenKind = TTokenKind::LineBreak;
      ++This->Line;  // counted as ReadChar counts it, on moving past the line feed
    }
    const std::string_view ahead = in->PeekSpan();
    const PlainRun run = FindPlainRun(ahead);
    if (run.Length > 0) {
      if (This->ofd) This->ofd->WriteSpan(ahead.data(), run.Length);
      in->SkipSpan(run.Length);
      if (run.LineFeeds > 0) {
        This->TokenKind = TTokenKind::LineBreak;
        This->Line += run.LineFeeds;
      }
    }
    c = in->GetChar();
  }
  This->CurChar = c;
  if (c == kEndOfInput) ReportEndOfFile(This);
}

// The name of a reference in a text block, from CurChar up to the closing '@', which becomes
// CurChar. Where the buffered view holds the rest of the name it is taken from there in one
// piece; Line then counts the line feeds passed as ReadChar would have counted them.
void ReadReferenceName(TCodeGenerator* This, std::string& name) {
  name.clear();
  while (This->CurChar != '@') {
    name += static_cast<char>(This->CurChar);
    const std::string_view ahead = This->ifd->PeekSpan();
    const std::size_t close = ahead.find('@');
    if (close == std::string_view::npos) {
      ReadChar(This);
      continue;
    }
    const std::string_view rest = ahead.substr(0, close);
    name.append(rest);
    if (This->CurChar == '\n') ++This->Line;
    This->Line += static_cast<int>(std::count(rest.begin(), rest.end(), '\n'));
    This->ifd->SkipSpan(close + 1);
    This->CurChar = '@';
  }
}

}  // namespace

// text-block -> { character | "@@" | "@" name "@" } up to a "##" after a copied line feed.
// Called on a line break, with CurChar the first character of the following line. This is the
// engine's hot loop: the characters that need a decision go through CurChar one at a time, the
// runs between them through CopyPlainRun.
void CopyTextBlock(TCodeGenerator* This, bool readFollowing) {
  bool hash = false;
  if (This->CurChar == '#') {
    ReadChar(This);
    hash = true;
  }
  if (hash && This->CurChar == '#') {  // a statement line
    AcceptMarker(This);
    return;
  }
  This->TokenKind = TTokenKind::NoToken;
  if (hash) PutChar(This, '#');
  std::string name;
  for (;;) {
    bool referenceStart = false;
    if (This->CurChar == '@') {
      ReadChar(This);
      referenceStart = true;
    }
    if (referenceStart && This->CurChar != '@') {
      // "@NAME@", which may cross line ends; the whole reference is the name's one expansion.
      ReadReferenceName(This, name);
      const std::string* text = ExpandReference(This, name);
      if (text && This->ofd) This->ofd->WriteSpan(text->data(), text->size());
    } else {
      // "@@" arrives here at its second '@' and writes one.
      if (This->CurChar != '\r') PutChar(This, This->CurChar);
      if (This->CurChar == '\n') This->TokenKind = TTokenKind::LineBreak;
    }
    ReadChar(This);
    CopyPlainRun(This);
    // From the first copied line feed on, "##" ends the block wherever it stands.
    if (This->TokenKind == TTokenKind::LineBreak && This->CurChar == '#') {
      ReadChar(This);
      if (This->CurChar == '#') break;
      PutChar(This, '#');
    }
  }
  AcceptMarker(This);
  if (readFollowing) ReadToken(This);
}

}  // namespace engine
