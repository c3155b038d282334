#!/usr/bin/env bash
# The progress file is looked for beside the executable itself, named after it with ".dat":
# not beside a symbolic link it was started through, nor in the working folder. A folder in its
# place cannot be read, and the game says which path it tried.
set -uo pipefail

BINARY_DIR=$(cd "$1" && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/quorvanel-progress-XXXXXX")
game=
cleanup() {
  [[ -n $game ]] && kill -KILL "$game" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mkdir -p "$WORK/install" "$WORK/links" "$WORK/cwd"
cp "$BINARY_DIR/quorvanel" "$WORK/install/qv-game.bin"
ln -s "$WORK/install/qv-game.bin" "$WORK/links/launcher"
mkdir "$WORK/install/qv-game.dat"

# The invisible video driver, asked for by name, is enough to get the game created.
(cd "$WORK/cwd" && exec env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen \
  SDL_AUDIODRIVER=dummy ../links/launcher >"$WORK/stdout" 2>"$WORK/stderr") &
game=$!
for ((i = 0; i < 100; i++)); do
  grep -q 'cannot read progress' "$WORK/stderr" 2>/dev/null && break
  sleep 0.05
done
kill -TERM "$game" 2>/dev/null
wait "$game"
status=$?
game=
[[ $status == 0 ]] || fail "the game ended with status $status: $(cat "$WORK/stderr")"

grep -q "^cannot read progress from $WORK/install/qv-game.dat: " "$WORK/stderr" ||
  fail "the game did not look for $WORK/install/qv-game.dat: $(cat "$WORK/stderr")"
for stray in "$WORK/links/launcher.dat" "$WORK/cwd/launcher.dat" "$WORK/cwd/qv-game.dat"; do
  [[ ! -e $stray ]] || fail "$stray was written"
done
echo "progress path: $(grep 'cannot read progress' "$WORK/stderr")"
