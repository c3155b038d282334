#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "dungeon/dungeon_fixture.h"

namespace quorvanel::testing {

// One enemy slot as a test sets it.
struct TFoe {
  std::string Name;
  int32_t Kind = KindThug;
  int32_t Level = 1;
  int32_t HP = 999;
  int32_t MaxHP = 999;
  int32_t Attack = 48;
  int32_t Defence = 48;
  int32_t Speed = 50;
  TEnemyState State = TEnemyState::Active;
};

// A party in the dungeon with a battle set up directly: the enemies, the phase and the turn
// order are written by the test, and the generator steered with FindSeed.
class TBattleTest : public TDungeonTest {
 protected:
  void SetUp() override {
    TDungeonTest::SetUp();
    SetEnemy(0, TFoe{"暴漢A"});
    SetEnemy(1, TFoe{"暴漢B"});
    BattleLog().clear();
    State().BattlePhase = 5;
    State().BattleCursor = 0;
  }

  TNowEnemys& Enemies() { return Sim.Game.Enemies; }
  TStringList& BattleLog() { return Sim.Game.BattleLog; }
  std::string Name(int32_t k) const { return Sim.Game.Workers.NameText(k); }

  void SetEnemy(int32_t slot, const TFoe& foe) {
    const auto e = static_cast<std::size_t>(slot);
    TNowEnemys& enemies = Enemies();
    enemies.Name[e] = foe.Name;
    enemies.Kind[e] = foe.Kind;
    enemies.Level[e] = foe.Level;
    enemies.HP[e] = foe.HP;
    enemies.MaxHP[e] = foe.MaxHP;
    enemies.Attack[e] = foe.Attack;
    enemies.Defence[e] = foe.Defence;
    enemies.Speed[e] = foe.Speed;
    enemies.State[e] = foe.State;
  }

  // A worker with these stats, its HP full unless given.
  void SetWorker(int32_t k, int32_t attack, int32_t defence, int32_t maxHP = 999,
                 TWorkerStatus status = TWorkerStatus::Good) {
    THuman& worker = Members()[static_cast<std::size_t>(k)];
    worker.Attack = attack;
    worker.Defence = defence;
    worker.MaxHP = worker.HP = maxHP;
    worker.Status = status;
    if (status == TWorkerStatus::Dead) worker.HP = 0;
  }

  void Kill(int32_t k) {
    Members()[static_cast<std::size_t>(k)].HP = 0;
    Members()[static_cast<std::size_t>(k)].Status = TWorkerStatus::Dead;
  }

  void Command(int32_t k, uint8_t command, int32_t target = -1) {
    Enemies().PartyCommand[static_cast<std::size_t>(k)] = command;
    State().BattleTarget[static_cast<std::size_t>(k)] = target;
  }

  // One frame, `key` tapped before it as TDungeonTest::Frame does: every wave played ("+Name")
  // or stopped ("-Name") in it, each checked to be stamped with this frame's tick.
  std::vector<std::string> Cues(std::string_view key = {}) {
    const std::size_t before = Sim.Sound.Cues.size();
    TapAfterRelease(key);
    Sim.Tick();
    std::vector<std::string> cues;
    for (std::size_t i = before; i < Sim.Sound.Cues.size(); ++i) {
      const TCue& cue = Sim.Sound.Cues[i];
      EXPECT_EQ(cue.Tick, Sim.Ticks) << cue.Wave;
      cues.push_back((cue.Play ? "+" : "-") + cue.Wave);
    }
    return cues;
  }

  // The round's next actor is `actor` (0..2 a worker, 3 and 4 the enemy slots): one frame of
  // phase 5 with the log empty, in which that actor takes its turn.
  std::vector<std::string> Act(int32_t actor) {
    State().BattlePhase = 5;
    State().BattleCursor = 0;
    Enemies().TurnOrder[0].Actor = actor;
    BattleLog().clear();
    return Cues();
  }

  std::vector<std::string> Lines(std::size_t count) const {
    const auto& lines = Sim.Game.State.MessageLines;
    return {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count)};
  }

  // The cell closed in by walls, so that a blast shows.
  void WallIn(int32_t x, int32_t y) {
    for (const TFacing side : {TFacing::North, TFacing::South, TFacing::East, TFacing::West}) {
      SetSide(x, y, side, TSide::Wall);
    }
  }

  // Every side of the cell open, seen from both cells that share it.
  bool AllSidesOpen(int32_t x, int32_t y) {
    const TMazeCell& cell = Cell(x, y);
    return cell.WallN == TSide::Open && cell.WallS == TSide::Open && cell.WallE == TSide::Open &&
           cell.WallW == TSide::Open && Cell(x, y - 1).WallS == TSide::Open &&
           Cell(x, y + 1).WallN == TSide::Open && Cell(x + 1, y).WallW == TSide::Open &&
           Cell(x - 1, y).WallE == TSide::Open;
  }

  // The message window was rendered with this many lines.
  int32_t WindowLines() const { return (Sim.Session.Painter.MessageImage.Height() - 5) / 15; }

  std::vector<uint8_t> ProgressFile() const {
    std::ifstream file(Dir.Path / "quorvanel.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  using TLines = std::vector<std::string>;
  using TCues = std::vector<std::string>;
};

// The command codes as the battle stores them.
inline constexpr uint8_t CodeAttack = ToInt(TBattleCommand::Attack);
inline constexpr uint8_t CodeDefend = ToInt(TBattleCommand::Defend);
inline constexpr uint8_t CodeWarp = ToInt(TBattleCommand::Warp);
inline constexpr uint8_t CodeShock = ToInt(TBattleCommand::Shock);
inline constexpr uint8_t CodeDynamite = ToInt(TBattleCommand::Dynamite);
inline constexpr uint8_t CodeHeal = ToInt(TBattleCommand::Heal);

// Steers the generator: the next Random(2) draws of HitVariance, 1 for the full blow and 0
// for the low one.
inline bool Variances(TRandom& r, std::initializer_list<int32_t> draws) {
  for (const int32_t draw : draws) {
    if (r.Random(2) != draw) return false;
  }
  return true;
}

}  // namespace quorvanel::testing
