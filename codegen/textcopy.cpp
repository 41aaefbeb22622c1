// The copy of template text: a text block goes from the script to the output file with its macro
// references expanded, in one pass over the input file's buffer straight into the output file's
// block. A vector scan finds the next '@', '#', line feed and carriage return at once; line feeds
// become CR LF (where the output file wants them) in the same pass, carriage returns are dropped,
// and only the bytes that need a decision ('@' and '#') leave the scan. The files are called once
// a buffer, not once a character or a stop.
//
// What comes out, the line count and every message are those of reading the block a character
// at a time through ReadChar; only the work differs.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "codegen/engine.h"

namespace engine {

namespace {

// The input side: the script file's buffered bytes, read ahead of the file, which learns how far
// the copy went when it is asked for more (Sync).
class ScriptCursor {
  MIFile* File;

public:
  explicit ScriptCursor(MIFile* file) : File(file), Folds(file->FoldsCrLf()) { Refresh(); }

  // The following character, as the file's GetChar gives it.
  int Next() {
    if (P < End) {
      const char c = *P;
      if (c != '\r' || !Folds) {
        ++P;
        return static_cast<unsigned char>(c);
      }
      if (P + 1 < End) {  // a CR inside the view: CR LF is one line feed, a lone CR stays
        const bool pair = P[1] == '\n';
        P += pair ? 2 : 1;
        return pair ? '\n' : '\r';
      }
    }
    // The view is used up, or a CR at its end needs the byte after it: the file reads on.
    Sync();
    const int c = File->GetChar();
    Refresh();
    return c;
  }

  // Tells the file how far the copy read.
  void Sync() {
    if (P != Start) File->SkipBuffered(static_cast<std::size_t>(P - Start));
    Start = P;
  }

  const char* P = nullptr;    // the following byte of the view
  const char* End = nullptr;  // the end of the view
  const bool Folds;           // a CR LF pair reads as one line feed

private:
  void Refresh() {
    const std::string_view view = File->PeekBuffered();
    Start = P = view.data();
    End = P + view.size();
  }

  const char* Start = nullptr;  // where the view began: P - Start bytes are read but not synced
};

// The output side: room in the output file's own block where it offers one, else a scratch area
// handed to WriteSpan (or dropped when no output file is open: text outside a file is lost).
class TextSink {
public:
  // The least room a plain run takes: a vector block and its line ends.
  static constexpr std::size_t kRunRoom = 64;

  explicit TextSink(MOFile* file) : File(file) {
    if (File) {
      const std::span<char> room = File->BeginDirectWrite(kRunRoom);
      if (room.size() >= kRunRoom) {
        Direct = true;
        Convert = File->ConvertsLineFeeds();
        Use(room);
        return;
      }
    }
    Use(Scratch);
  }

  // At least size bytes of room from P on (size <= kMaxDirectLeast).
  void EnsureRoom(std::size_t size) {
    if (static_cast<std::size_t>(End - P) >= size) return;
    Flush();
    if (Direct) {
      const std::span<char> room = File->BeginDirectWrite(size);
      if (room.size() >= size) {
        Use(room);
        return;
      }
      // A file that gave room once and no more: the rest goes through WriteSpan.
      Direct = false;
      Convert = false;
    }
    Use(Scratch);
  }

  void Put(char c) {
    EnsureRoom(2);
    if (c == '\n' && Convert) *P++ = '\r';
    *P++ = c;
  }

  // A macro's text as it is to be stored: its line feeds as CR LF where the file converts them.
  void Write(const TMacroText& macro) {
    const bool convert = Convert && macro.HasLineFeed;
    const std::size_t size = macro.Text.size();
    if (!convert && static_cast<std::size_t>(End - P) >= size) {  // most texts: a few bytes
      std::memcpy(P, macro.Text.data(), size);
      P += size;
      return;
    }
    WriteInPieces(macro.Text, convert);
  }

