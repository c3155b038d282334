#pragma once

#include <optional>
#include <string>

#include "files/recording.h"
#include "sim_runner.h"

namespace quorvanel {

// Plays a recorded game on a runner made with its seed, to the tick the game was closed at.
void ReplayRecording(TSimRunner& runner, const TRecording& recording);
// The same with the events read one at a time by `events`, after its ReadStart; `start` holds
// the start and the end, as CheckRecording gives them. Why it stopped early, if it did.
std::optional<std::string> ReplayRecording(TSimRunner& runner, const TRecording& start,
                                           TRecordingReader& events);

}  // namespace quorvanel
