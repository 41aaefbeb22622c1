#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# bench/shapes.sh: what the shape of a template costs. Each shape of bench_shapes (long lines, a
# reference every 10 bytes, '#' lines, if/else blocks, a false block, the benchmark's own lines)
# is run by genwright and copied by dd bs=64K (a plain read/write copy of the same script: the
# limit of a filter), interleaved, and its time given as a ratio to dd's; callgrind counts its
# instructions per template byte. Then the pairs that must cost little more than their text (10 000
# assignments before the text, the text 90 includes deep), peak memory of the include chain, and
# a macro that grows by appends (x = x+ab). Every output is checked against the text it must be.
# The tables land in build-bench/shapes-results.md.
#
# Environment: BENCH_ROUNDS (default 7), BENCH_SHAPE_MIB (the shapes' size, default 32),
# BENCH_PAIR_MIB (the text of the pairs, default 16), BENCH_APPENDS (default "10000 50000 100000
# 200000"), BENCH_CALLGRIND=0 skips the instruction counts, BENCH_BUILT=1 when run.sh has built
# build-bench already, BENCH_BIN another genwright's folder (an older build, for a before-and-after
# table), BENCH_DATA the folder of the inputs and outputs (default: a folder on /dev/shm, removed
# at the end unless BENCH_KEEP=1).
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-bench
if [ "${BENCH_BUILT:-0}" != 1 ]; then
  source tools/build/common.sh
  kez_install_packages
  cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEZ_BUILD_TESTS=OFF >/dev/null
  cmake --build "$out" --parallel "$(nproc)" --target genwright bench_shapes bench_measure >/dev/null
fi
tools=$(realpath "$out/bin")
genwright=$(realpath "${BENCH_BIN:-$out/bin}")/genwright
source bench/data_folder.sh
bench_data_folder shapes
rounds=${BENCH_ROUNDS:-7}
shape_bytes=$((${BENCH_SHAPE_MIB:-32} * 1048576))
pair_bytes=$((${BENCH_PAIR_MIB:-16} * 1048576))
appends=(${BENCH_APPENDS:-10000 50000 100000 200000})
shapes=(long dense hash ifelse false text)
pairs=(assign ptext chain1 chain90)
rm -rf "$data"
mkdir -p "$data/big" "$data/small"

# ---- the inputs ----
for s in "${shapes[@]}"; do
  "$tools/bench_shapes" "$s" "$shape_bytes" "$data/big" "$s"
  "$tools/bench_shapes" "$s" 1048576 "$data/small" "$s"
done
"$tools/bench_shapes" text 0 "$data/small" empty
"$tools/bench_shapes" assign "$pair_bytes" "$data/big" assign
"$tools/bench_shapes" text "$pair_bytes" "$data/big" ptext
"$tools/bench_shapes" chain1 "$pair_bytes" "$data/big" chain1
"$tools/bench_shapes" chain90 "$pair_bytes" "$data/big" chain90
for n in "${appends[@]}"; do "$tools/bench_shapes" append "$n" "$data/big" "append$n"; done

# run WHERE CASE [dd]: one measured run; prints "SECONDS PEAK_KB EXIT".
run() {
  local dir=$data/$1 c=$2
  mkdir -p "$dir/out.$c"
  if [ "${3:-}" = dd ]; then
    "$tools/bench_measure" -i "$dir/$c.inf" -o "$dir/out.$c/dd" -- dd bs=64K status=none
  else
    "$tools/bench_measure" -o /dev/null -- "$genwright" -s "$dir" -o "$dir/out.$c" -f "$dir/$c.macros" "$c.inf" \
      2>"$dir/out.$c/err"
  fi
}