  void WriteInPieces(std::string_view text, bool convert) {
    const char* data = text.data();
    std::size_t size = text.size();
    while (size > 0) {
      EnsureRoom(kRunRoom);
      const auto room = static_cast<std::size_t>(End - P);
      const std::size_t piece = std::min(size, convert ? room / 2 : room);
      if (convert) {
        P += CopyWithCrLf(data, piece, P);
      } else {
        std::memcpy(P, data, piece);
        P += piece;
      }
      data += piece;
      size -= piece;
    }
  }

  // Hands what was written to the file; the room is gone until EnsureRoom.
  void Flush() {
    const auto used = static_cast<std::size_t>(P - Start);
    if (Direct) {
      if (Start) File->EndDirectWrite(used);
      Start = P = End = nullptr;
      return;
    }
    if (File && used > 0) File->WriteSpan(Start, used);
    P = Start;
  }

  char* P = nullptr;    // the following byte of the room
  char* End = nullptr;  // the end of the room
  bool Convert = false;  // each line feed is written as CR LF

private:
  void Use(std::span<char> room) {
    Start = P = room.data();
    End = P + room.size();
  }

  MOFile* File;
  bool Direct = false;
  char* Start = nullptr;
  std::array<char, 4096> Scratch;
};

// ---- plain runs ----

// The bytes that end the name of a reference the block copy takes itself: its closing '@', and a
// line end, which the character path counts (and folds).
constexpr std::array<bool, 256> kEndsShortName = [] {
  std::array<bool, 256> ends{};
  ends['@'] = ends['\n'] = ends['\r'] = true;
  return ends;
}();

// size bytes from from to to, most macro texts being a few bytes: two overlapping moves of a fixed
// width (which the compiler makes single loads and stores) rather than a library call.
inline void CopyShort(char* to, const char* from, std::size_t size) {
  const auto moveTwo = [to, from, size](auto width) {
    constexpr std::size_t w = sizeof(width);
    decltype(width) head;
    decltype(width) tail;
    std::memcpy(&head, from, w);
    std::memcpy(&tail, from + size - w, w);
    std::memcpy(to, &head, w);
    std::memcpy(to + size - w, &tail, w);
  };
  struct Wide { char bytes[16]; };
  if (size > 32) {
    std::memcpy(to, from, size);
  } else if (size > 16) {
    moveTwo(Wide{});
  } else if (size >= 8) {
    moveTwo(std::uint64_t{});
  } else if (size >= 4) {
    moveTwo(std::uint32_t{});
  } else {
    for (std::size_t i = 0; i < size; ++i) to[i] = from[i];
  }
}

// A line feed (written, as CR LF where convert, and counted) or a carriage return (dropped) at
// in is passed; false for any other byte.
inline bool PassSpecial(const char*& in, char*& out, bool convert, int& lines) {
  if (*in == '\n') {
    if (convert) *out++ = '\r';
    *out++ = '\n';
    ++in;
    ++lines;
    return true;
  }
  if (*in == '\r') {
    ++in;
    return true;
  }
  return false;
}

#if defined(__SSE2__)
#define KEZ_VECTOR_COPY 1

// Blocks of sixteen bytes while one is left to load and the room takes what may come of it: each
// block is stored as it stands, and where it holds a byte that needs a look the copy goes on from
// that byte, the bytes stored beyond it written over. A line feed is written (as CR LF where
// convert) and counted, a carriage return dropped, a '#' that starts no end marker kept; at a '@'
// reference(in, out, outEnd) writes "@@" or a reference and passes it, or answers false. True
// when it stopped in front of a byte the character path must take: a '@' that reference left, an
// end marker, a '#' at the end of the view.
constexpr std::ptrdiff_t kBlock = 16;

// The last in that may start a block: one block to load, and room for twice what is read (each
// byte gives at most two) beside one block's store.
inline const char* BlockLimit(const char* in, const char* inEnd, const char* out, const char* outEnd) {
  const std::ptrdiff_t room = outEnd - out - kBlock;
  return in + std::min(inEnd - in - kBlock, room < 0 ? room : room >> 1);
}

template <typename Reference>
inline bool CopyBlocks(const char*& inRef, const char* inEnd, char*& outRef, char* outEnd, bool convert,
                       int& linesRef, bool& afterLineFeedRef, Reference reference) {
  // Locals: the stores through out may alias anything the references name.
  const char* in = inRef;
  char* out = outRef;
  int lines = 0;
  bool afterLineFeed = afterLineFeedRef;
  bool stopped = false;
  const __m128i at = _mm_set1_epi8('@');
  const __m128i hash = _mm_set1_epi8('#');
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  const __m128i lineFeed = _mm_set1_epi8('\n');
  const char* limit = BlockLimit(in, inEnd, out, outEnd);
  while (in <= limit) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, at), _mm_cmpeq_epi8(block, hash)),
                                         _mm_or_si128(_mm_cmpeq_epi8(block, carriageReturn), _mm_cmpeq_epi8(block, lineFeed)));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(special));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
    if (mask == 0) {
      in += kBlock;
      out += kBlock;
      continue;
    }
    const int first = std::countr_zero(mask);
    in += first;
    out += first;
    if (PassSpecial(in, out, convert, lines)) {
      afterLineFeed = afterLineFeed || lines > 0;
      continue;
    }
    if (*in == '#') {
      // Stored already. From the first copied line feed on, "##" ends the block; the byte after
      // it may lie beyond the view.
      if (afterLineFeed && (in + 1 == inEnd || in[1] == '#')) {
        stopped = true;
        break;
      }
      ++in;
      ++out;
      continue;
    }
    const char* const from = in;
    char* const to = out;
    if (!reference(in, out, outEnd)) {
      stopped = true;
      break;
    }
    // A text longer than its reference takes room that the limit counted for the input.
    if (out - to > in - from) limit = BlockLimit(in, inEnd, out, outEnd);
  }
  inRef = in;
  outRef = out;
  linesRef += lines;
  afterLineFeedRef = afterLineFeed;
  return stopped;
}

