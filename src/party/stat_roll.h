#pragma once

#include <cstdint>

#include "core/random.h"

namespace quorvanel {

// The stat roll shared by workers and enemies: a value spread over 100 - steady around 50,
// rounded half to even. One draw, Random(100 * (100 - steady)); with steady 100 that is
// Random(0), so the result is always 50 and the generator still advances.
int32_t StatRoll(TRandom& rng, int32_t steady);

}  // namespace quorvanel
