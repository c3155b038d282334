#include "core/asset_ids.h"
#include "core/kinds.h"
#include "dungeon/dungeon_steps.h"
#include "dungeon/map_marks.h"
#include "dungeon/walk_rules.h"
#include "party/battle_terms.h"
#include "rules/world.h"

namespace quorvanel {

namespace {

// A step is followed by a battle once the roll plus the steps since the last one reaches this.
constexpr int32_t EncounterThreshold = 50;
// A floor that has seen this many battles (give or take the die) drops the party instead.
constexpr int32_t FallThreshold = 20;

}  // namespace

int32_t RollDie(TWorld& world) {
  return 1 + world.Rng.Random(6);
}

int32_t RollEncounter(TWorld& world) {
  return 1 + world.Rng.Random(EncounterThreshold);
}

bool WalkStep(TWorld& world) {
  TGameState& s = world.State;
  TMazeInfo& maze = world.Maze;
  const TMazeCell here = maze.GetCell();

  // One cell ahead along the facing; the other coordinate keeps whatever destination is pending,
  // and the wrap comes later.
  const auto moveAhead = [&maze] {
    if (maze.Facing == TFacing::North || maze.Facing == TFacing::South) {
      maze.DestY = maze.PosY + StepY(maze.Facing);
    } else {
      maze.DestX = maze.PosX + StepX(maze.Facing);
    }
  };
  const auto bump = [&world] {
    world.State.OopsNotice = true;
    world.PlayWave(TWave::Oops);
  };

  if (s.PadX != 0 || s.PadY != 0) {
    const TTurns& turns = TurnsFrom(maze.Facing);
    if (s.PadX == 1) {
      maze.NewFacing = turns.Right;
    } else if (s.PadX == -1) {
      maze.NewFacing = turns.Left;
    } else if (s.PadY == 1) {
      maze.NewFacing = turns.Back;
    } else if (s.PadY == -1) {
      if (SideOf(here, maze.Facing) != TSide::Open) {
        bump();
        s.InputHold += HoldAfterCommand;
      } else {
        moveAhead();
        s.InputHold += HoldAfterStep;
      }
    }
    if (maze.NewFacing != maze.Facing) s.InputHold += HoldAfterCommand;
  } else if (s.PadDigit >= 0) {
    switch (s.PadDigit) {
      case 0:
        s.CampMenu = 1;
        world.CommandCue();
        return false;
      case 1:
        // A kick goes through a door without breaking it; a wall does not give.
        switch (SideOf(here, maze.Facing)) {
          case TSide::Open:
            moveAhead();
            break;
          case TSide::Door:
            moveAhead();
            s.InputHold += HoldAfterStep;
            break;
          default:
            bump();
            break;
        }
        break;
      case 2:
        s.ExamineCell = true;
        break;
      default:
        break;
    }
    const bool standing = maze.DestX == maze.PosX && maze.DestY == maze.PosY;
    s.InputHold += standing ? HoldAfterCommand : HoldAfterStep;
  }

  // Only the open plaza lets a step off an edge; it comes back on the opposite one.
  maze.DestX = WrapCoord(maze.DestX);
  maze.DestY = WrapCoord(maze.DestY);
  maze.Facing = maze.NewFacing;

  if (maze.DestX != maze.PosX || maze.DestY != maze.PosY || s.ExamineCell) {
    maze.PosX = static_cast<uint8_t>(maze.DestX);
    maze.PosY = static_cast<uint8_t>(maze.DestY);

    // A move made while examining (the end of a battle the party warped out of) is no step.
    if (!s.ExamineCell) {
      ++s.EncounterSteps;
      world.PlayWave(s.WarpPending ? TWave::Warp : TWave::Step);
      s.WarpPending = false;

      s.Motivation -= StepMotivationCost;
      if (s.Motivation < 0) {
        s.Motivation = 0;
        world.PlayWave(TWave::Damage);
        TPlayer& workers = world.Workers;
        int32_t hpSum = 0;
        for (const THuman& worker : workers.Members) hpSum += worker.HP;
        // Exhaustion wears everyone down to 1 HP; once all three are there, it kills.
        const bool fatal = hpSum == 3;
        for (int32_t k = 0; k < 3; ++k) {
          workers.Damage(k, workers.Members[static_cast<std::size_t>(k)].MaxHP / 10, fatal);
        }
        if (fatal) {
          // Straight into a battle's round: it finds everyone down and ends the game.
          s.BattlePhase = ToInt(TBattlePhase::Round);
          return false;
        }
      }

      if (RollEncounter(world) + s.EncounterSteps >= EncounterThreshold) {
        s.EncounterSteps = 0;
        // The die is thrown on the target floor too, although nobody falls from it.
        if (RollDie(world) + maze.FloorEncounters > FallThreshold && maze.Floor != s.TargetFloor) {
          maze.Descend(world.Rng, MapFoundBelow(s.Progress, maze.Floor), s.TargetFloor);
          world.PlayWave(TWave::Oops);
          s.OopsNotice = true;
          s.InputHold += HoldAfterCommand;
          return false;
        }
        ++maze.FloorEncounters;
        world.Enemies.Generate(world.Rng, maze.Floor);
        s.BattlePhase = ToInt(TBattlePhase::Opening);
        return false;
      }
    }

    const TFeature feature = maze.GetCell().Feature;
    s.EventPrompt = feature == TFeature::Arrival ? 0 : ToInt(feature);
    if (s.EventPrompt == ToInt(TFeature::SearchSpot)) s.SearchResult = 0;
    s.ExamineCell = false;
    if (s.EventPrompt != 0) world.CommandCue();
  }

  maze.MarkSeen();
  return true;
}

}  // namespace quorvanel
