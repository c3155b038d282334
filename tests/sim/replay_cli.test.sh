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
# An absurd tick is refused at once with the reason, never played until killed: the end, an
# event, or an event that comes before the one above it.
while IFS='|' read -r from to reason; do
  sed "s/^$from\$/$to/" "$work/game.rec" >"$work/absurd.rec"
  timeout 20 "$bin" --replay "$work/absurd.rec" --out "$work/d" 2>"$work/err"
  status=$?
  [ $status -eq 1 ] || fail "'$to' exited with $status, not 1"
  grep -qx "quorvanel-sim: cannot replay $work/absurd.rec: $reason" "$work/err" ||
    fail "'$to' says: $(cat "$work/err")"
  [ ! -e "$work/d" ] || fail "'$to' left an output folder"
done <<'CASES'
end 6|end 9223372036854775807|line 8: tick '9223372036854775807' is over the limit of 12096000 (a week of play)
end 6|end 12096001|line 8: tick '12096001' is over the limit of 12096000 (a week of play)
up 2 6|up 9223372036854775807 6|line 7: tick '9223372036854775807' is over the limit of 12096000 (a week of play)
up 2 6|up 1 6|line 7: events out of order
CASES
# A line of 100 MB is refused once it passes the limit (the reader test shows it is never held).
{ head -n 5 "$work/game.rec"; head -c 100000000 /dev/zero | tr '\0' 7; echo; } >"$work/long.rec"
timeout 20 "$bin" --replay "$work/long.rec" --out "$work/e" 2>"$work/err"
[ $? -eq 1 ] || fail "a 100 MB line did not exit 1: $(head -c 300 "$work/err")"
grep -qx "quorvanel-sim: cannot replay $work/long.rec: line 6: longer than 1024 bytes" "$work/err" ||
  fail "a 100 MB line says: $(head -c 300 "$work/err")"
echo "replay command line checks passed"
