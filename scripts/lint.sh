#!/usr/bin/env bash
# Checks formatting of every C++ file and runs clang-tidy over the sources of
# the core, the command-line tool and the Python module. Usage: scripts/lint.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
# The files are found without git, so an unpacked archive lints too; build
# folders and hidden ones (.git, .cache) hold no sources of ours.
mapfile -t all < <(find . \( -path './build*' -o -path './.*' \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | LC_ALL=C sort)
clang-format --dry-run --Werror "${all[@]}"
mapfile -t sources < <(find model readers scene render display platform session app api cli python -type f -name '*.cpp' | LC_ALL=C sort)
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null
