#pragma once

#include "files/recording.h"
#include "sim_runner.h"

namespace quorvanel {

// Plays a recorded game on a runner made with its seed, to the tick the game was closed at.
void ReplayRecording(TSimRunner& runner, const TRecording& recording);

}  // namespace quorvanel
