#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# bench/run.sh: measures genwright against cat (the kernel's copy), dd bs=64K (a plain read/write
# copy: the real limit of a filter), envsubst, sed and m4 on a synthetic template of 1, 16 and 128 MiB (C++-like lines of about 60 bytes, a reference to one of
# 20 macros in every second line), after checking that all of them produce the same text. The
# tools run interleaved (every round runs each tool once, the order rotating) and the table shows
# medians, throughput, each tool's time as a ratio to the others and peak memory. Then the
# instructions per template byte under callgrind (stable on a noisy machine) and the
# micro-benchmarks of the engine, bench/shapes.sh (templates of other shapes: dense references,
# '#' lines, if/else blocks, a false block, many assignments, deep includes, appends) and
# bench/structure.sh (the cost of a script's shape and the unattended kez-ide run). The tables also
# land in build-bench/bench-results.md, build-bench/shapes-results.md and
# build-bench/structure-results.md.
#
# Environment: BENCH_SIZES (MiB, default "1 16 128"), BENCH_ROUNDS (overrides the rounds of every
# size; default 15, 7 and 5 rounds for 1, 16 and 128 MiB), BENCH_MICRO=0 skips the micro-benchmarks,
# BENCH_SHAPES=0 the shape cases, BENCH_STRUCTURE=0 the structure cases, BENCH_DATA the folder of the inputs and outputs (default: a
# folder on /dev/shm, removed at the end unless BENCH_KEEP=1).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/build/common.sh
kez_install_packages

out=build-bench
source bench/data_folder.sh
bench_data_folder bench
sizes=(${BENCH_SIZES:-1 16 128})
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEZ_BUILD_TESTS=OFF >/dev/null
cmake --build "$out" --parallel "$(nproc)" --target genwright kez-ide kezexpert bench_template bench_measure \
  bench_cases bench_shapes micro_scanner micro_expansion micro_copy >/dev/null
bin=$out/bin
mkdir -p "$data"

# ---- the templates and the macros ----
for size in "${sizes[@]}" 0; do
  [ -f "$data/t$size.expected" ] || "$bin/bench_template" $((size * 1048576)) "$data" "t$size" >/dev/null
done
defines=() sed_script=() m4_defines=() env_names=""
while IFS='=' read -r name value; do
  defines+=(-D "$name=$value")
  sed_script+=(-e "s/@$name@/$value/g")
  m4_defines+=("-D$name=$value")
  env_names+="\${$name} "
  export "$name=$value"
done < "$data/macros.txt"

# run TOOL SIZE: one measured run; prints "SECONDS PEAK_KB".
run() {
  local tool=$1 t=$data/t$2 result
  case $tool in
    cat)       result=$("$bin/bench_measure" -i "$t.body" -o "$data/out.cat" -- cat) ;;
    dd)        result=$("$bin/bench_measure" -i "$t.body" -o "$data/out.dd" -- dd bs=64K status=none) ;;
    genwright) mkdir -p "$data/gw"
               result=$("$bin/bench_measure" -o /dev/null -- "$bin/genwright" -s "$data" \
                          -o "$data/gw" "${defines[@]}" "t$2.inf") ;;
    envsubst)  result=$("$bin/bench_measure" -i "$t.envsubst" -o "$data/out.envsubst" -- envsubst "$env_names") ;;
    sed)       result=$("$bin/bench_measure" -i "$t.body" -o "$data/out.sed" -- sed "${sed_script[@]}") ;;
    m4)        result=$("$bin/bench_measure" -i "$t.m4" -o "$data/out.m4" -- m4 -P "${m4_defines[@]}") ;;
  esac
  set -- $result
  if [ "$3" != 0 ]; then echo "$tool failed on t$2 (exit $3)" >&2; exit 1; fi
  echo "$1 $2"
}

# check SIZE: every tool's text equals the expected one (genwright's after CR LF -> LF).
check() {
  local t=$data/t$1 ok=1
  cmp -s "$data/out.cat" "$t.body" || { echo "cat: output differs" >&2; ok=0; }
  cmp -s "$data/out.dd" "$t.body" || { echo "dd: output differs" >&2; ok=0; }
  tr -d '\r' < "$data/gw/out.txt" | cmp -s - "$t.expected" || { echo "genwright: output differs" >&2; ok=0; }
  [ "$(tr -cd '\r' < "$data/gw/out.txt" | wc -c)" = "$(wc -l < "$t.expected")" ] \
    || { echo "genwright: not every line ends with CR LF" >&2; ok=0; }
  for tool in envsubst sed m4; do
    cmp -s "$data/out.$tool" "$t.expected" || { echo "$tool: output differs" >&2; ok=0; }
  done
  [ $ok = 1 ] || exit 1
}

median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
maximum() { sort -g | tail -n 1; }

tools=(cat dd genwright envsubst sed m4)
declare -A seconds peak
results=$out/bench-results.md
{
  echo "| template | tool | median s | MiB/s | peak RSS MiB | ÷ cat | ÷ dd | ÷ envsubst | ÷ genwright |"
  echo "|---|---|---:|---:|---:|---:|---:|---:|---:|"
} > "$results.table"

