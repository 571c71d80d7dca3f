#!/usr/bin/env bash
# The Windows programs in Wine's console, driven through tmux:
#   console_run.sh loop    WINE_RUN PREFIX BUILD SOURCE
#   console_run.sh console WINE_RUN PREFIX BUILD SOURCE
# loop: MENU.BAT in a demo folder under cmd.exe; an entry that writes a file
# runs, the menu comes back, ESC ends the loop. console: the demo menu's
# colours, F1, an entry added with F2, a submenu, ESC and Ctrl+C out with
# the console as it was (empty: Wine's console does not keep what the
# terminal showed before), and a window too small.
#   console_run.sh keys    WINE_RUN PREFIX BUILD SOURCE
# keys: the console host alone (console_probe.exe) shows the BIOS codes of
# the keys tmux types: F1, Shift+F5, Ctrl+F2, Alt+F1, the arrows, a letter.
#   console_run.sh mnu     WINE_RUN PREFIX BUILD SOURCE
# mnu: MNU.EXE dumps the demo menus as TOML and loads them into an empty
# folder byte for byte. Every wait has a limit, so nothing hangs.
set -euo pipefail
mode=$1 wine_run=$2 prefix=$3 build=$4 source=$5

command -v tmux >/dev/null || { echo "tmux is not installed"; exit 77; }
work=$(mktemp -d)
session="tolvik-win-$$"
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$build/TOLVIK.EXE" "$build/MNU.EXE" "$build/console_probe.exe" "$source/windows/MENU.BAT" "$build"/examples/*.MNU "$work/"

fail() { echo "FAIL: $*"; echo "--- screen:"; tmux capture-pane -p -t "$session" || true; exit 1; }
screen() { tmux capture-pane -p -t "$session"; }
# wait_for TEXT [SECONDS]: until the screen shows TEXT.
wait_for() {
  local limit=$(( ${2:-60} * 10 ))
  for ((i = 0; i < limit; i++)); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "no \"$1\" on the screen"
}
# Until Wine's console has taken the terminal's input raw: keys typed
# before that are echoed by the terminal and never reach the program.
wait_raw() {
  local tty
  tty=$(tmux display -p -t "$session" '#{pane_tty}')
  for ((i = 0; i < 600; i++)); do
    stty -F "$tty" -a | grep -q -- '-icanon' && return 0
    sleep 0.1
  done
  fail "the console never took the terminal's input"
}
# ready TEXT: the program shows TEXT and reads its keys.
ready() {
  wait_for "$1"
  wait_raw
}
wait_gone() {
  for ((i = 0; i < 300; i++)); do
    screen | grep -qF -- "$1" || return 0
    sleep 0.1
  done
  fail "\"$1\" stays on the screen"
}

# start PROGRAM [ARG...]: in the scratch folder, under Wine, its exit code
# shown after it, in a window of ROWS rows (25 unless set).
start() {
  tmux new-session -d -s "$session" -x 80 -y "${ROWS:-25}" \
    "cd '$work' && clear && '$wine_run' '$prefix' $*; echo ENDED WITH \$?; sleep 600"
}

