#!/usr/bin/env bash
# The Debian package as a player's system meets it: scripts/package makes it in one command,
# lintian finds no error or warning in it, it holds a Debian game's files, owned by root, and
# names exactly the libraries the game needs. Installed by dpkg into a scratch root, against this
# machine's own versions of those libraries, the installed game starts and shows the title the
# headless runner draws; purged, it leaves nothing behind.
source "$(dirname "$0")/../platform/x_session.sh"
source "$(dirname "$0")/../platform/player_session.sh"

require_xvfb
for tool in dpkg-deb dpkg-shlibdeps dpkg-parsechangelog lintian readelf appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/setup installs it)"
    exit 77
  fi
done

app_id=io.github.quorvanel.quorvanel
version=$(dpkg-parsechangelog -l "$SOURCE_DIR/packaging/debian/changelog" -S Version) ||
  fail "cannot read the package's changelog"
arch=$(dpkg --print-architecture)
name=quorvanel_${version}_${arch}.deb

# --- Made by one command, under the name dpkg gives a package. ---
"$SOURCE_DIR/scripts/package" --out "$WORK/out" >"$WORK/package.log" 2>&1 ||
  fail "scripts/package failed: $(tail -n 20 "$WORK/package.log")"
deb=$WORK/out/$name
[[ $(ls "$WORK/out") == "$name" ]] || fail "scripts/package wrote $(ls "$WORK/out"), not $name"
[[ $(tail -n 1 "$WORK/package.log") == "$deb" ]] || fail "scripts/package did not name the package"
if grep -E 'dpkg-(shlibdeps|gencontrol): warning' "$WORK/package.log"; then
  fail "Debian's tools warned while making the package"
fi

# --- lintian: no error, no warning; every override is used. ---
lintian --fail-on error,warning "$deb" >"$WORK/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$WORK/lintian.log")"
if grep -E '^[EW]: |unused-override|mismatched-override' "$WORK/lintian.log"; then
  fail "lintian complained"
fi

# --- The control file. ---
field() { dpkg-deb -f "$deb" "$1"; }
while IFS='|' read -r key expected; do
  [[ $(field "$key") == "$expected" ]] || fail "$key is '$(field "$key")', not '$expected'"
