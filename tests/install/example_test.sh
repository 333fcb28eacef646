#!/usr/bin/env bash
# Installs the build into a scratch prefix, builds examples/cpp against the
# installed CMake package as another project would, runs it on a model and
# compares its picture pixel for pixel with prismet-render's for the same
# options.
# Usage: example_test.sh BUILD_DIR SOURCE_DIR MODEL
set -euo pipefail
build=$1
source=$2
model=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
# The compiler of the build, nothing else of it; a program on a library built
# with sanitizers needs their runtime too.
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
sanitize=$(cache PRISMET_SANITIZE)
flags=${sanitize:+-fsanitize=${sanitize//;/,}}
cmake -S "$source/examples/cpp" -B "$scratch/example" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER="$(cache CMAKE_CXX_COMPILER)" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_PREFIX_PATH="$prefix" >"$scratch/configure.log" ||
    { cat "$scratch/configure.log"; fail "configure"; }
cmake --build "$scratch/example" >"$scratch/build.log" || { cat "$scratch/build.log"; fail "build"; }

"$scratch/example/render_model" "$model" "$scratch/example.png" >"$scratch/facts.txt" || fail "render_model failed"
grep -q "facets" "$scratch/facts.txt" || fail "render_model printed no facts: $(cat "$scratch/facts.txt")"
"$prefix/bin/prismet-render" "$model" --view iso --size 800x600 --antialias 2 -o "$scratch/tool.png" ||
    fail "prismet-render failed"
/usr/bin/python3 "$(dirname "$0")/png_pixels.py" "$scratch/example.png" "$scratch/tool.png" ||
    fail "the example's picture differs from prismet-render's"
echo "example OK"
