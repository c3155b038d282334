#!/usr/bin/env bash
# The soak's resident memory after ten million ticks, most of them deep in the recorded fifth
# mission's floors, against after a hundred thousand: within 1 MB. It runs under an address-space
# limit, so memory that grows with play fails here instead of filling the machine.
# Usage: memory_flat.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
limit_kb=262144
out=$(
  ulimit -v "$limit_kb"
  "$build/quorvanel-soak" --ticks 10000000 --memory \
    --descent "$source/tests/shell/missions/mission5-seed2.txt"
)
echo "$out"
rss() { awk -v at="$1" '$4 == "memory" && $6 == at { print $8 }' <<<"$out"; }
first=$(rss 100000)
last=$(rss 10000000)
[[ $first =~ ^[0-9]+$ && $last =~ ^[0-9]+$ ]] || { echo "no memory figures in the soak's output" >&2; exit 1; }
echo "resident memory: $first kB after 10^5 ticks, $last kB after 10^7 ($((last - first)) kB more)"
((last - first <= 1024)) || { echo "the soak's memory grew by more than 1 MB" >&2; exit 1; }
