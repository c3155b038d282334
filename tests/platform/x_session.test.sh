#!/usr/bin/env bash
# The window checks' X server answers every client, also one that connects just as the last other
# client leaves: the moment a game starts after the previous one closed. Two clients opening and
# closing the display side by side meet that moment hundreds of times.
source "$(dirname "$0")/x_session.sh"

require_xvfb
start_xvfb
${CC:-cc} -O1 -o "$WORK/open_close_display" "$SOURCE_DIR/tests/platform/open_close_display.c" \
  -lX11 || fail "cannot build the display helper"

rounds=1500
timeout 120 "$WORK/open_close_display" "$rounds" >"$WORK/first" &
first=$!
timeout 120 "$WORK/open_close_display" "$rounds" >"$WORK/second" &
second=$!
# Xlib ends a client whose connection the server closes under it with status 1.
for pid in "$first" "$second"; do
  wait "$pid" || fail "a client lost its connection to the X server (status $?)"
done
failed=$(($(cat "$WORK/first") + $(cat "$WORK/second")))
((failed == 0)) || fail "$failed of $((2 * rounds)) connections to the X server failed"
echo "the X server answered all $((2 * rounds)) connections"