// The closing '@' of a name that one block holds, line ends neither in it nor (folds) a CR; null
// when the block does not show such a name.
inline const char* ShortNameEnd(const char* from, const char* end, bool folds) {
  if (end - from < kBlock) return nullptr;
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  const auto at = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('@'))));
  __m128i lineEnds = _mm_cmpeq_epi8(block, _mm_set1_epi8('\n'));
  if (folds) lineEnds = _mm_or_si128(lineEnds, _mm_cmpeq_epi8(block, _mm_set1_epi8('\r')));
  const auto breaks = static_cast<unsigned>(_mm_movemask_epi8(lineEnds));
  if (at == 0) return nullptr;
  const int close = std::countr_zero(at);
  return (breaks & ((1u << close) - 1)) == 0 ? from + close : nullptr;
}

// Whether blocks fit again, with input bytes ahead and room bytes left.
inline bool BlocksFit(std::ptrdiff_t input, std::ptrdiff_t room) { return input >= kBlock && room >= 3 * kBlock; }

// The first '@' (or, where folds, CR) in [from, end), or end: where a piece of a long name stops.
inline const char* NamePieceEnd(const char* from, const char* end, bool folds) {
  const __m128i at = _mm_set1_epi8('@');
  const __m128i carriageReturn = _mm_set1_epi8(folds ? '\r' : '@');
  for (; end - from >= kBlock; from += kBlock) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const auto stops = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, at), _mm_cmpeq_epi8(block, carriageReturn))));
    if (stops != 0) return from + std::countr_zero(stops);
  }
  while (from < end && *from != '@' && !(folds && *from == '\r')) ++from;
  return from;
}

#else
inline const char* NamePieceEnd(const char* from, const char* end, bool folds) {
  while (from < end && *from != '@' && !(folds && *from == '\r')) ++from;
  return from;
}
inline const char* ShortNameEnd(const char*, const char*, bool) { return nullptr; }
inline bool BlocksFit(std::ptrdiff_t, std::ptrdiff_t) { return false; }
#endif

