#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# deb.sh CPACK CONFIG WORK: the Debian package of the build tree whose CPackConfig.cmake is
# CONFIG, made once into WORK for the tests that unpack it and check it.
set -euo pipefail
cpack=$1 config=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
if ! "$cpack" --config "$config" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  exit 1
fi
packages=("$work"/*.deb)
if [ ${#packages[@]} -ne 1 ] || [ ! -f "${packages[0]}" ]; then
  echo "cpack made no single package in $work:" "${packages[@]}" >&2
  exit 1
fi
echo "made ${packages[0]}"
