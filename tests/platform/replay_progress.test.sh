#!/usr/bin/env bash
# A replay never reads or writes the player's progress, whatever its scratch folder meets: with
# TMPDIR missing, a file, or a folder the player may not write, a replayed game that ends with a
# save leaves the record beside the game, the one in the data folder and one in the folder it
# was started from byte for byte as they were. The game runs on SDL's invisible driver.
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/player_session.sh"

# A first mission won in 82 ticks (three warpers on seed 1, as the auto-player plays them),
# written as the game records it: the default keys and no mission done.
rec=$WORK/won.rec
"$BINARY_DIR/quorvanel-autoplay" --seed 1 --party 666 --out "$WORK/autoplay" \
  --script "$WORK/won.txt" >/dev/null || fail "the auto-player failed"
{
  echo "quorvanel-recording 1"
  echo "version $("$GAME_BINARY" --version | cut -d' ' -f2)"
  echo "seed 1"
  echo "progress $(printf '00%.0s' $(seq 1 105))64000000"
  printf 'keys'
  printf ' %s' 11 82 2 79 3 80 4 81 5 75 6 76 7 77 8 71 9 72 10 73 $(printf '0 %.0s' $(seq 1 44)) \
    200 0 208 0 203 0 205 0 0 0 0 0 0 0 0 0
  echo
  awk 'BEGIN {
         t = 0
         for (d = 1; d <= 9; d++) code[d ""] = d + 1
         code["0"] = 11; code["up"] = 200; code["down"] = 208; code["left"] = 203; code["right"] = 205
       }
       $1 == "tick" { t += (NF > 1 ? $2 : 1); next }
       $1 == "tap" && ($2 in code) { print "down", t, code[$2]; print "up", t, code[$2]; next }
       { print "cannot convert: " $0 > "/dev/stderr"; exit 1 }
       END { print "end", t + 5 }' "$WORK/won.txt"
} >"$rec" || fail "cannot write the recording"
# It does end with a save: the runner's replay writes the won mission.
"$SIM_BINARY" --replay "$rec" --progress "$WORK/sim.dat" --out "$WORK/sim" ||
  fail "the runner cannot replay the recording"
[[ $(od -An -tu1 -j101 -N1 "$WORK/sim.dat" | tr -d ' ') == 1 ]] ||
  fail "the recorded game does not save a won mission"

mkdir -p "$WORK/game" "$WORK/cwd" "$WORK/home/.local/share/quorvanel" "$WORK/readonly"
cp "$GAME_BINARY" "$WORK/game/quorvanel"
: >"$WORK/a-file"
write_progress 4 "$WORK/game/quorvanel.dat"
write_progress 3 "$WORK/cwd/quorvanel.dat"
write_progress 2 "$WORK/home/.local/share/quorvanel/quorvanel.dat"
give_to_player "$WORK/game" "$WORK/cwd" "$WORK/home"
chmod 555 "$WORK/readonly"
keep_from_player "$WORK/readonly"
chmod 644 "$rec"
for file in game/quorvanel.dat cwd/quorvanel.dat home/.local/share/quorvanel/quorvanel.dat; do
  cp "$WORK/$file" "$WORK/$(echo "$file" | tr / _).before"
done

while IFS='|' read -r what tmpdir; do
  out=$WORK/out-${what// /-}
  mkdir -p "$out"
  give_to_player "$out"
  (cd "$WORK/cwd" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME -u XDG_CONFIG_HOME \
    HOME="$WORK/home" TMPDIR="$tmpdir" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "${AS_PLAYER[@]}" ../game/quorvanel --replay "$rec" --dump "$out/dump.json" \
    >"$out/stdout" 2>"$out/stderr") &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
  for ((i = 0; i < 600; i++)); do
    grep -q '^the replay ended after 82 ticks' "$out/stderr" && break
    running "$GAME_PID" || break
    sleep 0.05
  done
  grep -q '^the replay ended after 82 ticks' "$out/stderr" ||
    fail "TMPDIR $what: the replay did not end: $(cat "$out/stderr")"
  kill -TERM "$GAME_PID"
  wait_exit "$GAME_PID" 10
  [[ $EXIT_STATUS == 0 ]] || fail "TMPDIR $what: status $EXIT_STATUS: $(cat "$out/stderr")"
  grep -q '"MissionNo":1,' "$out/dump.json" || fail "TMPDIR $what: the replayed game did not win"
  for file in game/quorvanel.dat cwd/quorvanel.dat home/.local/share/quorvanel/quorvanel.dat; do
    cmp -s "$WORK/$file" "$WORK/$(echo "$file" | tr / _).before" ||
      fail "TMPDIR $what: the replay changed $file"
  done
  [[ $(ls -A "$WORK/cwd") == quorvanel.dat ]] ||
    fail "TMPDIR $what: the replay left files where it was started: $(ls -A "$WORK/cwd")"
  [[ $(ls -A "$WORK/game") == $'quorvanel\nquorvanel.dat' ]] ||
    fail "TMPDIR $what: the replay left files beside the game: $(ls -A "$WORK/game")"
  [[ -z $(ls -A "$WORK/readonly") ]] || fail "TMPDIR $what: files in the read-only folder"
done <<CASES
missing|$WORK/no-such-folder
a file|$WORK/a-file
read-only|$WORK/readonly
relative|.
CASES

echo "replays leave the progress alone"
