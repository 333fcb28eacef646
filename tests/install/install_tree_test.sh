#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop needs:
# every file in its place, a valid desktop entry, MIME types the database
# accepts, man pages that render without warnings, icons of their stated size,
# and a thumbnailer entry whose command, run from the installed tree, makes a
# thumbnail of a model.
# With `python`, also the Python package, imported from the installed tree.
# Usage: install_tree_test.sh BUILD_DIR MODEL [python]
set -euo pipefail
build=$1
model=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
# shellcheck source=/dev/null
source "$(dirname "$0")/desktop_files.sh"
check_desktop_tree "$prefix" "$model" "$scratch"
if [ "${3:-}" = python ]; then
    # shellcheck source=/dev/null
    source "$(dirname "$0")/python_package.sh"
    check_python_tree "$prefix" "$model" "$scratch"
fi
echo "install tree OK"
