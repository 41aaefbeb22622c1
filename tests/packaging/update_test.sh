#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# update_test.sh BIN MODULE WORK
#
# BIN/genwright, as installed, merges: it generates a small project into WORK, the project is
# edited by hand, and an update with another answer merges the edit with the new line, through
# the merge module MODULE of the same tree, which must be there.
set -euo pipefail
bin=$1 module=$2 work=$3
if [ ! -f "$module" ]; then
  echo "the merge module $module is not installed" >&2
  exit 1
fi
rm -rf "$work"
mkdir -p "$work/script" "$work/project"
printf '%s\n' '##SCRIPT lines;' '##begin' '##fopen lines.txt' 'one' 'two @Title@' 'three' 'four' 'five' 'six' \
  '##fclose lines.txt' '##end.' >"$work/script/lines.inf"
genwright() { env -i PATH="$bin:/usr/bin:/bin" HOME="$work" genwright "$@"; }

genwright --update "$work/project" -s "$work/script" -D Title=first lines.inf >"$work/first.log"
sed -i 's/^six/six, edited by hand/' "$work/project/lines.txt"
genwright --update "$work/project" -s "$work/script" -D Title=second lines.inf >"$work/update.log"
if ! grep -qx "merge $work/project/lines.txt" "$work/update.log"; then
  echo "the update did not merge lines.txt:" >&2
  cat "$work/update.log" >&2
  exit 1
fi
merged=$(tr -d '\r' <"$work/project/lines.txt")
expected=$(printf '%s\n' one 'two second' three four five 'six, edited by hand')
if [ "$merged" != "$expected" ]; then
  echo "the merged lines.txt is not the edit and the new line together:" >&2
  echo "$merged" >&2
  exit 1
fi
echo "merged through $module"
