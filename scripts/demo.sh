#!/bin/sh
# Runs menu, the outside loop, in the demo folder, making the folder and its
# small ready-made menu first if it has no MAIN.MNU yet.
#
#   scripts/demo.sh [FOLDER [MENU-OPTION...]]
#
# FOLDER defaults to demo/ under the repository; the programs are taken from
# build/ under it, or from $BUILD_DIR. Options after FOLDER go to `menu`; by
# default it waits for Enter after each command (--pause), so that what a
# command shows stays on the screen until the menu comes back. FOLDER/DOS is
# always the DOS drive D:, whose program runs in DOSBox (package dosbox).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
demo=${1:-$root/demo}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- --pause

for program in menu make-demo-menu; do
  if [ ! -x "$build/$program" ]; then
    echo "demo.sh: $build/$program is missing; build first:" >&2
    echo "  cmake -S '$root' -B '$build' && cmake --build '$build'" >&2
    exit 1
  fi
done

mkdir -p "$demo"
[ -f "$demo/MAIN.MNU" ] || "$build/make-demo-menu" "$demo"
mkdir -p "$demo/DOS"
cd "$demo"
exec "$build/menu" --dos-drive D=DOS "$@"
