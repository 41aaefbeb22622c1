#!/usr/bin/env bash
# Reproducer: a trace file that cannot be written is not reported.
# Usage: fuzz/findings/trace-full-disk.sh [GENWRIGHT] (default build-bench/bin/genwright)
# Seen: exit 0 and no message although every trace line was lost (-t /dev/full). Whether a lost
# trace should fail the run is a decision; the generated files themselves are unaffected.
set -u
genwright=$(realpath "${1:-build-bench/bin/genwright}")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/out"
printf '##SCRIPT t;\n##begin\n##fopen a.txt\ntext\n##end.\n' > "$dir/t.inf"
"$genwright" -s "$dir" -o "$dir/out" -t /dev/full t.inf
echo "exit status: $?"
