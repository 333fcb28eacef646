#!/usr/bin/env bash
# Runs the reader tests and every fuzz harness over its seed corpus under
# Valgrind's memcheck, in a plain build (no sanitizers, not libFuzzer) with
# tests, and fails on any error: a branch, address or system call that depends
# on memory nobody wrote, a read or write out of bounds, a bad or double free,
# a lost block. The tests' second loads of every real model and the harnesses'
# second load of every input compare whole results, so a value no reader wrote
# is caught where it is compared even if nothing else looks at it.
# Usage: scripts/memcheck.sh BUILD_DIR   (logs go to BUILD_DIR/memcheck/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/memcheck.sh BUILD_DIR}
command -v valgrind >/dev/null || { echo "memcheck: no valgrind (scripts/install-deps.sh --test)" >&2; exit 1; }
logs="$build/memcheck"
rm -rf "$logs"
mkdir -p "$logs"

# GoogleTest shows a test parameter that has no printer as its bytes,
# padding included: not ours to initialise.
cat >"$logs/memcheck.supp" <<'EOF'
{
   gtest-parameter-bytes-cond
   Memcheck:Cond
   ...
   fun:*PrintBytesInObjectTo*
}
{
   gtest-parameter-bytes-value
   Memcheck:Value8
   ...
   fun:*PrintBytesInObjectTo*
}
EOF

memcheck=(valgrind --tool=memcheck --error-exitcode=99 --track-origins=yes --num-callers=30
          --leak-check=full --errors-for-leak-kinds='definite,indirect'
          --suppressions="$logs/memcheck.supp")

# Excluded from the reader tests: the loads under an address-space cap, which
# under Valgrind would measure its own mappings and shadow memory, and whose
# forked children double the run; the same files load uncapped in
# loadsOrRefusesWithItsMessage, so every reader path still runs.
readerFilter='-*loadsWithinASmallMultipleOfTheFileSize*'

run() {  # name, program, arguments...: one program under memcheck, logs kept
    local name=$1
    shift
    if [ ! -x "$1" ]; then
        echo "$1 is not built" >"$logs/$name.out"
        echo "not built" >"$logs/$name.status"
        return 0
    fi
    local status=0
    # A hang fails within 20 minutes instead of holding the run.
    timeout --kill-after=10 1200 "${memcheck[@]}" --log-file="$logs/$name.valgrind" "$@" >"$logs/$name.out" 2>&1 || status=$?
    echo "$status" >"$logs/$name.status"
}

# The error count Valgrind gives for the program itself (the first process in
# its log); the children that tests fork repeat their parent's count and fail
# their tests on errors of their own. No count means it did not finish: one.
errorsOf() {
    local log="$logs/$1.valgrind" pid count=""
    if [ -f "$log" ]; then
        pid=$(head -n 1 "$log" | grep -oE '^==[0-9]+==' || true)
        count=$(grep -E "^$pid ERROR SUMMARY: [0-9]+ errors" "$log" | grep -oE '[0-9]+ errors' | grep -oE '[0-9]+' || true)
    fi
    echo "${count:-1}"
}

start=$SECONDS
# Valgrind runs one thread at a time: the reader tests on one core, the
# corpora one after another on the other.
run tests_readers "$build/tests/tests_readers" --gtest_brief=1 --gtest_filter="$readerFilter" &
readers=$!
mapfile -t harnesses < <(find fuzz -maxdepth 1 -name 'fuzz_*.cpp' | sed 's|^fuzz/fuzz_||; s|\.cpp$||' | LC_ALL=C sort)
for harness in "${harnesses[@]}"; do
    run "fuzz_$harness" "$build/fuzz/fuzz_$harness" "fuzz/$harness"
done
wait "$readers"

# What a log holds beside the error reports.
summaryLines='^==[0-9]+== +(Memcheck,|Copyright|Using Valgrind|Command:|Parent PID:|HEAP SUMMARY|in use at exit|'
summaryLines+='total heap usage|All heap blocks|LEAK SUMMARY|definitely lost|indirectly lost|possibly lost|'
summaryLines+='still reachable|suppressed:|Rerun with|For lists of|For counts of|ERROR SUMMARY|$)'
failed=()
errors=0
inputs=0
for name in tests_readers "${harnesses[@]/#/fuzz_}"; do
    count=$(errorsOf "$name")
    errors=$((errors + count))
    replayed=$(grep -oE 'replayed [0-9]+ inputs' "$logs/$name.out" | grep -oE '[0-9]+' || true)
    inputs=$((inputs + ${replayed:-0}))
    if [ "$(cat "$logs/$name.status")" != 0 ] || [ "$count" != 0 ]; then
        failed+=("$name")
        echo "== $name: exit $(cat "$logs/$name.status"), $count memcheck errors" >&2
        grep -oE '\[  FAILED  \] [^ ]+|invariant broken.*' "$logs/$name.out" | sort -u >&2 || true
        if [ "$count" != 0 ] && [ -f "$logs/$name.valgrind" ]; then
            grep -vE "$summaryLines" "$logs/$name.valgrind" | head -n 80 >&2 || true
        fi
    fi
done
tests=$(grep -oE '\[==========\] [0-9]+ tests' "$logs/tests_readers.out" | grep -oE '[0-9]+' || echo 0)
echo "memcheck: $tests tests and $inputs corpus inputs, $errors errors ($((SECONDS - start)) s)"
if [ ${#failed[@]} -ne 0 ]; then
    echo "memcheck failed in: ${failed[*]} (logs in $logs/)" >&2
    exit 1
fi
