#pragma once

#include <cstdint>

#include "core/extended.h"

namespace quorvanel {

// The extended-precision constants of the stat and damage rules. Their products are taken in
// the x87 80-bit format before any rounding, as the game's numbers depend on it.
inline constexpr TExtended K0_1 = TExtended::Decimal("0.1");
inline constexpr TExtended K0_6 = TExtended::Decimal("0.6");
inline constexpr TExtended K0_8 = TExtended::Decimal("0.8");
inline constexpr TExtended K0_9 = TExtended::Decimal("0.9");
inline constexpr TExtended K1_1 = TExtended::Decimal("1.1");
inline constexpr TExtended K1_2 = TExtended::Decimal("1.2");
inline constexpr TExtended K1_4 = TExtended::Decimal("1.4");

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
constexpr int32_t RoundHalfEven(TExtended x) {
  return x.RoundHalfEven();
}

// One step of a single-precision growth factor: the product is formed in extended precision
// and rounded back to float, as after every multiplication of a level or strength factor.
constexpr float GrowFactor(float factor, TExtended by) {
  return (TExtended(factor) * by).ToFloat();
}

// factor multiplied `times` times by `by`, re-rounded to float after each multiplication.
constexpr float GrowFactor(float factor, TExtended by, int32_t times) {
  for (int32_t i = 0; i < times; ++i) factor = GrowFactor(factor, by);
  return factor;
}

// value * factor, the product in extended precision, rounded half to even.
constexpr int32_t ScaleRound(int32_t value, TExtended factor) {
  return RoundHalfEven(TExtended(value) * factor);
}

}  // namespace quorvanel
