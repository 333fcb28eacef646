#!/usr/bin/env bash
# Load time of a generated 3MF package of 1,000,000 triangles (a torus of
# 1000 x 500 quads, coordinates written as exporters write them, deflated):
# prismet-render --info beside `assimp info FILE -r` when assimp is
# installed. Prints the median of RUNS runs (default 5) for each.
# Usage: bench/three_mf_load.sh [PRISMET_RENDER]
set -euo pipefail
render="${1:-build/prismet-render}"
runs="${RUNS:-5}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
file="$dir/torus.3mf"

python3 - "$file" <<'PY'
import math, sys, zipfile
rings, sides = 1000, 500
out = ['<?xml version="1.0" encoding="UTF-8"?>\n<model unit="millimeter" '
       'xmlns="http://schemas.microsoft.com/3dmanufacturing/core/2015/02">\n<resources>\n'
       '<object id="1" type="model"><mesh><vertices>\n']
for i in range(rings):
    u = 2 * math.pi * i / rings
    for j in range(sides):
        v = 2 * math.pi * j / sides
        r = 40 + 15 * math.cos(v)
        out.append('<vertex x="%.6g" y="%.6g" z="%.6g"/>\n' % (r * math.cos(u), r * math.sin(u), 15 * math.sin(v)))
out.append('</vertices><triangles>\n')
for i in range(rings):
    for j in range(sides):
        a, b = i * sides + j, ((i + 1) % rings) * sides + j
        c, d = i * sides + (j + 1) % sides, ((i + 1) % rings) * sides + (j + 1) % sides
        out.append('<triangle v1="%d" v2="%d" v3="%d"/>\n<triangle v1="%d" v2="%d" v3="%d"/>\n' % (a, b, d, a, d, c))
out.append('</triangles></mesh></object>\n</resources>\n<build><item objectid="1"/></build>\n</model>\n')
rels = ('<?xml version="1.0" encoding="UTF-8"?>\n<Relationships '
        'xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship '
        'Target="/3D/3dmodel.model" Id="rel0" Type="http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel"/>'
        '</Relationships>\n')
types = ('<?xml version="1.0" encoding="UTF-8"?>\n<Types xmlns="http://schemas.openxmlformats.org/package/2006/'
         'content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.'
         'relationships+xml"/><Default Extension="model" ContentType="application/vnd.ms-package.'
         '3dmanufacturing-3dmodel+xml"/></Types>\n')
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', types)
    z.writestr('_rels/.rels', rels)
    z.writestr('3D/3dmodel.model', ''.join(out))
PY

# "WALL CPU": the medians over RUNS runs of the command's wall time and of
# its processor time (user + system), in seconds. On a busy machine the
# processor time is the steadier figure.
medians() {
  local walls=() cpus=() line
  local TIMEFORMAT='%R %U %S'
  for _ in $(seq "$runs"); do
    line=$({ time "$@" >/dev/null 2>&1; } 2>&1) || { echo "failed: $*" >&2; return 1; }
    read -r real user sys <<<"$line"
    walls+=("$real")
    cpus+=("$(awk -v u="$user" -v s="$sys" 'BEGIN {printf "%.3f", u + s}')")
  done
  local mid=$((runs / 2 + 1))
  echo "$(printf '%s\n' "${walls[@]}" | sort -n | sed -n "${mid}p") $(printf '%s\n' "${cpus[@]}" | sort -n | sed -n "${mid}p")"
}

echo "$(du -k "$file" | cut -f1) KiB package, $(unzip -l "$file" 2>/dev/null | awk '/3dmodel/ {print int($1 / 1024)}') KiB model part"
"$render" --info "$file"
read -r ours_wall ours_cpu <<<"$(medians "$render" --info "$file")"
echo "prismet-render --info: median ${ours_wall} s wall, ${ours_cpu} s processor, of $runs runs"
if command -v assimp >/dev/null 2>&1; then
  read -r theirs_wall theirs_cpu <<<"$(medians assimp info "$file" -r)"
  echo "assimp info -r:        median ${theirs_wall} s wall, ${theirs_cpu} s processor, of $runs runs"
  awk -v a="$ours_cpu" -v b="$theirs_cpu" 'BEGIN {printf "processor time, assimp / prismet-render: %.2f\n", b / a}'
fi
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f "prismet-render peak resident memory: %M KiB" "$render" --info "$file" 2>&1 >/dev/null
  if command -v assimp >/dev/null 2>&1; then
    /usr/bin/time -f "assimp peak resident memory: %M KiB" assimp info "$file" -r 2>&1 >/dev/null | tail -n 1
  fi
fi
