# shellcheck shell=bash
# Sourced by the benchmark scripts. median: the middle of the numbers on
# standard input, one a line; of an even count, the lower of the two middle
# ones, a value that was measured.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
