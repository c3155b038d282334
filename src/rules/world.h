#pragma once

#include <cstdint>

#include "core/asset_kinds.h"
#include "core/random.h"
#include "dungeon/maze_info.h"
#include "party/enemies.h"
#include "party/player.h"
#include "rules/game_state.h"
#include "rules/sound_player.h"

namespace quorvanel {

// The lines the message window was last asked for.
struct TMessageRequest {
  int32_t LineCount = 0;
  bool Centred = false;

  bool operator==(const TMessageRequest&) const = default;
};

// What every rule step reads and writes: the state, the models and the generator, with the two
// things a step hands on, its cues and its wish to keep the progress record. The steps of
// dungeon/ and party/ are functions over it; the game is one and adds the screens and the tick.
class TWorld {
 public:
  explicit TWorld(TSoundPlayer& sound) : Sound(sound) {}
  TWorld(const TWorld&) = delete;
  TWorld& operator=(const TWorld&) = delete;

  void PlayWave(TWave wave) { Sound.Play(wave); }
  void StopWave(TWave wave) { Sound.Stop(wave); }
  // A menu's choice taken: its click, and the input held a little longer.
  void CommandCue();

  // The rules ask for the progress record to be kept; it is saved after the tick.
  void RequestSave() { SavePending = true; }
  // Whether a save was asked for since the last call.
  bool TakeSaveRequest() {
    const bool pending = SavePending;
    SavePending = false;
    return pending;
  }

  // The message window shows MessageLines 0..lineCount-1, centred or left-aligned, in this
  // frame if MessageSlot names a corner.
  void ShowMessageWindow(int32_t lineCount, bool centred) { MessageShown = {lineCount, centred}; }

  TGameState State;
  TRandom Rng;

  TMazeInfo Maze;
  TPlayer Workers;
  TNowEnemys Enemies;
  TStringList BattleLog;

  TMessageRequest MessageShown;

  TSoundPlayer& Sound;

 private:
  bool SavePending = false;
};

}  // namespace quorvanel
