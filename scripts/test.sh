#!/usr/bin/env bash
# Installs what the tests need, builds everything in build/ and runs every
# test. JOBS limits the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh tests
cmake --preset release >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}"
ctest --test-dir build --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 120
