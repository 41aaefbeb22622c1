#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# same_projects.sh EXPECTED ACTUAL: the two generation runs of generate.sh wrote the same
# projects, file for file and byte for byte.
set -euo pipefail
expected=$1/projects actual=$2/projects
files=$(find "$expected" -type f | wc -l)
if [ "$files" -lt 100 ]; then
  echo "the reference $expected holds only $files files" >&2
  exit 1
fi
if ! diff -r "$expected" "$actual" >"$2/logs/diff" 2>&1; then
  echo "the projects differ from those of the build tree ($expected):" >&2
  head -40 "$2/logs/diff" >&2
  exit 1
fi
echo "the same $files files as from the build tree"
