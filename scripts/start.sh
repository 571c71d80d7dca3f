#!/usr/bin/env bash
# The quick start: installs what the programs need, builds them alone (no
# tests, in build-programs/), and starts the menu in the demo folder.
# JOBS limits the parallel jobs of the build.
#
#   scripts/start.sh [FOLDER [MENU-OPTION...]]     (as scripts/demo.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh programs
# Only what was left out, and why, is shown of the configure step.
cmake --preset programs --log-level=NOTICE >/dev/null
echo "Building tolvik, menu and mnu in build-programs/"
cmake --build build-programs -j"${JOBS:-$(nproc)}" >/dev/null
BUILD_DIR=$PWD/build-programs exec scripts/demo.sh "$@"
