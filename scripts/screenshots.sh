#!/usr/bin/env bash
# Takes the viewer's screenshots under Xvfb into docs/screenshots/: the empty
# window, the torus in the Iso view with edges on, the torus with its support,
# a real model after its load and after Iso and Show All, a window of
# 1600 x 1500 drawn to its top row, the Russian interface, a screen with a
# device pixel ratio of 2, a scanned model shaded flat, Gouraud and Phong, and
# the model facts panel in English and Russian, a section through a scan, the
# mesh problems of a scan, a 5M-facet torus while it is dragged round and
# after (bench/make_torus.py: numpy), and Tools > Measure on a printed part.
# Usage: scripts/screenshots.sh [BUILD_DIR]   (a build with the app, default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh xvfb xauth
viewer=$(realpath "${1:-build}")/app/qt/prismet
root=$PWD
out=$root/docs/screenshots
examples=$PWD/examples
models=$PWD/tests/data/models
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Centre framing, whatever an earlier run of this user chose, and a settings
# file of this run only.
export XDG_CONFIG_HOME=$work/config
cfg=$XDG_CONFIG_HOME/prismet/prismet.CFG

shot() {  # image, viewer arguments...
    local image=$1; shift
    xvfb-run -a -s "-screen 0 ${screen:-1280x1024}x24" "$viewer" --no-help --screenshot "$out/$image" "$@"
    echo "wrote docs/screenshots/$image"
}

shot empty_window.png
# Edges on: bit 0 of edgePainting, the word at offset 28 of the settings file
# the first run left behind.
printf '\x01\x00\x00\x00' | dd of="$cfg" bs=1 seek=28 conv=notrunc status=none
shot torus_izo_edges.png "$examples/torus.stl" --command 317
rm "$cfg"
shot torus_with_support.png "$examples/torus.stl" "$examples/torus_support.stl" --command 317
rm "$cfg"
shot real_model_after_load.png "$models/trimesh__busted.STL"
shot real_model_izo_show_all.png "$models/trimesh__busted.STL" --command 317 --command 343
# The window placement (x, y, width, height) sits at offset 608 of the
# settings file that the run above left behind.
python3 -c 'import struct,sys; f=open(sys.argv[1],"r+b"); f.seek(608); f.write(struct.pack("<4i",10,10,1600,1500))' "$cfg"
screen=1920x1600 shot tall_window_1600x1500.png "$examples/torus.stl" "$examples/torus_support.stl" --command 317
rm "$cfg"
LANGUAGE=ru LANG=ru_RU.UTF-8 shot russian_window.png "$examples/torus.stl" --command 317
QT_SCALE_FACTOR=2 screen=2560x2048 shot device_pixel_ratio_2.png "$examples/torus.stl" --command 317
# Smooth shading of a scanned model, from the side: the angles at offset 600
# and surfacePainting at offset 24 of the settings file (1 flat Lambert,
# 5 Gouraud, 9 Phong), opened in that last view rather than the Iso one.
prefs=$XDG_CONFIG_HOME/Prismet/Prismet.conf
mkdir -p "$(dirname "$prefs")"
printf '[view]\nopenInLastView=true\n' >"$prefs"
rm -f "$cfg"
shot empty_window.png
for shading in flat:1 gouraud:5 phong:9; do
    python3 -c 'import struct,sys; f=open(sys.argv[2],"r+b"); f.seek(24); f.write(struct.pack("<i",int(sys.argv[1]))); f.seek(600); f.write(struct.pack("<3H",240,165,0))' "${shading#*:}" "$cfg"
    shot "shading_${shading%%:*}.png" "$models/assimp__Wuson.stl"
done
rm "$prefs"
# Tools > Section through a scanned bust, across z through its middle, with
# the cut's figures.
rm -f "$cfg"
shot section.png "$models/trimesh__busted.STL" --command 317 --command 1022
# View > Model Facts stays shown once chosen, so the panel's pictures come last.
rm -f "$cfg"
shot model_facts.png "$models/trimesh__7_8ths_cube.stl" "$models/assimp__sphereWithHole.stl" --command 351 --command 317
rm "$cfg"
LANGUAGE=ru LANG=ru_RU.UTF-8 shot model_facts_ru.png "$models/assimp__box.3mf" "$models/assimp__Spider_binary.stl" --command 317
# View > Mesh Problems on a scan with holes, beside its facts and their links.
rm "$cfg"
shot mesh_problems.png "$models/assimp__Wuson.stl" --command 317 --command 355
# A 5M-facet torus while the left button drags it round (the motion copy,
# "simplified" in the status bar) and a second after the release (exact).
/usr/bin/python3 "$root/bench/make_torus.py" 2236 1118 "$work/torus_5m.stl"
rm -f "$cfg"
xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 "$root/scripts/drag_screenshot.py" \
    "$out/torus_5m_dragging.png" "$out/torus_5m_after_drag.png" 7 "$viewer" --no-help "$work/torus_5m.stl"
echo "wrote docs/screenshots/torus_5m_dragging.png and torus_5m_after_drag.png"
# Tools > Measure on a printed part in the Iso view: clicks by the two ends of
# its top front edge (the markers snap to the corners).
rm -f "$cfg"
xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 "$root/scripts/click_screenshot.py" \
    "$out/measuring.png" 4 29,166 322,186 -- "$viewer" --no-help "$models/trimesh__20mm-xyz-cube.stl" \
    --command 317 --command 1021
echo "wrote docs/screenshots/measuring.png"
