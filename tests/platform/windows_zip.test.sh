#!/usr/bin/env bash
# The Windows zip is made again byte for byte: two builds of the same commit into two folders, at
# two different times, give the same zip (the linker and strip would stamp the clock into the
# program and the DLLs). It carries the game's licence beside SDL's, and the notices of the
# MinGW-w64 runtime and winpthreads that are linked into the program.
set -uo pipefail
SOURCE_DIR=$(cd "$2" && pwd)
if [[ ! -f $SOURCE_DIR/build/windows/deps/stamp ]]; then
  echo "SKIP: SDL for Windows is not built (scripts/windows builds it)"
  exit 77
fi
WORK=$(mktemp -d "${TMPDIR:-/tmp}/quorvanel-zip-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for build in one two; do
  "$SOURCE_DIR/scripts/windows" --out "$WORK/$build" >"$WORK/$build.log" 2>&1 ||
    fail "scripts/windows --out $build failed: $(tail -n 20 "$WORK/$build.log")"
  # A second apart at least, so that a clock stamped in would differ.
  sleep 1.1
done
zip_one=$(ls "$WORK"/one/quorvanel-*-win64.zip)
zip_two=$WORK/two/$(basename "$zip_one")
[[ -f $zip_one && -f $zip_two ]] || fail "the builds wrote no zip: $(ls "$WORK"/one "$WORK"/two)"
if ! cmp "$zip_one" "$zip_two"; then
  for file in $(cd "$WORK/one/stage" && find . -type f); do
    cmp -s "$WORK/one/stage/$file" "$WORK/two/stage/$file" || echo "differs: $file" >&2
  done
  fail "two builds of one commit gave different zips"
fi
echo "two builds gave the same zip: $(stat -c %s "$zip_one") bytes"

# Every entry dated as the commit, whatever the time zone of the machine.
commit_time=$(TZ=UTC git -C "$SOURCE_DIR" log -1 --format=%cd --date=format-local:'%Y-%m-%d %H:%M')
dates=$(TZ=UTC unzip -l "$zip_one" | awk '$4 ~ /\// { print $2 " " $3 }' | sort -u)
[[ $dates == "$commit_time" ]] || fail "the zip's entries are dated $dates, not $commit_time"

unzip -q "$zip_one" -d "$WORK/unpacked" || fail "cannot unpack the zip"
licenses=$(ls -d "$WORK"/unpacked/*/licenses)
cmp -s "$licenses/Quorvanel.txt" "$SOURCE_DIR/LICENSE" || fail "the zip does not carry LICENSE"
for notice in SDL2.txt SDL2_mixer.txt; do
  grep -q 'zlib\|This software is provided' "$licenses/$notice" || fail "no SDL licence $notice"
done
grep -q '^Files: mingw-w64-libraries/winpthreads/\*' "$licenses/mingw-w64.txt" ||
  fail "the zip does not carry winpthreads' notice"
echo "the zip carries the game's, SDL's, MinGW-w64's and winpthreads' licences"
