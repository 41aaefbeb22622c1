#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# fuzz/run.sh [SECONDS]: builds the script fuzzer in build-fuzz (clang, libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer, the engine instrumented for coverage) and runs it for SECONDS (60 by
# default) on a corpus seeded from fuzz/seeds, the shipped scripts and the test scripts.
# Exit 0 when the run found nothing; otherwise the reproducer is in build-fuzz/findings/.
# FUZZ_JOBS sets the number of fuzzing processes (default 2, fitting a 2-core machine).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${FUZZ_JOBS:-2}
out=build-fuzz

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$flags" \
  -DKEZ_BUILD_GUI=OFF -DKEZ_BUILD_TESTS=OFF >/dev/null
cmake --build "$out" --target fuzz_script --parallel "$(nproc)"

# The working corpus grows across runs; the seeds are copied in afresh each time.
corpus=$out/corpus
mkdir -p "$corpus" "$out/findings"
cp fuzz/seeds/* "$corpus/"
while IFS= read -r -d '' file; do
  cp "$file" "$corpus/$(echo "$file" | tr '/' '_')"
done < <({ find script -type f -print0; find tests -type f -name '*.inf' -print0; } 2>/dev/null)

echo "Fuzzing for ${seconds}s with $jobs process(es); corpus: $(ls "$corpus" | wc -l) inputs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
options=(-max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10
         -dict=fuzz/script.dict -artifact_prefix="$out/findings/" -print_final_stats=1)
if [ "$jobs" -gt 1 ]; then
  options+=(-fork="$jobs")
fi
status=0
"$out/bin/fuzz_script" "${options[@]}" "$corpus" >"$out/fuzz.log" 2>&1 || status=$?
tail -n 25 "$out/fuzz.log"
if [ "$status" -ne 0 ]; then
  echo "FUZZER FINDING (exit $status): see $out/fuzz.log and $out/findings/" >&2
  ls -la "$out/findings/" >&2
  exit 1
fi
echo "Fuzzer: no findings in ${seconds}s"
