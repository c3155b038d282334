#!/usr/bin/env bash
# The game's command line, without a display: --help and --version answer on standard output in
# one screen and exit 0; a command line that cannot be used is one named problem, the usage and
# status 2, before any window is opened.
set -uo pipefail
game="$1/quorvanel"
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvanel-options-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
export LSAN_OPTIONS="suppressions=$2/tests/platform/third_party_leaks.supp:print_suppressions=0"

for option in --help -h; do
  env -u DISPLAY -u WAYLAND_DISPLAY "$game" "$option" >"$work/out" 2>"$work/err"
  status=$?
  [[ $status == 0 ]] || fail "$option exited with $status"
  [[ ! -s $work/err ]] || fail "$option wrote to stderr: $(cat "$work/err")"
  grep -q '^usage: quorvanel ' "$work/out" || fail "$option shows no usage: $(cat "$work/out")"
  for documented in --scale --lang --record --replay --dump --speech --captions --help --version \
    F1 F2 F11 F12 keys.conf settings.conf; do
    grep -q -- "$documented" "$work/out" || fail "$option does not mention $documented"
  done
  lines=$(wc -l <"$work/out")
  ((lines <= 24)) || fail "$option takes $lines lines, more than one screen"
  awk 'length > 80 { exit 1 }' "$work/out" || fail "$option has lines wider than 80 columns"
done

env -u DISPLAY -u WAYLAND_DISPLAY "$game" --version >"$work/out" 2>"$work/err"
[[ $? == 0 ]] || fail "--version failed"
grep -qx 'Quorvanel [0-9][0-9.]*' "$work/out" || fail "--version says: $(cat "$work/out")"

# Each wrong command line: status 2 and its problem first, on stderr only.
while IFS='|' read -r args problem; do
  read -ra words <<<"$args"
  env -u DISPLAY -u WAYLAND_DISPLAY "$game" "${words[@]}" >"$work/out" 2>"$work/err"
  status=$?
  [[ $status == 2 ]] || fail "'$args' exited with $status, not 2"
  [[ ! -s $work/out ]] || fail "'$args' wrote to stdout"
  [[ $(head -n 1 "$work/err") == "quorvanel: $problem" ]] ||
    fail "'$args' says: $(head -n 1 "$work/err")"
  grep -q '^usage: quorvanel ' "$work/err" || fail "'$args' shows no usage"
done <<'CASES'
--fullscreen|unknown option '--fullscreen'
--scale 0|--scale needs a whole number from 1 to 16, not '0'
--scale|--scale needs a value
--record a.rec --replay b.rec|--record and --replay exclude each other
extra|unexpected argument 'extra'
--lang fr|--lang needs ja or en, not 'fr'
CASES

# A recording that cannot be read stops the game before it opens a window.
printf 'not a recording\n' >"$work/bad.rec"
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --replay "$work/bad.rec" 2>"$work/err"
[[ $? == 1 ]] || fail "a bad recording did not end the game with status 1"
grep -qx "quorvanel: cannot replay $work/bad.rec: not a Quorvanel recording" "$work/err" ||
  fail "a bad recording says: $(cat "$work/err")"
# Files that cannot be read or written: the system's reason, status 1, before any window.
while IFS='|' read -r args problem; do
  read -ra words <<<"$args"
  env -u DISPLAY -u WAYLAND_DISPLAY "$game" "${words[@]}" >"$work/out" 2>"$work/err"
  status=$?
  [[ $status == 1 ]] || fail "'$args' exited with $status, not 1"
  [[ $(cat "$work/err") == "quorvanel: $problem" ]] || fail "'$args' says: $(cat "$work/err")"
done <<'CASES'
--replay /nonexistent|cannot read /nonexistent: No such file or directory
--record /nonexistent/dir/x|cannot write /nonexistent/dir/x: No such file or directory
CASES

# A start without a window leaves an old recording whole and makes no new one.
printf 'an old recording\n' >"$work/old.rec"
for file in old.rec new.rec; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --record "$work/$file" \
    >"$work/out" 2>"$work/err"
  [[ $? == 1 ]] || fail "--record $file without a display did not exit 1"
  grep -q '^cannot open a window: ' "$work/err" || fail "--record $file says: $(cat "$work/err")"
done
[[ $(cat "$work/old.rec") == "an old recording" ]] || fail "a failed start emptied the old recording"
[[ ! -e $work/new.rec ]] || fail "a failed start left a new empty recording"
echo "game option checks passed"
