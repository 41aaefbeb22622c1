#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# deb_test.sh DEBDIR EXPERTDIR DOCDIR MERGEDIR WORK REFERENCE
#
# The package of DEBDIR unpacked with dpkg-deb -x; from the unpacked /usr alone both experts
# generate every example unattended and genwright every project again, the same bytes as the
# build tree's (REFERENCE), and genwright merges an update through the package's merge module
# (MERGEDIR). Its Depends, computed from the programs, experts and module, names the libraries
# they link; the programs and experts do not link libgit2 themselves.
set -euo pipefail
command -v dpkg-deb >/dev/null || { echo "dpkg-deb is not installed (tools/build/common.sh installs it)" >&2; exit 1; }
debdir=$1 expertdir=$2 docdir=$3 mergedir=$4 work=$5 reference=$6
here=$(dirname "$0")
package=$(echo "$debdir"/*.deb)
rm -rf "$work"
mkdir -p "$work"
dpkg-deb -x "$package" "$work/unpacked"
usr=$work/unpacked/usr
"$here/generate.sh" "$usr/bin" "$usr/$expertdir" "$usr/$docdir/examples" "$work/run"
"$here/same_projects.sh" "$reference" "$work/run"
"$here/update_test.sh" "$usr/bin" "$usr/$mergedir/kez_merge.so" "$work/update"
for program in "$usr/bin/kez-ide" "$usr/bin/genwright" "$usr/$expertdir"/*/*.so; do
  if readelf -d "$program" | grep -q 'NEEDED.*libgit2'; then
    echo "$program links libgit2 itself: only the merge module should" >&2
    exit 1
  fi
done

depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  if [[ ", $depends," != *", $library "* && ", $depends," != *", $library,"* ]]; then
    echo "Depends does not name $library: $depends" >&2
    exit 1
  fi
done
# The module's libgit2 and the record's mbed TLS, whatever their packages' versions are named.
for library in libgit2 libmbedcrypto; do
  if [[ ", $depends" != *", $library"[0-9-]* ]]; then
    echo "Depends does not name $library: $depends" >&2
    exit 1
  fi
done
echo "Depends: $depends"
