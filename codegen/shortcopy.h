// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The copy of a few bytes whose count is known only at run time: names, tokens and macro texts
// are mostly a few bytes long, and a library call costs more than copying them.
#include <cstddef>
#include <cstdint>
#include <cstring>

// size bytes from from to to: two overlapping moves of a fixed width (which the compiler makes
// single loads and stores), three single bytes below four, the library above 32.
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
  } else if (size > 0) {
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
}
