#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# generate.sh BIN EXPERTS EXAMPLES OUT
#
# Every answers file of EXAMPLES through both experts of BIN/kez-ide, unattended, into
# OUT/projects/EXPERT/KIND; then BIN/genwright generates each project again from the macros it
# kept, with the template set EXPERTS/EXPERT/script, into OUT/projects/genwright-EXPERT/KIND.
# The programs run with an environment of their own: PATH is BIN and the system's folders,
# HOME a folder in OUT. What they print goes to OUT/logs (it names absolute paths).
set -euo pipefail
bin=$1 experts=$2 examples=$3 out=$4

rm -rf "$out"
mkdir -p "$out/projects" "$out/logs" "$out/home"
out=$(cd "$out" && pwd)
cd "$out/projects"

# run LOG PROGRAM ARGS...: PROGRAM from BIN alone, its output in LOG; stops the script when it fails.
run() {
  local log=$1; shift
  if ! env -i PATH="$bin:/usr/bin:/bin" HOME="$out/home" "$@" >"$out/logs/$log" 2>&1; then
    echo "$* failed; its output:" >&2
    cat "$out/logs/$log" >&2
    exit 1
  fi
}

count=0
for answers in "$examples"/*.answers; do
  kind=$(basename "$answers" .answers)
  for expert in kez kez-qt; do
    case $expert in
      kez) name="KEZ Tovo Epxert" ;;
      kez-qt) name="Qt Widgets Application" ;;
    esac
    mkdir -p "$expert/$kind" "genwright-$expert/$kind"
    sed "s#^AppPath=.*#AppPath=$expert/$kind#" "$answers" >"$out/logs/$expert-$kind.answers"
    run "$expert-$kind.log" kez-ide --run "$name" --answers "$out/logs/$expert-$kind.answers"
    macros=("$expert/$kind"/*.macros)
    run "genwright-$expert-$kind.log" genwright -f "${macros[0]}" -s "$experts/$expert/script" \
      -o "genwright-$expert/$kind" newproj.inf
    count=$((count + 1))
  done
done
if [ "$count" -eq 0 ]; then
  echo "no answers file in $examples" >&2
  exit 1
fi
echo "generated $count projects through kez-ide and again through genwright into $out/projects"
