/*
 * Writes a game as JSON with its texts in a chosen language. DumpGame opens the object and adds
 * the tick and seed, then DumpModels adds the members in a fixed order. Translation works on
 * copies, so the game itself is not changed.
 */
#include "files/game_dump.h"

#include "files/model_dump.h"
#include "view/translation.h"

namespace quorvanel {

void DumpCues(TJsonWriter& json, std::span<const TCue> cues) {
  json.BeginArray();
  for (const TCue& cue : cues) {
    json.BeginArray().Value(cue.Tick).Value(cue.Play ? "play" : "stop").Value(cue.Wave).EndArray();
  }
  json.EndArray();
}

namespace {

// The texts of the models, the message lines, the names and the log, in the game's language; the
// rules keep them in Japanese, so a Japanese dump writes the models as they are.
template <typename TTexts>
TTexts Translated(TLanguage language, TTexts texts) {
  // The texts were passed by value, so only the copy is overwritten.
  for (std::string& text : texts) text = Translate(language, text);
  return texts;
}

}  // namespace

void DumpModels(TJsonWriter& json, const TWorld& game, TLanguage language, bool withMaze,
                std::optional<std::span<const TCue>> cues) {
  // An empty table means there is nothing to translate, and the models are written without being
  // copied.
  const bool own = TextTable(language).empty();
  json.Key("state").BeginObject();
  DumpState(json, game.State);
  json.EndObject();
  // Without cues the key is left out; an empty span still writes an empty array.
  if (cues) DumpCues(json.Key("cues"), *cues);
  json.Key("messageLines")
      .Values(own ? game.State.MessageLines : Translated(language, game.State.MessageLines));
  if (withMaze) DumpMaze(json.Key("maze"), game.Maze);
  if (own) {
    DumpWorkers(json.Key("workers"), game.Workers);
    DumpEnemies(json.Key("enemies"), game.Enemies);
    json.Key("battleLog").Values(game.BattleLog);
    return;
  }
  // Only the names are replaced in the copies; the other values stay the game's own.
  TPlayer workers = game.Workers;
  for (THuman& worker : workers.Members) worker.Name = Translate(language, worker.Name);
  DumpWorkers(json.Key("workers"), workers);
  TNowEnemys enemies = game.Enemies;
  enemies.Name = Translated(language, enemies.Name);
  DumpEnemies(json.Key("enemies"), enemies);
  json.Key("battleLog").Values(Translated(language, game.BattleLog));
}

std::string DumpGame(const TWorld& game, TLanguage language, int64_t ticks,
                     std::span<const TCue> cues) {
  TJsonWriter json;
  json.BeginObject();
  json.Key("tick").Value(ticks);
  // The generator's seed as it stands at the time of the dump.
  json.Key("seed").Value(game.Rng.Seed);
  DumpModels(json, game, language, true, cues);
  json.EndObject();
  return json.Text();
}

}  // namespace quorvanel
