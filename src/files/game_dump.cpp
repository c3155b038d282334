#include "files/game_dump.h"

#include "files/model_dump.h"

namespace quorvanel {

void DumpCues(TJsonWriter& json, std::span<const TCue> cues) {
  json.BeginArray();
  for (const TCue& cue : cues) {
    json.BeginArray().Value(cue.Tick).Value(cue.Play ? "play" : "stop").Value(cue.Wave).EndArray();
  }
  json.EndArray();
}

void DumpModels(TJsonWriter& json, const TGame& game, bool withMaze,
                std::optional<std::span<const TCue>> cues) {
  json.Key("state").BeginObject();
  DumpState(json, game.State);
  json.EndObject();
  if (cues) DumpCues(json.Key("cues"), *cues);
  json.Key("messageLines").Values(game.State.MessageLines);
  if (withMaze) DumpMaze(json.Key("maze"), game.Maze);
  DumpWorkers(json.Key("workers"), game.Workers);
  DumpEnemies(json.Key("enemies"), game.Enemies);
  json.Key("battleLog").Values(game.BattleLog);
}

std::string DumpGame(const TGame& game, int64_t ticks, std::span<const TCue> cues) {
  TJsonWriter json;
  json.BeginObject();
  json.Key("tick").Value(ticks);
  json.Key("seed").Value(game.Rng.Seed);
  DumpModels(json, game, true, cues);
  json.EndObject();
  return json.Text();
}

}  // namespace quorvanel
