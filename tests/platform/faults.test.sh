#!/usr/bin/env bash
# Faults around the running game, each met with at most one line on stderr that says why: no
# controller, SIGTERM and SIGINT, a progress file that is a folder or may not be read, keys.conf
# that is a pipe or a folder, a game
# folder and a data folder that cannot be written, and the X server going away.
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/player_session.sh"

require_xvfb
# The leak check's exception for libdbus is built into the debug game: none is given here, and a
# clean close must still end with status 0.
unset LSAN_OPTIONS ASAN_OPTIONS
start_xvfb
briefing=$(sim_briefing "" first)

# Standard error must be empty, or exactly the one line given.
expect_said() {
  local said
  said=$(cat "$GAME_DIR/stderr")
  [[ $said == "$1" ]] || fail "$2: stderr is not '${1:-nothing}' but '$said'"
}

# A folder holding a copy of the game, as a portable game is kept.
game_folder() {
  mkdir -p "$WORK/$1"
  cp "$GAME_BINARY" "$WORK/$1/quorvanel"
  echo "$WORK/$1"
}

# --- No controller: the keyboard alone plays, and nothing is said about it. ---
if compgen -G '/dev/input/js*' >/dev/null; then
  echo "no controller: not checked, this machine has one"
else
  start_game no-controller SDL_AUDIODRIVER=dummy
  wait_window
  open_briefing "$briefing"
  close_window
  wait_exit "$GAME_PID" 10
  [[ $EXIT_STATUS == 0 ]] || fail "no controller: closing ended with status $EXIT_STATUS"
  expect_said "" "no controller"
  echo "no controller: the keys play"
fi

# --- SIGTERM, SIGINT, SIGHUP and SIGQUIT end the game as closing its window does: status 0,
# nothing saved. ---
for signal in TERM INT HUP QUIT; do
  start_game "sig$signal" SDL_AUDIODRIVER=dummy
  wait_window
  open_briefing "$briefing"
  kill "-$signal" "$GAME_PID"
  wait_exit "$GAME_PID" 10
  [[ $EXIT_STATUS == 0 ]] || fail "SIG$signal: status $EXIT_STATUS, not 0"
  expect_said "" "SIG$signal"
  [[ ! -e $GAME_DIR/quorvanel.dat ]] || fail "SIG$signal: the progress file was written"
  echo "SIG$signal: status 0, nothing saved"
done

# --- A progress file in the way: one line with the reason, then the game plays from scratch. ---
folder=$(game_folder dat-folder)
mkdir "$folder/quorvanel.dat"
start_program me dat-folder-run "$folder/quorvanel" SDL_AUDIODRIVER=dummy
wait_window
open_briefing "$briefing"
close_window
wait_exit "$GAME_PID" 10
[[ $EXIT_STATUS == 0 ]] || fail "a folder for a file: status $EXIT_STATUS"
expect_said "cannot read progress from $folder/quorvanel.dat: Is a directory" "a folder for a file"
[[ -d $folder/quorvanel.dat ]] || fail "the folder in the file's place was touched"

folder=$(game_folder unreadable)
write_progress 3 "$folder/quorvanel.dat"
give_to_player "$folder"
chmod 000 "$folder/quorvanel.dat"
start_program player unreadable-run "$folder/quorvanel" SDL_AUDIODRIVER=dummy
wait_window
open_briefing "$briefing"
close_window
wait_exit "$GAME_PID" 10
[[ $EXIT_STATUS == 0 ]] || fail "an unreadable file: status $EXIT_STATUS"
expect_said "cannot read progress from $folder/quorvanel.dat: Permission denied" "an unreadable file"
[[ $(stat -c '%a %s' "$folder/quorvanel.dat") == "0 109" ]] || fail "the unreadable file was changed"
echo "progress file in the way: said why, played on"

# --- keys.conf that is a pipe or a folder: one line, the default keys, and no wait for a writer
# (the pipe is opened without blocking and refused as not a regular file). ---
for kind in fifo folder; do
  config=$WORK/keys-$kind/config
  mkdir -p "$config/quorvanel"
  if [[ $kind == fifo ]]; then
    mkfifo "$config/quorvanel/keys.conf"
    reason="not a regular file"
  else
    mkdir "$config/quorvanel/keys.conf"
    reason="Is a directory"
  fi
  start_game "keys-$kind-run" SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$config"
  wait_window
  # The default 5 still opens the briefing.
  open_briefing "$briefing"
  close_window
  wait_exit "$GAME_PID" 10
  [[ $EXIT_STATUS == 0 ]] || fail "keys.conf a $kind: status $EXIT_STATUS"
  expect_said "cannot read the key bindings in $config/quorvanel/keys.conf: $reason; using the defaults" \
    "keys.conf a $kind"
done
echo "keys.conf a pipe or a folder: said why, played with the default keys"

# --- A game folder the player cannot write: progress goes to the data folder, silently. And
# with a data folder that cannot be written either, the game still plays; only a save would
# say that it failed. ---
folder=$(game_folder read-only)
keep_from_player "$folder"
mkdir -p "$WORK/player-data"
give_to_player "$WORK/player-data"
for data in "$WORK/player-data" "$folder/data"; do
  start_program player read-only-run "$folder/quorvanel" "XDG_DATA_HOME=$data" "HOME=$WORK/nohome" \
    SDL_AUDIODRIVER=dummy
  wait_window
  open_briefing "$briefing"
  close_window
  wait_exit "$GAME_PID" 10
  [[ $EXIT_STATUS == 0 ]] || fail "read-only game folder, data in $data: status $EXIT_STATUS"
  expect_said "" "read-only game folder, data in $data"
  [[ $(ls -A "$folder") == quorvanel ]] || fail "something was written into the read-only folder"
done
[[ -d $WORK/player-data/quorvanel ]] || fail "the data folder was not made for the progress file"
echo "read-only game folder: played on, progress kept in the data folder"

# --- The X server goes away under the game: one line, status 1, no core, nothing saved. ---
start_game x-gone SDL_AUDIODRIVER=dummy
wait_window
open_briefing "$briefing"
xvfb=${STARTED[0]}
kill -TERM "$xvfb"
wait_exit "$GAME_PID" 20
[[ $EXIT_STATUS == 1 ]] || fail "X server gone: status $EXIT_STATUS, not 1: $(cat "$GAME_DIR/stderr")"
expect_said "lost the display $DISPLAY: the X server closed the connection" "X server gone"
compgen -G "$GAME_DIR/core*" >/dev/null && fail "X server gone: left a core dump"
[[ ! -e $GAME_DIR/quorvanel.dat ]] || fail "X server gone: the progress file was written"
echo "X server gone: $(cat "$GAME_DIR/stderr")"

echo "fault checks passed"
