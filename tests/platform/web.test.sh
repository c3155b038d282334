#!/usr/bin/env bash
# The game as a web page in headless Chromium, against the headless runner: frames at fixed
# ticks, cues, focus, the progress file across a reload, and the first mission to its goal.
set -u
build="$1"
source_dir="$2"
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

# The driver needs Debian's own python for python3-websocket.
python=/usr/bin/python3
command -v em++ >/dev/null || skip "em++ is missing (scripts/setup installs emscripten)"
command -v chromium >/dev/null || skip "chromium is missing (scripts/setup installs it)"
[[ -x $python ]] && "$python" -c 'import websocket' 2>/dev/null ||
  skip "python3-websocket is missing (scripts/setup installs it)"
[[ -x $build/quorvanel-sim ]] || fail "$build/quorvanel-sim is not built"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Builds the page if the sources changed since scripts/test built it (then this is quick).
"$source_dir/scripts/web" >"$work/web.log" 2>&1 || fail "scripts/web failed: $(tail -20 "$work/web.log")"
page="$source_dir/build/web/page"
for file in index.html quorvanel.js quorvanel.wasm; do
  [[ -s $page/$file ]] || fail "the page lacks $file"
done
grep '^web: ' "$work/web.log"

"$python" "$source_dir/tests/platform/web_browser.py" "$page" "$build/quorvanel-sim" "$work" ||
  fail "the browser test failed"
