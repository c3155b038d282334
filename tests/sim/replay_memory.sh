#!/usr/bin/env bash
# A recording's length costs no memory: a 90 MB recording of ten million valid events replays to
# its end, headless and in the game's window (on SDL's invisible driver), each under a 64 MB
# address-space limit, which holds the resident memory under it too.
# Usage: replay_memory.sh BUILD_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvanel-replay-memory-XXXXXX")
game=
cleanup() {
  [[ -n $game ]] && kill -KILL "$game" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
limit_kb=65536

# Presses and releases of a key bound to nothing, half a million a tick over ten ticks.
rec=$work/long.rec
{
  echo "quorvanel-recording 1"
  echo "version $("$build/quorvanel" --version | cut -d' ' -f2)"
  echo "seed 1"
  echo "progress $(printf '00%.0s' $(seq 1 105))64000000"
  printf 'keys'
  printf ' %s' 11 82 2 79 3 80 4 81 5 75 6 76 7 77 8 71 9 72 10 73 $(printf '0 %.0s' $(seq 1 44)) \
    200 0 208 0 203 0 205 0 0 0 0 0 0 0 0 0
  echo
  awk 'BEGIN { for (i = 0; i < 5000000; i++) { t = int(i / 500000); print "down", t, 99; print "up", t, 99 }
               print "end", 12 }'
} >"$rec"
echo "recording: $(stat -c %s "$rec") bytes, $(grep -c '^\(down\|up\) ' "$rec") events"

out=$(
  ulimit -v "$limit_kb"
  /usr/bin/time -f 'peak %M kB' "$build/quorvanel-sim" --replay "$rec" --out "$work/sim" 2>&1
) || fail "the runner's replay failed under the limit: $out"
grep -q '"tick":12,' "$work/sim/replay.json" || fail "the runner's replay did not reach its end"
echo "runner: $out"

mkdir -p "$work/cwd"
(
  ulimit -v "$limit_kb"
  cd "$work/cwd" && exec env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen \
    SDL_AUDIODRIVER=dummy HOME="$work/home" TMPDIR="$work" \
    "$build/quorvanel" --replay "$rec" >"$work/stdout" 2>"$work/stderr"
) &
game=$!
for ((i = 0; i < 1200; i++)); do
  grep -q '^the replay ended after 12 ticks' "$work/stderr" && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.05
done
grep -q '^the replay ended after 12 ticks' "$work/stderr" ||
  fail "the window's replay did not reach its end under the limit: $(cat "$work/stderr")"
peak=$(awk '$1 == "VmHWM:" { print $2, $3 }' "/proc/$game/status")
kill -TERM "$game"
wait "$game"
status=$?
game=
[[ $status == 0 ]] || fail "the window's replay ended with status $status: $(cat "$work/stderr")"
echo "window: peak $peak"
