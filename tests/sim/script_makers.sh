# Makers of runner scripts and progress files that the output comparisons share (sourced).

# A progress file as the game writes it: 101 floor marks, the mission count and the tag 100,
# both little-endian 32-bit.
progress() {
  local mission=$1 marks=$2
  printf '%b' "$marks"
  printf '%b' "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x\\x64\\x00\\x00\\x00' \
    $((mission & 255)) $((mission >> 8 & 255)) $((mission >> 16 & 255)) $((mission >> 24 & 255)))"
}

# A runner script with a shot and a dump each time the tick count passes a multiple of EVERY,
# and at the end.
with_shots() {
  awk -v every="$1" '
    { print; line = $0; sub(/#.*/, "", line); n = split(line, word) }
    n > 0 && word[1] == "tick" {
      before = ticks; ticks += (n > 1 ? word[2] : 1)
      if (int(ticks / every) != int(before / every)) printf "shot at-%d\ndump at-%d\n", ticks, ticks
    }
    END { print "shot end"; print "dump end" }'
}

# Random keys from a generator of our own (the minimal standard one, exact in awk's doubles),
# so that the script is the same wherever it is made: arrows walk, digits choose, now and then a
# keypad digit or a key held over a few ticks. random_script STATE TICKS [window]: with "window",
# now and then the window's own keys too (the help, its Esc, the language).
random_script() {
  awk -v state="$1" -v ticks="$2" -v window="${3:-}" '
    function draw(n) { state = (state * 48271) % 2147483647; return int(state / 2147483647 * n) }
    BEGIN {
      split("up up up up up up left right down left right down", keys, " ")
      while (ran < ticks) {
        k = draw(32)
        key = k < 12 ? keys[k + 1] : (k - 12) % 10
        if (k >= 12 && draw(5) == 0) key = "kp" key
        wait = 1 + draw(4)
        if (draw(10) == 0) {
          printf "down %s\ntick %d\nup %s\n", key, wait, key
          ran += wait
          wait = 1 + draw(3)
        } else {
          printf "tap %s\n", key
        }
        printf "tick %d\n", wait
        ran += wait
        if (window != "" && draw(25) == 0) {
          k = draw(3)
          printf "tap %s\n", k == 0 ? "f1" : k == 1 ? "esc" : "f2"
        }
      }
    }'
}
