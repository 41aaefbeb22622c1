// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "files/line_ends.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

std::size_t CopyWithCrLf(const char* from, std::size_t size, char* to) {
  char* const start = to;
  std::size_t done = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time: each block is stored as it stands, and where it holds a line feed
  // the copy goes on from there with the CR LF in place. Every store stays within 2 * size.
  const __m128i lineFeed = _mm_set1_epi8('\n');
  while (done + 16 <= size) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), block);
    const auto lineFeeds = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineFeed)));
    if (lineFeeds == 0) {
      done += 16;
      to += 16;
      continue;
    }
    const auto first = static_cast<std::size_t>(std::countr_zero(lineFeeds));
    to += first;
    *to++ = '\r';
    *to++ = '\n';
    done += first + 1;
  }
#endif
  for (; done < size; ++done) {
    if (from[done] == '\n') *to++ = '\r';
    *to++ = from[done];
  }
  return static_cast<std::size_t>(to - start);
}

void AppendWithLineEnds(std::string& text, std::string_view bytes, TLineEnds lineEnds) {
  if (lineEnds == TLineEnds::Lf) {
    text.append(bytes);
    return;
  }
  // A piece at a time, so that the room a converted piece may need stays small.
  constexpr std::size_t kPiece = 4096;
  while (!bytes.empty()) {
    const std::size_t piece = std::min(bytes.size(), kPiece);
    const std::size_t before = text.size();
    text.resize(before + 2 * piece);
    text.resize(before + CopyWithCrLf(bytes.data(), piece, text.data() + before));
    bytes.remove_prefix(piece);
  }
}

std::size_t AppendFoldingCrLf(std::string& text, std::string_view bytes) {
  std::size_t taken = 0;
  for (std::size_t cr = bytes.find('\r'); cr != std::string_view::npos; cr = bytes.find('\r', taken)) {
    text.append(bytes.substr(taken, cr - taken));
    if (cr + 1 == bytes.size()) return cr;
    const bool pair = bytes[cr + 1] == '\n';
    text += pair ? '\n' : '\r';
    taken = cr + (pair ? 2 : 1);
  }
  text.append(bytes.substr(taken));
  return bytes.size();
}
