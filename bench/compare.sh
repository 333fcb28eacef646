#!/usr/bin/env bash
# Runs Prismet and the other tools on the same generated models as whole
# processes, taking turns, several runs each, and prints a Markdown table of
# medians and of the other tools' time as a multiple of Prismet's.
# Usage: bench/compare.sh [RUNS]   (default 5; set PRISMET_RENDER and PRISMET
# to other binaries). Tools that are not installed are skipped with a note:
# admesh, assimp (assimp-utils), f3d (drawn by software OpenGL in one Xvfb
# server started for the whole run), and the viewers' launch-to-picture timer
# bench/first_picture.py (python3-xlib, xvfb-run), which also times fstl.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-5}"
render="${PRISMET_RENDER:-$root/build/prismet-render}"
viewer="${PRISMET:-$root/build/app/qt/prismet}"
[ -x "$render" ] || { echo "prismet-render not found at $render; build first or set PRISMET_RENDER" >&2; exit 2; }

work="$(mktemp -d)"
xserver=""
f3d_display=""
f3d_authority=""
trap 'rm -rf "$work"' EXIT
notes=()

# The models, from a fixed seed: a 1,000,000- and a 5,000,000-facet torus
# (binary), the 1M torus as ASCII, a 12-facet cube and an 18-facet prism pair.
python3 "$root/bench/make_models.py" "$work"

# Wall time in ms and peak resident set in KiB of one whole process, as "MS KIB".
. "$root/bench/whole_process.sh"
have() { command -v "$1" >/dev/null 2>&1; }
have admesh || notes+=("admesh is not installed (apt-get install admesh): skipped")
have assimp || notes+=("assimp is not installed (apt-get install assimp-utils): skipped")
if ! have f3d || ! have xvfb-run; then notes+=("f3d or xvfb-run is not installed (apt-get install f3d xvfb): skipped"); fi
have fstl || notes+=("fstl is not installed (apt-get install fstl libgl1-mesa-dri): its first picture is skipped")

# One X server for every f3d run, so that its rows do not pay a server start.
xserver=""
if have f3d && have xvfb-run; then
  # The server lives as long as the sleep whose process id it writes beside
  # its display and authority file.
  xvfb-run -a -s '-screen 0 1280x1024x24' bash -c 'echo "$DISPLAY $$ $XAUTHORITY" >"$0"; exec sleep 100000' 2>/dev/null \
    "$work/display" &
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  read -r f3d_display xserver f3d_authority <"$work/display" || true
fi
trap '[ -n "$xserver" ] && kill "$xserver" 2>/dev/null; rm -rf "$work"' EXIT

# Each row: a name, then "TOOL=COMMAND" pairs run in turns; Prismet first.
rows=()
declare -A commands
row() {
  local name="$1"
  shift
  rows+=("$name")
  local i=0
  for pair in "$@"; do
    commands["$name|$i"]="$pair"
    i=$((i + 1))
  done
}
row "1M binary STL, --info" "prismet=$render --info $work/torus_1m.stl" \
  "admesh=admesh $work/torus_1m.stl" "assimp=assimp info $work/torus_1m.stl -r"
row "5M binary STL, --info" "prismet=$render --info $work/torus_5m.stl"
row "1M ASCII STL, --info" "prismet=$render --info $work/torus_1m_ascii.stl" \
  "assimp=assimp info $work/torus_1m_ascii.stl -r"
for model in torus_1m torus_5m house_18; do
  row "$model to a 1024x768 PNG" "prismet=$render $work/$model.stl --size 1024x768 --view izo -o $work/p.png" \
    "f3d=env DISPLAY=${f3d_display:-:0} XAUTHORITY=${f3d_authority:-} f3d --resolution=1024,768 --output=$work/f.png $work/$model.stl"
done

available() {
  case "$1" in
    admesh) have admesh ;;
    assimp) have assimp ;;
    f3d) [ -n "${f3d_display:-}" ] ;;
    *) return 0 ;;
  esac
}

