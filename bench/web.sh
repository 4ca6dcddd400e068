#!/usr/bin/env bash
# The browser build's times under Node beside the native program's (see
# bench/web.js): builds the page and the native release program, then runs
# the measurements.
#
#   bench/web.sh                     (200 example calls, 5 rounds of the large grid)
#   CALLS=500 ROUNDS=9 bench/web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib.sh
tools/build-web >/dev/null
configure_and_build release burgers >/dev/null
node bench/web.js
