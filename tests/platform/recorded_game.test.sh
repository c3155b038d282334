#!/usr/bin/env bash
# A game played in the window with --record, keys rebound through keys.conf, replayed headless
# and in the window: each replay must end in the recorded game's state byte for byte. A recording
# from another version is refused.
source "$(dirname "$0")/x_session.sh"

require_xvfb
start_xvfb

config=$WORK/config
mkdir -p "$config/quorvanel"
# "w" walks forward besides the arrow; the third line is wrong and must be named.
cat >"$config/quorvanel/keys.conf" <<'KEYS'
# walking on the left hand
up = w up
digit5 = 5 kp5
left = q leftt
KEYS

start_game recorded HOME="$WORK/home" XDG_CONFIG_HOME="$config" -- \
  --record "$WORK/game.rec" --dump "$WORK/window.json"
wait_window
focus_window
sleep 0.3
key 5
for k in 1 1 2 3 1; do key "$k"; done
# The help over the recorded game: no tick runs under it and its keys, and the w pressed under
# it, are no part of the game, so the replays below end where this game does.
key F1
timeout 5 xdotool key --window "$WINDOW" w || fail "cannot send w"
sleep 0.3
key Escape
key Right
# The game's seed is the clock's, so a step may bring a battle: after it only a digit is sure to
# change the picture (the camp, or the battle's start).
key w
key 0
shot "$WORK/window-end.png"
close_window
wait_exit "$GAME_PID" 5
[[ $EXIT_STATUS == 0 ]] || fail "the recorded game ended with status $EXIT_STATUS: $(cat "$GAME_DIR/stderr")"

bad=$(grep -c 'keys.conf:4: ' "$GAME_DIR/stderr")
[[ $bad == 1 ]] || fail "the bad line of keys.conf was not named once: $(cat "$GAME_DIR/stderr")"
grep -q "keys.conf:4: unknown key 'leftt' .*keeping left = left none" "$GAME_DIR/stderr" ||
  fail "the message does not name the key and the kept default: $(cat "$GAME_DIR/stderr")"
others=$(grep -v '^sound is off: ' "$GAME_DIR/stderr" | grep -cv 'keys.conf:4: ')
[[ $others == 0 ]] || fail "unexpected output on stderr: $(cat "$GAME_DIR/stderr")"

# The rebound key went into the game: its pad code (0x11) is recorded and the party walked.
grep -q '^down [0-9]* 17$' "$WORK/game.rec" || fail "no press of w in the recording"
grep -q '^end [0-9]*$' "$WORK/game.rec" || fail "the recording has no end: $(tail -n 3 "$WORK/game.rec")"
[[ -s $WORK/window.json ]] || fail "the window wrote no dump"

timeout 120 "$SIM_BINARY" --replay "$WORK/game.rec" --out "$WORK/headless" ||
  fail "the headless replay failed"
cmp "$WORK/window.json" "$WORK/headless/replay.json" ||
  fail "the headless replay ends in another state than the window's game"
[[ $(pixels_differing "$WORK/window-end.png" "$WORK/headless/replay.png") == 0 ]] ||
  fail "the headless replay's last frame differs from the window's in" \
    "$(pixels_differing "$WORK/window-end.png" "$WORK/headless/replay.png") pixels"
# Without its presses of w the same game ends elsewhere: the rebound key walked.
grep -v '^\(down\|up\) [0-9]* 17$' "$WORK/game.rec" >"$WORK/no-w.rec"
timeout 120 "$SIM_BINARY" --replay "$WORK/no-w.rec" --out "$WORK/no-w" || fail "replaying without w failed"
! cmp -s "$WORK/no-w/replay.json" "$WORK/headless/replay.json" || fail "w did not walk"

# The same recording played in the window, with the player's keys ignored.
start_game replayed HOME="$WORK/home" -- --replay "$WORK/game.rec" --dump "$WORK/window-replay.json"
wait_window
focus_window
timeout 5 xdotool key --window "$WINDOW" 9 8 7
ended=
while before "$(elapsed "$GAME_START")" 60; do
  if grep -q '^the replay ended after ' "$GAME_DIR/stderr"; then
    ended=yes
    break
  fi
  sleep 0.2
done
[[ -n $ended ]] || fail "the replay in the window did not end: $(cat "$GAME_DIR/stderr")"
shot "$WORK/replay-end.png"
close_window
wait_exit "$GAME_PID" 5
[[ $EXIT_STATUS == 0 ]] || fail "the window replay ended with status $EXIT_STATUS"
cmp "$WORK/window.json" "$WORK/window-replay.json" ||
  fail "the replay in the window ends in another state than the recorded game"
[[ $(pixels_differing "$WORK/replay-end.png" "$WORK/window-end.png") == 0 ]] ||
  fail "the replay in the window shows another last frame"
[[ ! -e $GAME_DIR/quorvanel.dat ]] || fail "the replay wrote progress beside the game"

# A hang-up or SIGQUIT ends a window replay as closing it does: its scratch folder goes too.
for signal in HUP QUIT; do
  mkdir -p "$WORK/tmp-$signal"
  start_game "replay-$signal" HOME="$WORK/home" TMPDIR="$WORK/tmp-$signal" -- --replay "$WORK/game.rec"
  wait_window
  compgen -G "$WORK/tmp-$signal/quorvanel-replay-*" >/dev/null ||
    fail "SIG$signal: the window replay made no scratch folder"
  kill "-$signal" "$GAME_PID"
  wait_exit "$GAME_PID" 10
  [[ $EXIT_STATUS == 0 ]] || fail "SIG$signal: the window replay ended with status $EXIT_STATUS"
  ! compgen -G "$WORK/tmp-$signal/quorvanel-replay-*" >/dev/null ||
    fail "SIG$signal: the window replay left its scratch folder behind"
done

# A recording of another version is refused by both, saying so.
sed 's/^version .*/version 0.0-other/' "$WORK/game.rec" >"$WORK/other.rec"
"$SIM_BINARY" --replay "$WORK/other.rec" --out "$WORK/other" 2>"$WORK/other.err"
status=$?
[[ $status == 1 ]] || fail "the runner replayed another version's recording (status $status)"
grep -q 'recorded by Quorvanel 0.0-other; this is Quorvanel ' "$WORK/other.err" ||
  fail "the runner's refusal does not name the versions: $(cat "$WORK/other.err")"
timeout 10 "$GAME_BINARY" --replay "$WORK/other.rec" 2>"$WORK/other-game.err"
status=$?
[[ $status == 1 ]] || fail "the game replayed another version's recording (status $status)"
grep -q 'recorded by Quorvanel 0.0-other' "$WORK/other-game.err" ||
  fail "the game's refusal does not name the version: $(cat "$WORK/other-game.err")"

echo "recorded game checks passed"
