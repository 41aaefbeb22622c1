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

#if defined(__SSE2__)
#include <immintrin.h>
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
  // The least room a plain run takes: a chunk of the block copy and its line ends.
  static constexpr std::size_t kRunRoom = 256;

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

#if defined(__SSE2__)
#define KEZ_VECTOR_COPY 1

// The block copy goes a chunk of 64 bytes at a time: one pass of vector compares gives the
// chunk's '@' as one 64-bit mask and its other bytes that need a look ('#', line feeds, carriage
// returns) as another, and the copy takes them from the masks in order, each plain run between
// two of them moved sixteen bytes at a time. A reference is a '@' and the next '@' with no other
// byte between: both come from the mask, so a chunk holding several references is loaded and
// compared once, and a reference costs a few bit operations besides its lookup.
constexpr std::ptrdiff_t kVector = 16;
constexpr std::ptrdiff_t kChunk = 64;
// Input a chunk needs: its bytes and the sixteen that the last run's move may read beyond them.
constexpr std::ptrdiff_t kChunkInput = kChunk + kVector;
// Room a chunk needs at its start, and a reference after its text: the chunk's bytes with every
// line feed doubled, and what the last move stores beyond them.
constexpr std::ptrdiff_t kChunkRoom = 2 * kChunk + kVector;
static_assert(TextSink::kRunRoom >= kChunkRoom);

// Bit i of Ats set where a chunk's byte i is '@', of Others where it is '#', LF or CR.
struct TChunkMasks {
  std::uint64_t Ats;
  std::uint64_t Others;
};

// The masks from four 16-byte compares (every x86-64 has SSE2).
struct TSse2Scan {
  [[gnu::always_inline]] static TChunkMasks Of(const char* from) {
    const __m128i at = _mm_set1_epi8('@');
    const __m128i hash = _mm_set1_epi8('#');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    TChunkMasks masks{0, 0};
    for (int k = 0; k < 4; ++k) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k * kVector));
      const __m128i others = _mm_or_si128(_mm_cmpeq_epi8(block, hash),
                                          _mm_or_si128(_mm_cmpeq_epi8(block, carriageReturn), _mm_cmpeq_epi8(block, lineFeed)));
      masks.Ats |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, at)))} << (k * kVector);
      masks.Others |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(others))} << (k * kVector);
    }
    return masks;
  }
};

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define KEZ_AVX2_COPY 1
// The same from two 32-byte compares, for a processor that has AVX2 (asked at run time): the
// copy of text is compiled for it twice, once as the build's target allows and once for AVX2.
struct TAvx2Scan {
  [[gnu::target("avx2")]] static TChunkMasks Of(const char* from) {
    const __m256i at = _mm256_set1_epi8('@');
    const __m256i hash = _mm256_set1_epi8('#');
    const __m256i carriageReturn = _mm256_set1_epi8('\r');
    const __m256i lineFeed = _mm256_set1_epi8('\n');
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 2 * kVector));
    const __m256i lowOthers = _mm256_or_si256(_mm256_cmpeq_epi8(low, hash), _mm256_or_si256(_mm256_cmpeq_epi8(low, carriageReturn),
                                                                                            _mm256_cmpeq_epi8(low, lineFeed)));
    const __m256i highOthers = _mm256_or_si256(
        _mm256_cmpeq_epi8(high, hash), _mm256_or_si256(_mm256_cmpeq_epi8(high, carriageReturn), _mm256_cmpeq_epi8(high, lineFeed)));
    return {Bits(_mm256_cmpeq_epi8(low, at)) | Bits(_mm256_cmpeq_epi8(high, at)) << 32, Bits(lowOthers) | Bits(highOthers) << 32};
  }

private:
  [[gnu::target("avx2")]] static std::uint64_t Bits(__m256i set) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(set));
  }
};

bool KeptToSse2 = false;

bool UsesAvx2() {  // and the bit operations that came with it (BMI1, BMI2)
  static const bool has =
      __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
  return has && !KeptToSse2;
}
#endif

