// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// ExpandMacros on single template lines, with the 20 benchmark macros in scope.
#include <benchmark/benchmark.h>

#include "bench/micro_support.h"

namespace {

void Expand(benchmark::State& state, const std::string& line) {
  TCodeGenerator generator;
  kez::bench::SetBenchmarkMacros(generator);
  generator.EnterScope();  // a block's scope in front, as inside the main block
  std::string out;
  for (auto _ : state) {
    generator.ExpandMacros(out, line);
    benchmark::DoNotOptimize(out.data());
  }
  generator.LeaveScope();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}

void BM_ExpandNoReference(benchmark::State& state) {
  Expand(state, "    int counter_100000 = limit * 3 + offset; // step of it\n");
}
BENCHMARK(BM_ExpandNoReference);

void BM_ExpandOneReference(benchmark::State& state) {
  Expand(state, "    const char* name_100001 = \"@M07@\"; // field of it\n");
}
BENCHMARK(BM_ExpandOneReference);

void BM_ExpandFourReferences(benchmark::State& state) {
  Expand(state, "@M01@ = @M02@ + @M19@ * @M20@; // four of them here\n");
}
BENCHMARK(BM_ExpandFourReferences);

}  // namespace
