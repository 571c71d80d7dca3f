#!/bin/sh
# wine-run.sh PREFIX PROGRAM [ARG...]: runs a Windows program under Wine,
# quiet, in the Wine prefix PREFIX (made on first use, which takes a while;
# the Windows build keeps one in its build folder for every test).
set -eu
prefix=$1
shift
export WINEDEBUG=-all
export WINEPREFIX="$prefix"
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
exec "$wine" "$@"
