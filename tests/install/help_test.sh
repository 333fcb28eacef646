#!/usr/bin/env bash
# Both programs answer --help and --version as command-line programs do: the
# text on stdout, exit status 0, nothing on stderr, and prismet with no
# display to connect to.
# Usage: help_test.sh PRISMET PRISMET_RENDER VERSION
set -euo pipefail
prismet=$1
render=$2
version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# run NAME EXPECTED_STDOUT_REGEX PROGRAM ARGS...
run() {
    local name=$1 expected=$2
    shift 2
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
    [ "$status" -eq 0 ] || fail "$name: exit status $status: $(cat "$scratch/err")"
    [ ! -s "$scratch/err" ] || fail "$name wrote to stderr: $(cat "$scratch/err")"
    grep -Eq -- "$expected" "$scratch/out" || fail "$name: stdout lacks /$expected/: $(head -5 "$scratch/out")"
}

run "prismet --version" "^prismet $version\$" "$prismet" --version
run "prismet -v" "^prismet $version\$" "$prismet" -v
run "prismet --help" "^Usage: .*prismet .*MODEL" "$prismet" --help
run "prismet -h with a model" "--screenshot" "$prismet" model.stl -h
run "prismet --help after Qt options" "^Usage:" "$prismet" -platform offscreen --help
run "prismet-render --version" "^prismet-render $version\$" "$render" --version
run "prismet-render --help" "--thumbnail SIZE INPUT OUTPUT" "$render" --help
[ "$("$prismet" --version | wc -l)" -eq 1 ] || fail "prismet --version prints more than one line"
echo "help and version OK"
