#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# completion_test.sh COMPLETION GENWRIGHT WORK: the bash completion COMPLETION offers exactly
# the options of GENWRIGHT --help after "-", the scripts of the -s folder for SCRIPT, folders
# after -o and --output-dir=, files after -f.
set -euo pipefail
completion=$1 genwright=$2 work=$3
# shellcheck source=/dev/null
source "$completion"

# offer WORD...: what the completion offers for the last WORD, one a line, sorted.
offer() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _genwright
  if [ ${#COMPREPLY[@]} -gt 0 ]; then printf '%s\n' "${COMPREPLY[@]}" | sort; fi
}

# expect WHAT EXPECTED WORD...: the completion of WORD... is EXPECTED (lines).
failed=0
expect() {
  local what=$1 expected=$2; shift 2
  local offered
  offered=$(offer "$@")
  if [ "$offered" != "$expected" ]; then
    echo "$what: offered [$(echo $offered)], expected [$(echo $expected)]" >&2
    failed=1
  fi
}

options=$("$genwright" --help | grep -oE '(^|[][ ,;(|])--?[A-Za-z][A-Za-z-]*' | sed 's/^[][ ,;(|]//' | sort -u)
expect "the options of --help" "$options" genwright -
expect "the long options that start so" "$(printf '%s\n' --defaults --dry-run)" genwright --d

rm -rf "$work"
mkdir -p "$work/scripts/sub" "$work/out dir" "$work/more"
touch "$work/scripts/newproj.inf" "$work/scripts/app.inf" "$work/scripts/notes.txt" "$work/Editor.macros"
cd "$work"
expect "the scripts of the -s folder" "$(printf '%s\n' app.inf newproj.inf)" genwright -s scripts ""
expect "the scripts of the --script-dir folder" newproj.inf genwright --script-dir scripts -o more n
expect "folders after -o" "$(printf '%s\n' more 'out dir' scripts)" genwright -o ""
expect "folders after --output-dir=" "out dir" genwright --output-dir = ou
expect "files after -f" Editor.macros genwright -f E
expect "nothing after -D" "" genwright -D ""
if [ "$failed" -ne 0 ]; then exit 1; fi
echo "the completion offers the $(echo $options | wc -w) options of genwright --help, scripts, folders and files"
