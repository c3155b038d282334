#include "files/game_dump.h"

#include "files/json_writer.h"
#include "files/model_dump.h"

namespace quorvanel {

std::string DumpGame(const TGame& game, int64_t ticks, std::span<const TCue> cues) {
  TJsonWriter json;
  json.BeginObject();
  json.Key("tick").Value(ticks);
  json.Key("seed").Value(game.Rng.Seed);
  json.Key("state").BeginObject();
  DumpState(json, game.State);
  json.EndObject();
  json.Key("cues").BeginArray();
  for (const TCue& cue : cues) {
    json.BeginArray().Value(cue.Tick).Value(cue.Play ? "play" : "stop").Value(cue.Wave).EndArray();
  }
  json.EndArray();
  json.Key("messageLines").Values(game.State.MessageLines);
  DumpMaze(json.Key("maze"), game.Maze);
  DumpWorkers(json.Key("workers"), game.Workers);
  DumpEnemies(json.Key("enemies"), game.Enemies);
  json.Key("battleLog").Values(game.BattleLog);
  json.EndObject();
  return json.Text();
}

}  // namespace quorvanel
