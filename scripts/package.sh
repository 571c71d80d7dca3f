#!/usr/bin/env bash
# Builds the programs alone (no tests), makes the Debian package with cpack
# and checks it with lintian, which must report no error, no warning and no
# missing hardening. JOBS limits the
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
# The pedantic run, every tag shown; an error, a warning or any hardening
# tag (some are only informational) fails.
tags=$(lintian --pedantic --display-info --fail-on error,warning "$deb") || { echo "$tags"; exit 1; }
echo "$tags"
if grep -q hardening- <<<"$tags"; then
  echo "package.sh: the programs lack hardening" >&2
  exit 1
fi
echo "package.sh: $deb"
