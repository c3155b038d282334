#include "party/stat_roll.h"

#include "core/numeric.h"

namespace quorvanel {

int32_t StatRoll(TRandom& rng, int32_t steady) {
  const int32_t r = rng.Random(100 * (100 - steady));
  return RoundHalfEven(static_cast<long double>(r) / 100 +
                       static_cast<long double>(steady * 50) / 100);
}

}  // namespace quorvanel
