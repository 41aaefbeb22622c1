# SPDX-FileCopyrightText: 2026 KEZ Genwright developers
# SPDX-License-Identifier: MIT
# Shared by run.sh and test.sh: install what the build needs, then configure and build.
# Sourced, not run.

# Debian packages the build and the tests need; only the missing ones are installed. libgit2
# merges an update with the user's edits; help2man writes the manual pages; dpkg-dev
# (dpkg-shlibdeps) and file let cpack make the Debian package, which lintian checks; man-db shows
# the manual pages in their test; the Qt tools let the generated Qt projects build their
# translations.
KEZ_PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev libgl-dev libgit2-dev libmbedtls-dev
              libgtest-dev libgmock-dev libbenchmark-dev valgrind gettext-base m4
              binutils-mingw-w64-x86-64 unrtf
              help2man dpkg-dev file lintian man-db qt6-tools-dev qt6-l10n-tools)

kez_install_packages() {
  local missing=()
  for p in "${KEZ_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

# kez_build DIR [cmake options...]: configure DIR once, then build it.
kez_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}
