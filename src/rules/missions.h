#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace quorvanel {

// Missions 1..5 follow from the number accomplished; past the fourth, the fifth repeats.
inline constexpr int32_t MissionCount = 5;

// 0-based index of the next mission for a MissionNo (damaged negatives count as the last).
inline constexpr int32_t MissionIndex(int32_t missionNo) {
  return missionNo >= 0 && missionNo < MissionCount - 1 ? missionNo : MissionCount - 1;
}

inline constexpr std::array<int32_t, MissionCount> MissionTargetFloors = {2, 5, 10, 20, 100};

// The count after a goal: one more, except that a count at the largest number stays there
// rather than wrapping to a negative one (which a damaged file could otherwise get us to).
inline constexpr int32_t MissionNoAfterGoal(int32_t missionNo) {
  return missionNo < std::numeric_limits<int32_t>::max() ? missionNo + 1 : missionNo;
}

// The floor that holds the next mission's goal.
inline constexpr int32_t MissionTargetFloor(int32_t missionNo) {
  return MissionTargetFloors[static_cast<std::size_t>(MissionIndex(missionNo))];
}

}  // namespace quorvanel
