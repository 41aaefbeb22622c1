// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The text-block copy: template text from the input to the output file, references expanded.
#include <benchmark/benchmark.h>

#include "bench/micro_support.h"

namespace {

constexpr std::size_t kBlockBytes = 256 * 1024;

void CopyBlock(benchmark::State& state, const std::string& text) {
  // The block ends at the "##" of a statement line; the word after it keeps the input open.
  const std::string script = text + "##x\n";
  TCodeGenerator generator;
  kez::bench::SetBenchmarkMacros(generator);
  for (auto _ : state) {
    state.PauseTiming();  // the input's copy of the script is no part of the measure
    kez::bench::StartReading(generator, script);
    state.ResumeTiming();
    engine::CopyTextBlock(&generator, false);
    benchmark::DoNotOptimize(generator.CurChar);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_CopyPlainText(benchmark::State& state) {
  std::string text;
  while (text.size() < kBlockBytes) text += "    int counter = limit * 3 + offset; // a line of plain text\n";
  CopyBlock(state, text);
}
BENCHMARK(BM_CopyPlainText);

void BM_CopyTemplateText(benchmark::State& state) {
  CopyBlock(state, kez::bench::TemplateLines(kBlockBytes));
}
BENCHMARK(BM_CopyTemplateText);

// A reference every 10 bytes, seven to a line, as template sets of calls and tables have them.
void BM_CopyDenseReferences(benchmark::State& state) {
  std::string text;
  for (unsigned n = 0; text.size() < kBlockBytes; ++n) {
    const unsigned m = 1 + n % 20;
    text += std::string("f(@M") + (m < 10 ? "0" : "") + std::to_string(m) + (n % 7 == 6 ? "@);\n" : "@); ");
  }
  CopyBlock(state, text);
}
BENCHMARK(BM_CopyDenseReferences);

}  // namespace
