#!/usr/bin/env bash
# Checks formatting of every C++ file and runs clang-tidy over the sources of
# the core and the command-line tool. Usage: scripts/lint.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mapfile -t all < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${all[@]}"
mapfile -t sources < <(git ls-files 'STLCOMMO/*.cpp' 'scene/*.cpp' 'render/*.cpp' 'display/*.cpp' \
    'platform/*.cpp' 'app/*.cpp' 'cli/*.cpp')
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null