// The position of the lowest set bit of a mask that has one.
inline std::size_t LowestBit(std::uint64_t mask) { return static_cast<unsigned>(__builtin_ctzll(mask)); }

// size bytes (at most a chunk's) from from to to, sixteen at a time: up to fifteen bytes beyond
// either end are read and stored, which the caller has room for and writes over.
[[gnu::always_inline]] inline void MoveRun(char* to, const char* from, std::ptrdiff_t size) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
  for (std::ptrdiff_t i = kVector; i < size; i += kVector)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
}

// Whether a chunk may start at in: its input is in the view and the room takes what may come of it.
inline bool ChunkFits(const char* in, const char* inEnd, const char* out, const char* outEnd) {
  return inEnd - in >= kChunkInput && outEnd - out >= kChunkRoom;
}

// Chunks while one fits. A reference the chunk holds whole goes to references.Short(name, close,
// out, outLimit), one whose name goes on past a '#', a line end or the chunk's end to
// references.Long(in, out, outLimit) (a '@' that does not start its chunk and has nothing after
// it in the chunk starts the next chunk instead); either writes "@@" or the reference, or answers
// false. A line feed is written (as CR LF where Convert) and counted, a carriage return dropped, a
// '#' that starts no end marker kept. True when it stopped in front of a byte the character path
// must take: a '@' that the references left, an end marker.
template <bool Convert, typename Scan, typename References>
[[gnu::always_inline]] inline bool CopyChunksWith(const char*& inRef, const char* inEnd, char*& outRef, char* outEnd,
                                                  int& linesRef, bool& afterLineFeedRef, const References& shared) {
  // Locals: the stores through out may alias anything in memory that the references name.
  const References references = shared;
  const char* in = inRef;
  char* out = outRef;
  int lines = 0;
  // linesRef counts the line feeds the run has copied so far, in chunks or a byte at a time.
  bool afterLineFeed = afterLineFeedRef || linesRef > 0;
  bool stopped = false;
  // Where the room ends for what a chunk may write at once, the texts of references apart.
  const char* const outLimit = outEnd - kChunkRoom;
  // The plain bytes from in up to at go out as they stand.
  const auto runTo = [&in, &out](const char* at) {
    MoveRun(out, in, at - in);
    out += at - in;
    in = at;
  };
  while (inEnd - in >= kChunkInput && out <= outLimit) {
    const char* const chunk = in;
    auto [ats, others] = Scan::Of(chunk);
    const char* chunkEnd = chunk + kChunk;  // the end of the bytes the chunk copies
    for (;;) {
      // Positions in the chunk; kChunk where there is none.
      const auto other = static_cast<std::size_t>(std::countr_zero(others));
      // The references in front of the next other byte, each a '@' and the '@' after it.
      while (ats != 0) {
        const std::uint64_t rest = ats & (ats - 1);
        const auto close = static_cast<std::size_t>(std::countr_zero(rest));
        if (close >= other) break;
        runTo(chunk + std::countr_zero(ats));
        ats = rest & (rest - 1);
        char* const written = references.template Short<Convert>(in + 1, chunk + close, out, outLimit);
        if (!written) {
          stopped = true;
          break;
        }
        out = written;
        in = chunk + close + 1;
      }
      if (stopped) break;
      const auto open = static_cast<std::size_t>(std::countr_zero(ats));
      if (open < other) {
        // A '@' whose name goes on past a '#', a line end or the chunk's end.
        runTo(chunk + open);
        if (other == kChunk && open != 0) {
          chunkEnd = in;  // the name may end in the next chunk, which starts at the '@'
          break;
        }
        const char* const end = references.NameEnd(in + 1);
        char* const written = end ? references.template Short<Convert>(in + 1, end, out, outLimit) : nullptr;
        if (!written) {
          stopped = true;
          break;
        }
        out = written;
        in = end + 1;
        const std::ptrdiff_t passed = in - chunk;
        if (passed >= kChunk) {  // the name ended beyond the chunk
          chunkEnd = in;
          break;
        }
        const std::uint64_t ahead = ~std::uint64_t{0} << passed;
        ats &= ahead;
        others &= ahead;
        continue;
      }
      if (other == kChunk) break;
      // A '#', line feed or carriage return in front of every '@' left.
      others &= others - 1;
      runTo(chunk + other);
      const char c = *in;
      if (c == '\n') {
        if constexpr (Convert) *out++ = '\r';
        *out++ = '\n';
        ++in;
        ++lines;
        afterLineFeed = true;
      } else if (c == '\r') {
        ++in;
      } else if (afterLineFeed && in[1] == '#') {
        // From the first copied line feed on, "##" ends the block. The byte after a '#' in the
        // chunk is in the view (a chunk's input reaches beyond it).
        stopped = true;
        break;
      }
      // A '#' that ends nothing stays where in is, the first byte of the following run.
    }
    if (stopped) break;
    // A name that ended beyond the chunk left nothing to copy, and in may stand too near the
    // view's end for a move.
    if (in < chunkEnd) runTo(chunkEnd);
  }
  inRef = in;
  outRef = out;
  linesRef += lines;
  afterLineFeedRef = afterLineFeed;
  return stopped;
}

