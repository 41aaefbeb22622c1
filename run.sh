#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and does the main job: with a display it opens kez-ide, the
# IDE the experts plug into (File > New starts a wizard; both expert installations are loaded);
# without one it runs the shipped example answers (examples/*.answers) unattended through both
# experts into ./out/, prints each generated project, and builds and runs one Qt example.
set -euo pipefail
cd "$(dirname "$0")"
source tools/build/common.sh
kez_install_packages
kez_build build

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/kez-ide "$@"
fi

# generate EXPERT ANSWERS DIR: one unattended run of EXPERT into DIR; prints the project file.
generate() {
  local expert=$1 answers=$2 dir=$3 log="$3.log"
  # The wizard wants the project folder to exist already.
  mkdir -p "$dir"
  echo
  echo "== $expert: $(basename "$answers" .answers) into $dir"
  if build/bin/kez-ide --run "$expert" --answers "$answers" --overwrite >"$log"; then
    project=$(sed -n 's/^Project: //p' "$log")
    echo "Project: $project ($(grep -c '^Module: ' "$log") modules added)"
    tr -d '\r' <"$project"
  else
    echo "kez-ide ended with status $?; its output is in $log" >&2
    failed=1
  fi
}

echo "No display: generating the example projects unattended into ./out/"
failed=0
mkdir -p out/qt
for answers in examples/*.answers; do
  kind=$(basename "$answers" .answers)
  generate "KEZ Tovo Epxert" "$answers" "out/$kind"
  # The same answers for the Qt Widgets expert, with the project folder moved to out/qt/.
  sed "s#^AppPath=.*#AppPath=out/qt/$kind#" "$answers" >"out/qt/$kind.answers"
  generate "Qt Widgets Application" "out/qt/$kind.answers" "out/qt/$kind"
done

# One Qt project from wizard to running program.
example=out/qt/mdi-docview
echo
echo "== Building $example with CMake"
if cmake -S "$example" -B "$example/build" -G Ninja >"$example.build.log" 2>&1 &&
   cmake --build "$example/build" >>"$example.build.log" 2>&1; then
  program="$example/$(sed -n 's/^Program=//p' "$example"/*.bpr)"
  echo "Built $program; $program --version says: $(QT_QPA_PLATFORM=offscreen "$program" --version 2>/dev/null)"
else
  echo "The build of $example failed; its output is in $example.build.log" >&2
  failed=1
fi
exit $failed