printf '| work | Prismet | peak | other tools |\n|---|---|---|---|\n'
for name in "${rows[@]}"; do
  i=0
  tools=()
  while [ -n "${commands["$name|$i"]+x}" ]; do
    tool="${commands["$name|$i"]%%=*}"
    if available "$tool"; then tools+=("$i"); fi
    i=$((i + 1))
  done
  for t in "${tools[@]}"; do : >"$work/t$t" && : >"$work/m$t"; done
  for t in "${tools[@]}"; do measure ${commands["$name|$t"]#*=} >/dev/null || true; done  # warm-up
  for _ in $(seq "$runs"); do
    for t in "${tools[@]}"; do
      if result="$(measure ${commands["$name|$t"]#*=})"; then
        echo "${result% *}" >>"$work/t$t"
        echo "${result#* }" >>"$work/m$t"
      fi
    done
  done
  base="$(median <"$work/t0")"
  peak="$(median <"$work/m0")"
  others=""
  for t in "${tools[@]}"; do
    [ "$t" = 0 ] && continue
    tool="${commands["$name|$t"]%%=*}"
    ms="$(median <"$work/t$t")"
    others+="$tool $ms ms ($(awk -v a="$ms" -v b="$base" 'BEGIN { if (b > 0) printf "%.1fx", a / b; else print "-" }')); "
  done
  printf '| %s | %s ms | %s MiB | %s |\n' "$name" "$base" "$((peak / 1024))" "${others:-}"
done

# Steady frames: the speed prismet-render prints after a full turn.
frames() {
  local result=()
  for _ in $(seq "$runs"); do
    result+=("$("$render" "$@" -o "$work/f.png" | sed -n 's/.* \([0-9.]*\) frames per second.*/\1/p')")
  done
  printf '%s\n' "${result[@]}" | median
}
printf '| 1M torus at 1024x768, steady (--frames 120) | %s frames/s | | |\n' \
  "$(frames "$work/torus_1m.stl" --size 1024x768 --frames 120)"
printf '| 12-facet cube at 1600x1280, steady (--frames 600) | %s frames/s | | |\n' \
  "$(frames "$work/cube_12.stl" --size 1600x1280 --frames 600)"
printf '| 12-facet cube at 3840x2160, steady (--frames 600) | %s frames/s | | |\n' \
  "$(frames "$work/cube_12.stl" --size 3840x2160 --frames 600)"

# Launch to final picture of the viewers, each in a fresh X server. The viewer
# keeps its settings in a scratch folder, so every launch starts alike.
timer="$root/bench/first_picture.py"
xlib_python=""
for p in python3 /usr/bin/python3; do
  if have "$p" && "$p" -c 'import Xlib' 2>/dev/null; then xlib_python="$p" && break; fi
done
if [ -x "$viewer" ] && [ -n "$xlib_python" ] && have xvfb-run; then
  for model in torus_1m torus_5m house_18; do
    viewers=("prismet=$viewer --no-help $work/$model.stl")
    if have fstl; then viewers+=("fstl=fstl $work/$model.stl"); fi
    if have f3d; then viewers+=("f3d=f3d $work/$model.stl"); fi
    result="$(XDG_CONFIG_HOME="$work/config" xvfb-run -a -s '-screen 0 1280x1024x24' \
      "$xlib_python" "$timer" "$runs" "${viewers[@]}" | sed 's/  (.*//' | tr -s ' \n' ' ')"
    printf '| viewer, launch to final picture of %s | %s | | |\n' "$model" "$result"
  done
else
  notes+=("the viewers' first-picture time needs the viewer, python3-xlib and xvfb-run (apt-get install python3-xlib xvfb): skipped")
fi

echo
echo "$(date -u +%Y-%m-%d), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); medians of $runs runs"
for n in "${notes[@]}"; do echo "note: $n"; done
