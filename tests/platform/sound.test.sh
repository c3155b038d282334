#!/usr/bin/env bash
# The waves through SDL_mixer, heard through SDL's disk audio driver: the title's letter steps,
# the looping theme and its stop when a game starts; and a game without a sound device.
source "$(dirname "$0")/x_session.sh"

require_xvfb
start_xvfb

title=$(sim_frame 130)

# --- No sound device: one line says so and the game plays on, silent: the title moves on from
# its first frame and settles as the headless runner's does. ---
for driver in "SDL_AUDIODRIVER=nonesuch" "SDL_AUDIODRIVER=alsa AUDIODEV=nonesuch"; do
  read -r -a settings <<<"$driver"
  start_game "silent-${#STARTED[@]}" "${settings[@]}"
  wait_window
  wait_drawn
  shot "$WORK/silent-first.png"
  [[ $(pixels_differing "$WORK/silent-first.png" "$title") != 0 ]] ||
    fail "$driver: the first frame seen is already the settled title"
  wait_until "$DEADLINE" shows "$WORK/silent-settled.png" "$title" ||
    fail "$driver: the title does not play through without sound"
  close_window
  wait_exit "$GAME_PID" "$DEADLINE"
  [[ $EXIT_STATUS == 0 ]] || fail "$driver: ended with status $EXIT_STATUS"
  [[ $(wc -l <"$GAME_DIR/stderr") == 1 ]] && grep -q '^sound is off: .' "$GAME_DIR/stderr" ||
    fail "$driver: stderr is not one 'sound is off' line: $(cat "$GAME_DIR/stderr")"
  echo "$driver: $(cat "$GAME_DIR/stderr")"
done

# --- Sound written to a file in real time: 44.1 kHz, 16-bit, stereo. ---
audio=$WORK/audio.raw
levels=$WORK/levels

# The loudest sample of each 10 ms of the recording so far, one line each, and what they hold:
# the loud runs, split by at least 100 ms of quiet; the steps are the runs before the first of
# at least 800 ms, the theme. Sets first (the first loud window), steps, theme (the theme's
# length in windows, 0 while none), tail (the quiet windows at the end) and total.
listen() {
  [[ -s $audio ]] || return 1
  od -An -v -t d2 -w1764 "$audio" |
    awk '{ m = 0; for (i = 1; i <= NF; i++) { a = $i < 0 ? -$i : $i; if (a > m) m = a } print m }' \
      >"$levels"
  eval "$(awk -v loud=300 '
    { level[NR - 1] = $1; n = NR }
    END {
      first = -1; steps = 0; theme = 0; tail = 0
      for (i = 0; i < n; i++) if (level[i] > loud) { first = i; break }
      i = first < 0 ? n : first
      while (i < n && theme == 0) {
        start = i; last = i
        for (; i < n && i - last < 10; i++) if (level[i] > loud) last = i
        if (last - start + 1 >= 80) theme = last - start + 1; else steps++
        for (; i < n && level[i] <= loud; i++) {}
      }
      for (i = n - 1; i >= 0 && level[i] <= loud; i--) tail++
      printf "first=%d steps=%d theme=%d tail=%d total=%d\n", first, steps, theme, tail, n
    }' "$levels")"
}
theme_heard() { listen && ((theme >= 80)); }
theme_stopped() { listen && ((tail >= 80)); }

start_game heard SDL_AUDIODRIVER=disk "SDL_DISKAUDIOFILE=$audio"
wait_window
# The theme starts with the prompt at tick 101 and loops; once a second of it is on record, a
# digit starts a game, which stops it.
wait_until "$DEADLINE" theme_heard || fail "no theme after the title's steps (first=$first steps=$steps)"
focus_window
timeout 5 xdotool key --window "$WINDOW" 5
wait_until "$DEADLINE" theme_stopped || fail "the theme did not stop when the digit started a game"
close_window
wait_exit "$GAME_PID" "$DEADLINE"
[[ $EXIT_STATUS == 0 ]] || fail "ended with status $EXIT_STATUS: $(cat "$GAME_DIR/stderr")"
! grep -q '^sound is off' "$GAME_DIR/stderr" || fail "the disk driver did not open: $(cat "$GAME_DIR/stderr")"

listen
echo "audio: first=$first steps=$steps theme=$theme tail=$tail total=$total (10 ms windows)"
# Sound starts with the first frames, before the first letter of the title steps in.
((first > 0)) || fail "the recording starts with a sound: the first step is not the first letter's"
((steps == 9)) || fail "heard $steps steps for the nine letters of the title"

echo "sound checks passed"
