#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "shell/game.h"

namespace quorvanel {

// One play or stop of a wave, stamped with the tick that made it (ticks count from 1).
struct TCue {
  int64_t Tick = 0;
  bool Play = true;
  std::string Wave;

  bool operator==(const TCue&) const = default;
};

// The runner's dump of a whole game as one JSON object: ticks run, the generator, every state
// variable, the given cues, the message lines, the models and the battle log. The window writes
// the same object, so a recorded game and its headless replay can be compared byte for byte.
std::string DumpGame(const TGame& game, int64_t ticks, std::span<const TCue> cues);

}  // namespace quorvanel
