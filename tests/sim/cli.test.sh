#!/usr/bin/env bash
# The runner's command line: arguments, exit statuses, messages, files written.
set -u
bin="$1/quorvanel-sim"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# expect STATUS MESSAGE ARGS...: runs the runner on an empty standard input and checks the exit
# status and that standard error is the message line (with the usage line after it for status 2).
expect() {
  local status=$1 message=$2
  shift 2
  "$bin" "$@" </dev/null >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$status" ] || fail "$* exited $got, not $status: $(cat "$work/err")"
  [ "$(head -n 1 "$work/err")" = "quorvanel-sim: $message" ] ||
    fail "$*: message is '$(head -n 1 "$work/err")', not '$message'"
  if [ "$status" -eq 2 ]; then
    [ "$(wc -l <"$work/err")" -eq 2 ] && grep -q '^usage: ' "$work/err" || fail "$*: no usage line"
  else
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$*: more than one line: $(cat "$work/err")"
  fi
}

# Bad arguments: 2, the option named.
expect 2 "--seed is required"
expect 2 "--seed needs an unsigned 32-bit number, not 'x'" --seed x
expect 2 "--seed needs an unsigned 32-bit number, not '4294967296'" --seed 4294967296
expect 2 "unknown option '--what'" --seed 1 --what 3
expect 2 "unexpected argument 'stray'" --seed 1 stray
expect 2 "--seed needs a value" --seed
expect 2 "--script needs a value" --seed 1 --script ''
expect 2 "--out needs a value" --seed 1 --out '' --script "$work/none"
expect 2 "--progress needs a value" --seed 1 --progress --out "$work"
expect 2 "--seed given twice" --seed 1 --seed 2
expect 2 "--out given twice" --seed 1 --out "$work/x" --out "$work/y"
expect 2 "--lang needs ja or en, not 'de'" --seed 1 --lang de
expect 2 "--lang given twice" --seed 1 --lang en --lang ja
expect 2 "--lang comes from the recording with --replay" --replay "$work/none" --lang en
# An option that is hundreds of bytes long is quoted short.
expect 2 "unknown option '--$(printf 'z%.0s' $(seq 58))…'" --seed 1 "--$(printf 'z%.0s' $(seq 500))"

# --help is an answer, not an error.
"$bin" --help >"$work/out" 2>"$work/err" || fail "--help must exit 0"
grep -q '^usage: quorvanel-sim --seed N' "$work/out" || fail "--help prints no usage"
[ ! -s "$work/err" ] || fail "--help writes to standard error: $(cat "$work/err")"
if [ -w /dev/full ]; then
  "$bin" --help >/dev/full 2>"$work/err"
  [ $? -eq 1 ] || fail "help that cannot be written must exit 1"
  grep -qx "quorvanel-sim: cannot write the help: No space left on device" "$work/err" ||
    fail "message: $(cat "$work/err")"
fi

# Files that cannot be read or written: 1, with the reason.
mkdir "$work/dir"
expect 1 "cannot read $work/missing: No such file or directory" --seed 1 --script "$work/missing"
expect 1 "cannot read $work/dir: Is a directory" --seed 1 --script "$work/dir" --out "$work/o1"
[ ! -e "$work/o1" ] || fail "an unreadable script must leave no output folder"
# A file that opens but fails at its first read: the same.
expect 1 "cannot read /proc/self/mem: Input/output error" --seed 1 --script /proc/self/mem \
  --out "$work/o1"
[ ! -e "$work/o1" ] || fail "a script that cannot be read must leave no output folder"
"$bin" --seed 1 --out "$work/o2" <"$work/dir" 2>"$work/err"
[ $? -eq 1 ] || fail "standard input a folder must exit 1"
grep -qx "quorvanel-sim: cannot read standard input: Is a directory" "$work/err" ||
  fail "message: $(cat "$work/err")"
"$bin" --seed 1 --out "$work/o3" <&- 2>"$work/err"
[ $? -eq 1 ] || fail "a closed standard input must exit 1"
grep -qx "quorvanel-sim: cannot read standard input: Bad file descriptor" "$work/err" ||
  fail "message: $(cat "$work/err")"
# A line over the limit stops the run once 1024 bytes of it are read, quoted short; the lines
# before it ran.
{ printf 'tick\ndump before\n'; head -c 50000000 /dev/zero | tr '\0' 'x'; printf '\ntick\n'; } \
  >"$work/long"
