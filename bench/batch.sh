#!/usr/bin/env bash
# Files per second of `prismet-render --batch` into a fresh thumbnail cache,
# of a second run over the unchanged library (everything current), and of
# one `prismet-render --thumbnail` process per file (JOBS at a time, as a
# thumbnail service with that many slots would start them), all at 256 px,
# over the library of bench/make_library.py: 2,000 small models of 100 to
# 10,000 facets and 20 of 1,000,000. JOBS (default 2) is also --batch's
# --jobs. SMALL=N LARGE=N change the library; KEEP=DIR keeps it in DIR.
# Usage: [JOBS=N] [SMALL=N] [LARGE=N] bench/batch.sh [PRISMET_RENDER]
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

echo "library: $files files ($(du -sh "$library" | cut -f1)), $jobs workers, 256 px"
printf '%-34s %s (%s done)\n' "--batch, first run:" "$(rate "$files" "$first")" "$done_first"
printf '%-34s %s (%s current)\n' "--batch, second run (unchanged):" "$(rate "$files" "$second")" "$current_second"
printf '%-34s %s (%s made)\n' "--thumbnail, a process per file:" "$(rate "$files" "$single")" "$made"
