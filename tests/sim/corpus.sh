#!/usr/bin/env bash
# The rules' equivalence corpus: what the headless programs of one build write for a fixed set of
# games, and the digest of every file. A change that keeps the game must keep every digest.
#   corpus.sh BUILD SOURCE_DIR OUT          writes the outputs under OUT and OUT/digests
#   corpus.sh --check BUILD SOURCE_DIR      compares them with tests/sim/corpus.sha256
#   corpus.sh --record BUILD SOURCE_DIR     writes tests/sim/corpus.sha256 (a change of the game
#                                           itself only, said in its commit)
# The games: the number tables; the recorded fifth mission with a shot and a dump every 100 ticks
# in Japanese and every 500 in English; 60 random games of 5 000 ticks, each in both languages,
# with the help and the language key pressed now and then; the auto-player through missions 1-4
# with two parties each; with their progress files, reports and exit statuses.
set -u
mode=write
if [[ ${1:-} == --check || ${1:-} == --record ]]; then
  mode=${1#--}
  shift
fi
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
if [[ $mode == write ]]; then
  out="$3"
else
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
recorded="$source_dir/tests/sim/corpus.sha256"
fail() {
  echo "FAIL: $*"
  exit 1
}
for tool in quorvanel-sim quorvanel-numbers quorvanel-autoplay; do
  [[ -x $build/$tool ]] || fail "$build/$tool is not built"
done

# progress, with_shots and random_script.
source "$source_dir/tests/sim/script_makers.sh"

mkdir -p "$out/scripts"
jobs=()
# job NAME TOOL ARGS...: queued, then run a few at a time; its output and status go to
# OUT/NAME.{out,status}, its standard error (never compared: it names the temporary folder) to
# OUT/scripts/NAME.err.
job() {
  local name=$1
  shift
  jobs+=("$name $*")
}
run_job() {
  local name=${1%% *} command=${1#* }
  # shellcheck disable=SC2086
  (cd "$out" && "$build"/$command >"$name.out" 2>"scripts/$name.err"; echo $? >"$name.status")
}

job numbers quorvanel-numbers

with_shots 100 <"$source_dir/tests/shell/missions/mission5-seed2.txt" >"$out/scripts/mission5-ja.txt"
with_shots 500 <"$source_dir/tests/shell/missions/mission5-seed2.txt" >"$out/scripts/mission5-en.txt"
for lang in ja en; do
  mkdir -p "$out/mission5-$lang"
  progress 4 "$(printf '\\x00%.0s' $(seq 0 100))" >"$out/mission5-$lang/quorvanel.dat"
  job "mission5-$lang" quorvanel-sim --seed 2 --lang $lang --script scripts/mission5-$lang.txt \
    --out mission5-$lang
done

for game in $(seq 1 60); do
  seed=$((game * 2654435761 % 4294967296))
  random_script $((7919 * game)) 5000 window | with_shots 250 >"$out/scripts/random$game.txt"
  marks=""
  for floor in $(seq 0 100); do
    if (((floor * 7 + game) % 3 == 0)); then marks+='\x01'; else marks+='\x00'; fi
  done
  for lang in ja en; do
    mkdir -p "$out/random$game-$lang"
    progress $((game % 5)) "$marks" >"$out/random$game-$lang/quorvanel.dat"
    job "random$game-$lang" quorvanel-sim --seed "$seed" --lang $lang \
      --script scripts/random$game.txt --out random$game-$lang
  done
done

for mission in 1 2 3 4; do
  for party in 113 256; do
    name=autoplay$mission-$party
    mkdir -p "$out/$name"
    job "$name" quorvanel-autoplay --seed $((mission * 7 + 1)) --mission $mission --party $party \
      --games 2 --frames 60000 --out $name --script $name/kept.txt
  done
done

export -f run_job
export out build
printf '%s\n' "${jobs[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_job "$1"' _ {}

for status in "$out"/*.status; do
  name=$(basename "$status" .status)
  [[ $(cat "$status") == 0 ]] || fail "$name ended with status $(cat "$status"): $(
    head -3 "$out/scripts/$name.err"
  )"
done
(cd "$out" && find . -type f ! -path './scripts/*' ! -name digests | LC_ALL=C sort |
  xargs sha256sum) >"$out/digests"
files=$(wc -l <"$out/digests")
shots=$(grep -c '\.png$' "$out/digests")
((shots > 2500)) || fail "only $shots shots: the games stopped early"

case $mode in
  write) echo "$files files, $shots of them shots: $out/digests" ;;
  record)
    cp "$out/digests" "$recorded"
    echo "recorded $files digests in $recorded"
    ;;
  check)
    if ! diff -u "$recorded" "$out/digests" >"$out/scripts/digests.diff"; then
      changed=$(grep -c '^+[0-9a-f]' "$out/scripts/digests.diff")
      head -40 "$out/scripts/digests.diff"
      fail "$changed of $files files differ from the recorded corpus"
    fi
    echo "$files of $files files as recorded ($shots shots, dumps, progress files, reports)"
    ;;
esac
