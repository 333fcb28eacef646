#!/usr/bin/env bash
# Opens closed binary STL tori of 5M, 20M and 50M facets (250 MB to 2.5 GB,
# bench/make_torus.py) as whole processes: prismet-render --info and a
# 1024x768 picture (wall time and peak memory, also per facet), and the viewer
# from launch to its final picture (bench/first_picture.py under Xvfb).
# Prints a Markdown table of medians.
# Usage: bench/large_models.sh [RUNS] [SIZES]   (default 3 runs; SIZES a list
# such as "5 20 50", in millions of facets: 1, 5, 20, 50 or 100). Needs python3-numpy; the
# viewer's row needs python3-xlib and xvfb-run. The models are written to
# $TMPDIR (up to 4 GB) and removed at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-3}"
sizes="${2:-5 20 50}"
render="${PRISMET_RENDER:-$root/build/prismet-render}"
viewer="${PRISMET:-$root/build/app/qt/prismet}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# RINGS SEGMENTS for each size: 2 * rings * segments facets.
declare -A shape=([1]="1000 500" [5]="2236 1118" [20]="4472 2236" [50]="7071 3536" [100]="10000 5000")

. "$root/bench/whole_process.sh"
# One row: time and peak of a command over the runs, the peak also per facet.
row() {
  local name="$1" facets="$2"
  shift 2
  : >"$work/t" && : >"$work/m"
  for _ in $(seq "$runs"); do
    if result="$(measure "$@")"; then
      echo "${result% *}" >>"$work/t"
      echo "${result#* }" >>"$work/m"
    fi
  done
  local ms kib
  ms="$(median <"$work/t")"
  kib="$(median <"$work/m")"
  printf '| %s | %s ms | %s MiB | %s |\n' "$name" "$ms" "$((kib / 1024))" \
    "$(awk -v k="$kib" -v f="$facets" 'BEGIN { printf "%.1f", k * 1024 / f }')"
}

printf '| work | median | peak | peak bytes per facet |\n|---|---|---|---|\n'
for size in $sizes; do
  read -r rings segments <<<"${shape[$size]}"
  model="$work/torus_${size}m.stl"
  /usr/bin/python3 "$root/bench/make_torus.py" "$rings" "$segments" "$model"
  facets=$((2 * rings * segments))
  cat "$model" >/dev/null  # read once, so every run starts from the page cache
  row "${size}M binary STL, \`--info\`" "$facets" "$render" --info "$model"
  row "${size}M binary STL to a 1024x768 PNG" "$facets" "$render" "$model" --size 1024x768 -o "$work/p.png"
  if [ -x "$viewer" ] && /usr/bin/python3 -c 'import Xlib' 2>/dev/null && command -v xvfb-run >/dev/null; then
    # The reference picture waits a second per 4M facets, at least 5 s.
    result="$(SETTLE=$((size / 4 > 5 ? size / 4 : 5)) XDG_CONFIG_HOME="$work/config" xvfb-run -a -s '-screen 0 1280x1024x24' \
      /usr/bin/python3 "$root/bench/first_picture.py" "$runs" "prismet=$viewer --no-help $model" |
      sed 's/  (.*//; s/^prismet *median //')"
    printf '| viewer, launch to final picture of %sM | %s | | |\n' "$size" "$result"
  fi
  rm -f "$model"
done
echo
echo "$(date -u +%Y-%m-%d), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(free -g | awk '/Mem:/ { print $2 }') GiB; medians of $runs runs"
