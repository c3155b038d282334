#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "dungeon/maze_info.h"
#include "party/enemies.h"
#include "party/player.h"
#include "sim_runner.h"

namespace quorvanel {

// How a played game ended.
enum class TGameEnd : uint8_t { GoalReached, WipedOut, OutOfFrames };

struct TGameReport {
  TGameEnd End = TGameEnd::OutOfFrames;
  int64_t Frames = 0;
  int32_t Battles = 0;
  int32_t DeepestFloor = 0;
  int32_t MissionNo = 0;
};

// Plays the headless game as a patient player would, one decision at a time: any digit on the
// title, the chosen classes at the agency, the shortest way on the floor to the stairs or the
// goal (kicking doors), every prompt taken, the camp left alone, and battles fought with the
// attack and each class's own command. It only presses keys; what it reads of the game is what
// the screen shows a player, plus the floor's layout for finding the way.
class TAutoPlayer {
 public:
  explicit TAutoPlayer(TSimRunner& sim, std::array<int32_t, 3> classes = {1, 1, 3});

  // One decision: presses a key (or none) and runs the frames it takes.
  void Step();
  // From wherever the game stands until it is back on the title after a game, or until the
  // frames run out.
  TGameReport PlayGame(int64_t maxFrames);

  // Where to tell what happens (battle pages, prompts, floors), as a player would read it.
  std::ostream* Trace = nullptr;

  // A player who may take a floor again: a wiped-out party goes back to where it arrived on
  // the deepest floors and tries another way (a few steps elsewhere first, which changes every
  // roll after them). The keys of the one game that remains are in Script.
  bool Retry = false;
  // The runner script of the keys pressed and the frames waited, as the game saw them.
  std::string Script() const;
  // Floors taken again, in all, and how many times that may happen in one run.
  int32_t Retries = 0;
  int32_t RetryLimit = INT32_MAX;

 private:
  void Press(const std::string& key);
  void Wait(int frames);
  void Walk();
  void Fight();
  int32_t BattleCommand(int32_t worker) const;
  int32_t WeakestLiving() const;
  bool Outmatched() const;
  bool Underlevelled() const;

  // What the game and this player were when the party reached a floor.
  struct TSnapshot {
    TSimSnapshot Game;
    int64_t Ticks = 0;
    std::size_t ScriptLength = 0;
    int64_t LastWait = 0;
    std::size_t Cues = 0;
    int32_t Battles = 0;
    int32_t Attempts = 0;
  };
  void SaveFloor();
  // Back to the last floor that has tries left; false when none has.
  bool TakeFloorAgain();

  TSimRunner& Sim;
  // Each key pressed and the frames waited after it; the first entry, without a key, holds the
  // frames waited before any.
  struct TKeyStep {
    std::string Key;
    int64_t Wait = 0;
  };
  std::vector<TKeyStep> Keys{TKeyStep{}};
  std::vector<TSnapshot> Floors;
  int32_t SavedFloor = -1;
  std::array<int32_t, 3> Classes;
  int32_t Battles = 0;
  bool InBattle = false;
  // Steps left to wander on a floor whose stairs cannot be walked to, and the player's own dice
  // for them (the game's generator is left to the game).
  int32_t WanderSteps = 0;
  // The camp was opened for the heal, not to get out.
  bool CampToHeal = false;
  uint32_t Dice = 1;
};

}  // namespace quorvanel
