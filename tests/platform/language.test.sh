#!/usr/bin/env bash
# The language in the window: settings.conf starts the game in English, F2 switches it (and is
# written back keeping the file's other lines), a recording holds the switches, and its headless
# replay ends in the same state and frame, in English.
source "$(dirname "$0")/x_session.sh"

require_xvfb
start_xvfb

config=$WORK/config
mkdir -p "$config/quorvanel"
cat >"$config/quorvanel/settings.conf" <<'SETTINGS'
# mine
language = en
colour = blue
SETTINGS

start_game english HOME="$WORK/home" XDG_CONFIG_HOME="$config" -- \
  --record "$WORK/game.rec" --dump "$WORK/window.json"
wait_window
focus_window
sleep 0.3
key 5
key F2
grep -qx 'language = ja' "$config/quorvanel/settings.conf" ||
  fail "F2 did not keep Japanese: $(cat "$config/quorvanel/settings.conf")"
key F2
for k in 1 3 4 5 1; do key "$k"; done
key Up
shot "$WORK/window-end.png"
close_window
wait_exit "$GAME_PID" 5
[[ $EXIT_STATUS == 0 ]] || fail "the game ended with status $EXIT_STATUS: $(cat "$GAME_DIR/stderr")"

grep -q "settings.conf:3: unknown setting 'colour' in 'colour = blue'; line ignored" \
  "$GAME_DIR/stderr" || fail "the bad line of settings.conf was not named: $(cat "$GAME_DIR/stderr")"
[[ $(cat "$config/quorvanel/settings.conf") == $'# mine\nlanguage = en\ncolour = blue' ]] ||
  fail "settings.conf after two F2: $(cat "$config/quorvanel/settings.conf")"
[[ $(ls -A "$config/quorvanel") == settings.conf ]] || fail "left beside it: $(ls -A "$config/quorvanel")"

# Started in English, switched to Japanese and back: three language lines.
[[ $(grep -c '^lang ' "$WORK/game.rec") == 3 ]] ||
  fail "the recording's languages: $(grep '^lang ' "$WORK/game.rec")"
grep -q '^lang 0 1$' "$WORK/game.rec" || fail "the recording does not start in English"
grep -q '"Your party"' "$WORK/window.json" || fail "the dump's message lines are not in English"

timeout 120 "$SIM_BINARY" --replay "$WORK/game.rec" --out "$WORK/headless" ||
  fail "the headless replay failed"
cmp "$WORK/window.json" "$WORK/headless/replay.json" ||
  fail "the headless replay ends in another state than the window's game"
[[ $(pixels_differing "$WORK/window-end.png" "$WORK/headless/replay.png") == 0 ]] ||
  fail "the headless replay's last frame differs from the window's"
# Without its language lines the same game ends in Japanese: the dump's texts differ.
grep -v '^lang ' "$WORK/game.rec" >"$WORK/japanese.rec"
timeout 120 "$SIM_BINARY" --replay "$WORK/japanese.rec" --out "$WORK/japanese" ||
  fail "replaying without the languages failed"
! cmp -s "$WORK/japanese/replay.json" "$WORK/headless/replay.json" ||
  fail "the languages made no difference to the dump"
echo "language: ok"
