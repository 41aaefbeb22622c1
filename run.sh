#!/usr/bin/env bash
# Installs what is missing, builds, and does the main job: with a display it opens kez-ide, the
# IDE the expert plugs into (File > New starts the wizard); without one it runs the shipped
# example answers (examples/*.answers) unattended into ./out/ and prints each generated project.
set -euo pipefail
cd "$(dirname "$0")"
source tools/build/common.sh
kez_install_packages
kez_build build

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/kez-ide "$@"
fi

echo "No display: generating the example projects unattended into ./out/"
failed=0
for answers in examples/*.answers; do
  kind=$(basename "$answers" .answers)
  # Each example writes into out/<kind>, which the wizard wants to exist already.
  mkdir -p "out/$kind"
  log="out/$kind.log"
  echo
  echo "== $kind ($answers)"
  if build/bin/kez-ide --run "KEZ Tovo Epxert" --answers "$answers" --overwrite >"$log"; then
    project=$(sed -n 's/^Project: //p' "$log")
    echo "Project: $project ($(grep -c '^Module: ' "$log") modules added)"
    tr -d '\r' <"$project"
  else
    status=$?
    echo "kez-ide ended with status $status; its output is in $log" >&2
    failed=1
  fi
done
exit $failed
