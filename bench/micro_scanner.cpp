// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The scanner: words, quoted texts, comments and line breaks read with ReadToken.
#include <benchmark/benchmark.h>

#include "bench/micro_support.h"

namespace {

constexpr int kLines = 4096;
constexpr int kTokensPerLine = 5;  // four words and the line break

void BM_ReadTokens(benchmark::State& state) {
  std::string script;
  for (int i = 0; i < kLines; ++i)
    script += "alpha beta_gamma \"quoted text\" delta_" + std::to_string(i) + " // a comment\n";
  script += "end\n";  // keeps the input open after the last counted token
  TCodeGenerator generator;
  for (auto _ : state) {
    state.PauseTiming();  // the input's copy of the script is no part of the measure
    kez::bench::StartReading(generator, script);
    state.ResumeTiming();
    for (int t = 0; t < kLines * kTokensPerLine; ++t) engine::ReadToken(&generator);
    benchmark::DoNotOptimize(generator.TokenKind);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (script.size() - 4)));
  state.SetItemsProcessed(state.iterations() * kLines * kTokensPerLine);
}
BENCHMARK(BM_ReadTokens);

void BM_SkipStatementLines(benchmark::State& state) {
  // A false block: skip mode passes over statements and text alike.
  std::string script = "begin\n";
  for (int i = 0; i < kLines; ++i)
    script += "##x_" + std::to_string(i) + " = \"some text\" + other; // skipped\nskipped text line\n";
  script += "##end\n";
  TCodeGenerator generator;
  for (auto _ : state) {
    state.PauseTiming();  // the input's copy of the script is no part of the measure
    kez::bench::StartReading(generator, script);
    state.ResumeTiming();
    engine::ReadToken(&generator);
    engine::SkipStatements(&generator);
    benchmark::DoNotOptimize(generator.TokenKind);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * script.size()));
}
BENCHMARK(BM_SkipStatementLines);

}  // namespace
