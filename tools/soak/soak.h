#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorvanel {

struct TSoakReport {
  int64_t Ticks = 0;
  int64_t Games = 0;
  int64_t Battles = 0;
  int64_t Goals = 0;
  int32_t DeepestFloor = 0;
  // The first broken rule, with the seed and tick that broke it.
  std::optional<std::string> Failure;
  // A battle the rules let go on for ever: one worker left against a foreigner who, acting
  // after it every round, heals whatever one blow did or shocks it. The run ends there.
  std::optional<std::string> Stalemate;
};

// Drives a headless game with random keys, pressed and held for random lengths, and checks the
// game's rules after every tick: positions on the floor, experience below a level, hit points
// within bounds, never deeper than the mission's floor, every battle over within a bound, nobody
// dead outside a battle. Stops at the first broken rule.
TSoakReport Soak(uint32_t seed, int64_t ticks);

}  // namespace quorvanel
