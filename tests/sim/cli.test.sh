#!/usr/bin/env bash
# The runner's command line: arguments, exit statuses, files written.
set -u
bin="$1/quorvanel-sim"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" >/dev/null 2>&1; [ $? -eq 2 ] || fail "no --seed must exit 2"
"$bin" --seed x >/dev/null 2>&1; [ $? -eq 2 ] || fail "a bad seed must exit 2"
"$bin" --seed 1 --what 3 >/dev/null 2>&1; [ $? -eq 2 ] || fail "an unknown option must exit 2"

printf 'tick 3\nfly\n' | "$bin" --seed 1 --out "$work/a" 2>"$work/err"
[ $? -eq 1 ] || fail "a bad line must exit 1"
grep -q "^line 2: unknown command 'fly'$" "$work/err" || fail "message: $(cat "$work/err")"

printf 'tick 121\nshot title\ndump end\n' >"$work/script"
"$bin" --seed 9 --script "$work/script" --out "$work/b" || fail "script run failed"
[ -s "$work/b/title.png" ] || fail "no shot written"
grep -q '"tick":121' "$work/b/end.json" || fail "dump lacks the tick count"
grep -q '"seed":' "$work/b/end.json" || fail "dump lacks the seed"
[ ! -e "$work/b/quorvanel.dat" ] || fail "the title must not write progress"

# Same seed and script, same frame.
"$bin" --seed 9 --script "$work/script" --out "$work/c" || fail "second run failed"
cmp -s "$work/b/title.png" "$work/c/title.png" || fail "runs are not reproducible"

# --progress names the file the game loads.
printf '\x00%.0s' $(seq 1 101) >"$work/p.dat"
printf '\x03\x00\x00\x00\x64\x00\x00\x00' >>"$work/p.dat"
printf 'tick\ntap 1\ntick\ndump d\n' | "$bin" --seed 1 --progress "$work/p.dat" --out "$work/d" ||
  fail "progress run failed"
grep -q '"TargetFloor":20' "$work/d/d.json" || fail "the progress file was not loaded"
echo "1 passed, 0 failed"
