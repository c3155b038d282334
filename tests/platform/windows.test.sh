#!/usr/bin/env bash
# The Windows build under Wine against the Linux one: the runner plays the golden scripts, an
# auto-played mission and the recorded fifth mission, and every shot, dump and progress file is
# the Linux runner's byte for byte; the unit tests pass; the windowed game shows the runner's
# briefing after a digit; its progress and its log go where the Windows rules say, in folders
# named in any script; a start without a window says why in a message box; speech without a
# voice is one line in the log, and the game plays on.
# The Windows programs are built by scripts/windows --tests (scripts/test does that first).
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/player_session.sh"

WIN_ROOT=$SOURCE_DIR/build/windows
WIN_BUILD=$WIN_ROOT/game
AUTOPLAY_BINARY=$BINARY_DIR/quorvanel-autoplay
for program in quorvanel.exe quorvanel-sim.exe tests/quorvanel_tests.exe; do
  if [[ ! -f $WIN_BUILD/$program ]]; then
    echo "SKIP: $WIN_BUILD/$program is not built (scripts/windows --tests builds it)"
    exit 77
  fi
done
command -v wine >/dev/null || fail "wine is missing (scripts/setup installs it)"
require_xvfb

# Wine's own state in a prefix of the build's, nothing in the home folder, no menu entries.
export WINEPREFIX=$WIN_ROOT/wine
export HOME=$WIN_ROOT/home XDG_CONFIG_HOME=$WIN_ROOT/home/.config XDG_DATA_HOME=$WIN_ROOT/home/.local/share
export XDG_CACHE_HOME=$WIN_ROOT/home/.cache
export WINEDLLOVERRIDES=winemenubuilder.exe=d WINEDEBUG=-all
mkdir -p "$HOME"
# Wine's processes end with the check, whatever happens.
trap 'wineserver -k 2>/dev/null; chmod -R u+w "$WORK" 2>/dev/null; cleanup' EXIT
# Every Wine process of the prefix uses the display the first one found: the private X server is
# there from the start.
start_xvfb
# The first start makes the prefix; the 32-bit half it looks for is not needed.
timeout 300 wine wineboot --init >/dev/null 2>&1 || fail "wine cannot make its prefix in $WINEPREFIX"
WIN_SIM=$WORK/bin/quorvanel-sim.exe
mkdir -p "$WORK/bin"
cp "$WIN_BUILD/quorvanel-sim.exe" "$WIN_ROOT/deps/bin/SDL2.dll" "$WIN_ROOT/deps/bin/SDL2_mixer.dll" \
  "$WORK/bin/"

# A path of this machine as the Windows programs see it (drive Z: is the root).
winpath() { printf 'Z:%s' "${1//\//\\}"; }

compared=0
# same_outputs WHAT LINUX_DIR WINDOWS_DIR: the same files in both, byte for byte.
same_outputs() {
  local linux_files windows_files name
  linux_files=$(cd "$2" && find . -type f | LC_ALL=C sort)
  windows_files=$(cd "$3" && find . -type f | LC_ALL=C sort)
  [[ -n $linux_files ]] || fail "$1: the Linux runner wrote nothing"
  [[ $linux_files == "$windows_files" ]] ||
    fail "$1: the runners wrote different files: $(diff <(echo "$linux_files") <(echo "$windows_files"))"
  while read -r name; do
    cmp -s "$2/$name" "$3/$name" || fail "$1: $name differs between Linux and Windows"
    compared=$((compared + 1))
  done <<<"$linux_files"
}

# run_both NAME SCRIPT [SEED]: the script through both runners, outputs compared.
run_both() {
  local seed=${3:-1} out=$WORK/runs/$1
  mkdir -p "$out/linux" "$out/windows"
  timeout 300 "$SIM_BINARY" --seed "$seed" --script "$2" --out "$out/linux" >"$out/linux.log" 2>&1 ||
    fail "$1: the Linux runner failed: $(cat "$out/linux.log")"
  # The Windows runner reads the script from standard input here, and writes into a folder named
  # in Japanese: both must keep every byte.
  timeout 600 wine "$WIN_SIM" --seed "$seed" --out "$(winpath "$out/windows/出力")" \
    <"$2" >"$out/windows.log" 2>&1 || fail "$1: the Windows runner failed: $(cat "$out/windows.log")"
  same_outputs "$1" "$out/linux" "$out/windows/出力"
}