// One text block, from the character after the line's start to the closing "##".
class TextCopy {
public:
  explicit TextCopy(TCodeGenerator* generator)
      : This(generator), Input(generator->ifd.get()), Output(generator->ofd.get()) {}
  // A copy left by an exception that is not its own error (an allocation that failed) hands the
  // files what it did, so that they hold everything up to there; its own errors do so before they
  // report (Stop), since reporting closes the files.
  ~TextCopy() {
    if (Active) Stop();
  }
  TextCopy(const TextCopy&) = delete;
  TextCopy& operator=(const TextCopy&) = delete;

  // CurChar is the block's first character to copy. Ends with the closing marker's second '#'
  // in CurChar.
  void Run() {
    int c = This->CurChar;
    for (;;) {
      if (c == '@') {
        if (!CopyReferenceInView()) {
          c = NextChar();
          if (c != '@') {
            // "@NAME@", which may cross line ends; the whole reference is the name's one expansion.
            CopyReference(c);
          } else {
            Output.Put('@');  // "@@" writes one
          }
        }
        c = '@';
      } else if (c == '\n') {
        Output.Put('\n');
        AfterLineFeed = true;
      } else if (c != '\r') {
        Output.Put(static_cast<char>(c));
      }
      if (c == '\n') ++This->Line;  // counted on moving past it, as ReadChar counts
      CopyPlainRun();
      c = NextChar();
      // From the first copied line feed on, "##" ends the block wherever it stands.
      if (AfterLineFeed && c == '#') {
        c = NextChar();
        if (c == '#') break;
        Output.Put('#');
      }
    }
    Stop();
    This->CurChar = '#';
  }

private:
  // Hands the position and the written text to the files: before anything may report an error
  // (which closes them) and at the end.
  void Stop() {
    Active = false;
    Output.Flush();
    Input.Sync();
  }

  // The following character; the end of the input is the error it is for ReadChar.
  int NextChar() {
    const int c = Input.Next();
    if (c == kEndOfInput) [[unlikely]] {
      Stop();
      This->CurChar = c;
      ReportEndOfFile(This);
    }
    return c;
  }

  // The bytes ahead in the view, up to the first that the character path must take: line feeds
  // written (as CR LF where the file converts) and counted, carriage returns dropped, and, where
  // whole blocks are copied, '#' that ends no block and references that the view and the room
  // hold (CopyShortReference).
  void CopyPlainRun() {
    const char* in = Input.P;
    const char* const inEnd = Input.End;
    int lines = 0;
    while (in < inEnd) {
      Output.EnsureRoom(TextSink::kRunRoom);
      char* out = Output.P;
      char* const outEnd = Output.End;
      const bool convert = Output.Convert;
      bool stopped = false;
#if defined(KEZ_VECTOR_COPY)
      if (in <= BlockLimit(in, inEnd, out, outEnd)) {
        const auto reference = [this](const char*& at, char*& to, char* toEnd) {
          return CopyShortReference(at, to, toEnd);
        };
        stopped = CopyBlocks(in, inEnd, out, outEnd, convert, lines, AfterLineFeed, reference);
      }
#endif
      // The bytes that are left a byte at a time: near the end of the view or of the room.
      while (!stopped && in < inEnd && outEnd - out >= 2) {
        if (*in == '@' || *in == '#') {
          stopped = true;
        } else if (!PassSpecial(in, out, convert, lines)) {
          *out++ = *in++;
        }
        if (BlocksFit(inEnd - in, outEnd - out)) break;
      }
      Output.P = out;
      if (stopped) break;
    }
    Input.P = in;
    This->Line += lines;
    if (lines > 0) AfterLineFeed = true;
  }

