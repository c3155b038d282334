#!/usr/bin/env bash
# The narration in the window, heard by a speech-dispatcher of the check's own (ssip_listener.py
# on a Unix socket, named to the game by SPEECHD_ADDRESS): a game played with --speech,
# --captions and --record says exactly what the headless runner narrates for its recording, line
# for line, in the language of the moment, cutting in with a cancel; its captions show the
# outcomes in the band over the window, never in the frame. A daemon that cannot be reached, or a
# library that cannot be loaded, is one line on standard error, and the game plays on. F5
# switches the speech, says so, and keeps it in settings.conf, which switches it on at the start;
# keys.conf can give F5 to the pad instead.
source "$(dirname "$0")/x_session.sh"

require_xvfb
command -v python3 >/dev/null || fail "python3 is missing (scripts/setup installs it)"
if [[ ! -e /usr/lib/x86_64-linux-gnu/libspeechd.so.2 && -z $(ldconfig -p | grep libspeechd.so.2) ]]; then
  fail "libspeechd.so.2 is missing (scripts/setup installs libspeechd2)"
fi
start_xvfb

SOCKET=$WORK/ssip.sock
HEARD=$WORK/heard.log
: >"$HEARD"
python3 "$SOURCE_DIR/tests/platform/ssip_listener.py" "$SOCKET" "$HEARD" 2>"$WORK/listener.err" &
STARTED+=($!)
for ((i = 0; i < 100; i++)); do
  [[ -S $SOCKET ]] && break
  sleep 0.05
done
[[ -S $SOCKET ]] || fail "the listener did not start: $(cat "$WORK/listener.err")"
LISTENED=SPEECHD_ADDRESS=unix_socket:$SOCKET

# What the listener was told to say, one line each.
spoken() { awk -F'\t' '$1 == "SPEAK" { print $2 }' "$HEARD"; }
# The listener's log has not grown for a second: the game said all it had.
quiet() {
  local size
  size=$(stat -c %s "$HEARD")
  sleep 1
  [[ $(stat -c %s "$HEARD") == "$size" ]]
}
# heard TEXT: the listener was told to say TEXT.
heard() { spoken | grep -qxF -- "$1"; }

# Standard error holds only the lines about a missing sound device and those matching $1.
only_lines() {
  local others
  others=$(grep -v '^sound is off: ' "$GAME_DIR/stderr" | grep -cv -- "$1")
  [[ $others == 0 ]] || fail "unexpected output on stderr: $(cat "$GAME_DIR/stderr")"
}

NAVY="0 0 128"
# pixel FILE X Y: the pixel's red, green and blue, 0-255.
pixel() {
  timeout 10 /usr/bin/convert "$1" -crop "1x1+$2+$3" -depth 8 rgb:- | od -An -tu1 |
    awk '{ print $1, $2, $3 }'
}
band_shows() {
  shot "$1"
  [[ $(pixel "$1" 2 399) == "$NAVY" ]]
}
band_gone() { ! band_shows "$1"; }

# --- A game with speech and captions, heard as the runner narrates its recording. ---
start_game spoken "$LISTENED" -- --speech --captions --record "$WORK/game.rec"
wait_window
focus_window
sleep 0.3
# The briefing, a healer, a blaster and a warper, then English, the camp's dynamite and its full heal.
for k in 5 1 3 5 6 1; do key "$k"; done
key F2
key 0
key 2
wait_until "$DEADLINE" band_shows "$WORK/dynamite.png" || fail "the dynamite's harm has no caption"
key 0
key 1
wait_until "$DEADLINE" band_shows "$WORK/healed.png" || fail "the camp's heal has no caption"
healed_at=$(now)
wait_until "$DEADLINE" band_gone "$WORK/uncaptioned.png" || fail "the caption never went"
before "$(now)" "$(awk -v a="$healed_at" 'BEGIN { printf "%.3f", a + 3 }')" &&
  fail "the caption went within 3 s"
wait_until "$DEADLINE" quiet || fail "the game never stopped speaking"
close_window
wait_exit "$GAME_PID" "$DEADLINE"
[[ $EXIT_STATUS == 0 ]] || fail "the spoken game ended with status $EXIT_STATUS: $(cat "$GAME_DIR/stderr")"
only_lines '^$'

timeout 120 "$SIM_BINARY" --replay "$WORK/game.rec" --out "$WORK/replayed" \
  --narration "$WORK/narration.txt" >/dev/null || fail "the runner cannot replay the spoken game"
awk -F'\t' '{ n = split($2, parts, / \| /); for (i = 1; i <= n; i++) print parts[i] }' \
  "$WORK/narration.txt" >"$WORK/narrated.txt"
