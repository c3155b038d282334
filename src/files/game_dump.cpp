#include "files/game_dump.h"

#include "files/json_writer.h"
#include "files/model_dump.h"

namespace quorvanel {

std::string DumpGame(const TForm1& form, int64_t ticks, std::span<const TCue> cues) {
  TJsonWriter json;
  json.BeginObject();
  json.Key("tick").Value(ticks);
  json.Key("seed").Value(form.Rng.Seed);
  json.Key("state").BeginObject();
  DumpState(json, form.State);
  json.EndObject();
  json.Key("cues").BeginArray();
  for (const TCue& cue : cues) {
    json.BeginArray().Value(cue.Tick).Value(cue.Play ? "play" : "stop").Value(cue.Wave).EndArray();
  }
  json.EndArray();
  json.Key("messageLines").Values(form.State.MessageLines);
  if (form.Maze) DumpMaze(json.Key("maze"), *form.Maze);
  if (form.Workers) DumpWorkers(json.Key("workers"), *form.Workers);
  if (form.Enemies) DumpEnemies(json.Key("enemies"), *form.Enemies);
  json.Key("battleLog").BeginArray();
  if (form.BattleLog) {
    for (const std::string& line : *form.BattleLog) json.Value(line);
  }
  json.EndArray();
  json.EndObject();
  return json.Text();
}

}  // namespace quorvanel
