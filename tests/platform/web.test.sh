#!/usr/bin/env bash
# The game as a web page in headless Chromium, against the headless runner: frames at fixed
# ticks, cues, focus, a gamepad, the progress file across a reload, damaged entries in IndexedDB
# and a store that cannot be written, and the first mission to its goal, scripted and with
# battles; the narration in the page's log, its accessibility tree and its speech, the page on
# phones and a tablet; the recorded fifth mission to floor 100, and random games.
set -u
build="$1"
source_dir="$2"
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

# The driver needs Debian's own python for python3-websocket.
python=/usr/bin/python3
missing_tool() {
  command -v em++ >/dev/null || { echo "em++ (package emscripten)"; return; }
  command -v chromium >/dev/null || { echo "chromium"; return; }
  [[ -x $python ]] && "$python" -c 'import websocket' 2>/dev/null ||
    echo "python3-websocket"
}
# Whatever is missing is installed first; the check is skipped only if that cannot be done.
if [[ -n $(missing_tool) ]]; then
  "$source_dir/scripts/setup" >/dev/null 2>&1 || true
  missing=$(missing_tool)
  [[ -z $missing ]] || skip "$missing is missing and scripts/setup could not install it"
fi
for tool in quorvanel-sim quorvanel-autoplay; do
  [[ -x $build/$tool ]] || fail "$build/$tool is not built"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Builds the page if the sources changed since scripts/test built it (then this is quick).
"$source_dir/scripts/web" >"$work/web.log" 2>&1 || fail "scripts/web failed: $(tail -20 "$work/web.log")"
page="$source_dir/build/web/page"
for file in index.html quorvanel.js quorvanel.wasm; do
  [[ -s $page/$file ]] || fail "the page lacks $file"
done
grep '^web: ' "$work/web.log"

"$python" "$source_dir/tests/platform/web_browser.py" "$page" "$build/quorvanel-sim" \
  "$build/quorvanel-autoplay" "$source_dir/tests/shell/missions/mission5-seed2.txt" "$work" ||
  fail "the browser test failed"
