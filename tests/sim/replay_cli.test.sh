#!/usr/bin/env bash
# The runner's --replay: a recording written by hand plays to its end and writes the last frame
# and the dump; the seed and the script come from nowhere else; a damaged recording is refused.
set -u
bin="$1/quorvanel-sim"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

keys=$(printf ' %s' 11 82 2 79 3 80 4 81 5 75 6 76 7 77 8 71 9 72 10 73 $(printf '0 %.0s' $(seq 1 44)) \
  200 0 208 0 203 0 205 0 0 0 0 0 0 0 0 0)
progress=$(printf '00%.0s' $(seq 1 105))64000000
{
  echo "quorvanel-recording 1"
  echo "version $("$1/quorvanel" --version | cut -d' ' -f2)"
  echo "seed 9"
  echo "progress $progress"
  echo "keys$keys"
  echo "down 2 6"
  echo "up 2 6"
  echo "end 6"
} >"$work/game.rec"

"$bin" --replay "$work/game.rec" --out "$work/a" || fail "the replay failed"
[ -s "$work/a/replay.png" ] || fail "no last frame"
grep -q '"tick":6,' "$work/a/replay.json" || fail "the replay did not stop at its end"
grep -q '"InGame":true' "$work/a/replay.json" || fail "the recorded 5 did not start a game"

# The same as the script that presses the same key at the same tick.
printf 'tick 2\ntap 5\ntick 4\ndump replay\n' | "$bin" --seed 9 --out "$work/b" || fail "script failed"
cmp -s "$work/a/replay.json" "$work/b/replay.json" || fail "the replay differs from the script"

"$bin" --replay "$work/game.rec" --seed 1 >/dev/null 2>&1
[ $? -eq 2 ] || fail "--seed with --replay must exit 2"
"$bin" --replay "$work/game.rec" --script /dev/null >/dev/null 2>&1
[ $? -eq 2 ] || fail "--script with --replay must exit 2"
sed 's/^down 2 6$/down 2 x/' "$work/game.rec" >"$work/bad.rec"
"$bin" --replay "$work/bad.rec" --out "$work/c" 2>"$work/err"
[ $? -eq 1 ] || fail "a damaged recording must exit 1"
grep -q "cannot replay $work/bad.rec: line 6: bad value" "$work/err" || fail "message: $(cat "$work/err")"
echo "replay command line checks passed"
