#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang in build-fuzz/ and runs each for
# SECONDS (default 60) from a copy of its seed corpus, so the committed seeds
# stay small. Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRISMET_BUILD_FUZZ=ON -DPRISMET_BUILD_APP=OFF \
  -DPRISMET_BUILD_TESTS=OFF -DPRISMET_BUILD_BENCH=OFF -DPRISMET_WERROR=ON >/dev/null
cmake --build "$build" -j2 --target fuzz_binary_stl fuzz_ascii_stl fuzz_obj_text fuzz_settings fuzz_draw

for harness in binary_stl ascii_stl obj_text settings draw; do
  corpus="$build/corpus/$harness"
  mkdir -p "$corpus" "$build/findings/$harness"
  cp -n "$root/fuzz/$harness/"* "$corpus/"
  dict=()
  [ -f "$root/fuzz/$harness.dict" ] && dict=(-dict="$root/fuzz/$harness.dict")
  echo "== fuzz_$harness for ${seconds}s"
  "$build/fuzz/fuzz_$harness" "${dict[@]}" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/findings/$harness/" "$corpus" \
    2>&1 | grep -E "^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)" || true
  echo "corpus: $(ls "$corpus" | wc -l) inputs"
done