  // At a '@' that the block copy has stored at to: "@@", or a reference whose name ends in the view
  // without a line end or CR in it and whose text the room takes, written at to and passed, the
  // name's hash computed as it is scanned. False, with nothing done, where the character path
  // must take it: a name beyond the view, a trace line or an error to write, a text to convert or
  // too long for the room.
  bool CopyShortReference(const char*& at, char*& to, char* toEnd) {
    const char* const end = Input.End;
    const char* p = at + 1;
    std::uint64_t hash = kNameHashStart;
    for (; p < end; ++p) {
      const auto c = static_cast<unsigned char>(*p);
      if (kEndsShortName[c]) break;
      hash = NameHashStep(hash, c);
    }
    if (p == end || *p != '@') return false;
    const auto size = static_cast<std::size_t>(p - at - 1);
    if (size == 0) {  // "@@" writes one, stored already
      ++to;
      at = p + 1;
      return true;
    }
    if (size > This->TextLimit) [[unlikely]]
      return false;
    const TMacroText* macro = This->LocalValues.Find(std::string_view(at + 1, size), hash);
    if (ReferenceNeedsNote(This, macro)) [[unlikely]]
      return false;
    if (macro) {
      const std::size_t length = macro->Text.size();
      if ((Output.Convert && macro->HasLineFeed) || length > static_cast<std::size_t>(toEnd - to)) return false;
      CopyShort(to, macro->Text.data(), length);
      to += length;
    }
    at = p + 1;
    return true;
  }

  // After a '@': "@@", or a reference whose name and closing '@' the view holds (no CR in it that
  // might fold), taken from the view where it stands; false, with nothing read, otherwise.
  bool CopyReferenceInView() {
    const char* const from = Input.P;
    const char* p = ShortNameEnd(from, Input.End, Input.Folds);
    int lines = 0;
    if (!p) {
      for (p = from; p < Input.End; ++p) {
        const char c = *p;
        if (c == '@') break;
        if (c == '\r' && Input.Folds) return false;
        if (c == '\n') ++lines;
      }
      if (p == Input.End) return false;
    }
    Input.P = p + 1;
    if (p == from) {
      Output.Put('@');  // "@@" writes one
      return true;
    }
    const std::string_view name(from, static_cast<std::size_t>(p - from));
    if (name.size() > This->TextLimit) [[unlikely]] {
      Input.P = from;
      return false;  // the reader of long names reports it where it passes the limit
    }
    This->Line += lines;
    WriteReference(name);
    return true;
  }

  // A reference whose name starts with first: the name up to the closing '@' (read), expanded.
  void CopyReference(int first) {
    Name.clear();
    int c = first;
    for (;;) {
      const char character = static_cast<char>(c);
      AppendToName(std::string_view(&character, 1));
      if (c == '\n') ++This->Line;
      // The rest of the name as far as the view holds it, in one piece: up to the closing '@', or
      // a CR that may fold with its line feed. A view without either is taken whole.
      const char* const from = Input.P;
      const char* const stop = NamePieceEnd(from, Input.End, Input.Folds);
      const std::string_view piece(from, static_cast<std::size_t>(stop - from));
      AppendToName(piece);
      This->Line += static_cast<int>(std::count(piece.begin(), piece.end(), '\n'));
      Input.P = stop;
      c = NextChar();
      if (c == '@') break;
    }
    // The name is in the trace, which the expansion writes; the file needs nothing of it.
    WriteReference(Name);
  }

  // The text of the reference name, written. A missing macro under StrictMacros is a script
  // error, which closes the files: they learn first where the copy is.
  void WriteReference(std::string_view name) {
    const TMacroText* macro = This->LocalValues.Find(name);
    if (ReferenceNeedsNote(This, macro)) [[unlikely]] {
      if (!macro && This->StrictMacros) Stop();
      NoteReference(This, name, macro);
    }
    if (macro) Output.Write(*macro);
  }

  void AppendToName(std::string_view piece) {
    if (Name.size() + piece.size() > This->TextLimit) [[unlikely]] {
      Stop();
      ReportTextTooLong(This);
    }
    Name.append(piece);
  }

  TCodeGenerator* This;
  ScriptCursor Input;
  TextSink Output;
  std::string Name;
  bool AfterLineFeed = false;  // a line feed was copied: "##" ends the block
  bool Active = true;           // the files have not been told where the copy is
};

}  // namespace

// text-block -> { character | "@@" | "@" name "@" } up to a "##" after a copied line feed.
// Called on a line break, with CurChar the first character of the following line.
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
  SyncInput(This);  // the copy reads the file's buffer itself
  {
    TextCopy copy(This);
    copy.Run();
  }
  AcceptMarker(This);
  if (readFollowing) ReadToken(This);
}

}  // namespace engine
