#!/usr/bin/env bash
# Takes the README's picture of the demo: the menu in a real xterm (80 x 25,
# the fixed font, UTF-8) on a virtual X display, saved as a PNG.
#
#   scripts/screenshot.sh [PNG]     (default: docs/screenshot.png)
#
# As root it installs what it needs (xvfb, xterm, x11-apps for xwd, netpbm,
# xfonts-base); nothing else needs these packages.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}

tools=(xvfb xterm x11-apps netpbm xfonts-base)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "screenshot.sh: install first: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

scripts/ensure-deps.sh programs
cmake --preset programs --log-level=NOTICE >/dev/null
cmake --build build-programs -j"${JOBS:-$(nproc)}" >/dev/null
build=$PWD/build-programs

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/demo"
"$build/make-demo-menu" "$work/demo"

# A display number of its own, told by Xvfb once it listens.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 -u "$fd" number || { echo "screenshot.sh: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$number

title=tolvik-demo
(cd "$work/demo" && LC_ALL=C.UTF-8 exec xterm -T "$title" -geometry 80x25+0+0 -b 0 -bw 0 \
  -fn '-misc-fixed-medium-r-normal--18-*-*-*-c-*-iso10646-1' -bg black -fg gray90 \
  -e env TERM=xterm "$build/menu" --dos-drive D=DOS) &
pids+=($!)
# The menu is drawn once its title is there; give the window time to map and draw.
for _ in $(seq 100); do
  xwd -name "$title" -silent >"$work/shot.xwd" 2>/dev/null && break
  sleep 0.1
done
sleep 1.5
xwd -name "$title" -silent >"$work/shot.xwd"
mkdir -p "$(dirname "$out")"
xwdtopnm "$work/shot.xwd" 2>/dev/null | pnmtopng -compression 9 >"$out"
echo "screenshot.sh: $out"
