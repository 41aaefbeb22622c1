#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs every test: the normal build, then everything again
# under AddressSanitizer and UndefinedBehaviorSanitizer, then the script fuzzer.
set -euo pipefail
cd "$(dirname "$0")"
source tools/build/common.sh
kez_install_packages

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# Runs one build directory's tests and adds their count to the summary at the end.
passed=0
run_tests() {
  local log
  log=$(mktemp)
  ctest --test-dir "$1" --output-on-failure --parallel "$(nproc)" | tee "$log"
  passed=$((passed + $(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")))
  rm -f "$log"
}

kez_build build
run_tests build

# Every layer once more with the sanitizers, the Qt ones (wizard, designer pages, expert library,
# kez-ide) included; Qt's own libraries are not instrumented, the project's code on them is. The
# GUI option is given because a build directory of an older test.sh has it cached off. Line tables
# only (-g1) keep file and line in every report and make the build an eighth faster than -g.
# The benchmarks are not measured here, so their instruments are built only once, above.
kez_build build-asan -DKEZ_SANITIZE=ON -DKEZ_BUILD_GUI=ON -DKEZ_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_tests build-asan
unset ASAN_OPTIONS UBSAN_OPTIONS

# The script fuzzer for about a minute (clang, libFuzzer, the sanitizers); a longer run is the same
# command with more seconds: fuzz/run.sh 3600.
fuzz/run.sh 60

echo "tests: $passed passed, 0 failed"
