# Whole-process timing for the bench scripts, sourced by them: measure runs a
# command (its output thrown away) and prints "MS KIB", its wall time in
# milliseconds and peak resident set, using the caller's $work folder; median
# prints the median of the numbers on standard input.
measure() {
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || {
    echo "failed: $*" >&2
    cat "$work/stderr" >&2
    return 1
  }
  awk '{ printf "%d %d\n", $1 * 1000, $2 }' "$work/time"
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
