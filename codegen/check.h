// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Internal checks of the engine: states that balanced use of the generator never produces. A
// failed check is a programming error, not a script error, so it stops the program in every build
// type (NDEBUG does not switch it off).
#include <cstdio>
#include <cstdlib>

#define KEZ_CHECK(condition, text)                                                        \
  do {                                                                                    \
    if (!(condition)) {                                                                   \
      std::fprintf(stderr, "Assertion failed: %s, file codegen, line %d\n", text, __LINE__); \
      std::abort();                                                                       \
    }                                                                                     \
  } while (0)
