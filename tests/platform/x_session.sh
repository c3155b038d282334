# Shared by the window checks (sourced, not run): a private Xvfb, the game copied into a scratch
# folder so that its progress file lands there, bounded waits and cleanup of everything started.
# The sourcing script is called as: script BINARY_DIR SOURCE_DIR

set -uo pipefail

BINARY_DIR=$(cd "$1" && pwd)
SOURCE_DIR=$(cd "$2" && pwd)
GAME_BINARY=$BINARY_DIR/quorvanel
SIM_BINARY=$BINARY_DIR/quorvanel-sim
WORK=$(mktemp -d "${TMPDIR:-/tmp}/quorvanel-window-XXXXXX")
STARTED=()

cleanup() {
  local pid
  for pid in "${STARTED[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Seconds since an epoch of the caller's choosing, with millisecond precision.
now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }'; }
before() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

require_xvfb() {
  if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed (scripts/setup installs it)"
    exit 77
  fi
  local tool
  for tool in xdotool /usr/bin/import /usr/bin/compare; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
  done
}

# start_xvfb [WIDTHxHEIGHT]: starts a 24-bit Xvfb (1024x768 unless told) on a free display and
# points DISPLAY at it. Without -noreset the server resets whenever its last client leaves, and
# drops a client that connects during the reset: a game started just after the previous one (or
# an xdotool) closed would find no X server and fall back to SDL's offscreen driver.
start_xvfb() {
  Xvfb -displayfd 3 -noreset -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$WORK/display" \
    2>"$WORK/xvfb.log" &
  STARTED+=($!)
  local i
  for ((i = 0; i < 200; i++)); do
    [[ -s $WORK/display ]] && break
    sleep 0.05
  done
  [[ -s $WORK/display ]] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$WORK/display")"
  # The display is named once its sockets exist; a loaded machine can take a while longer to
  # answer the first client, and a game that finds no answer falls back to no window at all.
  for ((i = 0; i < 200; i++)); do
    timeout 5 xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  fail "Xvfb on $DISPLAY does not answer: $(cat "$WORK/xvfb.log")"
}