# with_periodic_outputs SCRIPT: the script with a shot and a dump every 100 ticks, and at its end.
with_periodic_outputs() {
  awk '
    function out() { printf "shot t%06d\ndump t%06d\n", ticks, ticks }
    $1 == "tick" || $1 == "lost" {
      n = ($2 == "" ? 1 : $2)
      while (n > 0) {
        step = 100 - ticks % 100
        if (step > n) step = n
        printf "%s %d\n", $1, step
        ticks += step
        n -= step
        if (ticks % 100 == 0) out()
      }
      next
    }
    { print }
    END { out() }' "$1"
}

# --- The golden scripts. ---
for script in "$SOURCE_DIR"/tests/view/golden/*.txt; do
  run_both "golden-$(basename "$script" .txt)" "$script"
done
golden_compared=$compared

# --- A mission the auto-player plays on Linux. ---
# In a folder of its own: a progress file where it plays would change its game.
timeout 300 "$AUTOPLAY_BINARY" --seed 7 --mission 1 --out "$WORK/auto" --script "$WORK/auto.txt" \
  >"$WORK/auto.log" ||
  fail "the auto-player failed: $(cat "$WORK/auto.log")"
grep -q '^game 1: goal' "$WORK/auto.log" ||
  fail "the auto-player did not accomplish its mission: $(cat "$WORK/auto.log")"
with_periodic_outputs "$WORK/auto.txt" >"$WORK/auto-outputs.txt"
run_both auto-mission1-seed7 "$WORK/auto-outputs.txt" 7
[[ -f $WORK/runs/auto-mission1-seed7/linux/quorvanel.dat ]] ||
  fail "the auto-played mission saved no progress to compare"

# --- The recorded fifth mission, down to floor 100. ---
with_periodic_outputs "$SOURCE_DIR/tests/shell/missions/mission5-seed2.txt" >"$WORK/mission5.txt"
# It starts from four missions accomplished.
{ head -c 101 /dev/zero; printf '\x04\0\0\0\x64\0\0\0'; } >"$WORK/four-done.dat"
mkdir -p "$WORK/runs/mission5/linux" "$WORK/runs/mission5/windows/出力"
cp "$WORK/four-done.dat" "$WORK/runs/mission5/linux/quorvanel.dat"
cp "$WORK/four-done.dat" "$WORK/runs/mission5/windows/出力/quorvanel.dat"
run_both mission5 "$WORK/mission5.txt" 2
echo "runner: $compared files compared, all equal ($golden_compared from the golden scripts)"

# --- The unit tests. ---
cp "$WIN_ROOT/deps/bin/SDL2.dll" "$WIN_ROOT/deps/bin/SDL2_mixer.dll" "$WIN_BUILD/tests/"
(cd "$WIN_BUILD/tests" && timeout 900 wine ./quorvanel_tests.exe --gtest_brief=1 \
  >"$WORK/unit.log" 2>&1) || fail "the unit tests failed under Wine: $(grep -B3 -A20 FAILED "$WORK/unit.log" | head -60)"
echo "unit tests: $(grep -o '[0-9]* tests\? from [0-9]* test suites\? ran' "$WORK/unit.log" | head -n 1)," \
  "$(grep -o 'PASSED.*' "$WORK/unit.log" | head -n 1)"

# --- The zip's game in a window, from a folder named in Japanese. ---
zip_file=$(ls "$WIN_ROOT"/quorvanel-*-win64.zip 2>/dev/null | head -n 1)
[[ -n $zip_file ]] || fail "no zip in $WIN_ROOT (scripts/windows writes it)"
GAME_FOLDER="$WORK/ゲーム フォルダ"
mkdir -p "$GAME_FOLDER"
unzip -q "$zip_file" -d "$GAME_FOLDER" || fail "cannot unpack $zip_file"
GAME_EXE=$(ls "$GAME_FOLDER"/*/quorvanel.exe)
# A desktop program (no console of its own) that needs no DLL but the system's and SDL's, with
# its icon and version information.
headers=$(x86_64-w64-mingw32-objdump -p "$GAME_EXE") || fail "cannot read $GAME_EXE"
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "quorvanel.exe is no desktop program"
imports=$(sed -n 's/^\tDLL Name: //p' <<<"$headers" | LC_ALL=C sort | tr '\n' ' ')
[[ $imports == "KERNEL32.dll SDL2.dll SHELL32.dll msvcrt.dll " ]] ||
  fail "quorvanel.exe needs other DLLs than the zip's and the system's: $imports"
