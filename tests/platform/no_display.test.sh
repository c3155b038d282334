#!/usr/bin/env bash
# Without a display the game says why in one line and ends with status 1: no window, no crash,
# no progress file. A headless video driver asked for by name is honoured instead.
set -uo pipefail

BINARY_DIR=$(cd "$1" && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/quorvanel-nodisplay-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
cp "$BINARY_DIR/quorvanel" "$WORK/quorvanel"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Whether the process still runs; bash reaps a finished child at once and keeps its status.
running() {
  local state
  state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
  [[ -n $state && $state != Z ]]
}

# Each case: a name, then the environment changes that leave the game without a display.
cases=(
  "no DISPLAY|-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"
  "no DISPLAY and no runtime dir|-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR"
  "DISPLAY names no server|-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:65000"
)
for entry in "${cases[@]}"; do
  name=${entry%%|*}
  read -r -a changes <<<"${entry#*|}"
  rm -f "$WORK/stdout" "$WORK/stderr"
  (cd "$WORK" && ulimit -c unlimited && timeout 20 env "${changes[@]}" ./quorvanel \
    >"$WORK/stdout" 2>"$WORK/stderr")
  status=$?
  [[ $status == 1 ]] || fail "$name: status $status, not 1; stderr: $(cat "$WORK/stderr")"
  [[ ! -s $WORK/stdout ]] || fail "$name: wrote to stdout: $(cat "$WORK/stdout")"
  [[ $(wc -l <"$WORK/stderr") == 1 ]] || fail "$name: stderr is not one line: $(cat "$WORK/stderr")"
  grep -q '^cannot open a window: .' "$WORK/stderr" || fail "$name: stderr says $(cat "$WORK/stderr")"
  compgen -G "$WORK/core*" >/dev/null && fail "$name: left a core dump"
  [[ ! -e $WORK/quorvanel.dat ]] || fail "$name: wrote a progress file"
  echo "$name: $(cat "$WORK/stderr")"
done

# Asked for by name, the invisible driver runs the game: it keeps going until told to stop.
(cd "$WORK" && exec env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  ./quorvanel >"$WORK/stdout" 2>"$WORK/stderr") &
game=$!
sleep 1.5
if ! running "$game"; then
  wait "$game"
  fail "with SDL_VIDEODRIVER=offscreen the game ended at once ($?): $(cat "$WORK/stderr")"
fi
kill -TERM "$game"
for ((i = 0; i < 100; i++)); do
  running "$game" || break
  sleep 0.05
done
running "$game" && fail "the offscreen game still runs 5 s after SIGTERM"
wait "$game"
status=$?
[[ $status == 0 ]] || fail "offscreen game ended with status $status on SIGTERM: $(cat "$WORK/stderr")"
echo "no-display checks passed"
