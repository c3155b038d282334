#pragma once

#include <cstdint>
#include <string>

#include "core/numeric.h"
#include "core/random.h"

namespace quorvanel {

// The damage factor of every blow: 0.9 or 1.0 with equal chance (one Random(2) draw), held in
// single precision, so the low value is 0.89999997615814..., not exactly 0.9.
float HitVariance(TRandom& rng);

// A thrown stick of dynamite is a little weaker than a blow: this much of the thrower's attack,
// before the variance.
inline constexpr TExtended DynamiteStrength = K0_9;

// The word of a battle command code: 1 攻撃, 2 防御, 3 ワープ, 4 ショック, 5 ダイナマイト, 7 回復.
std::string CommandName(int32_t code);

}  // namespace quorvanel