done <<FIELDS
Package|quorvanel
Version|$version
Architecture|$arch
Section|games
Priority|optional
FIELDS
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "the maintainer is '$(field Maintainer)'"
description=$(field Description)
synopsis=$(head -n 1 <<<"$description")
((${#synopsis} > 10 && ${#synopsis} < 80)) || fail "the synopsis is '$synopsis'"
(($(wc -l <<<"$description") >= 4)) || fail "the long description is too short"

mkdir "$WORK/contents"
dpkg-deb -x "$deb" "$WORK/contents" || fail "cannot unpack the package"
bytes=$(find "$WORK/contents" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
installed=$(field Installed-Size)
((installed * 1024 >= bytes && installed * 1024 < bytes + 200 * 1024)) ||
  fail "Installed-Size is $installed KiB for $bytes bytes of files"

# Depends names the package of each library the program links, and SDL_mixer's, which it opens
# by name once its first frame is up: those and no other.
program=$WORK/contents/usr/games/quorvanel
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
owner() {
  local found
  found=$(dpkg -S "*/$triplet/$1" 2>/dev/null | head -n 1) || fail "no package holds $1"
  [[ -n $found ]] || fail "no package holds $1"
  echo "${found%%[:,]*}"
}
mixer=libSDL2_mixer-2.0.so.0
grep -qaF "$mixer" "$program" || fail "the program does not open $mixer"
needed=$({
  readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
  echo "$mixer"
} | while read -r library; do owner "$library"; done | sort -u)
[[ -n $needed ]] || fail "the program links no library"
declared=$(field Depends | tr ',' '\n' | sed 's/(.*)//; s/[[:space:]]//g' | grep -v '^$' | sort -u)
[[ $declared == "$needed" ]] ||
  fail "Depends names $(echo $declared), the program needs $(echo $needed)"

# The speech library is opened by name too, only when speech is asked for: suggested, with the
# daemon it talks to.
grep -qaF libspeechd.so.2 "$program" || fail "the program does not open libspeechd.so.2"
[[ $(field Suggests) == "libspeechd2, speech-dispatcher" ]] ||
  fail "Suggests is '$(field Suggests)', not the speech library and its daemon"

# --- The files: where Debian keeps a game's, owned by root, the program stripped. ---
expected_files=$(sort <<FILES
./usr/games/quorvanel
./usr/share/applications/$app_id.desktop
./usr/share/metainfo/$app_id.metainfo.xml
./usr/share/icons/hicolor/16x16/apps/quorvanel.png
./usr/share/icons/hicolor/24x24/apps/quorvanel.png
./usr/share/icons/hicolor/32x32/apps/quorvanel.png
./usr/share/icons/hicolor/48x48/apps/quorvanel.png
./usr/share/icons/hicolor/64x64/apps/quorvanel.png
./usr/share/icons/hicolor/128x128/apps/quorvanel.png
./usr/share/icons/hicolor/256x256/apps/quorvanel.png
./usr/share/man/man6/quorvanel.6.gz
./usr/share/doc/quorvanel/copyright
./usr/share/doc/quorvanel/changelog.Debian.gz
./usr/share/doc/quorvanel/guide.md
./usr/share/doc/quorvanel/guide.ja.md
$(cd "$SOURCE_DIR/docs" && find images -name '*.png' | sed 's|^|./usr/share/doc/quorvanel/|')
./usr/share/lintian/overrides/quorvanel
./usr/share/quorvanel/installed
FILES
)
dpkg-deb --fsys-tarfile "$deb" | tar -tvf - >"$WORK/listing" || fail "cannot list the package"
files=$(awk '$1 !~ /^d/ { print $6 }' "$WORK/listing" | sort)
[[ $files == "$expected_files" ]] || fail "the package holds: $(diff <(echo "$expected_files") <(echo "$files"))"
awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$WORK/listing" ||
  fail "entries not owned by root/root"
awk '$6 == "./usr/games/quorvanel" { exit $1 != "-rwxr-xr-x" }
     $6 != "./usr/games/quorvanel" { if ($1 !~ /^(-rw-r--r--|drwxr-xr-x)$/) { print; bad = 1 } }
     END { exit bad }' "$WORK/listing" || fail "entries with wrong modes"
if readelf -S --wide "$program" | grep -E '\.(symtab|debug_)'; then
  fail "the program is not stripped"
fi
desktop=$WORK/contents/usr/share/applications/$app_id.desktop
grep -qxF 'Exec=quorvanel' "$desktop" || fail "the menu entry does not run quorvanel by name"
grep -qF "<id>$app_id</id>" "$WORK/contents/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo's id is not $app_id"
[[ $(head -n 1 "$WORK/contents/usr/share/doc/quorvanel/copyright") == \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
  fail "the copyright file is not machine-readable"
# The game's own files are under the zlib licence, its terms word for word as LICENSE has them.
copyright=$WORK/contents/usr/share/doc/quorvanel/copyright
sed -n '/^Files: \*$/,/^$/p' "$copyright" | grep -qx 'License: Zlib' ||
  fail "the copyright file does not give the game's files the zlib licence"
diff <(sed -n '/^This software/,$p' "$SOURCE_DIR/LICENSE" | sed 's/^$/./') \
  <(sed -n '/^ This software/,/^[^ ]/p' "$copyright" | sed 's/^ //') >"$WORK/licence.diff" ||
  fail "the copyright file's licence is not LICENSE's: $(cat "$WORK/licence.diff")"
[[ $(zcat "$WORK/contents/usr/share/doc/quorvanel/changelog.Debian.gz" | dpkg-parsechangelog -l- -S Version) == "$version" ]] ||
  fail "the packaged changelog is not at $version"
zcat "$WORK/contents/usr/share/man/man6/quorvanel.6.gz" | grep -q '^\.TH QUORVANEL 6 ' ||
  fail "the manual page is not the game's, in section 6"

# --- Installed by dpkg into a scratch root. Its database knows the libraries the game needs as
# this machine has them, so dpkg itself checks that Depends is met here, as on a player's system.
scratch=$WORK/root
admin=$scratch/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
: >"$admin/status"
for package in $declared; do
  dpkg-query -s "$package" >>"$admin/status" 2>/dev/null || fail "$package is not installed here"
  echo >>"$admin/status"
  # Known to dpkg with no files, so that it does not look for their file lists.
  : >"$admin/info/$(dpkg-query -W -f='${binary:Package}' "$package").list"
done
dpkg_scratch=(dpkg "--root=$scratch" "--log=$WORK/dpkg.log")
[[ $(id -u) == 0 ]] || dpkg_scratch+=(--force-not-root)
# What the scratch root held before, to compare with what the purge leaves.
tree() { (cd "$scratch" && find . -path ./var/lib/dpkg -prune -o -print | sort); }
before_install=$(tree)
"${dpkg_scratch[@]}" -i "$deb" >"$WORK/install.log" 2>&1 ||
  fail "dpkg could not install the package: $(cat "$WORK/install.log")"
[[ $(dpkg-query "--admindir=$admin" -W -f='${Status}' quorvanel) == "install ok installed" ]] ||
  fail "dpkg does not list the game as installed"
"${dpkg_scratch[@]}" --verify quorvanel >"$WORK/verify.log" 2>&1 && [[ ! -s $WORK/verify.log ]] ||
  fail "the installed files do not match the package's checksums: $(cat "$WORK/verify.log")"
game=$scratch/usr/games/quorvanel
[[ -x $game ]] || fail "the game is not installed as /usr/games/quorvanel"
appstreamcli validate-tree --no-net "$scratch" >"$WORK/appstream.log" 2>&1 ||
  fail "the installed tree does not validate: $(cat "$WORK/appstream.log")"
[[ $("$game" --version) == "Quorvanel ${version%-*}" ]] ||
  fail "the installed game says '$("$game" --version)', not Quorvanel ${version%-*}"

# The installed game, started by a player from its folder they cannot write: its window shows
# the title as the runner draws it, it keeps its progress in the player's data folder and opens
# SDL_mixer without a word.
keep_from_player "$scratch/usr/games"
home=$WORK/home
mkdir -p "$home"
give_to_player "$home"
start_xvfb
settled_title=$(sim_frame 130)
start_program player installed "$game" -u XDG_DATA_HOME -u XDG_CONFIG_HOME "HOME=$home" \
  SDL_AUDIODRIVER=dummy
wait_window
wait_picture "$settled_title" "the settled title"
close_window
wait_exit "$GAME_PID" 10
[[ $EXIT_STATUS == 0 ]] || fail "the installed game ended with status $EXIT_STATUS"
[[ ! -s $GAME_DIR/stderr ]] || fail "the installed game said: $(cat "$GAME_DIR/stderr")"
[[ -d $home/.local/share/quorvanel ]] || fail "the installed game made no data folder"
[[ $(ls -A "$scratch/usr/games") == quorvanel ]] ||
  fail "the installed game wrote beside itself: $(ls -A "$scratch/usr/games")"
chmod u+w "$scratch/usr/games"

# --- Started by root (or by whoever may write /usr/games, as this account may in the scratch
# root): F2 keeps the language and F12 a screenshot, and all of it, the progress and its lock
# too, goes to the player's folders: nothing new under /usr, which a purge would leave behind. ---
usr_before=$(cd "$scratch/usr" && find . | sort)
root_home=$WORK/root-home
mkdir -p "$root_home"
start_program me as-root "$game" -u XDG_DATA_HOME -u XDG_CONFIG_HOME "HOME=$root_home" \
  SDL_AUDIODRIVER=dummy
wait_window
wait_picture "$settled_title" "the settled title, as root"
focus_window
timeout 5 xdotool key --window "$WINDOW" F2 F12 || fail "cannot send F2 and F12"
wait_line "screenshot saved to "
close_window
wait_exit "$GAME_PID" 10
[[ $EXIT_STATUS == 0 ]] || fail "as root: the installed game ended with status $EXIT_STATUS"
usr_after=$(cd "$scratch/usr" && find . | sort)
[[ $usr_after == "$usr_before" ]] ||
  fail "as root: the installed game wrote under /usr: $(diff <(echo "$usr_before") <(echo "$usr_after"))"
grep -q '^language = en$' "$root_home/.config/quorvanel/settings.conf" ||
  fail "as root: F2 kept no language in the config folder: $(cat "$GAME_DIR/stderr")"
compgen -G "$root_home/.local/share/quorvanel/screenshots/quorvanel-*.png" >/dev/null ||
  fail "as root: F12 saved no screenshot in the data folder: $(cat "$GAME_DIR/stderr")"
[[ -e $root_home/.local/share/quorvanel/quorvanel.dat.lock ]] ||
  fail "as root: the progress is not held in the data folder"

# --- Purged: nothing of the package is left, in the tree or in dpkg's database. ---
"${dpkg_scratch[@]}" --purge quorvanel >"$WORK/purge.log" 2>&1 ||
  fail "dpkg could not purge the package: $(cat "$WORK/purge.log")"
if grep -i 'warning' "$WORK/purge.log"; then fail "the purge warned"; fi
[[ $(tree) == "$before_install" ]] ||
  fail "the purge left: $(diff <(echo "$before_install") <(tree))"
if ls "$admin/info/" | grep '^quorvanel\.'; then fail "dpkg still keeps the game's control files"; fi
if dpkg-query "--admindir=$admin" -W quorvanel >/dev/null 2>&1; then
  fail "dpkg still knows the game after the purge"
fi
echo "package checks passed: $name, $(stat -c %s "$deb") bytes; lintian: $(wc -l <"$WORK/lintian.log") lines"
