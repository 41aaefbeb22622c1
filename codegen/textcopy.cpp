// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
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

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "codegen/engine.h"
#include "codegen/referencecache.h"

namespace engine {

namespace {

// The input side: the script file's buffered bytes, read ahead of the file, which learns how far
// the copy went when it is asked for more (Sync). The copy starts in the scanner's view where it
// holds the following byte, and gives the view back to the scanner when it ends (Leave): a line
// copied between two statement lines costs no call of the file to find its bytes and none to say
// where it stopped.
class ScriptCursor {
  MIFile* File;

public:
  explicit ScriptCursor(TCodeGenerator* generator) : File(generator->ifd.get()), Folds(File->FoldsCrLf()) {
    if (generator->InputNext < generator->InputEnd) {
      // The scanner's view, of which the file has not yet been told: Start stays where it began.
      Start = generator->InputStart;
      P = generator->InputNext;
      End = generator->InputEnd;
      return;
    }
    SyncInput(generator);
    Refresh();
  }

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

  // The view, read up to P, goes back to the scanner, which tells the file (SyncInput) before
  // anything else reads it. The byte before P is the last one read, as the scanner's view has
  // CurChar just before InputNext; where P is the view's start, CurChar came from the file.
  void Leave(TCodeGenerator* generator) const {
    generator->InputStart = Start;
    generator->InputNext = P;
    generator->InputEnd = End;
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
  // The least room a plain run takes: what a vector block may write (kBlockRoom).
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

// The closing '@' of a name that starts at name, the bytes before it no line end: null where a
// line end (or a CR) comes first or the view ends before end.
inline const char* ShortNameCloseFrom(const char* name, const char* end) {
  for (const char* p = name; p < end; ++p)
    if (kEndsShortName[static_cast<unsigned char>(*p)]) return *p == '@' ? p : nullptr;
  return nullptr;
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

#if defined(__SSE2__) && defined(__x86_64__)
#define KEZ_VECTOR_COPY 1

// Blocks of sixteen bytes while the view and the room hold what a block may read and write: each
// block is stored as it stands, and its bytes that need a look are taken in order within it. A
// reference whose name the block shows between its two '@' is written from its record where the
// cache holds one, and the copy goes on with the block after it; any other '@' goes to
// reference(at, to, next), which writes "@@" or a reference and answers where the copy goes on, or
// a null In where the character path must take it (next: the block's following byte that needs a
// look, where the name may end; null if there is none). A line feed is counted and, where convert,
// written as CR LF, the rest of the block stored again a byte on; a carriage return is dropped,
// the rest stored a byte back; a '#' that starts no end marker stays. True when it stopped in
// front of a byte the character path must take: a '@' that reference left, or an end marker.
constexpr std::ptrdiff_t kBlock = 16;
// What a block may read from its start: itself, and the sixteen bytes after any of its bytes (a
// name's key after its '@', the rest of the block after a line end).
constexpr std::ptrdiff_t kBlockReach = 2 * kBlock;
// What a block may write from its start: a record's text, moved whole, at its '@', which stands at
// most fourteen bytes in (the closing '@' after it) and behind at most fifteen line feeds that have
// each become CR LF; the block itself, and the rest of it after a line end, are less.
constexpr std::ptrdiff_t kBlockRoom = 15 + 14 + static_cast<std::ptrdiff_t>(TReferenceCache::kMaxText);
static_assert(TextSink::kRunRoom >= kBlockRoom, "the room a run asks for takes a block");

// Whether a block may start at in.
inline bool BlocksFit(std::ptrdiff_t input, std::ptrdiff_t room) { return input >= kBlockReach && room >= kBlockRoom; }
inline bool BlockFits(const char* in, const char* inEnd, const char* out, const char* outEnd) {
  return BlocksFit(inEnd - in, outEnd - out);
}

// The index of the lowest set bit of a mask that has one, as a 64-bit value: the builtins answer
// an int, which GCC widens with an instruction of its own at every use as an offset.
inline std::size_t LowestBit(std::uint64_t mask) {
  std::size_t index;
  asm("rep bsf %1, %0" : "=r"(index) : "rm"(mask) : "cc");  // tzcnt where the processor has it
  return index;
}

// Where the copy goes on after a reference that reference took; In null: it took none.
struct ReferenceStep {
  const char* In;
  char* Out;
};

// The bytes of a record's key among the sixteen after a '@' whose closing byte stands span bytes
// on: the name and that byte (TReferenceCache::TRecord).
constexpr std::array<std::array<unsigned char, 16>, kBlock> kKeyMasks = [] {
  std::array<std::array<unsigned char, 16>, kBlock> masks{};
  for (std::size_t span = 1; span < masks.size(); ++span)
    for (std::size_t i = 0; i < span; ++i) masks[span][i] = 0xFF;
  return masks;
}();
static_assert(kBlock - 2 == TReferenceCache::kMaxName, "a record holds every name that one block shows whole");

// The record of the name after the '@' at at, whose closing byte (a '@' for a record to match)
// stands span bytes on (1 <= span < kBlock), or null where the records hold none. The key holds
// that byte, which is never zero: it matches no free record.
inline const TReferenceCache::TRecord* FindRecord(const TReferenceCache::TRecord* records, const char* at,
                                                  std::size_t span) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
  const __m128i key = _mm_and_si128(bytes, _mm_load_si128(reinterpret_cast<const __m128i*>(kKeyMasks[span].data())));
  const __m128i folded = _mm_xor_si128(key, _mm_shuffle_epi32(key, 0x4E));
  const TReferenceCache::TRecord* const record =
      records + TReferenceCache::SlotOf(static_cast<std::uint64_t>(_mm_cvtsi128_si64(folded)));
  const __m128i held = _mm_load_si128(reinterpret_cast<const __m128i*>(record->Key));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(key, held)) == 0xFFFF ? record : nullptr;
}

// A record's text at to, moved whole (the room holds kMaxText bytes from there).
inline char* WriteRecord(char* to, const TReferenceCache::TRecord* record) {
  static_assert(TReferenceCache::kMaxText == 2 * kBlock);
  const auto* text = reinterpret_cast<const __m128i*>(record->Text);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_load_si128(text));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + kBlock), _mm_load_si128(text + 1));
  return to + record->Length;
}

