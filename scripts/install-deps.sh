#!/usr/bin/env bash
# Installs the Debian 12 packages that are still missing: those that building
# and running the viewer need, and with --test also the test tools (tests,
# benchmarks, sanitizer and fuzzing builds, memcheck, lint), so a first ./run
# stays quick.
# Usage: scripts/install-deps.sh [--test] [extra-package ...]
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libpng-dev nlohmann-json3-dev libcli11-dev nettle-dev
  libzip-dev libexpat1-dev zlib1g-dev libfast-float-dev libmeshoptimizer-dev
  qt6-base-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools  # Qt Linguist: lupdate, lrelease
  qt6-translations-l10n                            # Qt's own texts (standard buttons) in Russian
)
if [ "${1:-}" = --test ]; then
  shift
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev clang-format clang-tidy
    locales locales-all  # decimal-comma locales, so the locale tests run rather than skip
    # the install and package tests: desktop entry and MIME checks, man, cpack's dpkg-shlibdeps
    desktop-file-utils shared-mime-info man-db dpkg-dev
    file      # cpack's DEB generator finds the programs for dpkg-shlibdeps with it
    valgrind  # scripts/memcheck.sh: the reader tests and seed corpora under memcheck
    python3   # the documentation path check and the thumbnail service test's PNG check
    tumbler dbus libglib2.0-bin  # the thumbnail service test: tumblerd, a private bus, gdbus
    python3-dev python3-pybind11 python3-numpy python3-pytest  # the Python module and its tests
    python3-distributed  # prismet.batch and its test: a Dask cluster of local worker processes
  )
fi
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "error: packages missing (${missing[*]}) and neither root nor sudo is available" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
