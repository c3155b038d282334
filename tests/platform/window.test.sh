#!/usr/bin/env bash
# The game in a real X window: its size, names, decorations and icon, its picture against the headless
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

# The window's icon is the installed 64-pixel one, pixel for pixel: width, height, then each
# pixel as A, R, G, B in one number.
icon=$(timeout 5 xprop -id "$WINDOW" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^_NET_WM_ICON = //')
drawn="64, 64, $(timeout 10 /usr/bin/convert "$BINARY_DIR/icons/quorvanel-64.png" -depth 8 rgba:- |
  od -An -v -tu1 -w4 |
  awk '{ printf "%s%.0f", (NR > 1 ? ", " : ""), $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }')"
(( ${#drawn} > 4096 )) || fail "cannot read the installed icon"
[[ $icon == "$drawn" ]] || fail "_NET_WM_ICON is not the installed 64-pixel icon: ${icon:0:80}"

# The title settles after 121 ticks, about 6 s, and then shows what the headless runner shows.
wait_until "$DEADLINE" shows "$WORK/settled.png" "$title" ||
  fail "after $(elapsed "$GAME_START") s the window still differs from the headless title in" \
    "$(pixels_differing "$WORK/settled.png" "$title") pixels"

# The settled title sends no new frames, yet a window that lost its contents gets them back:
# shown again after being unmapped, and uncovered after another window lay over it.
timeout 5 xdotool windowunmap --sync "$WINDOW" || fail "cannot unmap the window"
timeout 5 xdotool windowmap --sync "$WINDOW" || fail "cannot map the window again"
wait_until "$DEADLINE" shows "$WORK/remapped.png" "$title" ||
  fail "shown again, the settled title differs from the headless one in" \
    "$(pixels_differing "$WORK/remapped.png" "$title") pixels"
read -r x y < <(timeout 5 xdotool getwindowgeometry --shell "$WINDOW" |
  awk -F= '/^X/ { x = $2 } /^Y/ { y = $2 } END { print x, y }')
xlogo -geometry "600x400+$x+$y" -bg white 2>/dev/null &
cover=$!
STARTED+=("$cover")
covered() { [[ -n $(timeout 5 xdotool search --onlyvisible --class xlogo 2>/dev/null) ]]; }
wait_until "$DEADLINE" covered || fail "the covering window did not appear"
shot "$WORK/covered.png"
[[ $(pixels_differing "$WORK/covered.png" "$title") != 0 ]] ||
  fail "the covering window did not cover the game"
kill -TERM "$cover"
wait "$cover" 2>/dev/null
wait_until "$DEADLINE" shows "$WORK/uncovered.png" "$title" ||
  fail "uncovered, the settled title differs from the headless one in" \
    "$(pixels_differing "$WORK/uncovered.png" "$title") pixels"

close_window
closed=$(now)
wait_exit "$GAME_PID" "$DEADLINE"
[[ $EXIT_STATUS == 0 ]] || fail "closing the window ended the game with status $EXIT_STATUS"
echo "closed in $(elapsed "$closed") s"

# Standard error holds at most the one line about a missing sound device.
errors=$(grep -cv '^sound is off: ' "$GAME_DIR/stderr")
[[ $errors == 0 ]] || fail "unexpected output on stderr: $(cat "$GAME_DIR/stderr")"
(( $(wc -l <"$GAME_DIR/stderr") <= 1 )) || fail "more than one line on stderr: $(cat "$GAME_DIR/stderr")"

# --- Keys early in the animation, then closing during a game. ---
# Both digits must come before the title settles, about 6 s after the start; should a loaded
# machine get there first, the attempt proves nothing and a fresh game tries again.
early_keys() {
  start_game "early-$1"
  wait_window
  wait_drawn

  # Without the focus a digit is not the game's: the animation goes on, through two changes of
  # the picture, the second surely after the digit arrived.
  focus_elsewhere
  timeout 5 xdotool key --window "$WINDOW" 5
  local frame
  for frame in 1 2; do
    shot "$WORK/unfocused.png"
    [[ $(pixels_differing "$WORK/unfocused.png" "$title") != 0 ]] || return 2
    wait_until "$DEADLINE" shows_other_than "$WORK/unfocused-later.png" "$WORK/unfocused.png" ||
      fail "a digit sent while the window had no focus stopped the title animation"
  done

  # With the focus the digit starts a game at once: the briefing replaces the moving title.
  focus_window
  shot "$WORK/focused.png"
  [[ $(pixels_differing "$WORK/focused.png" "$title") != 0 ]] || return 2
  timeout 5 xdotool key --window "$WINDOW" 5
  wait_until "$DEADLINE" shows "$WORK/started.png" "$briefing" ||
    fail "the focused digit did not bring the briefing: the window differs from it in" \
      "$(pixels_differing "$WORK/started.png" "$briefing") pixels"

  close_window
  wait_exit "$GAME_PID" "$DEADLINE"
  [[ $EXIT_STATUS == 0 ]] || fail "closing during a game ended with status $EXIT_STATUS"
  [[ ! -e $GAME_DIR/quorvanel.dat ]] || fail "closing during a game wrote the progress file"
  return 0
}

# The briefing has nothing random in it and shows whole.
briefing=$(sim_frame_after briefing 'tick 2\ntap 5\ntick 3\n')
for attempt in 1 2 3; do
  early_keys "$attempt"
  outcome=$?
  (( outcome == 0 )) && break
  echo "attempt $attempt: the title settled before the digits; trying again"
  close_window
  wait_exit "$GAME_PID" "$DEADLINE"
done
(( outcome == 0 )) || fail "three games settled their title before the digits could be sent"

# --- Into the dungeon: the briefing, then a party, then an arrow that turns the view. ---
# After the party is formed the floor and the workers are the clock seed's, but the position box
# (floor, place, target and compass) depends on the keys alone.
turned=$(sim_frame_after turned 'tick 2\ntap 5\ntick 3\ntap 1\ntick 3\ntap 1\ntick 3\ntap 2\ntick 3\ntap 3\ntick 3\ntap 1\ntick 3\ntap right\ntick 3\n')
crop "$turned" 300x80+300+0 "$WORK/turned-box.png"
# The session's keys over the briefing, as the runner draws them (tests/platform/session_keys.txt).
session_keys=$SOURCE_DIR/tests/platform/session_keys.txt
{ printf 'tick 2\ntap 5\ntick 3\n'; cat "$session_keys"; } |
  timeout 60 "$SIM_BINARY" --seed 1 --out "$WORK/sim-keys" >/dev/null ||
  fail "the headless runner failed on the session's keys"

start_game dungeon
wait_window
focus_window
key 5
wait_until "$DEADLINE" shows "$WORK/briefing.png" "$briefing" ||
  fail "the briefing differs from the headless one in" \
    "$(pixels_differing "$WORK/briefing.png" "$briefing") pixels"
# The same keys in the window: each frame the runner shot must come.
while read -r verb word; do
  case $verb in
    tap)
      case $word in f1) name=F1 ;; f2) name=F2 ;; esc) name=Escape ;; *) name=$word ;; esac
      timeout 5 xdotool key --window "$WINDOW" "$name" || fail "cannot send key $name"
      ;;
    shot)
      wait_until "$DEADLINE" shows "$WORK/keys-$word.png" "$WORK/sim-keys/$word.png" ||
        fail "the session's keys: '$word' differs from the headless one in" \
          "$(pixels_differing "$WORK/keys-$word.png" "$WORK/sim-keys/$word.png") pixels"
      ;;
  esac
