#!/usr/bin/env bash
# Time of a whole `prismet-render --thumbnail` process, as a file manager
# pays it once per file: start, read, draw, write the PNG. Prints, over RUNS
# runs (default 21) for each model and size, the median and the slowest wall
# time and the median processor time (user + system, from /usr/bin/time),
# which a busy machine disturbs less. ANTIALIAS=N passes --antialias N
# (thumbnails draw 4 x 4 samples per pixel without it).
# Usage: [RUNS=N] [ANTIALIAS=N] bench/thumbnail.sh [PRISMET_RENDER] [MODEL...]
set -euo pipefail
cd "$(dirname "$0")/.."
render="${1:-build/prismet-render}"
shift || true
models=("$@")
if [ ${#models[@]} -eq 0 ]; then
    models=(tests/data/models/numpystl__binary_Cube.stl tests/data/models/assimp__Spider_binary.stl
        tests/data/models/assimp__Wuson.stl tests/data/models/assimp__box.3mf)
fi
runs="${RUNS:-21}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

for model in "${models[@]}"; do
    for size in 128 256; do
        wall=()
        cpu=()
        for ((i = 0; i < runs; i++)); do
            /usr/bin/time -f '%e %U %S' -o "$dir/time" "$render" --thumbnail "$size" "$model" "$dir/thumb.png" \
                ${ANTIALIAS:+--antialias "$ANTIALIAS"}
            read -r e u s <"$dir/time"
            wall+=("$e")
            cpu+=("$(bc -l <<<"$u + $s")")
        done
        mapfile -t wall < <(printf '%s\n' "${wall[@]}" | sort -n)
        mapfile -t cpu < <(printf '%s\n' "${cpu[@]}" | sort -n)
        printf '%-30s %7d bytes %4d px: wall median %4.0f ms, slowest %4.0f ms; cpu median %3.0f ms\n' \
            "$(basename "$model")" "$(stat -c %s "$model")" "$size" "$(bc -l <<<"${wall[runs / 2]} * 1000")" \
            "$(bc -l <<<"${wall[runs - 1]} * 1000")" "$(bc -l <<<"${cpu[runs / 2]} * 1000")"
    done
done