"$bin" --seed 1 --script "$work/long" --out "$work/o5" 2>"$work/err"
[ $? -eq 1 ] || fail "a line over the limit must exit 1"
[ "$(cat "$work/err")" = "line 3: longer than 1024 bytes, starting '$(printf 'x%.0s' $(seq 60))…'" ] ||
  fail "long line: $(head -c 300 "$work/err")"
[ -e "$work/o5/before.json" ] || fail "the lines before the long one did not run"
touch "$work/plain"
expect 1 "cannot create $work/plain/sub: Not a directory" --seed 1 --out "$work/plain/sub"
# A shot whose file name is taken by a folder cannot be written, even by root.
mkdir -p "$work/o4/a.png"
printf 'tick\nshot a\n' | "$bin" --seed 1 --out "$work/o4" 2>"$work/err"
[ $? -eq 1 ] || fail "a shot that cannot be written must exit 1"
grep -qx "line 2: cannot write $work/o4/a.png: Is a directory" "$work/err" ||
  fail "message: $(cat "$work/err")"

printf 'tick 3\nfly\n' | "$bin" --seed 1 --out "$work/a" 2>"$work/err"
[ $? -eq 1 ] || fail "a bad line must exit 1"
grep -q "^line 2: unknown command 'fly'$" "$work/err" || fail "message: $(cat "$work/err")"

# An offending line with a NUL in it gives one short, printable line: as a bad key within the
# line limit, as a line over the limit at a megabyte.
for size in 1000 1000000; do
  { printf 'tap \0'; head -c "$size" /dev/zero | tr '\0' k; printf '\n'; } |
    "$bin" --seed 1 --out "$work/a" 2>"$work/err"
  [ $? -eq 1 ] || fail "a bad key must exit 1"
  [ "$(wc -c <"$work/err")" -lt 200 ] || fail "the message is $(wc -c <"$work/err") bytes"
  if [ "$size" -lt 1024 ]; then
    want="line 1: unknown key '\\\\x00kkk*…'"
  else
    want="line 1: longer than 1024 bytes, starting 'tap \\\\x00kkk*…'"
  fi
  grep -qx "$want" "$work/err" || fail "message: $(head -c 300 "$work/err")"
  ! tr -d '\n' <"$work/err" | LC_ALL=C grep -q '[^ -~…]' || fail "the message holds raw bytes"
done

# Counts have a ceiling, checked before anything runs.
printf 'tick 99999999999\n' | "$bin" --seed 1 --out "$work/a" 2>"$work/err"
[ $? -eq 1 ] || fail "a count over the limit must exit 1"
grep -qx "line 1: tick count '99999999999' is over the limit of 100000" "$work/err" ||
  fail "message: $(cat "$work/err")"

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

# --narration: one line per tick that said something, the tick, a tab, the lines; the same
# dump as without it; a file that cannot be made or written fails the run.
expect 2 "--narration needs a value" --seed 1 --narration ''
expect 2 "--narration given twice" --seed 1 --narration "$work/n1" --narration "$work/n2"
expect 1 "cannot create $work/dir: Is a directory" --seed 1 --narration "$work/dir"
if [ -w /dev/full ]; then
  printf 'tick 130\n' | "$bin" --seed 1 --narration /dev/full --out "$work/f" 2>"$work/err"
  [ $? -eq 1 ] || fail "a narration that cannot be written must exit 1"
  grep -qx "quorvanel-sim: cannot write /dev/full" "$work/err" || fail "message: $(cat "$work/err")"
fi
printf 'tick 130\ntap 5\ntick 5\ntap f4\ndump d\n' >"$work/told"
"$bin" --seed 1 --lang en --script "$work/told" --out "$work/n" --narration "$work/n.txt" ||
  fail "narrated run failed"
"$bin" --seed 1 --lang en --script "$work/told" --out "$work/q" || fail "quiet run failed"
cmp -s "$work/n/d.json" "$work/q/d.json" || fail "the narration changed the dump"
[ "$(head -n 1 "$work/n.txt")" = "$(printf '102\tTitle screen. Press any digit to start.')" ] ||
  fail "first narrated line: $(head -n 1 "$work/n.txt")"
[ "$(tail -n 1 "$work/n.txt")" = "$(printf '135\tNo party yet.')" ] ||
  fail "the status key's line: $(tail -n 1 "$work/n.txt")"
echo "1 passed, 0 failed"
