#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# install_test.sh CMAKE BUILD EXPERTDIR DOCDIR MERGEDIR WORK REFERENCE
#
# cmake --install of the build tree BUILD into a temporary prefix (DESTDIR), the installed tree
# then moved elsewhere; from the moved tree alone (its programs, its experts under EXPERTDIR,
# its examples under DOCDIR) both experts generate every example unattended and genwright every project
# again, and the projects are the same bytes as REFERENCE's, those of the build tree; genwright
# merges an update through the tree's merge module in MERGEDIR. The programs carry no search path
# that could lead back into the build tree.
set -euo pipefail
cmake=$1 build=$2 expertdir=$3 docdir=$4 mergedir=$5 work=$6 reference=$7
here=$(dirname "$0")
rm -rf "$work"
mkdir -p "$work"
DESTDIR="$work/stage" "$cmake" --install "$build" --prefix /opt/kez-genwright >"$work/install.log"
mv "$work/stage/opt/kez-genwright" "$work/moved"
tree=$work/moved

for program in "$tree/bin/kez-ide" "$tree/bin/genwright" "$tree/$expertdir"/*/*.so "$tree/$mergedir"/*.so; do
  if readelf -d "$program" | grep -E 'RPATH|RUNPATH'; then
    echo "$program has a library search path of its own" >&2
    exit 1
  fi
done
"$here/generate.sh" "$tree/bin" "$tree/$expertdir" "$tree/$docdir/examples" "$work/run"
"$here/same_projects.sh" "$reference" "$work/run"
"$here/update_test.sh" "$tree/bin" "$tree/$mergedir/kez_merge.so" "$work/update"
