#!/usr/bin/env bash
# Files per second of `prismet-render --batch` into a fresh thumbnail cache,
# of a second run over the unchanged library (everything current), and of
# one `prismet-render --thumbnail` process per file (JOBS at a time, as a
# thumbnail service with that many slots would start them), all at 256 px,
# over the library of bench/make_library.py: 2,000 small models of 100 to
# 10,000 facets and 20 of 1,000,000. JOBS (default 2) is also --batch's
# --jobs. Beside them: the Python module in one process (when it is built
# in build/python), and f3d's thumbnails of a sample of SAMPLE files (when
# f3d and xvfb-run are installed). SMALL=N LARGE=N change the library;
# KEEP=DIR keeps it in DIR.
# Usage: [JOBS=N] [SMALL=N] [LARGE=N] [SAMPLE=N] bench/batch.sh [PRISMET_RENDER]
set -euo pipefail
cd "$(dirname "$0")/.."
render="$(realpath "${1:-build/prismet-render}")"
jobs="${JOBS:-2}"
dir="${KEEP:-$(mktemp -d)}"
[ -n "${KEEP:-}" ] || trap 'rm -rf "$dir"' EXIT
library="$dir/library"
if [ ! -d "$library" ]; then
    echo "making the library in $library ..." >&2
    /usr/bin/python3 bench/make_library.py "$library" "${SMALL:-2000}" "${LARGE:-20}"
fi
files=$(find "$library" -name '*.stl' | wc -l)

now() { date +%s.%N; }
rate() { /usr/bin/python3 -c "import sys; n, t = int(sys.argv[1]), float(sys.argv[2]); print(f'{n} files in {t:.2f} s: {n / t:.1f} files/s')" "$@"; }

rm -rf "$dir/cache"
start=$(now)
XDG_CACHE_HOME="$dir/cache" "$render" --batch "$library" --jobs "$jobs" >"$dir/first.jsonl" 2>/dev/null || true
first=$(bc -l <<<"$(now) - $start")
start=$(now)
XDG_CACHE_HOME="$dir/cache" "$render" --batch "$library" --jobs "$jobs" >"$dir/second.jsonl" 2>/dev/null || true
second=$(bc -l <<<"$(now) - $start")
done_first=$(grep -c '"status":"done"' "$dir/first.jsonl" || true)
current_second=$(grep -c '"status":"current"' "$dir/second.jsonl" || true)

mkdir -p "$dir/single"
start=$(now)
n=0
while IFS= read -r -d '' model; do
    n=$((n + 1))
    printf '%s\0%s\0' "$model" "$dir/single/$n.png"
done < <(find "$library" -name '*.stl' -print0 | sort -z) |
    xargs -0 -n 2 -P "$jobs" "$render" --thumbnail 256 2>/dev/null || true
made=$(find "$dir/single" -name '*.png' | wc -l)
single=$(bc -l <<<"$(now) - $start")

# The Python module: load, thumbnail and PNG of each file in turn, one process.
python_line="not built (build/python)"
if [ -d build/python/prismet ]; then
    mkdir -p "$dir/python"
    start=$(now)
    PYTHONPATH=build/python /usr/bin/python3 - "$library" "$dir/python" <<'PY'
import pathlib, sys
import prismet
out = pathlib.Path(sys.argv[2])
for n, model in enumerate(sorted(pathlib.Path(sys.argv[1]).rglob("*.stl"))):
    try:
        prismet.save_png(prismet.thumbnail(prismet.load(str(model)), 256), str(out / f"{n}.png"))
    except (prismet.LoadError, ValueError):
        pass
PY
    python_line="$(rate "$files" "$(bc -l <<<"$(now) - $start")") ($(find "$dir/python" -name '*.png' | wc -l) made)"
fi

# f3d's thumbnails of a sample, a process per file in one X server.
f3d_line="f3d or xvfb-run not installed"
sample="${SAMPLE:-100}"
if command -v f3d >/dev/null && command -v xvfb-run >/dev/null; then
    mkdir -p "$dir/f3d"
    find "$library" -name '*.stl' | sort | awk -v n="$sample" 'NR % 20 == 1 && c < n { print; c++ }' >"$dir/sample.txt"
    picked=$(wc -l <"$dir/sample.txt")
    start=$(now)
    xvfb-run -a -s '-screen 0 1280x1024x24' bash -c '
        i=0
        while IFS= read -r model; do
            i=$((i + 1))
            f3d --resolution=256,256 --output="$1/$i.png" "$model" >/dev/null 2>&1 || true
        done <"$2"' _ "$dir/f3d" "$dir/sample.txt"
    f3d_line="$(rate "$picked" "$(bc -l <<<"$(now) - $start")") ($(find "$dir/f3d" -name '*.png' | wc -l) made, one at a time)"
fi

echo "library: $files files ($(du -sh "$library" | cut -f1)), $jobs workers, 256 px"
printf '%-34s %s (%s done)\n' "--batch, first run:" "$(rate "$files" "$first")" "$done_first"
printf '%-34s %s (%s current)\n' "--batch, second run (unchanged):" "$(rate "$files" "$second")" "$current_second"
printf '%-34s %s (%s made)\n' "--thumbnail, a process per file:" "$(rate "$files" "$single")" "$made"
printf '%-34s %s\n' "Python module, one process:" "$python_line"
printf '%-34s %s\n' "f3d, a process per file (sample):" "$f3d_line"
