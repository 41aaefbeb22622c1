#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# lintian_test.sh DEBDIR: lintian finds no error in the package; its other tags are printed.
set -euo pipefail
command -v lintian >/dev/null || { echo "lintian is not installed (tools/build/common.sh installs it)" >&2; exit 1; }
package=$(echo "$1"/*.deb)
status=0
lintian --fail-on error --pedantic --display-info "$package" || status=$?
if [ "$status" -ne 0 ]; then
  echo "lintian reports errors (status $status) in $package" >&2
  exit 1
fi
echo "lintian: no errors in $(basename "$package")"
