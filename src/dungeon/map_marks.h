#pragma once

#include <cstdint>

#include "rules/game_state.h"

namespace quorvanel {

// Whether the map of the floor below has been found in some game: a descent reveals it at once.
// Below the deepest floor there is nothing to reveal, and no mark to read.
inline bool MapFoundBelow(const TProgressRecord& progress, int32_t floor) {
  const int32_t below = floor + 1;
  if (below < 1 || below >= static_cast<int32_t>(progress.FloorMarks.size())) return false;
  return progress.FloorMarks[static_cast<std::size_t>(below)] != 0;
}

}  // namespace quorvanel