done < <(grep -v '^#' "$session_keys")
for k in 1 1 2 3 1; do key "$k"; done
shot "$WORK/walking.png"
crop "$WORK/walking.png" 300x80+300+0 "$WORK/walking-box.png"
[[ $(pixels_differing "$WORK/walking-box.png" "$WORK/turned-box.png") != 0 ]] ||
  fail "the party faces east before the arrow"
key Right
east_box_matches() {
  shot "$WORK/east.png"
  crop "$WORK/east.png" 300x80+300+0 "$WORK/east-box.png"
  [[ $(pixels_differing "$WORK/east-box.png" "$WORK/turned-box.png") == 0 ]]
}
wait_until "$DEADLINE" east_box_matches ||
  fail "after the right arrow the position box differs from the headless one in" \
    "$(pixels_differing "$WORK/east-box.png" "$WORK/turned-box.png") pixels"
[[ $(pixels_differing "$WORK/east.png" "$WORK/walking.png") != 0 ]] ||
  fail "the right arrow did not change the picture"
close_window
wait_exit "$GAME_PID" "$DEADLINE"
[[ $EXIT_STATUS == 0 ]] || fail "closing in the dungeon ended with status $EXIT_STATUS"

# --- A hidden window draws nothing: the title waits while it is unmapped. ---
# Unmapped at its first frame and kept hidden for longer than the title takes to settle, the
# window shows the title still moving when it is mapped again, and only then settling.
start_game hidden
wait_window
timeout 5 xdotool windowunmap --sync "$WINDOW" || fail "cannot unmap the window"
shown_at=$(awk -v a="$GAME_START" 'BEGIN { printf "%.3f", a + 8 }')
while before "$(now)" "$shown_at"; do sleep 0.2; done
timeout 5 xdotool windowmap --sync "$WINDOW" || fail "cannot map the window again"
wait_drawn
shot "$WORK/hidden-first.png"
[[ $(pixels_differing "$WORK/hidden-first.png" "$title") != 0 ]] ||
  fail "the title had settled while the window was hidden"
wait_until "$DEADLINE" shows "$WORK/hidden.png" "$title" ||
  fail "the title never settled after the window was shown again"
echo "hidden until $(awk -v a="$GAME_START" -v b="$shown_at" 'BEGIN { printf "%.1f", b - a }') s, settled at $(elapsed "$GAME_START") s"
close_window
wait_exit "$GAME_PID" "$DEADLINE"
[[ $EXIT_STATUS == 0 ]] || fail "closing ended with status $EXIT_STATUS"

echo "window checks passed"
