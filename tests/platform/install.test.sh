#!/usr/bin/env bash
# Installed into a fresh prefix, the game is one a desktop lists and starts: the program in bin/,
# a valid menu entry and AppStream metainfo, the icon in its sizes. Where its folder cannot be
# written by the player, as in an installed game, progress lives in the player's data folder;
# where it can, beside the program.
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/player_session.sh"

require_xvfb
for tool in appstreamcli desktop-file-validate identify groff; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/setup installs it)"
    exit 77
  fi
done

prefix=$WORK/prefix
cmake --install "$BINARY_DIR" --prefix "$prefix" >"$WORK/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$WORK/install.log")"
game=$prefix/bin/quorvanel
[[ -x $game ]] || fail "the game is not installed as bin/quorvanel"

# --- What a desktop reads. ---
desktop=$prefix/share/applications/io.github.quorvanel.quorvanel.desktop
metainfo=$prefix/share/metainfo/io.github.quorvanel.quorvanel.metainfo.xml
[[ -f $desktop && -f $metainfo ]] || fail "no menu entry or metainfo: $(cd "$prefix" && find . -type f)"
desktop-file-validate "$desktop" || fail "the menu entry is not valid"
for line in 'Type=Application' 'Exec=quorvanel' 'Icon=quorvanel' 'Categories=Game;RolePlaying;'; do
  grep -qxF "$line" "$desktop" || fail "the menu entry lacks $line"
done
LC_ALL=C grep -q $'^Comment\\[ja\\]=.*[\x80-\xff]' "$desktop" || fail "the menu entry has no Japanese comment"
appstreamcli validate --no-net --pedantic "$metainfo" >"$WORK/appstream.log" 2>&1 ||
  fail "the metainfo does not validate: $(cat "$WORK/appstream.log")"
# The whole tree: the metainfo's launchable names the installed menu entry.
appstreamcli validate-tree --no-net "$prefix" >"$WORK/appstream-tree.log" 2>&1 ||
  fail "the installed tree does not validate: $(cat "$WORK/appstream-tree.log")"

