#!/usr/bin/env bash
# Installs what is missing, builds, and runs the engine on the shipped example script.
set -euo pipefail
cd "$(dirname "$0")"
source tools/build/common.sh
kez_install_packages
kez_build build
exec build/bin/kez-example "$@"
