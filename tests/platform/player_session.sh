# Shared by the checks of the game as its player meets it (sourced after x_session.sh): as root
# every folder can be written, so the game is started as nobody there, and file modes bind it as
# they bind a player; and waits for what the window shows rather than for a time.

if [[ $(id -u) == 0 ]]; then
  command -v setpriv >/dev/null || fail "setpriv is missing (util-linux)"
  AS_PLAYER=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
  # The scratch folder is root's; the player must reach the game and its files in it.
  chmod 755 "$WORK"
else
  AS_PLAYER=()
fi

# Folders taken from the player are given back before the scratch folder is removed.
trap 'chmod -R u+w "$WORK" 2>/dev/null; cleanup' EXIT

# Makes FOLDER... the player's own.
give_to_player() {
  if [[ $(id -u) == 0 ]]; then chown -R 65534:65534 "$@"; fi
}

# Takes the player's right to write into FOLDER..., as an installed game's folder is.
keep_from_player() {
  if [[ $(id -u) != 0 ]]; then chmod a-w "$@"; fi
}

# start_program player|me NAME PROGRAM [VAR=VALUE|-u VAR...]: starts PROGRAM as the player or
# as this account, with its standard error in $WORK/NAME/stderr; sets GAME_PID, GAME_DIR and
# GAME_START as start_game does.
start_program() {
  local as=()
  [[ $1 == player ]] && as=("${AS_PLAYER[@]}")
  GAME_DIR=$WORK/$2
  local program=$3
  shift 3
  mkdir -p "$GAME_DIR"
  give_to_player "$GAME_DIR"
  GAME_START=$(now)
  (cd "$GAME_DIR" && exec env "$@" "${as[@]}" "$program" >"$GAME_DIR/stdout" \
    2>"$GAME_DIR/stderr") &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
}

# A valid progress record with MISSIONS accomplished and no floor mapped, written to FILE.
write_progress() {
  mkdir -p "$(dirname "$2")"
  { head -c 101 /dev/zero; printf "\\x$(printf %02x "$1")\\0\\0\\0\\x64\\0\\0\\0"; } >"$2"
  [[ $(stat -c %s "$2") == 109 ]] || fail "cannot write a progress file to $2"
}

# wait_picture EXPECTED WHAT: waits until the game window shows the picture EXPECTED, or fails
# after a generous deadline naming WHAT.
wait_picture() {
  local deadline differing
  deadline=$(awk -v a="$(now)" 'BEGIN { printf "%.3f", a + 20 }')
  while :; do
    shot "$WORK/now.png"
    differing=$(pixels_differing "$WORK/now.png" "$1")
    [[ $differing == 0 ]] && return 0
    running "$GAME_PID" || fail "the game ended before showing $2: $(cat "$GAME_DIR/stderr")"
    before "$(now)" "$deadline" || fail "the window never showed $2 ($differing pixels differ)"
    sleep 0.1
  done
}

# wait_line TEXT: waits until the game's standard error holds a line starting with TEXT.
wait_line() {
  local i
  for ((i = 0; i < 400; i++)); do
    grep -qF -- "$1" "$GAME_DIR/stderr" 2>/dev/null && return 0
    running "$GAME_PID" || break
    sleep 0.05
  done
  fail "the game never said '$1': $(cat "$GAME_DIR/stderr")"
}

# The headless briefing of the next mission after the progress file FILE (none: a first game).
sim_briefing() {
  local out=$WORK/sim-briefing-$2 args=(--seed 1 --out "$WORK/sim-briefing-$2")
  [[ -n $1 ]] && args+=(--progress "$1")
  printf 'tick 2\ntap 5\ntick 3\nshot frame\n' | timeout 60 "$SIM_BINARY" "${args[@]}" >/dev/null ||
    fail "the headless runner failed on the briefing"
  echo "$out/frame.png"
}

# open_briefing EXPECTED: from the settled title, where any focus change is long through, a
# digit opens the briefing, which must look like EXPECTED.
open_briefing() {
  [[ -n ${SETTLED_TITLE:-} ]] || SETTLED_TITLE=$(sim_frame 130)
  focus_window
  wait_picture "$SETTLED_TITLE" "the settled title"
  timeout 5 xdotool key --window "$WINDOW" 5 || fail "cannot send a key"
  wait_picture "$1" "the briefing"
}
