#!/usr/bin/env bash
# The window at a whole-number scale: by default the largest that fits the desktop, --scale 1
# the documented 600 x 400; fullscreen with F11 and Alt+Enter, the frame scaled whole and centred
# on black, on a bare X server and under a window manager, and back to the window as it was; F12
# saves the 600 x 400 frame as a PNG in the player's data folder.
source "$(dirname "$0")/x_session.sh"

require_xvfb
command -v jwm >/dev/null || fail "jwm is missing (scripts/setup installs it)"
# 80 % of it holds the frame twice over but not three times.
start_xvfb 1600x1200

title=$(sim_frame 130)
timeout 10 /usr/bin/convert "$title" -sample 200% "png:$WORK/title-x2.png" || fail "cannot scale"

geometry() {
  timeout 5 xdotool getwindowgeometry --shell "$WINDOW" |
    awk -F= '/^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 } END { print w "x" h }'
}
# The window's size and where it is on the screen, as WxH+X+Y.
placement() {
  timeout 5 xdotool getwindowgeometry --shell "$WINDOW" |
    awk -F= '/^X/ { x = $2 } /^Y/ { y = $2 } /^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 }
      END { print w "x" h "+" x "+" y }'
}

# wait_picture FILE WANT [CROP]: polls the window (or a part of it) until it shows WANT.
wait_picture() {
  local i
  for ((i = 0; i < 60; i++)); do
    shot "$1"
    [[ -n ${3:-} ]] && crop "$1" "$3" "$1.part.png" && cp "$1.part.png" "$1"
    [[ $(pixels_differing "$1" "$2") == 0 ]] && return 0
    sleep 0.25
  done
  fail "the window still differs from $2 in $(pixels_differing "$1" "$2") pixels"
}

# in_fullscreen: the whole screen with the frame twice over in its middle, black around it.
in_fullscreen() {
  local i
  for ((i = 0; i < 60; i++)); do
    [[ $(geometry) == 1600x1200 ]] && break
    sleep 0.1
  done
  [[ $(geometry) == 1600x1200 ]] || fail "fullscreen is $(geometry), not 1600x1200"
  [[ $(placement) == 1600x1200+0+0 ]] || fail "fullscreen is at $(placement), not 1600x1200+0+0"
  wait_picture "$WORK/full-$1.png" "$WORK/title-x2.png" 1200x800+200+200
  shot "$WORK/full-$1-whole.png"
  local border
  border=$(timeout 10 /usr/bin/convert "$WORK/full-$1-whole.png" -fill black \
    -draw 'rectangle 200,200 1399,999' -format '%[fx:maxima]' info:)
  [[ $border == 0 ]] || fail "the border around the fullscreen frame is not black"
}

# back_to PLACEMENT NAME: the window as large as before and where it was, showing the frame as it
# is.
back_to() {
  local i
  for ((i = 0; i < 60; i++)); do
    [[ $(placement) == "$1" ]] && break
    sleep 0.1
  done
  [[ $(placement) == "$1" ]] || fail "back from fullscreen the window is $(placement), not $1"
  wait_picture "$WORK/back-$2.png" "$title"
}

# --- The default: twice the frame, pixel for pixel. F12 saves the frame itself. ---
start_game default HOME="$WORK/home" XDG_DATA_HOME="$WORK/data"
wait_window
[[ $(geometry) == 1200x800 ]] || fail "the default window is $(geometry), not 1200x800"
wait_picture "$WORK/default.png" "$WORK/title-x2.png"
focus_window
timeout 5 xdotool key --window "$WINDOW" F12 || fail "cannot send F12"
saved=
for ((i = 0; i < 100; i++)); do
  saved=$(sed -n 's/^screenshot saved to //p' "$GAME_DIR/stderr")
  [[ -n $saved ]] && break
  sleep 0.05
done
[[ -n $saved ]] || fail "F12 said nothing: $(cat "$GAME_DIR/stderr")"
[[ $saved == "$WORK/data/quorvanel/screenshots/quorvanel-"[0-9]*-[0-9]*.png ]] ||
  fail "the screenshot went to $saved"
[[ $(timeout 10 /usr/bin/identify -format '%wx%h' "$saved") == 600x400 ]] ||
  fail "the screenshot is not 600 x 400"
[[ $(pixels_differing "$saved" "$title") == 0 ]] || fail "the screenshot is not the frame"
close_window
wait_exit "$GAME_PID" 5
[[ $EXIT_STATUS == 0 ]] || fail "the scaled game ended with status $EXIT_STATUS"
(( $(grep -cv '^sound is off: \|^screenshot saved to ' "$GAME_DIR/stderr") == 0 )) ||
  fail "unexpected output on stderr: $(cat "$GAME_DIR/stderr")"

# --- Fullscreen on a bare X server: with no window manager to place it, the window covers the
# screen itself, and goes back where it was and as large as it was. ---
start_game bare -- --scale 1
wait_window
wait_picture "$WORK/bare.png" "$title"
windowed=$(placement)
[[ $windowed == 600x400+* ]] || fail "--scale 1 gives $windowed on a bare X server"
focus_window
for toggle in F11 alt+Return; do
  timeout 5 xdotool key --window "$WINDOW" "$toggle" || fail "cannot send $toggle"
  in_fullscreen "bare-$toggle"
  timeout 5 xdotool key --window "$WINDOW" "$toggle" || fail "cannot send $toggle"
  back_to "$windowed" "bare-$toggle"
done
close_window
wait_exit "$GAME_PID" 5
[[ $EXIT_STATUS == 0 ]] || fail "the game on a bare X server ended with status $EXIT_STATUS"

# --- Fullscreen under a window manager, from the documented window and back. ---
cat >"$WORK/jwmrc" <<'JWM'
<?xml version="1.0"?>
<JWM></JWM>
JWM
jwm -f "$WORK/jwmrc" >"$WORK/jwm.log" 2>&1 &
STARTED+=($!)
sleep 0.5

start_game full -- --scale 1
wait_window
[[ $(geometry) == 600x400 ]] || fail "--scale 1 gives $(geometry), not 600x400"
wait_picture "$WORK/scale1.png" "$title"
focus_window

windowed=$(placement)
timeout 5 xdotool key --window "$WINDOW" F11 || fail "cannot send F11"
in_fullscreen f11
timeout 5 xdotool key --window "$WINDOW" F11 || fail "cannot send F11"
back_to "$windowed" managed
timeout 5 xdotool key --window "$WINDOW" alt+Return || fail "cannot send Alt+Enter"
in_fullscreen alt-enter
close_window
wait_exit "$GAME_PID" 5
[[ $EXIT_STATUS == 0 ]] || fail "the fullscreen game ended with status $EXIT_STATUS"

echo "scaled window checks passed"