case $mode in
  loop)
    start cmd /c MENU.BAT
    ready "Main menu."
    tmux send-keys -t "$session" Down Down Down Enter
    for ((i = 0; i < 600; i++)); do [ -s "$work/NOTES.TXT" ] && break; sleep 0.1; done
    [ -s "$work/NOTES.TXT" ] || fail "the entry wrote no NOTES.TXT"
    # The script's last line, MENU, starts the shell again.
    ready "Main menu."
    tmux send-keys -t "$session" Escape
    wait_for "ENDED WITH 0"
    if [ -f "$work/()TEMP.BAT" ] && grep -q '^MENU' "$work/()TEMP.BAT"; then fail "the leaving script names MENU"; fi
    echo "loop: the entry ran, the menu came back, ESC ended the loop"
    ;;
  console)
    start 'TOLVIK.EXE'
    ready "Main menu."
    # The highlight: yellow (93) on red (41), as the PC's attribute 4Eh.
    tmux capture-pane -p -e -t "$session" | grep -q $'\e\\[93m\e\\[41mShow the date' ||
      fail "no yellow on red highlight"
    tmux send-keys -t "$session" F1
    wait_for "List of available commands"
    tmux send-keys -t "$session" Escape
    wait_for "Main menu."
    # An entry added with F2 is saved through the Win32 file seam.
    tmux send-keys -t "$session" F2
    wait_for "description of the new entry"
    tmux send-keys -t "$session" "Say hi" Enter
    wait_for "create a submenu"
    tmux send-keys -t "$session" n
    wait_for "Which drive"
    tmux send-keys -t "$session" c
    wait_for "Path of the command"
    tmux send-keys -t "$session" '\' Enter
    wait_for "Command to be executed"
    tmux send-keys -t "$session" "ECHO hi" Enter
    wait_for "specify parameters"
    tmux send-keys -t "$session" n
    wait_for "Which line of the menu"
    tmux send-keys -t "$session" 6 Enter
    wait_gone "Which line of the menu"
    wait_for "Say hi"
    [ "$(stat -c %s "$work/MAIN.MNU")" = 3072 ] || fail "MAIN.MNU does not hold six records"
    tmux send-keys -t "$session" Down Down Down Down Enter
    wait_for "Show the Windows version"
    tmux send-keys -t "$session" Escape
    wait_for "Note the time in NOTES.TXT"
    # A resize is not tried: Wine's console keeps its first size under tmux.
    tmux send-keys -t "$session" Escape
    wait_for "ENDED WITH 0"
    # The console's contents as they were before the program: empty.
    if screen | grep -q "Main menu."; then fail "the menu stays on the console"; fi
    # Ctrl+C is the PC's Ctrl+Break, which ends the program with 255, the
    # console put back; the console's own handler would end it with no code of ours.
    tmux kill-session -t "$session"
    start 'TOLVIK.EXE'
    ready "Main menu."
    tmux send-keys -t "$session" C-c
    wait_for "ENDED WITH 255"
    if screen | grep -q "Main menu."; then fail "the menu stays on the console after Ctrl+C"; fi
    # A window smaller than 80 x 24 shows the message alone; ESC leaves.
    tmux kill-session -t "$session"
    ROWS=20 start 'TOLVIK.EXE'
    ready "Tolvik needs a terminal of at least 80 x 24"
    tmux send-keys -t "$session" Escape
    wait_for "ENDED WITH 0"
    echo "console: colours, F1, an entry added with F2 and saved, a submenu, ESC and Ctrl+C out with the console restored, a small window"
    ;;
  keys)
    start console_probe.exe
    wait_raw
    # key name, then the character and scan code the BIOS gives for it
    keys=(F1 S-F5 C-F2 M-F1 Up Down a Enter)
    codes=("00 3B" "00 58" "00 5F" "00 68" "00 48" "00 50" "61 1E" "0D 1C")
    for key in "${keys[@]}"; do tmux send-keys -t "$session" "$key"; sleep 0.2; done
    wait_for "key ${codes[-1]}"
    for i in "${!keys[@]}"; do
      line=$(screen | sed -n "$((i + 1))p")
      [ "$line" = "key ${codes[$i]}" ] || fail "${keys[$i]} gave \"$line\", not key ${codes[$i]}"
    done
    tmux send-keys -t "$session" Escape
    wait_for "ENDED WITH 0"
    echo "keys: ${keys[*]} as their BIOS codes"
    ;;
  mnu)
    mkdir "$work/loaded"
    (cd "$work" && "$wine_run" "$prefix" MNU.EXE dump >menus.toml) || { echo "FAIL: mnu dump"; exit 1; }
    (cd "$work/loaded" && "$wine_run" "$prefix" ../MNU.EXE load ../menus.toml) || { echo "FAIL: mnu load"; exit 1; }
    for menu in MAIN.MNU TOOLS.MNU; do
      cmp "$work/$menu" "$work/loaded/$menu" || { echo "FAIL: $menu differs after dump and load"; exit 1; }
    done
    echo "mnu: the demo menus dumped and loaded byte for byte"
    ;;
  *)
    echo "usage: console_run.sh loop|console|keys|mnu WINE_RUN PREFIX BUILD SOURCE" >&2
    exit 2
    ;;
esac
