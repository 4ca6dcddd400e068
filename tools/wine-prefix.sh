# shellcheck shell=bash
# Sourced by tools/test-windows, tools/test-platforms and tools/test-package,
# from the top of the checkout: a wine prefix for the Windows executable's
# whole runs (WINEPREFIX, by default build-windows/wineprefix), with one
# server for all the runs that ends with the script.
#
# The prefix's registry sets COMSPEC to cmd.exe for every program, which would
# hide the variable that the tests set or unset: it is taken out, unless
# WINE_KEEP_COMSPEC=1 asks for the prefix as a user's machine has it.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
[ -x "$wineserver" ] || wineserver=/usr/lib/wine/wineserver
export WINEPREFIX=${WINEPREFIX:-$PWD/build-windows/wineprefix}
export WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY

# A fresh prefix takes a few seconds to make; nothing may wait for a window.
# The server ends with the script, with every process of this prefix.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  timeout 120 "$wine" wineboot -i </dev/null >/dev/null 2>&1 || {
    echo "wine-prefix.sh: wineboot did not finish" >&2
    exit 1
  }
fi
"$wineserver" -p </dev/null >/dev/null 2>&1 || true
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT

environment='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
if [ "${WINE_KEEP_COMSPEC:-}" != 1 ] &&
  "$wine" reg query "$environment" /v ComSpec </dev/null >/dev/null 2>&1; then
  "$wine" reg delete "$environment" /v ComSpec /f </dev/null >/dev/null 2>&1
fi
