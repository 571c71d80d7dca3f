#!/usr/bin/env bash
# Builds the whole suite with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (any report fails its test), in build-fuzz/
# beside the fuzz targets, and runs it.
#
#   scripts/sanitize.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD_DIR:-build-fuzz}
scripts/ensure-deps.sh fuzz
cmake --preset sanitize -B "$build" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 180
