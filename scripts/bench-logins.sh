#!/usr/bin/env bash
# Many locked logins on one machine: LOGINS copies of `menu --locked`, as
# installed, each in an 80x25 pseudo-terminal of its own, each sent a stream
# of highlight moves; prints the memory of all of them against one bash,
# the median and 99th-percentile key reply, the keys left unanswered and the
# CPU they take once the keys stop. docs/performance.md holds the last run.
# Run it as root: a locked menu folder must not belong to the user.
#
#   scripts/bench-logins.sh [LOGINS] [MOVES] [BUILD-FOLDER]   (default: 200, 50, build/)
set -euo pipefail
cd "$(dirname "$0")/.."
logins=${1:-200}
moves=${2:-50}
build=${3:-build}
if [ "$(id -u)" != 0 ]; then
  echo "bench-logins.sh: run it as root: a locked menu folder must not belong to the user it runs as" >&2
  exit 2
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
stage=$(realpath "$build")/bench-stage
rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/menus"
chmod 755 "$work" "$work/menus"
"$build"/make-bench-menu "$work/menus"
echo "$(uname -srm), $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(date -u +%Y-%m-%d)"
"$build"/logins-bench --menu "$stage/bin/menu" --dir "$work/menus" --logins "$logins" --moves "$moves" \
  --log-file "$work/audit.log"
echo "audit lines written        $(wc -l < "$work/audit.log")"
