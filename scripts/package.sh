#!/usr/bin/env bash
# Builds the programs alone (no tests), makes the Debian package with cpack
# and checks it with lintian, which must report no error. JOBS limits the
# parallel jobs of the build.
#
#   scripts/package.sh [BUILD-FOLDER]     (default: build-package/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
scripts/ensure-deps.sh package
cmake --preset programs -B "$build" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}"
rm -f "$build"/tolvik_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/tolvik_*.deb)
# --fail-on error: warnings are shown, only errors fail.
lintian --fail-on error "$deb"
echo "package.sh: $deb"
