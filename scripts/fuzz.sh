#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (in build-fuzz/) and runs
# one of them, or each in turn, for SECONDS (default 60) over its corpus.
#
#   scripts/fuzz.sh [TARGET|all] [SECONDS]
#
# TARGET is key_decoder, terminfo, menu_file, shell or batch_script. New inputs that
# widen coverage go to build-fuzz/corpus/TARGET (the committed seed corpus is
# only read). A crash is kept as a file under fuzz-crashes/TARGET/; copy it
# into the target's committed corpus folder and the regular test
# fuzz.TARGET_fuzz.corpus replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-all}
seconds=${2:-60}
build=${FUZZ_BUILD_DIR:-build-fuzz}

declare -A corpus=(
  [key_decoder]=src/terminal/fuzz/corpus
  [terminfo]=src/terminal/fuzz/terminfo_corpus
  [menu_file]=src/menus/fuzz/corpus
  [shell]=src/shell/fuzz/corpus
  [batch_script]=src/driver/fuzz/corpus
)
if [ "$target" = all ]; then
  targets=(key_decoder terminfo menu_file shell batch_script)
elif [ -n "${corpus[$target]:-}" ]; then
  targets=("$target")
else
  echo "fuzz.sh: unknown target '$target' (key_decoder, terminfo, menu_file, shell, batch_script or all)" >&2
  exit 2
fi

scripts/ensure-deps.sh
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVIK_FUZZ=ON >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target "${targets[@]/%/_fuzz}"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
for t in "${targets[@]}"; do
  work="$PWD/$build/corpus/$t"
  crashes="$PWD/fuzz-crashes/$t"
  mkdir -p "$work" "$crashes"
  echo "== $t: $seconds s"
  if ! "$build/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$crashes/" -print_final_stats=1 "$work" "$PWD/${corpus[$t]}" 2>"$build/$t.log"; then
    echo "fuzz.sh: $t found a crash; it is kept in $crashes/ (log: $build/$t.log)" >&2
    status=1
  fi
  grep -E "^stat::number_of_executed_units|^Done" "$build/$t.log" || true
done
exit $status
