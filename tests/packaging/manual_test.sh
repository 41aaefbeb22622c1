#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# manual_test.sh MANDIR PROGRAM...: man ./PROGRAM.1 in MANDIR shows every option that
# PROGRAM --help lists (each word that starts with "-" and a letter) and the version that
# PROGRAM --version prints.
set -euo pipefail
command -v man >/dev/null || { echo "man is not installed (tools/build/common.sh installs it)" >&2; exit 1; }
mandir=$1; shift
cd "$mandir"
for program in "$@"; do
  name=$(basename "$program")
  # No hyphenation and a wide page, so that an option always stands whole on its line.
  page=$(LC_ALL=C MANWIDTH=400 MAN_KEEP_FORMATTING= man --nh --nj "./$name.1" 2>&1)
  options=$("$program" --help | grep -oE '(^|[][ ,;(|])--?[A-Za-z][A-Za-z-]*' | sed 's/^[][ ,;(|]//' | sort -u)
  if [ "$(echo "$options" | wc -l)" -lt 5 ]; then
    echo "$program --help lists only these options: $options" >&2
    exit 1
  fi
  for option in $options; do
    if ! grep -qE -- "(^|[^A-Za-z-])$option([^A-Za-z-]|\$)" <<<"$page"; then
      echo "man ./$name.1 does not show $option of $program --help" >&2
      exit 1
    fi
  done
  version=$("$program" --version | awk '{print $NF}')
  if ! grep -q "KEZ Genwright $version" <<<"$page"; then
    echo "man ./$name.1 does not name the version $version" >&2
    exit 1
  fi
  echo "$name.1: $(echo $options | wc -w) options of --help, version $version"
done
