# shellcheck shell=bash
# Sourced by tools/test-windows and tools/test-platforms, from the top of the
# checkout: a wine prefix for the Windows executable's whole runs, with one
# server for all the runs that ends with the script.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
[ -x "$wineserver" ] || wineserver=/usr/lib/wine/wineserver
export WINEPREFIX=${WINEPREFIX:-$PWD/build-windows/wineprefix}
export WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY

# A fresh prefix takes a few seconds to make. The server ends with the
# script, with every process of this prefix.
[ -f "$WINEPREFIX/system.reg" ] || "$wine" wineboot -i </dev/null >/dev/null 2>&1
"$wineserver" -p </dev/null >/dev/null 2>&1 || true
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT

# The prefix's registry sets COMSPEC for every program, which would hide the
# variable that the tests set or unset.
environment='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
if "$wine" reg query "$environment" /v ComSpec </dev/null >/dev/null 2>&1; then
  "$wine" reg delete "$environment" /v ComSpec /f </dev/null >/dev/null 2>&1
fi
