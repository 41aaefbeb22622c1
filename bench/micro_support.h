// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// What the micro-benchmarks share: a generator reading a script from memory and writing into a
// sink that only counts, set up the way RunScript leaves it after opening the script.
#include <memory>
#include <string>

#include "codegen/codegen.h"
#include "codegen/engine.h"
#include "files/memory.h"

namespace kez::bench {

// The 20 macros of the benchmark template.
inline void SetBenchmarkMacros(TCodeGenerator& generator) {
  for (int i = 1; i <= 20; ++i) {
    const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    generator.SetMacro("M" + number, "Value" + std::to_string(i) + "_abcdefgh");
  }
}

// Points the generator at (a copy of) script as its input, with CurChar on the first character and
// a counting output file open.
inline void StartReading(TCodeGenerator& generator, const std::string& script) {
  generator.InputStart = generator.InputNext = generator.InputEnd = nullptr;
  generator.ifd = std::make_unique<MIMemoryFile>("bench.inf", script);
  generator.ofd = std::make_unique<MOMemoryFile>("out.txt", nullptr);
  generator.Line = 0;
  generator.CurChar = 0;
  generator.TokenKind = TTokenKind::LineBreak;
  engine::ReadChar(&generator);
}

// Lines of about 60 bytes, a reference to one of the 20 macros in every second one.
inline std::string TemplateLines(std::size_t bytes) {
  std::string text;
  for (unsigned n = 0; text.size() < bytes; ++n) {
    if (n % 2 == 0) {
      text += "    int counter_" + std::to_string(100000 + n) + " = limit * 3 + offset; // step\n";
    } else {
      const unsigned m = 1 + (n / 2) % 20;
      text += "    const char* name_" + std::to_string(100000 + n) + " = \"@M" + (m < 10 ? "0" : "") +
              std::to_string(m) + "@\"; // field\n";
    }
  }
  return text;
}

}  // namespace kez::bench
