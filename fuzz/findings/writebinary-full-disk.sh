#!/usr/bin/env bash
# Reproducer: WriteBinary on a full disk reports success and leaves a truncated copy.
# Usage: fuzz/findings/writebinary-full-disk.sh [GENWRIGHT] (default build-bench/bin/genwright)
# Expected: the run fails (exit 1) with one message naming copy.bin, as any other write that does
# not reach the disk. Seen: exit 0, no message, copy.bin holds the first 64 KiB of 1 MB.
set -u
genwright=$(realpath "${1:-build-bench/bin/genwright}")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
mkdir out
head -c 1000000 /dev/zero | tr '\0' 'x' > big.bin
printf '##SCRIPT w;\n##begin\n##r = WriteBinary("big.bin","copy.bin");\n##end.\n' > w.inf
# A disk that takes 64 KiB per file: the file-size limit, with SIGXFSZ ignored so writes fail.
(trap '' XFSZ; ulimit -f 64; "$genwright" -s "$dir" -o "$dir/out" w.inf)
echo "exit status: $?"
echo "copy.bin: $(stat -c %s copy.bin 2>/dev/null || echo missing) bytes of $(stat -c %s big.bin)"
