#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# bench/structure.sh: what the shape of a script costs, beside the plain throughput of run.sh.
# Pairs of genwright runs that differ in one direction (10 000 macros against 20, an include
# chain 90 deep against depth 1, a lone '@' before 8 MB of LF text against the same with CR LF),
# the expression of 1 000 000 terms, 40 doublings of a text (which end in the text-limit error),
# and the unattended kez-ide run of the MDI doc/view example with its answers file and with one
# of 1000 lines, beside the same program asked for an expert that is not there (it starts Qt, loads
# both experts, reads the answers and exits with 3); kez-ide picks its own platform, as it does for
# a user who names none. Interleaved rounds (every round runs each case once; the four pair cases in a loop
# of their own with three times the rounds), medians; the table lands in
# build-bench/structure-results.md.
#
# Environment: BENCH_ROUNDS (default 7), BENCH_STRUCTURE_MIB (the template of the macro and the
# include cases, default 64), BENCH_BUILT=1 when run.sh has built build-bench already, BENCH_DATA the
# folder of the inputs and outputs (default: a folder on /dev/shm, removed at the end unless
# BENCH_KEEP=1).
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-bench
if [ "${BENCH_BUILT:-0}" != 1 ]; then
  source tools/build/common.sh
  kez_install_packages
  cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEZ_BUILD_TESTS=OFF >/dev/null
  cmake --build "$out" --parallel "$(nproc)" --target genwright kez-ide kezexpert bench_cases bench_measure >/dev/null
fi
bin=$(realpath "$out/bin")
source bench/data_folder.sh
bench_data_folder structure
rounds=${BENCH_ROUNDS:-7}
bytes=$((${BENCH_STRUCTURE_MIB:-64} * 1048576))
mkdir -p "$data/out" "$data/ide"
export QT_QPA_PLATFORM=offscreen

# ---- the inputs ----
"$bin/bench_cases" macros 20 "$bytes" "$data" m20
"$bin/bench_cases" macros 10000 "$bytes" "$data" m10000
"$bin/bench_cases" chain 1 "$bytes" "$data" c1
cp "$data/m20.macros" "$data/c1.macros"
"$bin/bench_cases" chain 90 "$bytes" "$data" c90
cp "$data/m20.macros" "$data/c90.macros"
"$bin/bench_cases" lone 8000000 lf "$data" lone_lf
"$bin/bench_cases" lone 8000000 crlf "$data" lone_crlf
"$bin/bench_cases" expr 1000000 "$data" expr
"$bin/bench_cases" doublings 40 "$data" doublings
# The example's answers with the project in the data folder, and the same answers padded with
# comment lines to 1000 lines (an answers file gives each control once: a second answer for one is
# refused, so the lines beyond the example's are notes, which the reader reads and passes over).
sed "s|^AppPath=.*|AppPath=$data/ide/mdi-docview|" examples/mdi-docview.answers > "$data/answers"
mkdir -p "$data/ide/mdi-docview"
cp "$data/answers" "$data/answers1000"
for ((n = $(wc -l < "$data/answers"); n < 1000; n++)); do echo "# note $n on the answers above"; done >> "$data/answers1000"

cases=(m20 m10000 c1 c90 lone_lf lone_crlf expr doublings ide ide1000 ideexit)
declare -A expected_exit=([lone_lf]=1 [lone_crlf]=1 [doublings]=1 [ide]=0 [ide1000]=0 [ideexit]=3)

# run CASE: one measured run; prints "SECONDS PEAK_KB EXIT", the messages in $data/CASE.err.
run() {
  local c=$1 gw=("$bin/genwright" -s "$data" -o "$data/out")
  case $c in
    m20 | m10000 | c1 | c90) set -- "${gw[@]}" -f "$data/$c.macros" "$c.inf" ;;
    lone_lf | lone_crlf | expr | doublings) set -- "${gw[@]}" "$c.inf" ;;
    ide) set -- "$bin/kez-ide" --run "KEZ Tovo Epxert" --answers "$data/answers" --overwrite ;;
    ide1000) set -- "$bin/kez-ide" --run "KEZ Tovo Epxert" --answers "$data/answers1000" --overwrite ;;
    ideexit) set -- "$bin/kez-ide" --run "No such expert" --answers "$data/answers" ;;
  esac
  # kez-ide chooses its platform for an unattended run when the user names none.
  case $c in
    ide*) (unset QT_QPA_PLATFORM; "$bin/bench_measure" -o /dev/null -- "$@" 2>"$data/$c.err") ;;
    *) "$bin/bench_measure" -o /dev/null -- "$@" 2>"$data/$c.err" ;;
  esac
}

median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

declare -A times=() peaks=() exits=()
for c in "${cases[@]}"; do run "$c" >/dev/null; done  # warm-up
grep -q "Text too long (limit is 268435456 bytes), Line [0-9]*, File" "$data/doublings.err" \
  || { echo "doublings: not the text-limit error: $(cat "$data/doublings.err")" >&2; exit 1; }