x86_64-w64-mingw32-objdump -h "$GAME_EXE" | grep -q ' \.rsrc ' || fail "quorvanel.exe has no resources"
version=$(sed -n 's/^project(Quorvanel VERSION \([0-9.]*\).*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
strings -el -n 3 "$GAME_EXE" | grep -qx "$version" || fail "quorvanel.exe names no version $version"
[[ $(basename "$zip_file") == "quorvanel-$version-win64.zip" ]] || fail "the zip is named $zip_file"
# A folder in the record's place: the game beside it must say it cannot read it, in the log.
mkdir "${GAME_EXE%.exe}.dat"
appdata=$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
LOG_FILE=$(winepath -u "$appdata" 2>/dev/null)/quorvanel/quorvanel.log
[[ $LOG_FILE == /* ]] || fail "cannot find Wine's %APPDATA%: '$appdata'"
rm -f "$LOG_FILE"

title=$(sim_frame 130)
briefing=$(sim_frame_after briefing 'tick 2\ntap 5\ntick 3\n')
GAME_DIR=$WORK/window
mkdir -p "$GAME_DIR"
GAME_START=$(now)
(cd "$GAME_DIR" && exec wine "$GAME_EXE" >"$GAME_DIR/stdout" 2>"$GAME_DIR/stderr") &
GAME_PID=$!
STARTED+=("$GAME_PID")
wait_named_window() {
  local i
  WINDOW=
  for ((i = 0; i < 600; i++)); do
    WINDOW=$(timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [[ -n $WINDOW ]] && return 0
    running "$GAME_PID" || fail "the game ended before showing a window: $(cat "$GAME_DIR/stderr")"
    sleep 0.1
  done
  fail "no window named $1 appeared"
}
wait_named_window '^Quorvanel～Elmbrask～$'
read -r width height < <(timeout 5 xdotool getwindowgeometry --shell "$WINDOW" |
  awk -F= '/^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 } END { print w, h }')
[[ "$width x $height" == "600 x 400" ]] || fail "the window is $width x $height, not 600 x 400"
wait_picture "$title" "the settled title"
timeout 5 xdotool windowfocus --sync "$WINDOW" || fail "cannot focus the window"
timeout 5 xdotool key --window "$WINDOW" 5 || fail "cannot send a key"
wait_picture "$briefing" "the briefing"
echo "window: the title and the briefing are the runner's, pixel for pixel"

expected_line="cannot read progress from $(winpath "${GAME_EXE%.exe}.dat"): Is a directory"
# Each line of the log starts with the local date and time.
stamp='[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} '
sed -E "s/^$stamp//" "$LOG_FILE" 2>/dev/null | grep -qxF -- "$expected_line" ||
  fail "the log $LOG_FILE does not say '$expected_line': $(cat "$LOG_FILE" 2>&1)"
grep -qvE "^$stamp" "$LOG_FILE" && fail "a line of the log has no date and time: $(cat "$LOG_FILE")"
close_window
wait_exit "$GAME_PID" "$DEADLINE"
[[ $EXIT_STATUS == 0 ]] || fail "closing the window ended the game with status $EXIT_STATUS"
# Nothing beside the game but the record's folder and its lock: no log, no probe left behind.
[[ $(cd "$(dirname "$GAME_EXE")" && ls -A | LC_ALL=C sort | tr '\n' ' ') == \
  "README.txt SDL2.dll SDL2_mixer.dll licenses quorvanel.dat quorvanel.dat.lock quorvanel.exe " ]] ||
  fail "the game left files beside itself: $(ls -A "$(dirname "$GAME_EXE")")"

# --- Speech without a voice (Wine's SAPI has none that speaks): one line in the log, whatever
# more there is to say, and the game plays on. ---
rm -f "$LOG_FILE"
GAME_DIR=$WORK/speech
mkdir -p "$GAME_DIR"
(cd "$GAME_DIR" && exec wine "$GAME_EXE" --speech >"$GAME_DIR/stdout" 2>"$GAME_DIR/stderr") &
GAME_PID=$!
STARTED+=("$GAME_PID")
wait_named_window '^Quorvanel～Elmbrask～$'
# The settled title has been told, the briefing and its next page too.
wait_picture "$title" "the settled title with speech on"
timeout 5 xdotool windowfocus --sync "$WINDOW" || fail "cannot focus the window"
timeout 5 xdotool key --window "$WINDOW" 5 || fail "cannot send a key"
wait_picture "$briefing" "the briefing with speech on"
timeout 5 xdotool key --window "$WINDOW" 1 || fail "cannot send a key"
wait_until "$DEADLINE" shows_other_than "$WORK/speech-next.png" "$briefing" ||
  fail "with speech on the game did not go on past the briefing"
running "$GAME_PID" || fail "the game with speech on ended: $(cat "$LOG_FILE")"
speech_lines=$(sed -E "s/^$stamp//" "$LOG_FILE" | grep -c '^speech is off: ')
[[ $speech_lines == 1 ]] || fail "not one line about the speech in the log: $(cat "$LOG_FILE")"
close_window
wait_exit "$GAME_PID" "$DEADLINE"
[[ $EXIT_STATUS == 0 ]] || fail "the game with speech on ended with status $EXIT_STATUS"
echo "speech: $(sed -E "s/^$stamp//" "$LOG_FILE" | grep '^speech is off: ')"

# --- A start that cannot open a window says why in a message box, and in the log. ---
GAME_DIR=$WORK/no-window
mkdir -p "$GAME_DIR"
(cd "$GAME_DIR" && exec env SDL_VIDEODRIVER=nosuchdriver wine "$GAME_EXE" >"$GAME_DIR/stdout" \
  2>"$GAME_DIR/stderr") &
GAME_PID=$!
STARTED+=("$GAME_PID")
wait_named_window '^Quorvanel$'
grep -qE "^${stamp}cannot open a window: " "$LOG_FILE" ||
  fail "the log does not say the window could not open: $(cat "$LOG_FILE")"
timeout 5 xdotool windowfocus --sync "$WINDOW" || fail "cannot focus the message box"
timeout 5 xdotool key --window "$WINDOW" Return || fail "cannot answer the message box"
wait_exit "$GAME_PID" "$DEADLINE"
[[ $EXIT_STATUS == 1 ]] || fail "a start without a window ended with status $EXIT_STATUS, not 1"
echo "no window: $(grep -E "^${stamp}cannot open a window: " "$LOG_FILE")"

# The message box speaks the game's language: --lang's, else settings.conf's, else Japanese.
# no_window_box NAME [OPTION...]: the box of a start without a window, captured into NAME.png.
no_window_box() {
  local name=$1
  shift
  GAME_DIR=$WORK/$name
  mkdir -p "$GAME_DIR"
  (cd "$GAME_DIR" && exec env SDL_VIDEODRIVER=nosuchdriver wine "$GAME_EXE" "$@" \
    >"$GAME_DIR/stdout" 2>"$GAME_DIR/stderr") &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
  wait_named_window '^Quorvanel$'
  timeout 5 xdotool windowfocus --sync "$WINDOW" || fail "$name: cannot focus the message box"
  sleep 0.5
  shot "$WORK/$name.png"
  timeout 5 xdotool key --window "$WINDOW" Return || fail "$name: cannot answer the message box"
  wait_exit "$GAME_PID" "$DEADLINE"
}
settings_file=$(dirname "$LOG_FILE")/settings.conf
rm -f "$settings_file"
no_window_box box-default
no_window_box box-lang-en --lang en
printf 'language = en\n' >"$settings_file"
no_window_box box-settings-en
no_window_box box-settings-en-lang-ja --lang ja
rm -f "$settings_file"
[[ $(pixels_differing "$WORK/box-default.png" "$WORK/box-lang-en.png") != 0 ]] ||
  fail "the message box is the same in Japanese and English"
[[ $(pixels_differing "$WORK/box-lang-en.png" "$WORK/box-settings-en.png") == 0 ]] ||
  fail "with settings.conf's English the message box is not the English one"
[[ $(pixels_differing "$WORK/box-default.png" "$WORK/box-settings-en-lang-ja.png") == 0 ]] ||
  fail "--lang ja over settings.conf's English does not give the Japanese message box"
echo "no window: the message box speaks --lang's language, else settings.conf's, else Japanese"

# --- Started as from a shortcut (no console, no standard handles), --help, --version and a wrong
# option answer in a message box; with standard output, --help names the Windows folders. ---
while read -r option status; do
  GAME_DIR=$WORK/box$option
  mkdir -p "$GAME_DIR"
  (cd "$GAME_DIR" && exec wine start /wait /unix "$GAME_EXE" "$option" >"$GAME_DIR/stdout" \
    2>"$GAME_DIR/stderr") &
  GAME_PID=$!
  STARTED+=("$GAME_PID")
  wait_named_window '^Quorvanel$'
  timeout 5 xdotool windowfocus --sync "$WINDOW" || fail "$option: cannot focus the message box"
  timeout 5 xdotool key --window "$WINDOW" Return || fail "$option: cannot answer the message box"
  wait_exit "$GAME_PID" "$DEADLINE"
  [[ $EXIT_STATUS == "$status" ]] || fail "$option from a shortcut: status $EXIT_STATUS, not $status"
done <<'OPTIONS'
--help 0
--version 0
--no-such-option 2
OPTIONS
help=$(wine "$GAME_EXE" --help 2>&1 | tr -d '\r')
grep -qF '%APPDATA%\quorvanel\keys.conf' <<<"$help" || fail "--help does not name %APPDATA%: $help"
grep -q 'XDG' <<<"$help" && fail "--help names the XDG folders on Windows: $help"
echo "no console: --help, --version and a wrong option answered in a message box"
