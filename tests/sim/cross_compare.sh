#!/usr/bin/env bash
# A cross build's headless programs, run under its emulator, against the same programs built for
# this machine: the number tables, the recorded fifth mission with a shot and a dump every 100
# ticks, random games from a fixed generator and the auto-player's search for that mission.
# Every file either writes must be the other's byte for byte, and so must every exit status.
# usage: cross_compare.sh HOST_BUILD CROSS_BUILD SOURCE_DIR EMULATOR [ARGUMENT...]
set -u
host="$1"
cross="$2"
source_dir="$3"
shift 3
emulator=("$@")
fail() {
  echo "FAIL: $*"
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The ELF machine field: an emulator that ran the host's own program would compare nothing.
machine() { od -An -tx2 -j18 -N2 "$1" | tr -d ' '; }
for tool in quorvanel-sim quorvanel-numbers quorvanel-autoplay; do
  [[ -x $host/$tool ]] || fail "$host/$tool is not built"
  [[ -x $cross/$tool ]] || fail "$cross/$tool is not built"
  [[ $(machine "$host/$tool") != $(machine "$cross/$tool") ]] ||
    fail "$cross/$tool is built for this machine, not for another"
done

# run SIDE TOOL ARGS...: the host's program, or the cross build's under the emulator; its
# standard output and status go to $work/SIDE/TOOL-N.{out,status}. Each step runs both sides at
# once.
runs=0
run() {
  local side=$1 tool=$2
  shift 2
  local program=("$host/$tool")
  [[ $side == cross ]] && program=("${emulator[@]}" "$cross/$tool")
  "${program[@]}" "$@" >"$work/$side/$tool-$runs.out" 2>"$work/$side/$tool-$runs.err"
  echo $? >"$work/$side/$tool-$runs.status"
}

# progress, with_shots and random_script.
source "$(dirname "${BASH_SOURCE[0]}")/script_makers.sh"

for side in host cross; do mkdir -p "$work/$side"; done

# The number tables: every stat, factor and blow the game can compute.
run host quorvanel-numbers &
run cross quorvanel-numbers
wait
runs=$((runs + 1))

# The recorded fifth mission from the title to floor 100, started as the fifth.
with_shots 100 <"$source_dir/tests/shell/missions/mission5-seed2.txt" >"$work/mission5.txt"
progress 4 "$(printf '\\x00%.0s' $(seq 0 100))" >"$work/mission5.dat"
for side in host cross; do
  mkdir -p "$work/$side/mission5"
  cp "$work/mission5.dat" "$work/$side/mission5/quorvanel.dat"
done
run host quorvanel-sim --seed 2 --script "$work/mission5.txt" --out "$work/host/mission5" &
run cross quorvanel-sim --seed 2 --script "$work/mission5.txt" --out "$work/cross/mission5"
wait
runs=$((runs + 1))
mission=$(od -An -tu1 -j101 -N1 "$work/host/mission5/quorvanel.dat" | tr -d ' ')
[[ $mission == 5 ]] || fail "the recorded fifth mission did not end accomplished on the host"

# Random games, each from a progress record of its own: whatever the keys lead to.
for game in 1 2 3 4; do
  seed=$((game * 2654435761 % 4294967296))
  random_script $((7919 * game)) 3000 | with_shots 250 >"$work/random$game.txt"
  marks=""
  for floor in $(seq 0 100); do
    if (((floor * 7 + game) % 3 == 0)); then marks+='\x01'; else marks+='\x00'; fi
  done
  for side in host cross; do
    mkdir -p "$work/$side/random$game"
    progress $((game % 5)) "$marks" >"$work/$side/random$game/quorvanel.dat"
    run "$side" quorvanel-sim --seed "$seed" --script "$work/random$game.txt" \
      --out "$work/$side/random$game" &
  done
  wait
  runs=$((runs + 1))
done

# The auto-player's search for the fifth mission, wipe-outs taken again: its report and script.
for side in host cross; do
  mkdir -p "$work/$side/autoplay"
  run "$side" quorvanel-autoplay --seed 2 --mission 5 --party 666 --retry --frames 3000000 \
    --out "$work/$side/autoplay" --script "$work/$side/autoplay/mission5.txt" &
done
wait
runs=$((runs + 1))

for status in "$work"/host/*.status; do
  [[ $(cat "$status") == 0 ]] || fail "$(basename "$status" .status) failed on the host: $(
    cat "${status%.status}.err"
  )"
done
(cd "$work/host" && find . -type f ! -name '*.err' | sort) >"$work/host.list"
(cd "$work/cross" && find . -type f ! -name '*.err' | sort) >"$work/cross.list"
diff -u "$work/host.list" "$work/cross.list" >"$work/lists.diff" ||
  fail "the two sides wrote different files: $(head -20 "$work/lists.diff")"
count=$(wc -l <"$work/host.list")
shots=$(grep -c '\.png$' "$work/host.list")
# The fifth mission runs past 8 000 ticks: a shot every 100 ticks is over 80 of them.
mission_shots=$(grep -c '^\./mission5/.*\.png$' "$work/host.list")
((mission_shots > 80)) || fail "the fifth mission gave $mission_shots shots: it stopped early"
differ=0
while read -r file; do
  if ! cmp -s "$work/host/$file" "$work/cross/$file"; then
    echo "differs: $file"
    differ=$((differ + 1))
  fi
done <"$work/host.list"
((differ == 0)) || fail "$differ of $count files differ"
echo "$count of $count files equal ($shots shots, the number tables, the dumps, the progress" \
  "files, the auto-player's report and script, the exit statuses)"
