#pragma once

#include <cstdint>

namespace quorvanel::assetgen {

// A small xorshift generator: the same seed gives the same sequence on every machine.
class TNoise {
 public:
  explicit TNoise(uint32_t seed) : State(seed != 0 ? seed : 0x9E3779B9u) {}

  uint32_t Next() {
    State ^= State << 13;
    State ^= State >> 17;
    State ^= State << 5;
    return State;
  }
  // Uniform in [0, n).
  int Below(int n) { return static_cast<int>((uint64_t{Next()} * static_cast<uint64_t>(n)) >> 32); }
  // Uniform in [-1, 1).
  double Bipolar() { return static_cast<double>(Next() >> 8) / 8388608.0 - 1.0; }

 private:
  uint32_t State;
};

}  // namespace quorvanel::assetgen
