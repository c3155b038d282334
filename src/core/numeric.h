#pragma once

#include <cmath>
#include <cstdint>

namespace quorvanel {

// The extended-precision constants of the stat and damage rules. Their products are taken in
// long double (x87 80-bit here) before any rounding, as the game's numbers depend on it.
inline constexpr long double K0_6 = 0.6L;
inline constexpr long double K0_8 = 0.8L;
inline constexpr long double K0_9 = 0.9L;
inline constexpr long double K1_1 = 1.1L;
inline constexpr long double K1_2 = 1.2L;
inline constexpr long double K1_4 = 1.4L;

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline int32_t RoundHalfEven(long double x) {
  return static_cast<int32_t>(std::nearbyintl(x));
}

// One step of a single-precision growth factor: the product is formed in extended precision
// and rounded back to float, as after every multiplication of a level or strength factor.
inline float GrowFactor(float factor, long double by) {
  return static_cast<float>(static_cast<long double>(factor) * by);
}

// factor multiplied `times` times by `by`, re-rounded to float after each multiplication.
inline float GrowFactor(float factor, long double by, int32_t times) {
  for (int32_t i = 0; i < times; ++i) factor = GrowFactor(factor, by);
  return factor;
}

// value * factor, the product in extended precision, rounded half to even.
inline int32_t ScaleRound(int32_t value, long double factor) {
  return RoundHalfEven(static_cast<long double>(value) * factor);
}

}  // namespace quorvanel
