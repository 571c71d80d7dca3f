#!/usr/bin/env bash
# Writes cmake/tolvik.order and cmake/menu.order, the order in which the
# installed tolvik's and menu's functions are linked
# (cmake/TolvikLayout.cmake): first every function that a real run does not
# call, by name, then those it calls, the most used last.
# The kernel maps the file's pages around each page a program touches, 64 KiB
# at a time, so the code of the start, the keys and the ESC is kept together
# and beside the call stubs at the end of the code, where it is paged in as
# a few windows instead of the whole program.
#
#   scripts/layout-order.sh [BUILD-FOLDER [PROGRAM...]]   (default: build/, tolvik menu)
#
# The run: the program in an 80x25 tmux pane over the benchmark's 24-entry
# menu, under valgrind's callgrind (which sees the C++ runtime linked in
# too), 20 moves, a burst of 200 keys, ESC; `menu` (which runs the shell
# beside it, untraced) first runs an entry's command, Enter, and ESC ends
# the shell it starts again. Needs valgrind and tmux, and a build with the
# benchmarks (make-bench-menu) linked by lld. Run it again when the code has
# changed much: a stale order only costs memory, never the build.
set -euo pipefail
export LC_ALL=C  # one collation for sort and comm
cd "$(dirname "$0")/.."
build=${1:-build}
shift $(($# > 0 ? 1 : 0))
[ $# -gt 0 ] || set -- tolvik menu
for tool in valgrind tmux awk; do
  command -v "$tool" >/dev/null || { echo "layout-order.sh: $tool is needed" >&2; exit 1; }
done
for name in "$@"; do
  # The map is written by the link with lld (cmake/TolvikLayout.cmake).
  [ -x "$build/$name" ] && [ -s "$build/$name.map" ] || {
    echo "layout-order.sh: $build has no $name linked by lld (install lld and build again)" >&2
    exit 1
  }
done
[ -x "$build/make-bench-menu" ] || { echo "layout-order.sh: $build has no make-bench-menu (build the benchmarks)" >&2; exit 1; }

scratch=$(mktemp -d)
socket=layout-order-$$
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$scratch"' EXIT

# Waits up to 60 s for CONDITION (a command) to hold.
wait_for() {
  for _ in $(seq 600); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  echo "layout-order.sh: the traced shell did not get on (waited for: $*)" >&2
  exit 1
}
drawn() { tmux_ capture-pane -p 2>/dev/null | grep -q '[A-Za-z]'; }
ended() { ! tmux_ has-session 2>/dev/null; }

# number HEX: in awk, the value of a hexadecimal address.
hex_number='
  function number(hex,   i, n) {
    n = 0; hex = tolower(hex); sub(/^0x/, "", hex)
    for (i = 1; i <= length(hex); i++) n = n * 16 + index("0123456789abcdef", substr(hex, i, 1)) - 1
    return n
  }'

# trace RUN PROGRAM [ARGUMENT...]: one traced run in a fresh copy of the
# benchmark's menu; adds to $scratch/ran the instructions of PROGRAM that
# ran, as distances from the start of main, with how often (callgrind's
# cost lines; a call's line counts the calling instruction) and RUN.
trace() {
  local run=$1 program=$2 words
  shift 2
  words=$(printf ' %q' "$(realpath "$program")" "$@")
  rm -rf "$scratch/menu" "$scratch/callgrind.out"
  mkdir "$scratch/menu"
  chmod 755 "$scratch" "$scratch/menu"  # a locked login's folder is open to read
  "$build/make-bench-menu" "$scratch/menu"
  tmux_ new-session -d -x 80 -y 25 -c "$scratch/menu" \
    "env TERM=xterm-256color LC_ALL=C.UTF-8 valgrind --tool=callgrind --dump-instr=yes --dump-line=no \
       --compress-pos=no --callgrind-out-file=$scratch/callgrind.out$words 2>$scratch/valgrind.log"
  wait_for drawn
  for i in $(seq 20); do
    if [ $((i % 2)) -eq 1 ]; then tmux_ send-keys Down; else tmux_ send-keys Up; fi
    sleep 0.1
  done
  mapfile -t burst < <(yes Down | head -n 200)
  tmux_ send-keys "${burst[@]}"
  sleep 2
  if [ "$(basename "$program")" = menu ]; then
    tmux_ send-keys Enter  # the entry's command, and the shell again
    sleep 2
  fi
  tmux_ send-keys Escape
  wait_for ended
  [ -s "$scratch/callgrind.out" ] || { cat "$scratch/valgrind.log" >&2; exit 1; }
  awk -v object="$(realpath "$program")" -v run="$run" "$hex_number"'
    # "(id) name" names an id the first time, "(id)" alone after that.
    function named(field, table,   id, rest) {
      if (match(field, /^\([0-9]+\)/)) {
        id = substr(field, 2, RLENGTH - 2); rest = substr(field, RLENGTH + 2)
        if (rest != "") table[id] = rest
        return table[id]
      }
      return field
    }
    /^ob=/ { ob = named(substr($0, 4), objects); next }
    /^cob=/ { named(substr($0, 5), objects); next }
    /^fn=/ { fn = named(substr($0, 4), functions); mine = (ob == object); next }
    /^cfn=/ { named(substr($0, 5), functions); next }
    /^calls=/ { call = 1; next }
    /^0x/ && mine {
      at = number($1); ran[at] += call ? 1 : $2
      if (fn == "main" && (!main || at < main)) main = at
    }
    { call = 0 }
    END { for (at in ran) print at - main, ran[at], run }
  ' "$scratch/callgrind.out" >>"$scratch/ran"
}

# write_order NAME: traces the program NAME and writes cmake/NAME.order.
write_order() {
  local name=$1 program=$build/$1 map=$build/$1.map order=cmake/$1.order
  : >"$scratch/ran"
  trace 1 "$program"
  # A locked login runs code of its own: it lies before the code of the
  # plain run, which stays at the end.
  if [ "$name" = menu ]; then trace 2 "$program" --locked --idle-timeout 1h --log-file "$scratch/audit.log"; fi

  # The order names symbols, but the linker moves sections: a name listed
  # among the cold ones takes every function of its section along (the
  # start-up code of crtbegin, a library object without a section per
  # function). So the sections of the code come from the link map, a section
  # is called when an instruction in it ran, and a name that a called section
  # has is never listed as cold (local names repeat from file to file).
  awk "$hex_number"'
    NR == FNR { ran[$1] += $2; if ($3 == 1) plain[$1] = 1; next }
    # After the address, size and alignment, an output section stands one
    # column on, an input section nine, and its symbols seventeen.
    {
      if (!match($0, /^ +[0-9a-f]+ +[0-9a-f]+ +[0-9a-f]+ +[0-9]+/)) next
      end = RLENGTH; match($0, /^ +[0-9a-f]+ +[0-9a-f]+ +[0-9a-f]+ +[0-9]+ +/); indent = RLENGTH - end
    }
    indent == 1 { text = ($5 == ".text"); next }
    !text { next }
    indent == 9 { n++; from[n] = number($1); size[n] = number($3); next }
    indent == 17 { names[n] = names[n] " " $5; if ($5 == "main") main_at = number($1) }
    END {
      for (distance in ran) {
        a = main_at + distance; lo = 1; hi = n
        while (lo < hi) { mid = int((lo + hi + 1) / 2); if (from[mid] <= a) lo = mid; else hi = mid - 1 }
        if (from[lo] <= a && a < from[lo] + size[lo]) { cost[lo] += ran[distance]; if (distance in plain) first[lo] = 1 }
      }
      for (i = 1; i <= n; i++) if (i in cost) { k = split(names[i], list, " "); for (j = 1; j <= k; j++) hot[list[j]] = 1 }
      for (i = 1; i <= n; i++) {
        k = split(names[i], list, " ")
        for (j = 1; j <= k; j++) {
          if (i in cost) print "hot", (i in first) + 0, cost[i], list[j]
          else if (!(list[j] in hot)) print "cold", 0, 0, list[j]
        }
      }
    }' "$scratch/ran" "$map" >"$scratch/sections"
  awk '$1 == "cold" { print $4 }' "$scratch/sections" | sort -u >"$scratch/cold"
  awk '$1 == "hot" { print $2, $3, $4 }' "$scratch/sections" | sort -k1,1n -k2,2n -k3,3 | awk '!seen[$3]++ { print $3 }' >"$scratch/hot"
  {
    echo "# The link order of $name's functions: written by scripts/layout-order.sh, which says why."
    cat "$scratch/cold" "$scratch/hot"
  } >"$order"
  echo "$order: $(wc -l <"$scratch/hot") functions called, $(wc -l <"$scratch/cold") not"
}

for name in "$@"; do write_order "$name"; done
