# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# Sourced by the benchmark scripts. bench_data_folder NAME sets data to the folder of the inputs
# and outputs: BENCH_DATA when set; else a folder on tmpfs where there is one, so that no disk
# write-back times in (removed when the script ends, unless BENCH_KEEP=1); else $out/NAME-data.
bench_data_folder() {
  if [ -z "${BENCH_DATA:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    data=/dev/shm/kez-$1-$(id -u)
    [ "${BENCH_KEEP:-0}" = 1 ] || trap 'rm -rf "$data"' EXIT
  else
    data=$(realpath -m "${BENCH_DATA:-$out/$1-data}")
  fi
}