template <bool Convert, typename References>
[[gnu::noinline]] bool CopyChunksSse2(const char*& in, const char* inEnd, char*& out, char* outEnd, int& lines,
                                      bool& afterLineFeed, const References& references) {
  return CopyChunksWith<Convert, TSse2Scan>(in, inEnd, out, outEnd, lines, afterLineFeed, references);
}

#if defined(KEZ_AVX2_COPY)
template <bool Convert, typename References>
[[gnu::noinline, gnu::target("avx2,bmi,bmi2")]] bool CopyChunksAvx2(const char*& in, const char* inEnd, char*& out, char* outEnd,
                                                           int& lines, bool& afterLineFeed, const References& references) {
  return CopyChunksWith<Convert, TAvx2Scan>(in, inEnd, out, outEnd, lines, afterLineFeed, references);
}
#endif

// The chunk copy for the processor and the output file's line ends.
template <typename References>
bool CopyChunks(const char*& in, const char* inEnd, char*& out, char* outEnd, bool convert, int& lines,
                bool& afterLineFeed, const References& references) {
#if defined(KEZ_AVX2_COPY)
  if (UsesAvx2()) {
    return convert ? CopyChunksAvx2<true>(in, inEnd, out, outEnd, lines, afterLineFeed, references)
                   : CopyChunksAvx2<false>(in, inEnd, out, outEnd, lines, afterLineFeed, references);
  }
#endif
  return convert ? CopyChunksSse2<true>(in, inEnd, out, outEnd, lines, afterLineFeed, references)
                 : CopyChunksSse2<false>(in, inEnd, out, outEnd, lines, afterLineFeed, references);
}