# start_game NAME [VAR=VALUE...] [-- OPTION...]: copies the game to $WORK/NAME and starts it
# there with those options, with its standard error in $WORK/NAME/stderr; sets GAME_PID,
# GAME_DIR and GAME_START.
start_game() {
  GAME_DIR=$WORK/$1
  shift
  local vars=()
  while (($# > 0)) && [[ $1 != -- ]]; do
    vars+=("$1")
    shift
  done
  (($# > 0)) && shift
  mkdir -p "$GAME_DIR"
  cp "$GAME_BINARY" "$GAME_DIR/quorvanel"
  GAME_START=$(now)
  # A home of the test's own, so that the player's keys.conf and settings.conf play no part and
  # nothing the game keeps (F2's language, screenshots) lands in the real one; a test's own
  # variables come after and win.
  local home=$WORK/home-$(basename "$GAME_DIR")
  mkdir -p "$home"
  (cd "$GAME_DIR" && exec env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" "${vars[@]}" \
    ./quorvanel "$@" >"$GAME_DIR/stdout" 2>"$GAME_DIR/stderr") &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
}

# Sets WINDOW to the game's window once it is mapped.
wait_window() {
  local i
  WINDOW=
  for ((i = 0; i < 200; i++)); do
    WINDOW=$(timeout 5 xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n 1)
    [[ -n $WINDOW ]] && return 0
    running "$GAME_PID" || fail "the game ended before showing a window: $(cat "$GAME_DIR/stderr")"
    sleep 0.05
  done
  fail "no window appeared for process $GAME_PID"
}

# Whether the process still runs (a finished child stays a zombie until it is waited for).
running() {
  local state
  state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
  [[ -n $state && $state != Z ]]
}

# wait_exit PID SECONDS: waits for the process to end; sets EXIT_STATUS, fails on timeout.
wait_exit() {
  local deadline
  deadline=$(awk -v a="$(now)" -v s="$2" 'BEGIN { printf "%.3f", a + s }')
  while running "$1"; do
    before "$(now)" "$deadline" || fail "process $1 still runs after $2 s"
    sleep 0.02
  done
  wait "$1"
  EXIT_STATUS=$?
}

# shot FILE: the game window's pixels as a PNG.
shot() {
  timeout 10 /usr/bin/import -window "$WINDOW" "png:$1" || fail "cannot capture window $WINDOW"
}

# The number of differing pixels of two pictures of the same size.
pixels_differing() {
  timeout 10 /usr/bin/compare -metric AE "$1" "$2" null: 2>&1
}

# The headless runner's frame after N ticks of a seed-1 game with no key pressed.
sim_frame() {
  local out=$WORK/sim-$1
  printf 'tick %d\nshot frame\n' "$1" | timeout 60 "$SIM_BINARY" --seed 1 --out "$out" >/dev/null ||
    fail "the headless runner failed"
  echo "$out/frame.png"
}

# sim_frame_after NAME SCRIPT: the headless runner's last frame after a printf-style key script.
sim_frame_after() {
  local out=$WORK/sim-$1
  printf "$2shot frame\n" | timeout 60 "$SIM_BINARY" --seed 1 --out "$out" >/dev/null ||
    fail "the headless runner failed on $1"
  echo "$out/frame.png"
}

# crop FROM GEOMETRY TO: a part of a picture, e.g. 300x80+300+0.
crop() {
  timeout 10 /usr/bin/convert "$1" -crop "$2" +repage "png:$3" || fail "cannot crop $1"
}

# Deadlines for conditions: far beyond what they take on an idle machine, so that only a fault
# runs into them, never a loaded one.
DEADLINE=30

# wait_until SECONDS COMMAND...: runs the command every 0.1 s until it succeeds; false if it
# never did within the time.
wait_until() {
  local deadline
  deadline=$(awk -v a="$(now)" -v s="$1" 'BEGIN { printf "%.3f", a + s }')
  shift
  until "$@"; do
    before "$(now)" "$deadline" || return 1
    sleep 0.1
  done
}

# shows FILE PICTURE: captures the window into FILE; true when it is PICTURE pixel for pixel.
shows() {
  shot "$1"
  [[ $(pixels_differing "$1" "$2") == 0 ]]
}

# shows_other_than FILE PICTURE: captures the window into FILE; true when it is not PICTURE.
shows_other_than() {
  shot "$1"
  [[ $(pixels_differing "$1" "$2") != 0 ]]
}

# Waits for the window to show a frame: anything but the black of a window not drawn into.
wait_drawn() {
  [[ -e $WORK/black.png ]] || timeout 10 /usr/bin/convert -size 600x400 xc:black "png:$WORK/black.png" ||
    fail "cannot make a black picture"
  wait_until "$DEADLINE" shows_other_than "$WORK/drawn.png" "$WORK/black.png" ||
    fail "the window stayed black"
}

# key NAME: one tap on the focused game window, then waits for the picture to change.
key() {
  local was=$WORK/before-key.png
  shot "$was"
  timeout 5 xdotool key --window "$WINDOW" "$1" || fail "cannot send key $1"
  wait_until "$DEADLINE" shows_other_than "$WORK/after-key.png" "$was" ||
    fail "the picture did not change after key $1"
  # A taken digit can show a blank frame for one tick before the next menu; a key sent in that
  # tick would be swallowed by the hold the digit set, so the next key waits for the menu.
  wait_until "$DEADLINE" settled "$WORK/settled-key.png" ||
    fail "the picture did not settle after key $1"
}

# settled FILE: captures the window twice, four ticks apart; true when both are the same.
settled() {
  shot "$1.before"
  sleep 0.2
  shot "$1"
  [[ $(pixels_differing "$1.before" "$1") == 0 ]]
}

# Gives the game window the keyboard focus, as clicking on it would.
focus_window() {
  timeout 5 xdotool windowfocus --sync "$WINDOW" || fail "cannot focus window $WINDOW"
}

# Hands the keyboard focus to the root window, away from the game.
focus_elsewhere() {
  local root
  root=$(timeout 5 xdotool search --maxdepth 0 --name '' 2>/dev/null | head -n 1)
  [[ -n $root ]] || fail "cannot find the root window"
  timeout 5 xdotool windowfocus "$root" || fail "cannot focus the root window"
}

# Closes the window as a window manager's close button does.
close_window() {
  if [[ ! -x $WORK/send_delete_window ]]; then
    ${CC:-cc} -O1 -o "$WORK/send_delete_window" "$SOURCE_DIR/tests/platform/send_delete_window.c" \
      -lX11 || fail "cannot build the close helper"
  fi
  timeout 5 "$WORK/send_delete_window" "$WINDOW" || fail "cannot send WM_DELETE_WINDOW"
}
