#!/usr/bin/env bash
# tools/spdx.sh check|add [FILE...]
#
# The licence lines at the head of the project's own sources:
#   // SPDX-FileCopyrightText: 2026 KEZ Genwright developers
#   // SPDX-License-Identifier: MIT
# ("#" instead of "//" in shell and CMake files, after a "#!" line). "check" lists the files that
# lack them and ends with 1 if there is any; "add" puts them into those files and changes no
# other. Without FILEs: the C++, shell and CMake files that git knows, but the template sets and
# the fuzzer's seeds, which are data: a line in a template could reach the projects it writes.
set -euo pipefail
cd "$(dirname "$0")/.."

readonly holder="SPDX-FileCopyrightText: 2026 KEZ Genwright developers"
readonly licence="SPDX-License-Identifier: MIT"

usage() {
  echo "usage: tools/spdx.sh check|add [FILE...]" >&2
  exit 2
}

[ $# -ge 1 ] || usage
mode=$1; shift
case $mode in check | add) ;; *) usage ;; esac

if [ $# -eq 0 ]; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.h.in' '*.sh' '*.cmake' 'CMakeLists.txt' '*/CMakeLists.txt' |
    grep -v -E '^(script|script-qt|fuzz/seeds)/')
else
  files=("$@")
fi

comment_of() {
  case $1 in
    *.cpp | *.h | *.h.in) echo "//" ;;
    *) echo "#" ;;
  esac
}

missing=0
for file in "${files[@]}"; do
  if [ ! -f "$file" ]; then
    echo "spdx.sh: $file: no such file" >&2
    exit 2
  fi
  if grep -q "$licence" "$file"; then continue; fi
  missing=$((missing + 1))
  if [ "$mode" = check ]; then
    echo "$file"
    continue
  fi
  mark=$(comment_of "$file")
  temp=$(mktemp "$file.spdx.XXXXXX")
  {
    # A "#!" line stays the first.
    if [ "$(head -c 2 "$file")" = "#!" ]; then head -n 1 "$file"; fi
    printf '%s %s\n%s %s\n' "$mark" "$holder" "$mark" "$licence"
    if [ "$(head -c 2 "$file")" = "#!" ]; then tail -n +2 "$file"; else cat "$file"; fi
  } >"$temp"
  chmod --reference="$file" "$temp"
  mv "$temp" "$file"
done

if [ "$mode" = check ] && [ "$missing" -gt 0 ]; then
  echo "spdx.sh: $missing files without the licence lines" >&2
  exit 1
fi
exit 0
