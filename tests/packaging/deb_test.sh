#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# deb_test.sh DEBDIR EXPERTDIR DOCDIR WORK REFERENCE
#
# The package of DEBDIR unpacked with dpkg-deb -x; from the unpacked /usr alone both experts
# generate every example unattended and genwright every project again, the same bytes as the
# build tree's (REFERENCE). Its Depends, computed from the programs and experts, names the
# libraries they link.
set -euo pipefail
command -v dpkg-deb >/dev/null || { echo "dpkg-deb is not installed (tools/build/common.sh installs it)" >&2; exit 1; }
debdir=$1 expertdir=$2 docdir=$3 work=$4 reference=$5
here=$(dirname "$0")
package=$(echo "$debdir"/*.deb)
rm -rf "$work"
mkdir -p "$work"
dpkg-deb -x "$package" "$work/unpacked"
usr=$work/unpacked/usr
"$here/generate.sh" "$usr/bin" "$usr/$expertdir" "$usr/$docdir/examples" "$work/run"
"$here/same_projects.sh" "$reference" "$work/run"

depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  if [[ ", $depends," != *", $library "* && ", $depends," != *", $library,"* ]]; then
    echo "Depends does not name $library: $depends" >&2
    exit 1
  fi
done
echo "Depends: $depends"
