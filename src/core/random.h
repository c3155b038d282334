#pragma once

#include <cstdint>

namespace quorvanel {

// The game's one pseudo-random source: a 32-bit linear congruential generator whose draws are
// fixed by the game's rules, so a seed replays a whole game. One instance per game, owned by the
// game; every model is handed the one it should draw from.
class TRandom {
 public:
  explicit TRandom(uint32_t seed = 0) : Seed(seed) {}

  // Uniform on 0..n-1; Random(0) gives 0 and still advances the generator.
  int32_t Random(int32_t n) {
    Seed = Seed * 134775813u + 1u;
    ++Draws;
    return static_cast<int32_t>((static_cast<uint64_t>(Seed) * static_cast<uint32_t>(n)) >> 32);
  }

  // a + Random(b - a).
  int32_t RandomRange(int32_t a, int32_t b) { return a + Random(b - a); }

  // Re-seeds from the time of day in milliseconds.
  void Randomize() { Seed = ClockSeed(); }

  // ((hours * 60 + minutes) * 60 + seconds) * 1000 + milliseconds of the local clock.
  static uint32_t ClockSeed();

  uint32_t Seed;
  // How many draws were made: lets tests check the documented draw counts.
  uint64_t Draws = 0;
};

}  // namespace quorvanel
