#!/usr/bin/env bash
# Makes the Debian package with CPack, checks its control data and contents,
# unpacks it into a scratch root (as dpkg would install it) and runs the
# installed tree's checks there, the thumbnailer's command line included.
# Usage: package_test.sh BUILD_DIR MODEL
set -euo pipefail
build=$1
model=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log") || { cat "$scratch/cpack.log"; fail "cpack"; }
debs=("$scratch"/out/prismet_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then fail "cpack made no prismet_*.deb"; fi
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = prismet ] || fail "Package is $(field Package)"
[ "$(field Section)" = graphics ] || fail "Section is $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
# Depends comes from the binaries: the C++ runtime, libpng, libzip, Qt.
depends=$(field Depends)
for lib in libc6 libstdc++6 libpng16-16 libzip4 libexpat1 libqt6widgets6; do
    grep -q "\\b$lib\\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

dpkg-deb -x "$deb" "$scratch/root"
# shellcheck source=/dev/null
source "$(dirname "$0")/desktop_files.sh"
check_desktop_tree "$scratch/root/usr" "$model" "$scratch"
echo "package $(basename "$deb") OK"
