#!/usr/bin/env bash
# Kills the real shell with SIGKILL at random moments of a burst of saves,
# again and again, in a pseudo-terminal run by tmux with a HOME of its own.
# Each burst toggles the one entry's description between AAAA and BBBB
# through the modify dialog (F3), one save a toggle. After each kill the
# menu file must be exactly one of the two menus; the next start must load
# it, and its first save must leave no temporary file beside it.
#
#   scripts/kill_saves.sh [ROUNDS] [TOLVIK]     (300 rounds, build/tolvik)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-300}
tolvik=$(realpath "${2:-build/tolvik}")
[[ -x $tolvik ]] || { echo "kill_saves: no program at $tolvik" >&2; exit 2; }
command -v tmux >/dev/null || { echo "kill_saves: tmux is not installed" >&2; exit 2; }

home=$(mktemp -d)
trap 'tmux -S "$home/tmux.sock" kill-server 2>/dev/null || true; rm -rf "$home"' EXIT
menus=$home/menus
mkdir "$menus"

# One command entry: description, drive C, path \, command LS, no parameters.
zeros() { head -c "$1" /dev/zero; }
record() {
  printf '\0\004%s' "$1"; zeros 76  # IsSubmenu, Description
  printf 'C\001\\'; zeros 78        # Drive, Path
  printf '\002LS'; zeros 78         # Command
  zeros 1; zeros 81; zeros 186      # AskParams, ParamPrompt, reserved
}
record AAAA >"$home/a"
record BBBB >"$home/b"
cp "$home/a" "$menus/MAIN.MNU"

t() { tmux -S "$home/tmux.sock" "$@"; }

# Waits up to 10 seconds for the pane to show `text`.
wait_for() {
  for _ in $(seq 200); do
    t capture-pane -p 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  echo "kill_saves: the screen never showed '$1':" >&2
  t capture-pane -p >&2 || true
  return 1
}

leftovers() { find "$menus" -maxdepth 1 -name '.\[MAIN.MNU\]*' | wc -l; }

# One save that changes nothing: the description, drive, path and command
# kept with Enter, no parameters.
unchanged=(F3 Enter Enter Enter Enter n)
toggle() {  # from $1 to $2
  echo F3 BSpace BSpace BSpace BSpace "$2" Enter Enter Enter Enter n
}

left_behind=0 old=0 new=0
for ((round = 1; round <= rounds; round++)); do
  t -f /dev/null new-session -d -x 80 -y 25 -c "$menus" "HOME='$home' exec '$tolvik'"
  wait_for "Main menu." || exit 1
  shown=$(t capture-pane -p | sed -n 2p)
  [[ $shown == AAAA* || $shown == BBBB* ]] || { echo "round $round: the menu shows '$shown'" >&2; exit 1; }
  # The next start's first save removes what the last kill left. The save
  # puts a new file in the old one's place: its inode tells that it ran.
  inode=$(stat -c %i "$menus/MAIN.MNU")
  t send-keys "${unchanged[@]}"
  for _ in $(seq 200); do
    [[ $(stat -c %i "$menus/MAIN.MNU") != "$inode" ]] && break
    sleep 0.05
  done
  [[ $(stat -c %i "$menus/MAIN.MNU") != "$inode" ]] || { echo "round $round: the save never came" >&2; exit 1; }
  if [[ $(leftovers) != 0 ]]; then
    echo "round $round: the first save after a kill left a temporary file" >&2
    ls -la "$menus" >&2
    exit 1
  fi
  # A burst of toggles, killed at a random moment.
  from=${shown:0:4}
  keys=()
  for ((i = 0; i < 20; i++)); do
    to=$([[ $from == AAAA ]] && echo BBBB || echo AAAA)
    read -ra step <<<"$(toggle "$from" "$to")"
    keys+=("${step[@]}")
    from=$to
  done
  pid=$(t display -p '#{pane_pid}')
  t send-keys "${keys[@]}"
  sleep "0.$(printf '%03d' $((RANDOM % 300)))"
  kill -KILL "$pid"
  t kill-server 2>/dev/null || true
  sleep 0.02
  if cmp -s "$menus/MAIN.MNU" "$home/a"; then
    old=$((old + 1))
  elif cmp -s "$menus/MAIN.MNU" "$home/b"; then
    new=$((new + 1))
  else
    echo "round $round: MAIN.MNU is neither menu ($(stat -c %s "$menus/MAIN.MNU") bytes)" >&2
    exit 1
  fi
  [[ $(leftovers) != 0 ]] && left_behind=$((left_behind + 1))
done
echo "kill_saves: $rounds kills; MAIN.MNU whole every time (AAAA $old, BBBB $new);" \
  "$left_behind kills left a temporary file, each removed by the next start's first save"
