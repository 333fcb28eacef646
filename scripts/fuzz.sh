#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang in build-fuzz/ and runs each for
# SECONDS (default 60) from a copy of its seed corpus, so the committed seeds
# stay small. Fails if any harness stops on a finding; the input that caused it
# is left in build-fuzz/findings/<harness>/.
# Usage: scripts/fuzz.sh [SECONDS [HARNESS...]]
set -euo pipefail
seconds="${1:-60}"
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(binary_stl ascii_stl float_text obj_text wavefront_obj settings draw three_mf)
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRISMET_BUILD_FUZZ=ON -DPRISMET_BUILD_APP=OFF \
  -DPRISMET_BUILD_TESTS=OFF -DPRISMET_BUILD_BENCH=OFF -DPRISMET_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${harnesses[@]/#/fuzz_}"

failed=()
for harness in "${harnesses[@]}"; do
  corpus="$build/corpus/$harness"
  findings="$build/findings/$harness"
  log="$build/fuzz_$harness.log"
  mkdir -p "$corpus" "$findings"
  cp -n "$root/fuzz/$harness/"* "$corpus/"
  dict=()
  [ -f "$root/fuzz/$harness.dict" ] && dict=(-dict="$root/fuzz/$harness.dict")
  echo "== fuzz_$harness for ${seconds}s"
  status=0
  "$build/fuzz/fuzz_$harness" "${dict[@]}" -max_total_time="$seconds" -max_len=4096 -timeout=30 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1 ||
    status=$?
  grep -E "^(Done [0-9]+ runs|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY|invariant broken|Test unit written)" "$log" || true
  echo "coverage: $(grep -oE 'cov: [0-9]+' "$log" | tail -n 1), corpus: $(ls "$corpus" | wc -l) inputs"
  if [ "$status" -ne 0 ]; then
    failed+=("$harness")
    tail -n 40 "$log"
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/findings/)" >&2
  exit 1
fi
