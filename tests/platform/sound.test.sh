#!/usr/bin/env bash
# The waves through SDL_mixer, heard through SDL's disk audio driver: the title's letter steps,
# the looping theme and its stop when a game starts; and a game without a sound device.
source "$(dirname "$0")/x_session.sh"

require_xvfb
start_xvfb

# --- No sound device: one line says so and the game plays on, silent. ---
for driver in "SDL_AUDIODRIVER=nonesuch" "SDL_AUDIODRIVER=alsa AUDIODEV=nonesuch"; do
  read -r -a settings <<<"$driver"
  start_game "silent-${#STARTED[@]}" "${settings[@]}"
  wait_window
  sleep 0.8
  shot "$WORK/silent-1.png"
  sleep 0.6
  shot "$WORK/silent-2.png"
  [[ $(pixels_differing "$WORK/silent-1.png" "$WORK/silent-2.png") != 0 ]] ||
    fail "$driver: the title does not animate without sound"
  close_window
  wait_exit "$GAME_PID" 1
  [[ $EXIT_STATUS == 0 ]] || fail "$driver: ended with status $EXIT_STATUS"
  [[ $(wc -l <"$GAME_DIR/stderr") == 1 ]] && grep -q '^sound is off: .' "$GAME_DIR/stderr" ||
    fail "$driver: stderr is not one 'sound is off' line: $(cat "$GAME_DIR/stderr")"
  echo "$driver: $(cat "$GAME_DIR/stderr")"
done

# --- Sound written to a file in real time: 44.1 kHz, 16-bit, stereo. ---
audio=$WORK/audio.raw
start_game heard SDL_AUDIODRIVER=disk "SDL_DISKAUDIOFILE=$audio"
wait_window
# The theme starts at tick 101, about 5.1 s in; a digit a good while later starts a game.
while before "$(elapsed "$GAME_START")" 6.6; do sleep 0.1; done
focus_window
timeout 5 xdotool key --window "$WINDOW" 5
while before "$(elapsed "$GAME_START")" 8.4; do sleep 0.1; done
close_window
wait_exit "$GAME_PID" 1
[[ $EXIT_STATUS == 0 ]] || fail "ended with status $EXIT_STATUS: $(cat "$GAME_DIR/stderr")"
! grep -q '^sound is off' "$GAME_DIR/stderr" || fail "the disk driver did not open: $(cat "$GAME_DIR/stderr")"

# The loudest sample of each 10 ms, as one line per 10 ms.
od -An -v -t d2 -w1764 "$audio" |
  awk '{ m = 0; for (i = 1; i <= NF; i++) { a = $i < 0 ? -$i : $i; if (a > m) m = a } print m }' \
    >"$WORK/levels"
report=$(awk -v loud=300 '
  { level[NR - 1] = $1; n = NR }
  END {
    first = -1
    for (i = 0; i < n; i++) if (level[i] > loud) { first = i; break }
    if (first < 0) { print "silent"; exit }
    # Bursts before the theme: runs of loud windows, split by at least 100 ms of quiet.
    bursts = 0; quiet = 100
    for (i = first; i < first + 440 && i < n; i++) {
      if (level[i] > loud) { if (quiet >= 10) bursts++; quiet = 0 } else quiet++
    }
    # The theme: loud windows in the second after its start.
    theme = 0
    for (i = first + 460; i < first + 560 && i < n; i++) if (level[i] > loud) theme++
    # The end: quiet windows at the end of the recording, after the stop.
    tail = 0
    for (i = n - 1; i >= 0 && level[i] <= loud; i--) tail++
    printf "first=%d bursts=%d theme=%d tail=%d total=%d\n", first, bursts, theme, tail, n
  }' "$WORK/levels")
echo "audio: $report (10 ms windows)"
[[ $report != silent ]] || fail "nothing was heard"
eval "${report% total=*}"
(( first >= 40 && first <= 150 )) || fail "the first letter's step came at $((first * 10)) ms, not about 600 ms"
(( bursts == 9 )) || fail "heard $bursts steps for the nine letters of the title"
(( theme >= 80 )) || fail "the theme sounded in only $theme of 100 windows after it started"
(( tail >= 80 )) || fail "only $((tail * 10)) ms of quiet after the game started: the theme did not stop"

echo "sound checks passed"
