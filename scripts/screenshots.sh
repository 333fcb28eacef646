#!/usr/bin/env bash
# Takes the viewer's screenshots under Xvfb into docs/screenshots/: the empty
# window, the torus in the Izo view with edges on, the torus with its support.
# Usage: scripts/screenshots.sh [BUILD_DIR]   (a build with the app, default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh xvfb xauth
viewer=$(realpath "${1:-build}")/app/qt/prismet
out=$PWD/docs/screenshots
examples=$PWD/examples
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"  # the viewer's settings file lives here

shot() {  # image, viewer arguments...
    local image=$1; shift
    xvfb-run -a -s "-screen 0 1280x1024x24" "$viewer" --no-help --screenshot "$out/$image" "$@"
    echo "wrote docs/screenshots/$image"
}

shot empty_window.png
# Edges on: bit 0 of edgePainting, the word at offset 28 of the settings file
# the first run left behind.
printf '\x01\x00\x00\x00' | dd of=prismet.CFG bs=1 seek=28 conv=notrunc status=none
shot torus_izo_edges.png "$examples/torus.stl" --command 317
rm prismet.CFG
shot torus_with_support.png "$examples/torus.stl" "$examples/torus_support.stl" --command 317
