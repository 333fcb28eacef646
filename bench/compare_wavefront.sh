#!/usr/bin/env bash
# Loads one generated 1,000,000-triangle Wavefront file with `prismet-render
# --info` and with `assimp info -r`, as whole processes taking turns, and
# prints the median wall and CPU time of each and their ratios.
# Usage: bench/compare_wavefront.sh [PRISMET_RENDER [RUNS]]
# (default build/cli/prismet-render or build/prismet-render, 7 runs). Needs
# python3 to write the model and assimp (assimp-utils) to compare with.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
render="${1:-}"
runs="${2:-7}"
if [ -z "$render" ]; then
  for candidate in "$root/build/cli/prismet-render" "$root/build/prismet-render"; do
    [ -x "$candidate" ] && render="$candidate" && break
  done
fi
[ -x "$render" ] || { echo "prismet-render not found; pass its path" >&2; exit 2; }
command -v assimp >/dev/null || { echo "assimp not found (apt-get install assimp-utils)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
model="$work/grid_1m.obj"

# A 1001 x 501 vertex height field, every vertex shared by up to six
# triangles: 500,000 quads, each written as one quad face or as two triangle
# faces, with corners in the four forms v, v/t, v//n and v/t/n.
python3 - "$model" <<'EOF'
import math, random, sys
rng = random.Random(20261216)
cols, rows = 1001, 501
out = []
out.append("# generated grid, 1,000,000 triangles\nmtllib grid.mtl\no grid\n")
for j in range(rows):
    for i in range(cols):
        z = math.sin(i * 0.05) * math.cos(j * 0.07) * 10 + rng.uniform(-0.01, 0.01)
        out.append("v %.6f %.6f %.6f\n" % (i * 0.1, j * 0.1, z))
for k in range(64):
    out.append("vt %.4f %.4f\nvn %.4f %.4f 1.0000\n" % (rng.random(), rng.random(), rng.random() - 0.5, rng.random() - 0.5))
out.append("usemtl ground\ns 1\n")
def corner(v):
    form = rng.randrange(4)
    if form == 0:
        return "%d" % v
    if form == 1:
        return "%d/%d" % (v, rng.randrange(1, 65))
    if form == 2:
        return "%d//%d" % (v, rng.randrange(1, 65))
    return "%d/%d/%d" % (v, rng.randrange(1, 65), rng.randrange(1, 65))
for j in range(rows - 1):
    for i in range(cols - 1):
        a = j * cols + i + 1
        b, c, d = a + 1, a + cols + 1, a + cols
        if rng.random() < 0.5:
            out.append("f %s %s %s %s\n" % (corner(a), corner(b), corner(c), corner(d)))
        else:
            out.append("f %s %s %s\nf %s %s %s\n" % (corner(a), corner(b), corner(c), corner(a), corner(c), corner(d)))
with open(sys.argv[1], "w") as f:
    f.write("".join(out))
EOF
echo "model: $(stat -c %s "$model") bytes, $(grep -c '^v ' "$model") vertices"
"$render" --info "$model"

# Wall and CPU (user + system) time of one whole process in milliseconds,
# as "WALL CPU"; its output is discarded.
measure() {
  /usr/bin/time -f '%e %U %S' -o "$work/time" "$@" >/dev/null 2>&1
  awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' "$work/time"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One warm-up each, so both read the file from the page cache.
measure "$render" --info "$model" >/dev/null
measure assimp info "$model" -r >/dev/null
: >"$work/prismet"
: >"$work/assimp"
for _ in $(seq "$runs"); do
  measure "$render" --info "$model" >>"$work/prismet"
  measure assimp info "$model" -r >>"$work/assimp"
done
echo "runs: $runs, interleaved; times in ms"
printf '%-24s %11s %10s  %s\n' "tool" "median wall" "median CPU" "wall of every run"
for tool in prismet assimp; do
  name="prismet-render --info"
  [ "$tool" = assimp ] && name="assimp info -r"
  printf '%-24s %11s %10s  %s\n' "$name" "$(cut -d' ' -f1 "$work/$tool" | median)" \
    "$(cut -d' ' -f2 "$work/$tool" | median)" "$(cut -d' ' -f1 "$work/$tool" | tr '\n' ' ')"
done
awk -v p="$(cut -d' ' -f1 "$work/prismet" | median)" -v a="$(cut -d' ' -f1 "$work/assimp" | median)" \
  'BEGIN { printf "prismet / assimp, median wall: %.3f\n", p / a }'
awk -v p="$(cut -d' ' -f2 "$work/prismet" | median)" -v a="$(cut -d' ' -f2 "$work/assimp" | median)" \
  'BEGIN { printf "prismet / assimp, median CPU:  %.3f\n", p / a }'
