#!/usr/bin/env bash
# The game in a real X window: its size, names and decorations, its picture against the headless
# runner's, keys that reach it only while it has the focus, and closing it.
source "$(dirname "$0")/x_session.sh"

require_xvfb
command -v xprop >/dev/null || fail "xprop is missing (scripts/setup installs x11-utils)"
start_xvfb

title=$(sim_frame 130)

# --- The settled title, closed from the window manager's side. ---
start_game settled
wait_window

read -r width height < <(timeout 5 xdotool getwindowgeometry --shell "$WINDOW" |
  awk -F= '/^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 } END { print w, h }')
[[ "$width x $height" == "600 x 400" ]] || fail "client area is $width x $height, not 600 x 400"

props=$(timeout 5 xprop -id "$WINDOW" WM_CLASS _NET_WM_NAME _MOTIF_WM_HINTS WM_NORMAL_HINTS)
grep -qx 'WM_CLASS(STRING) = "Quorvanel", "Quorvanel"' <<<"$props" ||
  fail "window class is not Quorvanel: $props"
grep -qx '_NET_WM_NAME(UTF8_STRING) = "Quorvanel～Elmbrask～"' <<<"$props" ||
  fail "caption is not Quorvanel～Elmbrask～: $props"
# Functions move and close only (4 | 32): no minimise, maximise or resize.
grep -q '^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x[0-9a-f]*[13579bdf], 0x24,' <<<"$props" ||
  fail "window offers more than move and close: $props"
grep -q 'minimum size: 600 by 400' <<<"$props" && grep -q 'maximum size: 600 by 400' <<<"$props" ||
  fail "window can be resized: $props"

# The title settles after 121 ticks, about 6 s; poll until the window shows it, or give up.
matched=
for ((i = 0; i < 40; i++)); do
  sleep 0.5
  (( i < 12 )) && continue
  shot "$WORK/settled.png"
  if [[ $(pixels_differing "$WORK/settled.png" "$title") == 0 ]]; then
    matched=yes
    break
  fi
done
[[ -n $matched ]] ||
  fail "after $(elapsed "$GAME_START") s the window still differs from the headless title in" \
    "$(pixels_differing "$WORK/settled.png" "$title") pixels"

close_window
closed=$(now)
wait_exit "$GAME_PID" 1
[[ $EXIT_STATUS == 0 ]] || fail "closing the window ended the game with status $EXIT_STATUS"
echo "closed in $(elapsed "$closed") s"

# Standard error holds at most the one line about a missing sound device.
errors=$(grep -cv '^sound is off: ' "$GAME_DIR/stderr")
[[ $errors == 0 ]] || fail "unexpected output on stderr: $(cat "$GAME_DIR/stderr")"
(( $(wc -l <"$GAME_DIR/stderr") <= 1 )) || fail "more than one line on stderr: $(cat "$GAME_DIR/stderr")"

# --- Keys early in the animation, then closing during a game. ---
start_game early
wait_window
sleep 0.5

# Without the focus a digit is not the game's: the animation goes on.
focus_elsewhere
sleep 0.5
timeout 5 xdotool key --window "$WINDOW" 5
sleep 0.3
shot "$WORK/unfocused-1.png"
sleep 1
shot "$WORK/unfocused-2.png"
[[ $(pixels_differing "$WORK/unfocused-1.png" "$WORK/unfocused-2.png") != 0 ]] ||
  fail "a digit sent while the window had no focus stopped the title animation"

# With the focus the digit starts a game at once: the title stops where it was.
focus_window
timeout 5 xdotool key --window "$WINDOW" 5
sleep 0.3
shot "$WORK/started-1.png"
sleep 1
shot "$WORK/started-2.png"
[[ $(pixels_differing "$WORK/started-1.png" "$WORK/started-2.png") == 0 ]] ||
  fail "the picture still changes a second after the digit"
[[ $(pixels_differing "$WORK/started-1.png" "$title") != 0 ]] ||
  fail "the digit came too late: the title had already settled"

close_window
wait_exit "$GAME_PID" 1
[[ $EXIT_STATUS == 0 ]] || fail "closing during a game ended with status $EXIT_STATUS"
[[ ! -e $GAME_DIR/quorvanel.dat ]] || fail "closing during a game wrote the progress file"

# --- Into the dungeon: the briefing, then a party, then an arrow that turns the view. ---
# The briefing has nothing random in it and shows whole; after the party is formed the floor and
# the workers are the clock seed's, but the position box (floor, place, target and compass)
# depends on the keys alone.
briefing=$(sim_frame_after briefing 'tick 2\ntap 5\ntick 3\n')
turned=$(sim_frame_after turned 'tick 2\ntap 5\ntick 3\ntap 1\ntick 3\ntap 1\ntick 3\ntap 2\ntick 3\ntap 3\ntick 3\ntap 1\ntick 3\ntap right\ntick 3\n')
crop "$turned" 300x80+300+0 "$WORK/turned-box.png"

start_game dungeon
wait_window
focus_window
sleep 0.3
key 5
shot "$WORK/briefing.png"
[[ $(pixels_differing "$WORK/briefing.png" "$briefing") == 0 ]] ||
  fail "the briefing differs from the headless one in" \
    "$(pixels_differing "$WORK/briefing.png" "$briefing") pixels"
for k in 1 1 2 3 1; do key "$k"; done
shot "$WORK/walking.png"
crop "$WORK/walking.png" 300x80+300+0 "$WORK/walking-box.png"
[[ $(pixels_differing "$WORK/walking-box.png" "$WORK/turned-box.png") != 0 ]] ||
  fail "the party faces east before the arrow"
key Right
shot "$WORK/east.png"
crop "$WORK/east.png" 300x80+300+0 "$WORK/east-box.png"
[[ $(pixels_differing "$WORK/east-box.png" "$WORK/turned-box.png") == 0 ]] ||
  fail "after the right arrow the position box differs from the headless one in" \
    "$(pixels_differing "$WORK/east-box.png" "$WORK/turned-box.png") pixels"
[[ $(pixels_differing "$WORK/east.png" "$WORK/walking.png") != 0 ]] ||
  fail "the right arrow did not change the picture"
close_window
wait_exit "$GAME_PID" 1
[[ $EXIT_STATUS == 0 ]] || fail "closing in the dungeon ended with status $EXIT_STATUS"

# --- A hidden window draws nothing: the title waits while it is unmapped. ---
start_game hidden
wait_window
sleep 1
timeout 5 xdotool windowunmap --sync "$WINDOW" || fail "cannot unmap the window"
sleep 2.5
timeout 5 xdotool windowmap --sync "$WINDOW" || fail "cannot map the window again"
# Drawn all along, the title would be still from tick 101, some 5.2 s in; 2.5 s of skipped
# frames put that past 7.5 s.
settled_at=
while before "$(elapsed "$GAME_START")" 20; do
  shot "$WORK/hidden.png"
  if [[ $(pixels_differing "$WORK/hidden.png" "$title") == 0 ]]; then
    settled_at=$(elapsed "$GAME_START")
    break
  fi
  sleep 0.2
done
[[ -n $settled_at ]] || fail "the title never settled after the window was shown again"
before 6.5 "$settled_at" || fail "the title settled at $settled_at s although hidden for 2.5 s"
echo "hidden for 2.5 s, settled at $settled_at s"
close_window
wait_exit "$GAME_PID" 1
[[ $EXIT_STATUS == 0 ]] || fail "closing ended with status $EXIT_STATUS"

echo "window checks passed"