spoken >"$WORK/spoken.txt"
[[ -s $WORK/narrated.txt ]] || fail "the runner narrated nothing"
diff "$WORK/narrated.txt" "$WORK/spoken.txt" >"$WORK/spoken.diff" ||
  fail "the listener heard other lines than the runner narrates: $(head -n 20 "$WORK/spoken.diff")"
echo "heard $(wc -l <"$WORK/spoken.txt") lines, the runner's narration line for line"

# The voice followed the language: Japanese from the start, English after F2, each set before
# the lines in it; and menus cut in, so cancels came between the lines.
languages=$(awk -F'\t' '$1 == "LANGUAGE" { print $2 }' "$HEARD" | tr '\n' ' ')
[[ $languages == "ja en " ]] || fail "the voice's languages were '$languages', not 'ja en '"
[[ $(head -n 1 "$HEARD") == $'LANGUAGE\tja' ]] || fail "the first line was said before the language was set"
# Every line said after "en" is plain ASCII, and none before it.
misspoken=$(LC_ALL=C awk -F'\t' '
  $1 == "LANGUAGE" { language = $2 }
  $1 == "SPEAK" { ascii = $2 ~ /^[ -~]*$/; if ((language == "en") != ascii) print NR ": " $2 }' "$HEARD")
[[ -z $misspoken ]] || fail "lines said in the other language's voice: $misspoken"
cancels=$(grep -c '^CANCEL' "$HEARD")
((cancels >= 5)) || fail "only $cancels cancels for menus and steps that cut in"
# The walking choices come the tick after the place (and the heal before it): they follow it
# rather than cut it off.
walking=$(grep -cP '^SPEAK\t(歩行中|Walking:)' "$HEARD")
((walking >= 3)) || fail "the walking choices were said $walking times, not after each camp"
awk '/^SPEAK\t(歩行中|Walking:)/ && previous !~ /^SPEAK\t/ { bad = 1 } { previous = $0 } END { exit bad }' \
  "$HEARD" || fail "the walking choices cut off the place before them: $(cat "$HEARD")"

# The captions: the window showed the runner's frame with the band over its bottom rows only,
# and once the band went, the frame exactly.
crop "$WORK/healed.png" 600x340+0+0 "$WORK/healed-top.png"
crop "$WORK/replayed/replay.png" 600x340+0+0 "$WORK/replayed-top.png"
[[ $(pixels_differing "$WORK/healed-top.png" "$WORK/replayed-top.png") == 0 ]] ||
  fail "the caption changed the frame above the band"
[[ $(pixels_differing "$WORK/healed.png" "$WORK/replayed/replay.png") != 0 ]] ||
  fail "the caption did not show over the frame"
[[ $(pixels_differing "$WORK/uncaptioned.png" "$WORK/replayed/replay.png") == 0 ]] ||
  fail "after the caption the window differs from the runner's frame in" \
    "$(pixels_differing "$WORK/uncaptioned.png" "$WORK/replayed/replay.png") pixels"

# --- Speech that cannot be had: one line, and the game plays on. ---
briefing=$(sim_frame_after briefing 'tick 2\ntap 5\ntick 3\n')
mkdir -p "$WORK/broken-library"
echo "not a library" >"$WORK/broken-library/libspeechd.so.2"
for case in no-daemon broken-library; do
  if [[ $case == no-daemon ]]; then
    start_game "$case" SPEECHD_ADDRESS=unix_socket:$WORK/nobody.sock -- --speech
  else
    start_game "$case" "$LISTENED" LD_LIBRARY_PATH=$WORK/broken-library -- --speech
  fi
  wait_window
  focus_window
  timeout 5 xdotool key --window "$WINDOW" 5 || fail "cannot send a key"
  wait_until "$DEADLINE" shows "$WORK/$case.png" "$briefing" ||
    fail "$case: the game did not play on to the briefing"
  wait_until "$DEADLINE" grep -q '^speech is off: ' "$GAME_DIR/stderr" ||
    fail "$case: the game never said why it is silent: $(cat "$GAME_DIR/stderr")"
  # More keys make more lines to say: none of them may make more lines on standard error.
  timeout 5 xdotool key --window "$WINDOW" 1 || fail "cannot send a key"
  sleep 1
  running "$GAME_PID" || fail "$case: the game ended: $(cat "$GAME_DIR/stderr")"
  [[ $(grep -c '^speech is off: ' "$GAME_DIR/stderr") == 1 ]] ||
    fail "$case: not one line about the speech: $(cat "$GAME_DIR/stderr")"
  only_lines '^speech is off: '
  echo "$case: $(grep '^speech is off: ' "$GAME_DIR/stderr")"
  close_window
  wait_exit "$GAME_PID" "$DEADLINE"
  [[ $EXIT_STATUS == 0 ]] || fail "$case: the game ended with status $EXIT_STATUS"
done
grep -q 'libspeechd.so.2' "$WORK/broken-library/stderr" ||
  fail "the line does not name the library: $(cat "$WORK/broken-library/stderr")"
grep -q 'nobody.sock' "$WORK/no-daemon/stderr" ||
  fail "the line does not name the address tried: $(cat "$WORK/no-daemon/stderr")"

# --- F5, and the setting it keeps. ---
# settings.conf's speech = on speaks from the start; F5 says "off" and nothing more is said, F5
# again says "on" and then where the game is, after it rather than over it.
: >"$HEARD"
title=$(sim_frame 130)
config=$WORK/home-switched/.config/quorvanel
mkdir -p "$config"
printf 'language = ja\nspeech = on\n' >"$config/settings.conf"
start_game switched "$LISTENED"
wait_window
focus_window
wait_until "$DEADLINE" shows "$WORK/switched-title.png" "$title" || fail "the title never settled"
printf 'tick 130\n' | "$SIM_BINARY" --seed 1 --narration "$WORK/title.txt" --out "$WORK/sim-title" ||
  fail "the runner failed on the title"
title_line=$(cut -f2 "$WORK/title.txt")
wait_until "$DEADLINE" heard "$title_line" || fail "speech = on did not speak the title: $(cat "$HEARD")"
timeout 5 xdotool key --window "$WINDOW" F5 || fail "cannot send F5"
wait_until "$DEADLINE" heard "読み上げオフ。" || fail "F5 did not say the speech is off: $(cat "$HEARD")"
[[ $(tail -n 2 "$HEARD" | head -n 1) == CANCEL* ]] || fail "the word 'off' did not cut in"
grep -qx 'speech = off' "$config/settings.conf" || fail "settings.conf does not keep the speech off"
off_lines=$(wc -l <"$HEARD")
key 5
wait_until "$DEADLINE" quiet
[[ $(wc -l <"$HEARD") == "$off_lines" ]] || fail "the game spoke with the speech off: $(tail -n +"$off_lines" "$HEARD")"
timeout 5 xdotool key --window "$WINDOW" F5 || fail "cannot send F5"
wait_until "$DEADLINE" heard "読み上げオン。" || fail "F5 did not say the speech is on"
wait_until "$DEADLINE" quiet
printf 'tick 2\ntap 5\ntick 3\n' | "$SIM_BINARY" --seed 1 --narration "$WORK/briefing.txt" --out "$WORK/sim-b" ||
  fail "the runner failed on the briefing"
# The word cuts in on whatever was left; the briefing follows it uncut.
expected=$(printf 'CANCEL\tSELF\nSPEAK\t読み上げオン。\n'; tail -n 1 "$WORK/briefing.txt" | cut -f2 | sed 's/ | /\n/g' | sed 's/^/SPEAK\t/')
[[ $(tail -n +"$((off_lines + 1))" "$HEARD") == "$expected" ]] ||
  fail "after F5 the game did not say 'on' and then the briefing: $(tail -n +"$((off_lines + 1))" "$HEARD")"
grep -qx 'speech = on' "$config/settings.conf" || fail "settings.conf does not keep the speech on"
grep -qx 'language = ja' "$config/settings.conf" || fail "F5's save lost the language"
close_window
wait_exit "$GAME_PID" "$DEADLINE"
[[ $EXIT_STATUS == 0 ]] || fail "the switched game ended with status $EXIT_STATUS"
only_lines '^$'

# --- F5 given to the pad by keys.conf is the pad's: here it starts the game as a 5 does. ---
: >"$HEARD"
config=$WORK/home-rebound/.config/quorvanel
mkdir -p "$config"
printf 'digit5 = 5 f5\n' >"$config/keys.conf"
start_game rebound "$LISTENED" -- --speech
wait_window
focus_window
wait_until "$DEADLINE" shows "$WORK/rebound-title.png" "$title" || fail "the title never settled"
timeout 5 xdotool key --window "$WINDOW" F5 || fail "cannot send F5"
wait_until "$DEADLINE" shows "$WORK/rebound.png" "$briefing" || fail "F5 bound to digit 5 did not start the game"
wait_until "$DEADLINE" quiet
heard "読み上げオフ。" && fail "F5 bound to the pad switched the speech off"
heard "$(tail -n 1 "$WORK/briefing.txt" | cut -f2 | sed 's/ | .*//')" || fail "the briefing was not said: $(cat "$HEARD")"
close_window
wait_exit "$GAME_PID" "$DEADLINE"
[[ $EXIT_STATUS == 0 ]] || fail "the rebound game ended with status $EXIT_STATUS"

echo "speech checks passed"
