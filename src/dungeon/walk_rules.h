#pragma once

#include <cstdint>

namespace quorvanel {

// Every step costs the party this much of its motivation (in per cent); past 0 each step hurts.
inline constexpr int32_t StepMotivationCost = 1;

}  // namespace quorvanel
