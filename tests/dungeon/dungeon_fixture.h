#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sim_runner.h"
#include "test_support.h"

namespace quorvanel::testing {

// The first seed from 1 up at which `wanted` holds for a generator started there: steers the
// next draws of a game to the outcome a test needs.
template <typename TWanted>
uint32_t FindSeed(TWanted wanted) {
  for (uint32_t seed = 1;; ++seed) {
    TRandom probe(seed);
    if (wanted(probe)) return seed;
  }
}

// A party out in the dungeon, as formation leaves it, standing on a floor the test lays out.
// Encounters are held off (see HoldOffEncounters) unless a test lets them in.
class TDungeonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TGameState& s = Sim.Game.State;
    s.InGame = true;
    s.PartyReady = true;
    s.InputHold = 0;
    s.Motivation = 100;
    s.TargetFloor = 5;
    RecruitParty({TClass::Swordsman, TClass::Gunner, TClass::Thief});
    Sim.Game.Maze.NewGame(Sim.Game.Rng, false);
    LayOutRoom(1);
    PlaceParty(4, 5, TFacing::North);
    HoldOffEncounters();
  }

  TGameState& State() { return Sim.Game.State; }
  TMazeInfo& Maze() { return Sim.Game.Maze; }
  std::array<THuman, 3>& Members() { return Sim.Game.Workers.Members; }
  TRandom& Rng() { return Sim.Game.Rng; }

  void RecruitParty(std::array<TClass, 3> classes) {
    for (int32_t k = 0; k < 3; ++k) {
      Sim.Game.Workers.Recruit(Sim.Game.Rng, k, ToInt(classes[static_cast<std::size_t>(k)]));
    }
  }

  // No roll of 1..50 brings an encounter while the count of steps is this far below zero.
  void HoldOffEncounters() { State().EncounterSteps = -1000; }

  // The floor as one room: every side inside it open, the outer ones walls, nothing on the
  // cells, nothing dark, seen or mapped.
  void LayOutRoom(int32_t floor) {
    for (int32_t x = 0; x < FloorSize; ++x) {
      for (int32_t y = 0; y < FloorSize; ++y) {
        TMazeCell& cell = Maze().CellAt(floor, x, y);
        cell = TMazeCell{};
        cell.WallN = y == 0 ? TSide::Wall : TSide::Open;
        cell.WallS = y == FloorSize - 1 ? TSide::Wall : TSide::Open;
        cell.WallE = x == FloorSize - 1 ? TSide::Wall : TSide::Open;
        cell.WallW = x == 0 ? TSide::Wall : TSide::Open;
      }
    }
  }

  // The open plaza: every side open, the outer ones too.
  void LayOutPlaza(int32_t floor) {
    for (int32_t x = 0; x < FloorSize; ++x) {
      for (int32_t y = 0; y < FloorSize; ++y) Maze().CellAt(floor, x, y) = TMazeCell{};
    }
  }

  // Both copies of one side of a cell on the current floor.
  void SetSide(int32_t x, int32_t y, TFacing side, TSide kind) {
    const int32_t f = Maze().Floor;
    SideRef(Maze().CellAt(f, x, y), side) = kind;
    SideRef(Maze().CellAt(f, WrapCoord(x + StepX(side)), WrapCoord(y + StepY(side))),
            TurnsFrom(side).Back) = kind;
  }

  TMazeCell& Cell(int32_t x, int32_t y) { return Maze().CellAt(Maze().Floor, x, y); }

  void PlaceParty(int32_t x, int32_t y, TFacing facing) {
    Maze().PosX = static_cast<uint8_t>(x);
    Maze().PosY = static_cast<uint8_t>(y);
    Maze().DestX = x;
    Maze().DestY = y;
    Maze().Facing = Maze().NewFacing = facing;
  }

  // One frame with `key` tapped just before it, after everything was let go (a key-up event
  // reaches the window, as between any two presses): the waves played in it, each checked to be
  // stamped with this frame's tick. An empty key runs a frame without input.
  std::vector<std::string> Frame(std::string_view key = {}) {
    const std::size_t before = Sim.Sound.Cues.size();
    TapAfterRelease(key);
    Sim.Tick();
    return PlayedSince(before);
  }

  // Taps `key` (none when empty) after a key-up event, as between any two presses.
  void TapAfterRelease(std::string_view key) {
    if (key.empty()) return;
    Sim.Game.KeyChanged();
    const auto error = Sim.RunLine("tap " + std::string(key));
    EXPECT_EQ(error, std::nullopt) << key;
  }

  // The waves played since the cue list had `before` entries, all in the latest tick.
  std::vector<std::string> PlayedSince(std::size_t before) const {
    std::vector<std::string> waves;
    for (std::size_t i = before; i < Sim.Sound.Cues.size(); ++i) {
      const TCue& cue = Sim.Sound.Cues[i];
      EXPECT_TRUE(cue.Play) << cue.Wave;
      EXPECT_EQ(cue.Tick, Sim.Ticks) << cue.Wave;
      waves.push_back(cue.Wave);
    }
    return waves;
  }

  using TWaves = std::vector<std::string>;

  // InputHold as a frame with a delivered input leaves it when the step added `added`: the
  // frame set it to HoldAfterInput and counts one down at its end.
  static int32_t HoldAfter(int32_t added) { return HoldAfterInput + added - 1; }

  TTempDir Dir;
  TSimRunner Sim{TSimOptions{11, Dir.Path, {}}};
};

}  // namespace quorvanel::testing
