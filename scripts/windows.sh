#!/usr/bin/env bash
# Builds Tolvik for 64-bit Windows with mingw-w64, runs its tests under Wine
# and packs tolvik-VERSION-win64.zip (TOLVIK.EXE, MNU.EXE, MENU.BAT, the demo
# menus, README.txt) in build-win64/. The configure line, for a build by hand:
#   cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set -euo pipefail
cd "$(dirname "$0")/.."
WINDOWS_BUILD=1 scripts/ensure-deps.sh
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || [ ! -x /usr/lib/wine/wine64 ]; then
  echo "windows.sh: mingw-w64 and Wine are needed (g++-mingw-w64-x86-64-posix, wine64)" >&2
  exit 1
fi
build=${TOLVIK_WINDOWS_BUILD:-build-win64}
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --timeout 120 --output-on-failure
(cd "$build" && cpack -G ZIP)
ls "$build"/tolvik-*-win64.zip
