#!/usr/bin/env bash
# The game's number tables from the host build and from a WebAssembly build, where long double
# is not the x87 format: they must be the same, byte for byte.
set -u
build="$1"
source_dir="$2"
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

command -v em++ >/dev/null || skip "em++ (package emscripten) is missing"
command -v node >/dev/null || skip "node is missing"
[[ -x $build/quorvanel-numbers ]] || fail "$build/quorvanel-numbers is not built"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Debian's Emscripten finds its JavaScript helpers only through NODE_PATH under another node.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
sources=(
  "$source_dir/tools/numbers/main.cpp"
  "$source_dir/src/core/random.cpp"
  "$source_dir/src/party/battle_rules.cpp"
  "$source_dir/src/party/enemies.cpp"
  "$source_dir/src/party/player.cpp"
  "$source_dir/src/party/stat_roll.cpp"
)
em++ -std=c++20 -O2 -Wall -Wextra -Werror -I"$source_dir/src" -sENVIRONMENT=node \
  "${sources[@]}" -o "$work/numbers.js" >"$work/em.log" 2>&1 ||
  fail "em++ failed: $(tail -20 "$work/em.log")"

# Node 20 runs this Emscripten's output only with its own fetch turned off.
flags=()
node --no-experimental-fetch -e '' 2>/dev/null && flags=(--no-experimental-fetch)
node "${flags[@]}" "$work/numbers.js" >"$work/wasm.txt" || fail "the wasm build did not run"
"$build/quorvanel-numbers" >"$work/host.txt" || fail "the host build did not run"

grep -q '^floor 100: ' "$work/host.txt" && grep -q '^seed 2999 ' "$work/host.txt" ||
  fail "the host tables are incomplete"
if ! cmp -s "$work/host.txt" "$work/wasm.txt"; then
  diff "$work/host.txt" "$work/wasm.txt" | head -10 | cut -c1-200
  fail "the wasm build computes other numbers"
fi
echo "host and wasm agree on $(wc -c <"$work/host.txt") bytes of tables"