for size in "${sizes[@]}"; do
  case $size in 1) rounds=15 ;; 16) rounds=7 ;; *) rounds=5 ;; esac
  rounds=${BENCH_ROUNDS:-$rounds}
  bytes=$(stat -c %s "$data/t$size.body")
  echo "== t$size: $bytes template bytes, $rounds interleaved rounds" >&2
  for tool in "${tools[@]}"; do run "$tool" "$size" >/dev/null; done  # warm-up, and the outputs to check
  check "$size"
  declare -A times=() rss=()
  for ((r = 0; r < rounds; r++)); do
    for ((k = 0; k < ${#tools[@]}; k++)); do
      tool=${tools[$(((k + r) % ${#tools[@]}))]}
      result=$(run "$tool" "$size")
      read -r s kb <<< "$result"
      times[$tool]+="$s "
      rss[$tool]+="$kb "
    done
  done
  for tool in "${tools[@]}"; do
    seconds[$tool,$size]=$(tr ' ' '\n' <<< "${times[$tool]}" | grep . | median)
    peak[$tool,$size]=$(tr ' ' '\n' <<< "${rss[$tool]}" | grep . | maximum)
  done
  for tool in "${tools[@]}"; do
    awk -v t="t$size ($size MiB)" -v tool="$tool" -v s="${seconds[$tool,$size]}" -v b="$bytes" \
        -v kb="${peak[$tool,$size]}" -v c="${seconds[cat,$size]}" -v e="${seconds[envsubst,$size]}" \
        -v g="${seconds[genwright,$size]}" -v d="${seconds[dd,$size]}" \
      'BEGIN { printf "| %s | %s | %.4f | %.1f | %.1f | %.2f | %.2f | %.2f | %.2f |\n",
               t, tool, s, b / 1048576 / s, kb / 1024, s / c, s / d, s / e, s / g }' >> "$results.table"
  done
done

# The ratio of every tool's time to every other's, at the largest size.
largest=${sizes[-1]}
{
  echo
  echo "Time ratios at t$largest (row ÷ column):"
  echo
  printf "| |"; for c in "${tools[@]}"; do printf " %s |" "$c"; done; echo
  printf "|---|"; for c in "${tools[@]}"; do printf -- "---:|"; done; echo
  for r in "${tools[@]}"; do
    printf "| %s |" "$r"
    for c in "${tools[@]}"; do
      awk -v a="${seconds[$r,$largest]}" -v b="${seconds[$c,$largest]}" 'BEGIN { printf " %.2f |", a / b }'
    done
    echo
  done
} >> "$results.table"

# ---- instructions per template byte: callgrind on the 1 MiB template, less an empty one ----
instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$data/callgrind.out" "$bin/genwright" -s "$data" \
    -o "$data/gw" "${defines[@]}" "$1" >/dev/null 2>&1
  awk '/^(summary|totals):/ {print $2; exit}' "$data/callgrind.out"
}
[ -f "$data/t1.expected" ] || "$bin/bench_template" 1048576 "$data" t1 >/dev/null
ir_full=$(instructions t1.inf)
ir_empty=$(instructions t0.inf)
bytes1=$(stat -c %s "$data/t1.body")
per_byte=$(awk -v a="$ir_full" -v b="$ir_empty" -v n="$bytes1" 'BEGIN { printf "%.1f", (a - b) / n }')
whole=$(awk -v a="$ir_full" -v n="$bytes1" 'BEGIN { printf "%.1f", a / n }')

# ---- the targets ----
target_lines() {
  local g=${seconds[genwright,$largest]} d=${seconds[dd,$largest]}
  awk -v g="$g" -v d="$d" -v size="$largest" 'BEGIN {
        r = d / g; printf "- throughput at %s MiB: genwright %.2f x dd bs=64K (target >= 0.5): %s\n",
        size, r, (r >= 0.5 ? "met" : "NOT MET") }'
  awk -v p="$per_byte" 'BEGIN { printf "- instructions per template byte: %.1f (target <= 5): %s\n",
        p, (p <= 5 ? "met" : "NOT MET") }'
  if [ -n "${peak[genwright,1]:-}" ]; then
    awk -v a="${peak[genwright,$largest]}" -v b="${peak[genwright,1]}" -v size="$largest" 'BEGIN {
        d = a - b; printf "- genwright peak memory: %d KiB at %s MiB, %d KiB at 1 MiB, %+d KiB (target <= 2048): %s\n",
        a, size, b, d, (d <= 2048 ? "met" : "NOT MET") }'
  fi
}

{
  echo "Measured $(date -u +%Y-%m-%d) on $(nproc) cores ($(uname -m)); medians of interleaved rounds."
  echo
  cat "$results.table"
  echo
  echo "Instructions per template byte (callgrind, t1 less an empty template): $per_byte"
  echo "(all of the run's instructions divided by the template bytes: $whole)"
  echo
  target_lines
} > "$results"
rm -f "$results.table"
cat "$results"

if [ "${BENCH_MICRO:-1}" != 0 ]; then
  echo
  echo "Micro-benchmarks:"
  for micro in micro_scanner micro_expansion micro_copy; do
    "$bin/$micro" --benchmark_min_time=0.5 2>/dev/null | grep -E '^BM_'
  done
fi

if [ "${BENCH_SHAPES:-1}" != 0 ]; then
  echo
  echo "Shapes:"
  BENCH_BUILT=1 BENCH_ROUNDS=${BENCH_ROUNDS:-7} bench/shapes.sh
fi

if [ "${BENCH_STRUCTURE:-1}" != 0 ]; then
  echo
  echo "Structure cases:"
  BENCH_BUILT=1 BENCH_ROUNDS=${BENCH_ROUNDS:-7} bench/structure.sh
fi