sizes=0
for icon in "$prefix"/share/icons/hicolor/*/apps/quorvanel.png; do
  [[ -f $icon ]] || break
  folder=$(basename "$(dirname "$(dirname "$icon")")")
  read -r geometry alpha < <(identify -format '%wx%h %A\n' "$icon")
  [[ $geometry == "$folder" ]] || fail "the icon in $folder is $geometry"
  [[ $alpha != False && $alpha != Undefined ]] || fail "the icon in $folder has no transparency"
  # A tile with rounded corners: the corner is clear, the middle is not.
  corner=$(convert "$icon" -format '%[fx:p{0,0}.a]' info:)
  middle=$(convert "$icon" -format '%[fx:p{w/2,h/2}.a]' info:)
  [[ $corner == 0 && $middle == 1 ]] || fail "the icon in $folder is not drawn ($corner, $middle)"
  ((sizes++))
done
((sizes >= 5)) || fail "only $sizes icon sizes are installed"
for size in 16x16 32x32 48x48 256x256; do
  [[ -f $prefix/share/icons/hicolor/$size/apps/quorvanel.png ]] || fail "no $size icon"
done

# --- The manual page, in the games section, formatted without a warning. ---
manual=$prefix/share/man/man6/quorvanel.6
[[ -f $manual ]] || fail "no manual page in share/man/man6"
warnings=$(groff -man -ww -z -Tutf8 "$manual" 2>&1) || fail "the manual page does not format"
[[ -z $warnings ]] || fail "the manual page formats with warnings: $warnings"
groff -man -Tascii -P-c -P-b -P-o -P-u "$manual" 2>/dev/null | grep -q -- '--replay FILE' ||
  fail "the manual page does not describe the options"

# --- The guide the manual page points to, in both languages, with every picture it shows. ---
see_also=$(groff -man -Tascii -P-c -P-b -P-o -P-u "$manual" 2>/dev/null | sed -n '/^SEE ALSO/,$p')
guide_path=$(grep -o '/usr/share/doc/quorvanel/guide\.md' <<<"$see_also") ||
  fail "the manual page's SEE ALSO does not name the guide: $see_also"
docs=$prefix/${guide_path#/usr/}
docs=${docs%/guide.md}
for guide in guide.md guide.ja.md; do
  [[ -f $docs/$guide ]] || fail "no $guide in $docs"
  cmp -s "$docs/$guide" "$SOURCE_DIR/docs/$guide" || fail "the installed $guide is not the guide"
  pictures=$(grep -o '](images/[^)]*)' "$docs/$guide" | sed 's/^](//; s/)$//' | sort -u)
  [[ -n $pictures ]] || fail "$guide shows no picture"
  while read -r picture; do
    [[ -f $docs/$picture ]] || fail "$guide shows $picture, which is not installed beside it"
  done <<<"$pictures"
done

start_xvfb
first_briefing=$(sim_briefing "" first)

# The install marks the copy as installed.
[[ -f $prefix/share/quorvanel/installed ]] || fail "the install did not mark the copy as installed"

# --- A prefix in its user's home they can write, as ~/.local: progress beside the program. ---
mkdir "$prefix/bin/quorvanel.dat"
start_program me portable "$game" SDL_AUDIODRIVER=dummy "HOME=$WORK"
wait_window
wait_line "cannot read progress from"
close_window
wait_exit "$GAME_PID" 10
[[ $EXIT_STATUS == 0 ]] || fail "portable: closing ended with status $EXIT_STATUS"
[[ $(cat "$GAME_DIR/stderr") == "cannot read progress from $prefix/bin/quorvanel.dat: Is a directory" ]] ||
  fail "portable: the game did not look beside itself: $(cat "$GAME_DIR/stderr")"

# --- The same writable prefix outside its user's home, as /usr/local for root: never beside
# the program, in the data folder. ---
mkdir -p "$WORK/writer-home/.local/share/quorvanel/quorvanel.dat"
start_program me system-prefix "$game" -u XDG_DATA_HOME SDL_AUDIODRIVER=dummy \
  "HOME=$WORK/writer-home"
wait_window
wait_line "cannot read progress from"
close_window
wait_exit "$GAME_PID" 10
[[ $EXIT_STATUS == 0 ]] || fail "system prefix: closing ended with status $EXIT_STATUS"
[[ $(cat "$GAME_DIR/stderr") == "cannot read progress from $WORK/writer-home/.local/share/quorvanel/quorvanel.dat: Is a directory" ]] ||
  fail "system prefix: the game did not look in the data folder: $(cat "$GAME_DIR/stderr")"
rmdir "$prefix/bin/quorvanel.dat"

# --- Installed: the folder is not the player's. ---
keep_from_player "$prefix/bin"
before_run=$(ls -A "$prefix/bin")

# Without XDG_DATA_HOME, ~/.local/share/quorvanel/, named as before; three missions done there
# make the briefing mission 4's.
home=$WORK/home
write_progress 3 "$home/.local/share/quorvanel/quorvanel.dat"
cp "$home/.local/share/quorvanel/quorvanel.dat" "$WORK/three-done.dat"
give_to_player "$home"
fourth_briefing=$(sim_briefing "$WORK/three-done.dat" fourth)
[[ $(pixels_differing "$first_briefing" "$fourth_briefing") != 0 ]] ||
  fail "the fourth mission's briefing looks like the first's: the check would prove nothing"
start_program player default-data "$game" -u XDG_DATA_HOME "HOME=$home" SDL_AUDIODRIVER=dummy
wait_window
open_briefing "$fourth_briefing"
close_window
wait_exit "$GAME_PID" 10
[[ $EXIT_STATUS == 0 ]] || fail "installed: closing ended with status $EXIT_STATUS"
[[ ! -s $GAME_DIR/stderr ]] || fail "installed: said $(cat "$GAME_DIR/stderr")"
cmp -s "$home/.local/share/quorvanel/quorvanel.dat" "$WORK/three-done.dat" ||
  fail "closing the window changed the progress file"

# $XDG_DATA_HOME wins over the home folder; its quorvanel/ is made, private, at start.
data=$WORK/data-parent/data
mkdir -p "$WORK/data-parent"
give_to_player "$WORK/data-parent"
start_program player xdg-data "$game" "XDG_DATA_HOME=$data" "HOME=$home" SDL_AUDIODRIVER=dummy
wait_window
open_briefing "$first_briefing"
[[ -d $data/quorvanel ]] || fail "\$XDG_DATA_HOME/quorvanel was not made"
[[ $(stat -c %a "$data/quorvanel") == 700 ]] ||
  fail "\$XDG_DATA_HOME/quorvanel is open to others: $(stat -c %a "$data/quorvanel")"
close_window
wait_exit "$GAME_PID" 10
[[ $EXIT_STATUS == 0 ]] || fail "XDG_DATA_HOME: closing ended with status $EXIT_STATUS"
[[ ! -s $GAME_DIR/stderr ]] || fail "XDG_DATA_HOME: said $(cat "$GAME_DIR/stderr")"

# The exact file it looks for there: a folder in its place says its name.
rm -rf "$data/quorvanel"
mkdir -p "$data/quorvanel/quorvanel.dat"
give_to_player "$WORK/data-parent"
start_program player xdg-named "$game" "XDG_DATA_HOME=$data" "HOME=$home" SDL_AUDIODRIVER=dummy
wait_window
wait_line "cannot read progress from"
close_window
wait_exit "$GAME_PID" 10
[[ $EXIT_STATUS == 0 ]] || fail "closing ended with status $EXIT_STATUS"
[[ $(cat "$GAME_DIR/stderr") == "cannot read progress from $data/quorvanel/quorvanel.dat: Is a directory" ]] ||
  fail "the game looked elsewhere: $(cat "$GAME_DIR/stderr")"

[[ $(ls -A "$prefix/bin") == "$before_run" ]] || fail "the installed game wrote beside itself: $(ls -A "$prefix/bin")"
echo "install checks passed: $sizes icon sizes; progress in \$XDG_DATA_HOME/quorvanel and ~/.local/share/quorvanel"
