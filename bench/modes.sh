#!/usr/bin/env bash
# One iteration per row in the trapped and in the checked arithmetic mode,
# side by side: the iteration benchmark of build-bench/ and of
# build-bench-checked/, run one after the other in alternating rounds so that
# the host's noise falls on both alike. Prints, per N, the median ns per row
# of each and their ratio, checked / trapped.
#
#   bench/modes.sh            (5 rounds)
#   ROUNDS=9 bench/modes.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${ROUNDS:-5}
source "$root/bench/median.sh"
trapped=$root/build-bench/bench/iteration_bench
checked=$root/build-bench-checked/bench/iteration_bench
for program in "$trapped" "$checked"; do
  [[ -x $program ]] || { echo "no benchmark at $program (build the bench presets first)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "iteration/N ... per_row=6.28ns" -> "N 6.28"
figures() {
  "$1" --benchmark_filter='^iteration/' --benchmark_min_time=0.2 2>/dev/null |
    sed -n 's|^iteration/\([0-9]*\) .*per_row=\([0-9.]*\)ns.*|\1 \2|p'
}
for ((round = 1; round <= rounds; round++)); do
  figures "$trapped" >>"$work/trapped"
  figures "$checked" >>"$work/checked"
done
printf '%10s %14s %14s %8s\n' N trapped checked ratio
for N in $(cut -d' ' -f1 "$work/trapped" | sort -nu); do
  t=$(awk -v n="$N" '$1 == n { print $2 }' "$work/trapped" | median)
  c=$(awk -v n="$N" '$1 == n { print $2 }' "$work/checked" | median)
  awk -v n="$N" -v t="$t" -v c="$c" 'BEGIN { printf "%10s %11s ns %11s ns %8.3f\n", n, t, c, c / t }'
done