// convert, lines and afterLineFeed stay where they are, in memory: they are read and written once
// a line, and the registers are the blocks' and the references'.
template <typename Reference>
inline bool CopyBlocks(const char*& inRef, const char* inEnd, char*& outRef, char* outEnd, const bool& convert,
                       int& lines, bool& afterLineFeed, const TReferenceCache::TRecord* records,
                       Reference reference) {
  // Locals: the stores through out may alias anything the references name.
  const char* in = inRef;  // the block's start
  char* out = outRef;      // where the block's first byte goes
  // The last places a block may start at (the caller saw that one fits).
  const char* const inLast = inEnd - kBlockReach;
  const char* const outLast = outEnd - kBlockRoom;
  const auto moveRest = [](char* to, const char* from) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
  };
  const __m128i at = _mm_set1_epi8('@');
  const __m128i hash = _mm_set1_epi8('#');
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  const __m128i lineFeed = _mm_set1_epi8('\n');
  // The block at in stored at out; its bytes that need a look.
  const auto copyBlock = [at, hash, carriageReturn, lineFeed](const char* from, char* to) -> std::uint64_t {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, at), _mm_cmpeq_epi8(block, hash)),
                                         _mm_or_si128(_mm_cmpeq_epi8(block, carriageReturn), _mm_cmpeq_epi8(block, lineFeed)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), block);
    return static_cast<unsigned>(_mm_movemask_epi8(special));
  };
  for (;;) {
    if (in > inLast) break;
    if (out > outLast) break;
    std::uint64_t stops = copyBlock(in, out);
    if (stops == 0) {
      // Plain blocks, as far as both the view and the room take them.
      std::ptrdiff_t ahead = std::min(inLast - in, outLast - out);
      do {
        in += kBlock;
        out += kBlock;
        ahead -= kBlock;
        if (ahead < 0) break;
        stops = copyBlock(in, out);
      } while (stops == 0);
      if (stops == 0) break;
    }
    for (;;) {
      if (stops == 0) {
        in += kBlock;
        out += kBlock;
        break;
      }
      const std::size_t first = LowestBit(stops);
      const char c = in[first];
      if (c == '@') [[likely]] {
        const std::uint64_t after = stops & (stops - 1);
        if (after == 0 && first != 0) {
          // The name goes on past the block: the next one starts at its '@'.
          in += first;
          out += first;
          break;
        }
        const char* const next = after != 0 ? in + LowestBit(after) : nullptr;
        if (next) {
          // The bytes up to the block's following stop: a record matches where that is a '@'.
          const TReferenceCache::TRecord* const record =
              FindRecord(records, in + first, static_cast<std::size_t>(next - (in + first)));
          if (record) [[likely]] {
            out = WriteRecord(out + first, record);
            in = next + 1;
            break;
          }
        }
        const ReferenceStep step = reference(in + first, out + first, next);
        if (!step.In) {
          inRef = in + first;
          outRef = out + first;
          return true;
        }
        in = step.In;
        out = step.Out;
        break;
      }
      if (c == '\n') {
        if (convert) {
          out[first] = '\r';
          ++out;
          moveRest(out + first, in + first);
        }
        ++lines;
        afterLineFeed = true;
      } else if (c == '\r') {
        --out;
        moveRest(out + first + 1, in + first + 1);
      } else if (afterLineFeed && in[first + 1] == '#') {
        // From the first copied line feed on, "##" ends the block (the view holds the byte after
        // the '#').
        inRef = in + first;
        outRef = out + first;
        return true;
      }
      stops &= stops - 1;
    }
  }
  inRef = in;
  outRef = out;
  return false;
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

