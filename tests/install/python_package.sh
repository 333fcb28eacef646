# check_python_tree PREFIX MODEL SCRATCH: the package prismet installed under
# PREFIX/lib/python3/dist-packages imports with Debian's python3, its module
# finds libprismet.so.0 of PREFIX (not of the build), and draws MODEL as
# PREFIX/bin/prismet-render does. Sourced by the install and package tests.
check_python_tree() {
    local prefix=$1 model=$2 scratch=$3
    local package=$prefix/lib/python3/dist-packages/prismet
    [ -f "$package/__init__.py" ] || fail "no $package/__init__.py"
    [ -f "$package/__init__.pyi" ] || fail "no type stub in $package"
    local modules=("$package"/_prismet.cpython-*.so)
    [ -f "${modules[0]}" ] || fail "no compiled module in $package"
    readelf -d "${modules[0]}" | grep -q 'RUNPATH.*\[\$ORIGIN/\.\./\.\./\.\.\]' ||
        fail "the module's RUNPATH is not \$ORIGIN/../../..: $(readelf -d "${modules[0]}" | grep -E 'RPATH|RUNPATH')"
    local found
    found=$(ldd "${modules[0]}" | awk '$1 == "libprismet.so.0" {print $3}')
    [ "$(realpath "$found")" = "$(realpath "$prefix/lib/libprismet.so.0")" ] ||
        fail "the module finds libprismet.so.0 at '$found', not in $prefix/lib"
    "$prefix/bin/prismet-render" "$model" --view iso --size 96x72 -o "$scratch/python_tool.png" ||
        fail "prismet-render could not draw $model"
    PYTHONPATH=$prefix/lib/python3/dist-packages PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 - "$model" \
        "$scratch/python_module.png" "$package" <<'PY' || fail "the installed Python package failed"
import os, sys
import prismet
assert os.path.dirname(prismet.__file__) == sys.argv[3], prismet.__file__
prismet.save_png(prismet.render(prismet.load(sys.argv[1]), view="iso", size=(96, 72)), sys.argv[2])
PY
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/png_pixels.py" "$scratch/python_tool.png" \
        "$scratch/python_module.png" >/dev/null || fail "the installed module draws other pixels than prismet-render"
}
