#!/usr/bin/env bash
# spdx_test.sh SPDX WORK: tools/spdx.sh on a small tree of its own: check names the files that
# lack the licence lines; add puts them at the head (after a "#!" line, with the comment mark of
# the file's language), leaves every other byte and the file's mode, and does nothing the
# second time.
set -euo pipefail
spdx=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
printf '#pragma once\n// A header.\nint f();\n' >"$work/a.h"
printf '#!/usr/bin/env bash\necho hi\n' >"$work/run.sh"
chmod 755 "$work/run.sh"
printf 'add_library(x x.cpp)\n' >"$work/CMakeLists.txt"
printf '// SPDX-FileCopyrightText: 2026 KEZ Genwright developers\n// SPDX-License-Identifier: MIT\nint g;\n' >"$work/done.cpp"
files=("$work/a.h" "$work/run.sh" "$work/CMakeLists.txt" "$work/done.cpp")

fail() { echo "$*" >&2; exit 1; }

status=0
listed=$("$spdx" check "${files[@]}" 2>/dev/null) || status=$?
[ "$status" -eq 1 ] || fail "check ended with $status, not 1, on files without the lines"
[ "$listed" = "$(printf '%s\n' "$work/a.h" "$work/run.sh" "$work/CMakeLists.txt")" ] || fail "check listed: $listed"

"$spdx" add "${files[@]}"
[ "$(cat "$work/a.h")" = "$(printf '// SPDX-FileCopyrightText: 2026 KEZ Genwright developers\n// SPDX-License-Identifier: MIT\n#pragma once\n// A header.\nint f();')" ] ||
  fail "a.h after add: $(cat "$work/a.h")"
[ "$(cat "$work/run.sh")" = "$(printf '#!/usr/bin/env bash\n# SPDX-FileCopyrightText: 2026 KEZ Genwright developers\n# SPDX-License-Identifier: MIT\necho hi')" ] ||
  fail "run.sh after add: $(cat "$work/run.sh")"
[ "$(stat -c %a "$work/run.sh")" = 755 ] || fail "run.sh lost its mode"
[ "$(head -n 2 "$work/CMakeLists.txt" | tail -n 1)" = "# SPDX-License-Identifier: MIT" ] || fail "CMakeLists.txt after add: $(cat "$work/CMakeLists.txt")"
[ "$(tail -n 1 "$work/done.cpp")" = "int g;" ] && [ "$(wc -l <"$work/done.cpp")" -eq 3 ] || fail "done.cpp was changed"

before=$(cat "${files[@]}" | md5sum)
"$spdx" check "${files[@]}" || fail "check after add found files without the lines"
"$spdx" add "${files[@]}"
[ "$(cat "${files[@]}" | md5sum)" = "$before" ] || fail "a second add changed the files"
if ls "$work" | grep -q spdx; then fail "add left a temporary file: $(ls "$work")"; fi
echo "spdx.sh checks and adds the licence lines"