// The same, the first sixteen bytes of the name looked at in one compare.
inline const char* ShortNameClose(const char* name, const char* end) {
  if (end - name < kBlock) return ShortNameCloseFrom(name, end);
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(name));
  const auto ats = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('@'))));
  const auto lineEnds = static_cast<unsigned>(_mm_movemask_epi8(
      _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\r')))));
  // A line end in front of the first '@' (or no '@' before the first line end): not a short name.
  const unsigned before = ats & (0u - ats);  // the first '@' alone, or 0
  if ((lineEnds & (before - 1)) != 0) return nullptr;
  if (ats != 0) return name + std::countr_zero(ats);
  return ShortNameCloseFrom(name + kBlock, end);
}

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

// The references the block copy takes that the cache does not hold: "@@", and a name that ends in
// the view without a line end or CR in it, whose text needs no trace line, no error and no
// conversion and fits the room; a short one leaves its record in the cache. What it looks at is
// read once, when it is made: the block copy's stores of bytes may alias anything in memory, and
// a reference read from memory would be read again at every name.
class ShortReferences {
public:
  ShortReferences(TCodeGenerator* generator, bool convert)
      : This(generator), Records(CacheOf(generator)->Records(generator->LocalValues.Generation())), Convert(convert) {}

  const TReferenceCache::TRecord* CachedRecords() const { return Records; }

  // At a '@' that the block copy has stored at to: the reference written at to and passed, its
  // name's key made from the bytes where they stand. In null, with nothing done, where the
  // character path must take it. next is the first byte after the '@' that the block copy would
  // stop at, or null: where it is a '@', the name ends there.
  [[gnu::noinline]] ReferenceStep Copy(const char* at, char* to, const char* toEnd, const char* inEnd,
                                       const char* next) const {
    const char* const name = at + 1;
    const char* const close = next && *next == '@' ? next : ShortNameClose(name, inEnd);
    if (!close) return {nullptr, to};
    const auto size = static_cast<std::size_t>(close - name);
    if (size == 0) return {close + 1, to + 1};  // "@@" writes one, stored already
    if (size > This->TextLimit) [[unlikely]]
      return {nullptr, to};
    const std::string_view text(name, size);
    const TNameWords words = inEnd - name >= 8 ? NameWordsInBuffer(name, size) : NameWords(name, size);
    const TMacroText* macro = This->LocalValues.Reader().Find(MakeNameKey(text, words));
    if (ReferenceNeedsNote(This, macro)) [[unlikely]]
      return {nullptr, to};
    if (macro) {
      const std::size_t length = macro->Text.size();
      if ((Convert && macro->HasLineFeed) || length > static_cast<std::size_t>(toEnd - to)) return {nullptr, to};
      CopyShort(to, macro->Text.data(), length);
      to += length;
    }
    CacheOf(This)->Fill(text, macro);
    return {close + 1, to};
  }

private:
  static TReferenceCache* CacheOf(TCodeGenerator* This) {
    if (!This->ReferenceTexts) [[unlikely]]
      This->ReferenceTexts = std::make_unique<TReferenceCache>();
    return This->ReferenceTexts.get();
  }

  TCodeGenerator* This;
  const TReferenceCache::TRecord* Records;
  bool Convert;
};

#else
inline const char* NamePieceEnd(const char* from, const char* end, bool folds) {
  while (from < end && *from != '@' && !(folds && *from == '\r')) ++from;
  return from;
}
inline const char* ShortNameEnd(const char*, const char*, bool) { return nullptr; }
inline const char* ShortNameClose(const char* name, const char* end) { return ShortNameCloseFrom(name, end); }
inline bool BlocksFit(std::ptrdiff_t, std::ptrdiff_t) { return false; }
#endif

// One text block, from the character after the line's start to the closing "##".
class TextCopy {
public:
  explicit TextCopy(TCodeGenerator* generator)
      : This(generator), Input(generator), Output(generator->ofd.get()) {}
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
  // Hands the written text to the file and the position to the scanner: before anything may
  // report an error (which closes the files) and at the end.
  void Stop() {
    Active = false;
    Output.Flush();
    Input.Leave(This);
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
  // hold (ShortReferences).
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
      if (BlockFits(in, inEnd, out, outEnd)) {
        const ShortReferences references(This, convert);
        const auto reference = [&references, inEnd, outEnd](const char* at, char* to, const char* next) {
          return references.Copy(at, to, outEnd, inEnd, next);
        };
        if (lines > 0) AfterLineFeed = true;
        stopped = CopyBlocks(in, inEnd, out, outEnd, Output.Convert, This->Line, AfterLineFeed,
                             references.CachedRecords(), reference);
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
  {
    TextCopy copy(This);
    copy.Run();
  }
  AcceptMarker(This);
  if (readFollowing) ReadToken(This);
}

}  // namespace engine