grep -q "End of File encoured" "$data/lone_lf.err" || { echo "lone_lf: $(cat "$data/lone_lf.err")" >&2; exit 1; }
# measure ROUNDS CASE...: interleaved rounds of the cases, the order rotating from round to round.
measure() {
  local n=$1; shift
  local group=("$@")
  for ((r = 0; r < n; r++)); do
    for ((k = 0; k < ${#group[@]}; k++)); do
      c=${group[$(((k + r) % ${#group[@]}))]}
      read -r s kb status <<< "$(run "$c")"
      [ "$status" = "${expected_exit[$c]:-0}" ] || { echo "$c: exit $status: $(cat "$data/$c.err")" >&2; exit 1; }
      times[$c]+="$s "
      peaks[$c]=$kb
      exits[$c]=$status
    done
  done
}
# The pairs among themselves, with three times the rounds: a run beside one that has just given
# back hundreds of MiB (the doublings) or started Qt (kez-ide) finds the kernel's pages in another
# state, which moved their ratios by a third from run to run.
measure $((rounds * 3)) m20 m10000 c1 c90
measure "$rounds" lone_lf lone_crlf expr doublings ide ide1000 ideexit
declare -A med
for c in "${cases[@]}"; do med[$c]=$(tr ' ' '\n' <<< "${times[$c]}" | grep . | median); done

# Instructions of the macro and include pairs (callgrind, stable where the wall time is not, but
# blind to cache misses), on an 8 MiB template each.
declare -A instr
small=$data/small
mkdir -p "$small/out"
"$bin/bench_cases" macros 20 $((8 * 1048576)) "$small" m20
"$bin/bench_cases" macros 10000 $((8 * 1048576)) "$small" m10000
"$bin/bench_cases" chain 1 $((8 * 1048576)) "$small" c1
"$bin/bench_cases" chain 90 $((8 * 1048576)) "$small" c90
for c in m20 m10000 c1 c90; do
  macros=$small/$c.macros
  [ -f "$macros" ] || macros=$small/m20.macros
  valgrind --tool=callgrind --callgrind-out-file="$small/callgrind.out" "$bin/genwright" -s "$small" \
    -o "$small/out" -f "$macros" "$c.inf" >/dev/null 2>&1
  instr[$c]=$(awk '/^(summary|totals):/ {print $2; exit}' "$small/callgrind.out")
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t ? "met" : "NOT MET") }'; }
results=$out/structure-results.md
{
  echo "Measured $(date -u +%Y-%m-%d) on $(nproc) cores ($(uname -m)); medians of $rounds interleaved rounds;"
  echo "macro and include cases on a $((bytes / 1048576)) MiB template."
  echo
  echo "| case | median s | peak RSS MiB | exit |"
  echo "|---|---:|---:|---:|"
  for c in "${cases[@]}"; do
    awk -v c="$c" -v s="${med[$c]}" -v kb="${peaks[$c]}" -v e="${exits[$c]}" \
      'BEGIN { printf "| %s | %.4f | %.1f | %s |\n", c, s, kb / 1024, e }'
  done
  echo
  r=$(ratio "${med[m10000]}" "${med[m20]}")
  i=$(ratio "${instr[m10000]}" "${instr[m20]}")
  echo "- 10 000 macros ÷ 20 macros: $r in time (target <= 1.2): $(verdict "$r" 1.2); $i in instructions"
  r=$(ratio "${med[c90]}" "${med[c1]}")
  i=$(ratio "${instr[c90]}" "${instr[c1]}")
  echo "- include chain 90 deep ÷ depth 1: $r in time (target <= 1.2): $(verdict "$r" 1.2); $i in instructions"
  r=$(ratio "${med[lone_lf]}" "${med[lone_crlf]}")
  echo "- lone '@' before 8 MB, LF ÷ CR LF: $r (target <= 2): $(verdict "$r" 2)"
  echo "- expression of 1 000 000 terms: ${med[expr]} s (target < 0.5): $(verdict "${med[expr]}" 0.5)"
  echo "- 40 doublings, ending in the text-limit error: ${med[doublings]} s (target < 2): $(verdict "${med[doublings]}" 2)"
  echo "- kez-ide unattended MDI doc/view run: ${med[ide]} s (target <= 0.12): $(verdict "${med[ide]}" 0.12)"
  d=$(awk -v a="${med[ide1000]}" -v b="${med[ide]}" 'BEGIN { printf "%.4f", a - b }')
  echo "- an answers file of 1000 lines adds: $d s (target < 0.1): $(verdict "$d" 0.0999)"
  r=$(ratio "${med[ide]}" "${med[ideexit]}")
  echo "- the kez-ide run ÷ the same program loading both experts and exiting: $r (target <= 1.5): $(verdict "$r" 1.5)"
} > "$results"
cat "$results"
