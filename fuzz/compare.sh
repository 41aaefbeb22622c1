#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# fuzz/compare.sh OLD_GENWRIGHT NEW_GENWRIGHT [INPUT...]: runs two genwright binaries on the same
# scripts and compares everything a run leaves: the exit status, standard output and error (the
# message boxes), the trace and every file written. For a change of the engine that must not
# change behaviour (build the old binary from the commit before it in a directory of its own).
#
# The scripts: COMPARE_SCRIPTS (default 300) generated cases (fuzz/make_scripts.cpp), every
# INPUT file or every file under an INPUT directory as a fuzzer input (main.inf, with inc2.inf
# after a line "%%inc", and the fuzzer's inc.inf beside it; default: fuzz/seeds and, when it is
# there, build-fuzz/corpus), every *.inf under tests/, and the template set script/ with
# --defaults. Each run happens in a chroot of its own (as root), so that no script writes outside
# it, under a time and memory limit. A run where the old binary ran out of memory or time is
# listed apart: there the new one may rightly differ. COMPARE_TRACE=0 runs without the trace: a
# traced run writes every reference through the character path, so the copy's own handling of
# references is compared only this way.
#
# Exit 0 when no run differs. The differing cases are kept in build-compare/differ/.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { echo "usage: fuzz/compare.sh OLD_GENWRIGHT NEW_GENWRIGHT [INPUT...]" >&2; exit 2; }
old=$(realpath "$1") new=$(realpath "$2"); shift 2
inputs=("$@")
[ ${#inputs[@]} -gt 0 ] || { inputs=(fuzz/seeds); [ -d build-fuzz/corpus ] && inputs+=(build-fuzz/corpus); }
[ "$(id -u)" = 0 ] || { echo "compare.sh runs every script in a chroot: run it as root" >&2; exit 2; }

work=$(realpath -m build-compare)
rm -rf "$work"
mkdir -p "$work/cases" "$work/differ"
root=$work/root

# The chroot: the libraries the binaries load and, for each run, the binary at the same path (so
# that the paths it derives from its own place are the same).
mkdir -p "$root/bin" "$root/dev"
cp "$old" "$work/old.bin"
cp "$new" "$work/new.bin"
for lib in $( { ldd "$old"; ldd "$new"; } | grep -o '/[^ ]*' | sort -u); do
  mkdir -p "$root$(dirname "$lib")"
  cp -L "$lib" "$root$lib"
done
touch "$root/dev/null"

# ---- the cases: each a directory with main.inf (and what it includes) and macros.txt ----
c++ -O2 -std=c++20 fuzz/make_scripts.cpp -o "$work/make_scripts"
"$work/make_scripts" "${COMPARE_SCRIPTS:-300}" "$work/cases/generated"

fuzz_inc='##SCRIPT inc;
##begin
included @Target@
##x = WriteBinary("a","b");
##end.'
n=0
while IFS= read -r -d '' file; do
  dir=$work/cases/fuzz/$((n++))
  mkdir -p "$dir"
  printf 'Target=Demo\nMODTYPE_EXE=-1\nEMPTY=\nNUMBER=12\n' > "$dir/macros.txt"
  printf '%s\n' "$fuzz_inc" > "$dir/inc.inf"
  "$work/make_scripts" --split "$file" "$dir"
  echo "$file" > "$dir/origin"
done < <(find "${inputs[@]}" -type f -print0 | sort -z)
while IFS= read -r -d '' file; do
  dir=$work/cases/tests/$((n++))
  mkdir -p "$dir"
  cp "$(dirname "$file")"/* "$dir/" 2>/dev/null || true
  cp "$file" "$dir/main.inf"
  : > "$dir/macros.txt"
  echo "$file" > "$dir/origin"
done < <(find tests -name '*.inf' -print0 | sort -z)
mkdir -p "$work/cases/templates/script"
cp -r script/. "$work/cases/templates/script/"
cp script/newproj.inf "$work/cases/templates/script/main.inf"
echo "--defaults" > "$work/cases/templates/script/options"
: > "$work/cases/templates/script/macros.txt"

# run WHICH CASE: one run in the chroot; leaves its record in $work/record.WHICH.
run() {
  local which=$1 case=$2 args=() status=0
  find "$root" -mindepth 1 -maxdepth 1 ! -name bin ! -name lib ! -name lib64 ! -name usr ! -name dev \
    -exec rm -rf {} +
  mkdir -p "$root/out"
  cp -r "$case" "$root/case"
  [ -f "$case/options" ] && read -r -a args < "$case/options"
  while IFS= read -r line; do args+=(-D "$line"); done < "$case/macros.txt"
  cp "$work/$which.bin" "$root/bin/genwright"
  [ "${COMPARE_TRACE:-1}" = 0 ] || args+=(-t /trace.txt)
  timeout 20 prlimit --as=$((4 << 30)) chroot "$root" /bin/genwright "${args[@]}" -s /case \
    -o /out main.inf > "$work/stdout" 2> "$work/stderr" || status=$?
  {
    echo "exit $status"
    echo "--- stdout"; cat "$work/stdout"
    echo "--- stderr"; cat "$work/stderr"
    echo "--- trace"; cat "$root/trace.txt" 2>/dev/null || echo "(none)"
    echo "--- files"
    (cd "$root" && find . -path ./bin -prune -o -path ./lib -prune -o \
       -path ./lib64 -prune -o -path ./usr -prune -o -path ./dev -prune -o -type f -print0 |
       sort -z | xargs -0 -r sha256sum)
  } > "$work/record.$which"
}

same=0 differ=0 excused=0
while IFS= read -r -d '' case; do
  case=$(dirname "$case")
  run old "$case"
  run new "$case"
  if cmp -s "$work/record.old" "$work/record.new"; then
    same=$((same + 1))
    continue
  fi
  name=$(echo "${case#$work/cases/}" | tr '/' '_')
  if grep -q -e '^exit 124' -e 'std::bad_alloc' "$work/record.old"; then
    excused=$((excused + 1))
    echo "old binary out of memory or time: ${case#$work/cases/} (new: $(head -n 1 "$work/record.new"))"
    continue
  fi
  differ=$((differ + 1))
  mkdir -p "$work/differ/$name"
  cp -r "$case/." "$work/differ/$name/"
  diff "$work/record.old" "$work/record.new" > "$work/differ/$name/diff" || true
  echo "DIFFERS: ${case#$work/cases/} $(cat "$case/origin" 2>/dev/null || true)"
  head -c 2000 "$work/differ/$name/diff"
done < <(find "$work/cases" -name main.inf -print0 | sort -z)

echo "compared $((same + differ + excused)) runs: $same identical, $differ different," \
     "$excused where the old binary ran out of memory or time"
[ "$differ" = 0 ]