# check WHERE CASE: genwright's text is the expected one, every line ending in CR LF.
check() {
  local dir=$data/$1 c=$2 file=$data/$1/out.$2/out.txt
  tr -d '\r' < "$file" | cmp -s - "$dir/$c.expected" || { echo "$c: genwright's output differs" >&2; exit 1; }
  [ "$(tr -cd '\r' < "$file" | wc -c)" = "$(wc -l < "$dir/$c.expected")" ] \
    || { echo "$c: not every line ends with CR LF" >&2; exit 1; }
}

median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
declare -A times=() peaks=()
# measure ROUNDS ITEM...: interleaved rounds, the order rotating; an item is WHERE:CASE[:dd].
measure() {
  local n=$1; shift
  local items=("$@") item s kb status
  for ((r = 0; r < n; r++)); do
    for ((k = 0; k < ${#items[@]}; k++)); do
      item=${items[$(((k + r) % ${#items[@]}))]}
      IFS=: read -r where c tool <<< "$item"
      read -r s kb status <<< "$(run "$where" "$c" "$tool")"
      [ "$status" = 0 ] || { echo "$c: exit $status: $(cat "$data/$where/out.$c/err" 2>/dev/null)" >&2; exit 1; }
      times[$item]+="$s "
      [ "${peaks[$item]:-0}" -ge "$kb" ] || peaks[$item]=$kb
    done
  done
}

# Warm-up, and the outputs checked.
for s in "${shapes[@]}" "${pairs[@]}"; do
  run big "$s" > /dev/null
  check big "$s"
done
for s in "${shapes[@]}"; do
  run big "$s" dd > /dev/null
  cmp -s "$data/big/$s.inf" "$data/big/out.$s/dd" || { echo "$s: dd's copy differs" >&2; exit 1; }
done
for n in "${appends[@]}"; do run big "append$n" > /dev/null; check big "append$n"; done

items=()
for s in "${shapes[@]}"; do items+=("big:$s" "big:$s:dd"); done
measure "$rounds" "${items[@]}"
measure $((rounds * 3)) big:assign big:ptext big:chain1 big:chain90
items=()
for n in "${appends[@]}"; do items+=("big:append$n"); done
measure "$(( (rounds + 1) / 2 ))" "${items[@]}"
declare -A med=()
for item in "${!times[@]}"; do med[$item]=$(tr ' ' '\n' <<< "${times[$item]}" | grep . | median); done

# ---- instructions (callgrind): per template byte, less the empty script ----
declare -A instr=()
count() {
  local dir=$data/$1 c=$2
  mkdir -p "$dir/out.$c"
  valgrind --tool=callgrind --callgrind-out-file="$dir/callgrind.out" "$genwright" -s "$dir" -o "$dir/out.$c" \
    -f "$dir/$c.macros" "$c.inf" >/dev/null 2>&1
  awk '/^(summary|totals):/ {print $2; exit}' "$dir/callgrind.out"
}
if [ "${BENCH_CALLGRIND:-1}" != 0 ]; then
  instr[empty]=$(count small empty)
  for s in "${shapes[@]}"; do instr[$s]=$(count small "$s"); done
  for s in "${pairs[@]}"; do instr[$s]=$(count big "$s"); done
fi

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
results=$out/shapes-results.md
{
  echo "Measured $(date -u +%Y-%m-%d) on $(nproc) cores ($(uname -m)); medians of $rounds interleaved rounds"
  echo "(the pairs $((rounds * 3))); shapes of $((shape_bytes / 1048576)) MiB, the pairs' text $((pair_bytes / 1048576)) MiB; $genwright."
  echo
  echo "| shape | genwright s | dd s | x dd | instructions/byte |"
  echo "|---|---:|---:|---:|---:|"
  for s in "${shapes[@]}"; do
    bytes=$(stat -c %s "$data/small/$s.inf")
    per=-
    [ -n "${instr[$s]:-}" ] && per=$(awk -v a="${instr[$s]}" -v b="${instr[empty]}" -v n="$bytes" 'BEGIN { printf "%.1f", (a - b) / n }')
    awk -v s="$s" -v g="${med[big:$s]}" -v d="${med[big:$s:dd]}" -v p="$per" \
      'BEGIN { printf "| %s | %.4f | %.4f | %.2f | %s |\n", s, g, d, d / g, p }'
  done
  if [ -n "${instr[dense]:-}" ]; then
    refs=$(($(tr -cd '@' < "$data/small/dense.inf" | wc -c) / 2))
    lines=$(grep -c '^#[^#]' "$data/small/hash.inf")
    echo
    awk -v a="${instr[dense]}" -v b="${instr[empty]}" -v n="$refs" \
      'BEGIN { printf "- a reference (dense): %.0f instructions, its share of the text included\n", (a - b) / n }'
    awk -v a="${instr[hash]}" -v b="${instr[empty]}" -v n="$lines" \
      'BEGIN { printf "- a %s line (hash): %.0f instructions, its text included\n", "#", (a - b) / n }'
  fi
  echo
  echo "| pair | s | ÷ its text | instructions ÷ its text | peak RSS MiB |"
  echo "|---|---:|---:|---:|---:|"
  for s in "${pairs[@]}"; do
    case $s in assign | ptext) base=ptext ;; *) base=chain1 ;; esac
    ir=-
    [ -n "${instr[$s]:-}" ] && ir=$(ratio "${instr[$s]}" "${instr[$base]}")
    awk -v s="$s" -v t="${med[big:$s]}" -v b="${med[big:$base]}" -v ir="$ir" -v kb="${peaks[big:$s]}" \
      'BEGIN { printf "| %s | %.4f | %.2f | %s | %.1f |\n", s, t, t / b, ir, kb / 1024 }'
  done
  echo
  echo "| appends x = x+ab | s | ÷ the first |"
  echo "|---:|---:|---:|"
  for n in "${appends[@]}"; do
    awk -v n="$n" -v t="${med[big:append$n]}" -v b="${med[big:append${appends[0]}]}" \
      'BEGIN { printf "| %d | %.4f | %.2f |\n", n, t, t / b }'
  done
  echo
  verdict() { awk -v v="$1" -v t="$2" -v dir="$3" 'BEGIN { print ((dir == "max" ? v <= t : v >= t) ? "met" : "NOT MET") }'; }
  for s in "${shapes[@]}"; do
    r=$(awk -v g="${med[big:$s]}" -v d="${med[big:$s:dd]}" 'BEGIN { printf "%.2f", d / g }')
    case $s in text) t=0.85 ;; false) t=0.8 ;; *) t=0.5 ;; esac
    echo "- $s: $r x dd (target >= $t): $(verdict "$r" "$t" min)"
  done
  if [ -n "${instr[ifelse]:-}" ]; then
    bytes=$(stat -c %s "$data/small/ifelse.inf")
    p=$(awk -v a="${instr[ifelse]}" -v b="${instr[empty]}" -v n="$bytes" 'BEGIN { printf "%.1f", (a - b) / n }')
    echo "- if/else blocks: $p instructions a byte (target <= 30): $(verdict "$p" 30 max)"
  fi
  for pair in "assign ptext" "chain90 chain1"; do
    set -- $pair
    r=$(ratio "${med[big:$1]}" "${med[big:$2]}")
    echo "- $1 ÷ $2: $r in time (target <= 1.15): $(verdict "$r" 1.15 max)"
  done
  d=$(( (${peaks[big:chain90]} - ${peaks[big:chain1]}) ))
  echo "- peak memory 90 includes deep: $d KiB more than depth 1 (target: flat, <= 256): $(verdict "$d" 256 max)"
  last=${appends[-1]}
  for n in "${appends[@]}"; do
    if [ $((n * 4)) = "$last" ]; then
      r=$(ratio "${med[big:append$last]}" "${med[big:append$n]}")
      echo "- $last appends ÷ $n: $r (target <= 4): $(verdict "$r" 4 max)"
    fi
  done
} > "$results"
cat "$results"
