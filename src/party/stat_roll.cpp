/*
 * Maps one draw onto a band around 50: steady 60 gives 30 to 70.
 */
#include "party/stat_roll.h"

#include "core/numeric.h"

namespace quorvanel {

int32_t StatRoll(TRandom& rng, int32_t steady) {
  const int32_t r = rng.Random(100 * (100 - steady));
  return RoundHalfEven(TExtended(r) / 100 + TExtended(steady * 50) / 100);
}

}  // namespace quorvanel