// The closing '@' of a name that one block holds, line ends neither in it nor (folds) a CR; null
// when the block does not show such a name.
inline const char* ShortNameEnd(const char* from, const char* end, bool folds) {
  if (end - from < kVector) return nullptr;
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
  if (end - name < kVector) return ShortNameCloseFrom(name, end);
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(name));
  const auto ats = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('@'))));
  const auto lineEnds = static_cast<unsigned>(_mm_movemask_epi8(
      _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\r')))));
  // A line end in front of the first '@' (or no '@' before the first line end): not a short name.
  const unsigned before = ats & (0u - ats);  // the first '@' alone, or 0
  if ((lineEnds & (before - 1)) != 0) return nullptr;
  if (ats != 0) return name + std::countr_zero(ats);
  return ShortNameCloseFrom(name + kVector, end);
}

// Whether chunks fit again, with input bytes ahead and room bytes left.
inline bool ChunksFit(std::ptrdiff_t input, std::ptrdiff_t room) { return input >= kChunkInput && room >= kChunkRoom; }

// The first '@' (or, where folds, CR) in [from, end), or end: where a piece of a long name stops.
inline const char* NamePieceEnd(const char* from, const char* end, bool folds) {
  const __m128i at = _mm_set1_epi8('@');
  const __m128i carriageReturn = _mm_set1_epi8(folds ? '\r' : '@');
  for (; end - from >= kVector; from += kVector) {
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
inline const char* ShortNameClose(const char* name, const char* end) { return ShortNameCloseFrom(name, end); }
inline bool ChunksFit(std::ptrdiff_t, std::ptrdiff_t) { return false; }
constexpr std::ptrdiff_t kChunkRoom = 0;
#endif

// The references the block copy takes itself: "@@", and a name that ends in the view without a
// line end or CR in it, whose text needs no trace line, no error and no conversion and fits the
// room. What it looks at is read once, when it is made: the block copy's stores of bytes may
// alias anything in memory, and a reference read from memory would be read again at every name.
class ShortReferences {
public:
  ShortReferences(const TCodeGenerator* This, const char* inEnd)
      : Names(This->LocalValues.Reader()),
        InEnd(inEnd),
        // Every reference has its trace lines (ReferenceNeedsNote): none but "@@" is taken here.
        NameLimit(This->TraceFile != nullptr ? 0 : This->TextLimit),
        Strict(This->StrictMacros) {}

  // The name from name to close, its closing '@' at close and eight bytes of the view or more
  // after name: the reference written at to, its name's key made from the bytes where they
  // stand, its text ending at toLimit at the latest (the chunk copy's room for what follows).
  // Where the written text ends, or null, with nothing written, where the character path must
  // take it.
  template <bool Convert>
  [[gnu::always_inline]] char* Short(const char* name, const char* close, char* to, const char* toLimit) const {
    const auto size = static_cast<std::size_t>(close - name);
    if (size - 1 >= NameLimit) [[unlikely]] {  // "@@", or a name the character path takes
      if (size != 0) return nullptr;
      *to = '@';  // "@@" writes one
      return to + 1;
    }
    // A name of fewer than eight bytes, as most are, has its key made on a path of its own, with
    // its second word known to be 0.
    const std::string_view named(name, size);
    const TMacroText* const macro = size < 8 ? Names.Find(MakeNameKey(named, ShortNameWords(name, size)))
                                             : Names.Find(MakeNameKey(named, NameWords(name, size)));
    if (!macro) return Strict ? nullptr : to;  // a missing macro writes nothing; under StrictMacros it is an error
    const std::size_t length = macro->Text.size();
    if ((Convert && macro->HasLineFeed) || static_cast<std::ptrdiff_t>(length) > toLimit - to) return nullptr;
    CopyShort(to, macro->Text.data(), length);
    return to + length;
  }

  // The closing '@' of a name from name on that ends in the view with no line end or CR in it,
  // or null.
  const char* NameEnd(const char* name) const { return ShortNameClose(name, InEnd); }

private:
  TMacroScopes::TReader Names;
  const char* InEnd;      // the end of the view
  std::size_t NameLimit;  // the longest name taken here
  bool Strict;            // a missing macro is an error
};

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
      if (ChunkFits(in, inEnd, out, outEnd)) {
        stopped = CopyChunks(in, inEnd, out, outEnd, convert, lines, AfterLineFeed, ShortReferences(This, inEnd));
      }
#endif
      // The bytes that are left a byte at a time: near the end of the view or of the room.
      while (!stopped && in < inEnd && outEnd - out >= 2) {
        if (*in == '@' || *in == '#') {
          stopped = true;
        } else if (!PassSpecial(in, out, convert, lines)) {
          *out++ = *in++;
        }
        if (ChunksFit(inEnd - in, outEnd - out)) break;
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

void KeepTextCopyToSse2(bool keep) {
#if defined(KEZ_AVX2_COPY)
  KeptToSse2 = keep;
#else
  (void)keep;
#endif
}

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
