#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build, then the engine and
# its tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
source tools/build/common.sh
kez_install_packages

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

kez_build build
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

# The headless layers once more with the sanitizers (no Qt: its libraries are not instrumented).
kez_build build-asan -DKEZ_SANITIZE=ON -DKEZ_BUILD_GUI=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"

# The script fuzzer for about a minute (clang, libFuzzer, the sanitizers); a longer run is the same
# command with more seconds: fuzz/run.sh 3600.
fuzz/run.sh 60
