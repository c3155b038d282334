#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "files/json_writer.h"
#include "rules/world.h"
#include "view/language.h"

namespace quorvanel {

// One play or stop of a wave, stamped with the tick that made it (ticks count from 1).
struct TCue {
  int64_t Tick = 0;
  bool Play = true;
  std::string Wave;

  bool operator==(const TCue&) const = default;
};

// An array of the cues, [tick, "play" | "stop", wave] each.
void DumpCues(TJsonWriter& json, std::span<const TCue> cues);

// The game's state and models as members of the object being written, their texts in
// `language`: "state", the cues when given, "messageLines", "maze" when withMaze (it is large),
// "workers", "enemies" and "battleLog". The cues sit in the middle because the runner's dump has
// always had them there.
void DumpModels(TJsonWriter& json, const TWorld& game, TLanguage language, bool withMaze,
                std::optional<std::span<const TCue>> cues = std::nullopt);

// The runner's dump of a whole game as one JSON object: ticks run, the generator, then the
// models with the given cues and the maze. The window writes the same object, so a recorded game
// and its headless replay can be compared byte for byte; the web page answers with its models.
std::string DumpGame(const TWorld& game, TLanguage language, int64_t ticks,
                     std::span<const TCue> cues);

}  // namespace quorvanel
