#!/usr/bin/env bash
# Times Tolvik as installed against the two floor programs, ncurses
# (bench/floor.c) and escape sequences by hand (bench/escape_floor.c), and,
# where installed, dialog and whiptail: one run, each in a fresh 80x25
# pseudo-terminal, their keys in turn (TERM=xterm-256color, LC_ALL=C.UTF-8). Prints
# the medians with their ratios to both floors, and the launch cycle through
# `menu`. docs/performance.md holds the table of the last run.
#
#   scripts/bench.sh [ROUNDS] [BUILD-FOLDER] [RUNS]     (default: 21, build/, 1)
#
# With RUNS above 1 it runs the whole benchmark that many times one after
# another and ends with Tolvik's ratios to the escape floor in each run.
#
# The measurer and every program it starts run on two CPUs of their own
# (BENCH_CPUS, a taskset list; by default the last two where there are four
# or more, and none to stop it: BENCH_CPUS=all): where they land otherwise
# moves a sub-millisecond reply by a tenth from program to program.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-21}
build=${2:-build}
runs=${3:-1}
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" >/dev/null
# What is measured is what `cmake --install` puts in place.
stage=$(realpath "$build")/bench-stage
rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null
menus=$(mktemp -d)
trap 'rm -rf "$menus"' EXIT
"$build"/make-bench-menu "$menus"
peers=()
for peer in dialog whiptail; do
  if path=$(command -v "$peer"); then peers+=("--$peer" "$path"); fi
done
echo "$(uname -srm), $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(date -u +%Y-%m-%d)"
cpus=${BENCH_CPUS:-}
if [ -z "$cpus" ] && [ "$(nproc)" -ge 4 ]; then cpus="$(($(nproc) - 2)),$(($(nproc) - 1))"; fi
pin=()
if [ -n "$cpus" ] && [ "$cpus" != all ] && command -v taskset >/dev/null; then
  pin=(taskset -c "$cpus")
  echo "on CPUs $cpus"
fi
"${pin[@]}" "$build"/pty-bench --rounds "$rounds" --runs "$runs" --dir "$menus" --floor "$(realpath "$build")/bench-floor" \
  --escape-floor "$(realpath "$build")/bench-escape-floor" \
  --tolvik "$stage/bin/tolvik" --menu "$stage/bin/menu" "${peers[@]}"
