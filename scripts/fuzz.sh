#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (in build-fuzz/) and runs
# one of them, or each in turn, for SECONDS (default 60) over its corpus.
#
#   scripts/fuzz.sh [TARGET|all] [SECONDS]
#
# TARGET is one of the build's fuzz targets (key_decoder, batch_script, ...: the build's list,
# build-fuzz/fuzz/targets.txt, names them all). New inputs that
# widen coverage go to build-fuzz/corpus/TARGET (the committed seed corpus is
# only read). A crash is kept as a file under fuzz-crashes/TARGET/; copy it
# into the target's committed corpus folder and the regular test
# fuzz.TARGET_fuzz.corpus replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-all}
seconds=${2:-60}
build=${FUZZ_BUILD_DIR:-build-fuzz}

scripts/ensure-deps.sh fuzz
cmake --preset fuzz -B "$build" >/dev/null

# The targets and their committed corpus folders, as the build lists them.
declare -A corpus=()
names=()
while read -r name folder; do
  corpus[${name%_fuzz}]=$folder
  names+=("${name%_fuzz}")
done <"$build/fuzz/targets.txt"
if [ "$target" = all ]; then
  targets=("${names[@]}")
elif [ -n "${corpus[$target]:-}" ]; then
  targets=("$target")
else
  echo "fuzz.sh: unknown target '$target' (${names[*]} or all)" >&2
  exit 2
fi
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target "${targets[@]/%/_fuzz}"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
for t in "${targets[@]}"; do
  work="$PWD/$build/corpus/$t"
  crashes="$PWD/fuzz-crashes/$t"
  mkdir -p "$work" "$crashes"
  echo "== $t: $seconds s"
  if ! "$build/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$crashes/" -print_final_stats=1 "$work" "${corpus[$t]}" 2>"$build/$t.log"; then
    echo "fuzz.sh: $t found a crash; it is kept in $crashes/ (log: $build/$t.log)" >&2
    status=1
  fi
  grep -E "^stat::number_of_executed_units|^Done" "$build/$t.log" || true
done
exit $status
