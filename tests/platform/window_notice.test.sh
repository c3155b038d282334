#!/usr/bin/env bash
# What the window tells the player besides standard error: a band over the bottom of the window
# for two seconds after a start with a key binding it refused and after F12 (where the
# screenshot went, or why it could not be saved). The band is the window's alone: the screenshot
# is the game's frame without it, and once it goes the window shows that frame exactly again.
source "$(dirname "$0")/x_session.sh"

require_xvfb
start_xvfb

title=$(sim_frame 130)
NAVY="0 0 128"
SILVER="192 192 192"

# pixel FILE X Y: the pixel's red, green and blue, 0-255.
pixel() {
  timeout 10 /usr/bin/convert "$1" -crop "1x1+$2+$3" -depth 8 rgb:- | od -An -tu1 |
    awk '{ print $1, $2, $3 }'
}

# band_shows FILE: captures the window; true when a notice's band lies over its bottom rows.
band_shows() {
  shot "$1"
  [[ $(pixel "$1" 2 399) == "$NAVY" ]]
}
band_gone() { ! band_shows "$1"; }

# The height of the band in a capture: from the silver rule on its top to the window's bottom.
band_height() {
  local y
  for ((y = 399; y >= 340; y--)); do
    [[ $(pixel "$1" 0 "$y") == "$SILVER" ]] && { echo $((400 - y)); return; }
  done
  echo 0
}

# notice_goes SINCE NAME: waits for the band to go, which must not be before SINCE + 2 s: a
# capture without it was taken after it went.
notice_goes() {
  wait_until "$DEADLINE" band_gone "$WORK/$2-gone.png" || fail "the $2 notice never went"
  local earliest
  earliest=$(awk -v a="$1" 'BEGIN { printf "%.3f", a + 2 }')
  before "$(now)" "$earliest" && fail "the $2 notice went less than 2 s after it came"
  echo "the $2 notice went $(elapsed "$1") s after it came"
}

# --- A start with a refused key binding. ---
mkdir -p "$WORK/config/quorvanel"
printf 'left = q leftt\nright = d right\n' >"$WORK/config/quorvanel/keys.conf"
refused="$WORK/config/quorvanel/keys.conf:1: unknown key 'leftt' in 'left = q leftt'; keeping left = left none"
seen=
for attempt in 1 2 3; do
  start_game "keys-$attempt" HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" \
    XDG_DATA_HOME="$WORK/data"
  wait_window
  # The notice stands for two seconds from the first frame: a machine too loaded to capture the
  # window before that sees nothing, which proves nothing, and a fresh game tries again.
  if wait_until 2 band_shows "$WORK/keys.png"; then
    seen=yes
    break
  fi
  echo "attempt $attempt: no capture while the notice stood; trying again"
  close_window
  wait_exit "$GAME_PID" "$DEADLINE"
done
[[ -n $seen ]] || fail "three games showed no notice of the refused key binding"
height=$(band_height "$WORK/keys.png")
# Two lines of the game's font under the rule.
[[ $height == 37 ]] || fail "the key binding's notice is $height pixels high, not 37"
notice_goes "$GAME_START" "key binding"
[[ $(grep -cxF "$refused" "$GAME_DIR/stderr") == 1 ]] ||
  fail "standard error does not name the refused line once: $(cat "$GAME_DIR/stderr")"

# --- F12 on the settled title: the notice, then the title exactly as it was. ---
wait_until "$DEADLINE" shows "$WORK/settled.png" "$title" ||
  fail "the settled title differs from the headless one in" \
    "$(pixels_differing "$WORK/settled.png" "$title") pixels"
focus_window
seen=
for attempt in 1 2 3; do
  asked=$(now)
  timeout 5 xdotool key --window "$WINDOW" F12 || fail "cannot send F12"
  if wait_until 2 band_shows "$WORK/f12.png"; then
    seen=yes
    break
  fi
  echo "attempt $attempt: no capture while the notice stood; trying again"
done
[[ -n $seen ]] || fail "three F12 showed no notice"
height=$(band_height "$WORK/f12.png")
[[ $height == 23 || $height == 37 || $height == 51 ]] ||
  fail "the screenshot's notice is $height pixels high"
# Above the band the window is the title; the band is over the title's bottom rows.
crop "$WORK/f12.png" "600x$((400 - height))+0+0" "$WORK/f12-above.png"
crop "$title" "600x$((400 - height))+0+0" "$WORK/title-above.png"
[[ $(pixels_differing "$WORK/f12-above.png" "$WORK/title-above.png") == 0 ]] ||
  fail "above the notice the window is not the title"
notice_goes "$asked" screenshot
wait_until "$DEADLINE" shows "$WORK/after-f12.png" "$title" ||
  fail "after the notice the window differs from the title in" \
    "$(pixels_differing "$WORK/after-f12.png" "$title") pixels"
saved=$(sed -n 's/^screenshot saved to //p' "$GAME_DIR/stderr" | head -n 1)
[[ -f $saved ]] || fail "F12 said nothing of where the screenshot went: $(cat "$GAME_DIR/stderr")"
[[ $(pixels_differing "$saved" "$title") == 0 ]] || fail "the screenshot is not the game's frame"
close_window
wait_exit "$GAME_PID" "$DEADLINE"
[[ $EXIT_STATUS == 0 ]] || fail "the game ended with status $EXIT_STATUS"

# --- F12 where no screenshot can be saved: the notice says why. ---
touch "$WORK/not-a-folder"
start_game unsaved HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/none" XDG_DATA_HOME="$WORK/not-a-folder"
wait_window
wait_drawn
focus_window
band_gone "$WORK/unsaved-before.png" || fail "a notice showed with nothing to tell"
seen=
for attempt in 1 2 3; do
  timeout 5 xdotool key --window "$WINDOW" F12 || fail "cannot send F12"
  if wait_until 2 band_shows "$WORK/unsaved.png"; then
    seen=yes
    break
  fi
done
[[ -n $seen ]] || fail "an F12 that saved nothing showed no notice"
grep -q "^cannot save a screenshot in $WORK/not-a-folder/quorvanel/screenshots: " "$GAME_DIR/stderr" ||
  fail "standard error does not say why no screenshot was saved: $(cat "$GAME_DIR/stderr")"
close_window
wait_exit "$GAME_PID" "$DEADLINE"

# --- A start whose progress lock cannot be taken (a folder in its place): the notice says so. ---
mkdir -p "$WORK/unlocked/quorvanel.dat.lock"
locked="progress will not be saved: cannot lock $WORK/unlocked/quorvanel.dat.lock: Is a directory"
seen=
for attempt in 1 2 3; do
  start_game unlocked HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/none" XDG_DATA_HOME="$WORK/data"
  wait_window
  if wait_until 2 band_shows "$WORK/unlocked.png"; then
    seen=yes
    break
  fi
  echo "attempt $attempt: no capture while the notice stood; trying again"
  close_window
  wait_exit "$GAME_PID" "$DEADLINE"
done
[[ -n $seen ]] || fail "three games showed no notice of the lock they could not take"
[[ $(grep -cxF "$locked" "$GAME_DIR/stderr") == 1 ]] ||
  fail "standard error does not say once that the lock cannot be taken: $(cat "$GAME_DIR/stderr")"
close_window
wait_exit "$GAME_PID" "$DEADLINE"

echo "window notice checks passed"
