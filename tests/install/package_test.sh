#!/usr/bin/env bash
# Makes the Debian packages with CPack (prismet: the programs, the library and
# their data; prismet-dev: headers, the .so link and the CMake package),
# checks their control data and contents, unpacks both into a scratch root (as
# dpkg would install them) and runs the installed tree's checks there, the
# thumbnailer's command line included. With `python`, also the package
# python3-prismet (the Python module), its data and its installed module.
# Usage: package_test.sh BUILD_DIR MODEL [python]
set -euo pipefail
build=$1
model=$2
python=${3:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log") || { cat "$scratch/cpack.log"; fail "cpack"; }
# The one package of each name.
only_deb() {
    local found=("$scratch"/out/"$1"_*.deb)
    if [ ${#found[@]} -ne 1 ] || [ ! -f "${found[0]}" ]; then fail "cpack made no $1_*.deb"; fi
    echo "${found[0]}"
}
deb=$(only_deb prismet)
dev=$(only_deb prismet-dev)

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

[ "$(dpkg-deb -f "$dev" Package)" = prismet-dev ] || fail "the dev Package is $(dpkg-deb -f "$dev" Package)"
[ "$(dpkg-deb -f "$dev" Depends)" = "prismet (= $(field Version))" ] ||
    fail "prismet-dev Depends is '$(dpkg-deb -f "$dev" Depends)'"

# The shared library in the runtime package, what builds on it in the other.
runtime_files=$(dpkg-deb -c "$deb" | awk '{print $6}')
dev_files=$(dpkg-deb -c "$dev" | awk '{print $6}')
grep -qx './usr/lib/libprismet.so.0' <<<"$runtime_files" || fail "prismet has no libprismet.so.0"
for f in ./usr/lib/libprismet.so ./usr/include/prismet/prismet.h ./usr/lib/cmake/Prismet/PrismetConfig.cmake \
    ./usr/lib/cmake/Prismet/PrismetConfigVersion.cmake ./usr/lib/cmake/Prismet/PrismetTargets.cmake; do
    grep -qx "$f" <<<"$dev_files" || fail "prismet-dev lacks $f"
    grep -qx "$f" <<<"$runtime_files" && fail "prismet holds $f"
done
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./shlibs | grep -q '^libprismet 0 prismet' || fail "prismet has no shlibs entry"

dpkg-deb -x "$deb" "$scratch/root"
dpkg-deb -x "$dev" "$scratch/root"
# shellcheck source=/dev/null
source "$(dirname "$0")/desktop_files.sh"
check_desktop_tree "$scratch/root/usr" "$model" "$scratch"
echo "packages $(basename "$deb") and $(basename "$dev") OK"

[ "$python" = python ] || exit 0
py=$(only_deb python3-prismet)
[ "$(dpkg-deb -f "$py" Section)" = python ] || fail "python3-prismet's Section is $(dpkg-deb -f "$py" Section)"
py_depends=$(dpkg-deb -f "$py" Depends)
for needed in "prismet (= $(field Version))" python3-numpy "python3 (>= "; do
    grep -qF "$needed" <<<"$py_depends" || fail "python3-prismet Depends lacks '$needed': $py_depends"
done
py_files=$(dpkg-deb -c "$py" | awk '{print $6}')
grep -qx './usr/lib/python3/dist-packages/prismet/__init__.py' <<<"$py_files" || fail "python3-prismet has no __init__.py"
grep -q 'prismet/__init__\.py$\|_prismet\.cpython' <<<"$runtime_files$dev_files" && fail "prismet or prismet-dev holds the Python package"
dpkg-deb -x "$py" "$scratch/root"
# shellcheck source=/dev/null
source "$(dirname "$0")/python_package.sh"
check_python_tree "$scratch/root/usr" "$model" "$scratch"
echo "package $(basename "$py") OK"
