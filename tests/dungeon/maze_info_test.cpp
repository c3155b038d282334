/*
 * Tests what the maze does with floors once they exist: placing the party, looking at cells
 * relative to it, changing cells around it and moving it on. The tests mostly set the floor and
 * position directly, call one operation and read the cells back through CellAt. Leftover or tagged
 * values are planted beforehand where a default could hide a step that did nothing. Where random
 * numbers matter, fixed seeds make the results repeatable.
 */
#include "dungeon/maze_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quorvanel {
namespace {

// The dungeon is about 100 KB: keep it off the stack.
std::unique_ptr<TMazeInfo> NewMaze() {
  return std::make_unique<TMazeInfo>();
}

// Marks every cell of a floor with its own coordinates (Seen = 10 X + Y), so that a returned
// copy tells which cell it was.
void TagCells(TMazeInfo& maze, int32_t floor) {
  // The tags run from 0 to 99, so they differ from cell to cell and fit the 8-bit field: cell (2,
  // 6) gets 26.
  for (int32_t x = 0; x < 10; ++x) {
    for (int32_t y = 0; y < 10; ++y)
      maze.CellAt(floor, x, y).Seen = static_cast<uint8_t>(10 * x + y);
  }
}

// NewGame has to overwrite the position, facing, colours and build flags planted here, while sides
// on floor 0 and cells of deeper floors may stay as they were.
TEST(MazeInfoTest, NewGameStartsOnTheArrivalOfFloorOne) {
  auto maze = NewMaze();
  // Leftovers of an earlier game.
  maze->Generated.fill(1);
  maze->CellAt(0, 4, 4).Feature = TFeature::StairsDown;
  maze->CellAt(0, 7, 1).Feature = TFeature::SearchSpot;
  maze->ColourScheme = TColourScheme::Plaza;
  maze->CellAt(0, 3, 3).WallE = TSide::Door;
  maze->CellAt(7, 2, 2).WallN = TSide::Door;
  maze->Facing = TFacing::West;
  maze->Floor = 9;
  TRandom rng(31337);
  maze->NewGame(rng, false);

  EXPECT_EQ(maze->Floor, 1);
  EXPECT_EQ(maze->PosX, 0);
  EXPECT_EQ(maze->PosY, 9);
  EXPECT_EQ(maze->DestX, 0);
  EXPECT_EQ(maze->DestY, 9);
  EXPECT_EQ(maze->Facing, TFacing::North);
  EXPECT_EQ(maze->NewFacing, TFacing::North);
  EXPECT_EQ(maze->GetCell().Feature, TFeature::Arrival);
  // All other flags must drop, or a deeper floor of the earlier game would be taken as built and
  // kept.
  for (int32_t f = 0; f <= 100; ++f) EXPECT_EQ(maze->Generated[f], f == 1 ? 1 : 0) << f;
  for (int32_t x = 0; x < 10; ++x) {
    for (int32_t y = 0; y < 10; ++y) {
      // The single staircase at (0, 9) on floor 0 is what places the arrival of floor 1. A second
      // one left over could send it elsewhere.
      EXPECT_EQ(maze->CellAt(0, x, y).Feature,
                x == 0 && y == 9 ? TFeature::StairsDown : TFeature::None);
      EXPECT_EQ(maze->CellAt(1, x, y).Mapped, 0);
    }
  }
  // Only features of floor 0 are reset; deeper floors are rebuilt on arrival.
  EXPECT_EQ(maze->CellAt(0, 3, 3).WallE, TSide::Door);
  EXPECT_EQ(maze->CellAt(7, 2, 2).WallN, TSide::Door);
  EXPECT_EQ(maze->ColourScheme, TColourScheme::Rooms);

  // With the flag set, the new floor is mapped from the start, but only within its ten by ten
  // cells; the spare corner keeps its default values.
  maze->NewGame(rng, true);
  for (int32_t x = 0; x < 10; ++x) {
    for (int32_t y = 0; y < 10; ++y) EXPECT_EQ(maze->CellAt(1, x, y).Mapped, 1);
  }
  EXPECT_EQ(maze->CellAt(1, 10, 10), TMazeCell{});
}

TEST(MazeInfoTest, TurnsAndStepsAgree) {
  for (const TFacing f : AllFacings) {
    const TTurns& t = TurnsFrom(f);
    EXPECT_EQ(TurnsFrom(t.Right).Left, f);
    EXPECT_EQ(TurnsFrom(t.Back).Back, f);
    EXPECT_EQ(TurnsFrom(t.Right).Right, t.Back);
    // Turning right turns the step ahead a quarter clockwise (Y grows to the south).
    EXPECT_EQ(StepX(t.Right), -StepY(f));
    // Facing north the step is (0, -1), so the step to the right comes out as (1, 0), which is
    // east.
    EXPECT_EQ(StepY(t.Right), StepX(f));
  }
  // The relations above would still hold if all the steps were rotated together, so a few fixed
  // values tie them to the compass.
  EXPECT_EQ(TurnsFrom(TFacing::North).Right, TFacing::East);
  EXPECT_EQ(StepX(TFacing::East), 1);
  EXPECT_EQ(StepY(TFacing::North), -1);
}

// In these cases slots 1, 3 and 5 lie three steps ahead, 6 and 8 two, 9 to 11 one, and 12 to 14 in
// the party's own row, from left to right as the party faces. Slots outside 1 to 14 give the
// party's own cell. Facing north from (0, 5), slot 1 is two to the left and three ahead: X is 0 -
// 2 + 10 = 8 and Y is 5 - 3 = 2.
TEST(MazeInfoTest, ViewCellSlotsWrapOntoTheFloor) {
  struct Case {
    TFacing Facing;
    uint8_t X;
    uint8_t Y;
    int32_t Slot;
    int32_t WantX;
    int32_t WantY;
  };
  const Case cases[] = {
      {TFacing::North, 5, 1, 3, 5, 8},  // 1 - 3 + 10
      {TFacing::East, 9, 4, 10, 0, 4},  {TFacing::North, 5, 5, 1, 3, 2},
      {TFacing::North, 5, 5, 5, 7, 2},  {TFacing::North, 5, 5, 14, 6, 5},
      {TFacing::North, 5, 5, 12, 4, 5}, {TFacing::South, 5, 5, 1, 7, 8},
      {TFacing::South, 5, 5, 8, 4, 7},  {TFacing::East, 5, 5, 1, 8, 3},
      {TFacing::East, 5, 5, 11, 6, 6},  {TFacing::West, 5, 5, 1, 2, 7},
      {TFacing::West, 5, 5, 6, 3, 6},   {TFacing::West, 1, 9, 5, 8, 7},  // both coordinates wrap
      {TFacing::North, 0, 5, 1, 8, 2},                                   // sideways wrap
      {TFacing::South, 9, 8, 9, 0, 9},  {TFacing::North, 5, 5, 13, 5, 5},
      {TFacing::North, 5, 5, 0, 5, 5},  {TFacing::North, 5, 5, 15, 5, 5},
      {TFacing::East, 5, 5, -1, 5, 5},
  };
  auto maze = NewMaze();
  maze->Floor = 3;
  TagCells(*maze, 3);
  for (const Case& c : cases) {
    maze->Facing = c.Facing;
    maze->PosX = c.X;
    maze->PosY = c.Y;
    EXPECT_EQ(maze->ViewCell(c.Slot).Seen, 10 * c.WantX + c.WantY)
        << "facing " << int(ToInt(c.Facing)) << " at " << int(c.X) << "," << int(c.Y) << " slot "
        << c.Slot;
  }
  maze->PosX = 2;
  maze->PosY = 6;
  EXPECT_EQ(maze->GetCell().Seen, 26);
}

// The party's own cell gets marked in every case, even in the dark. The cell ahead follows only if
// the side between is open and both cells are lit; a door blocks the view just as a wall does.
TEST(MazeInfoTest, MarkSeenStopsAtClosedSidesAndDarkness) {
  struct Case {
    const char* What;
    TSide SideAhead;
    bool DarkHere;
    bool DarkAhead;
    bool WantAhead;
  };
  const Case cases[] = {{"open", TSide::Open, false, false, true},
                        {"door", TSide::Door, false, false, false},
                        {"wall", TSide::Wall, false, false, false},
                        {"dark here", TSide::Open, true, false, false},
                        {"dark ahead", TSide::Open, false, true, false}};
  for (const TFacing facing : AllFacings) {
    for (const Case& c : cases) {
      auto maze = NewMaze();
      maze->Floor = 2;
      maze->PosX = 4;
      maze->PosY = 6;
      maze->Facing = facing;
      TMazeCell& here = maze->CellAt(2, 4, 6);
      // Only the party's own copy of the side is set. The neighbour's copy stays open, so the
      // closed cases also show that the view is decided from the party's cell.
      switch (facing) {
        case TFacing::North:
          here.WallN = c.SideAhead;
          break;
        case TFacing::South:
          here.WallS = c.SideAhead;
          break;
        case TFacing::East:
          here.WallE = c.SideAhead;
          break;
        default:
          here.WallW = c.SideAhead;
          break;
      }
      here.Dark = c.DarkHere;
      TMazeCell& ahead = maze->CellAt(2, 4 + StepX(facing), 6 + StepY(facing));
      ahead.Dark = c.DarkAhead;
      maze->MarkSeen();
      EXPECT_EQ(here.Seen, 1) << c.What;
      EXPECT_EQ(ahead.Seen, c.WantAhead ? 1 : 0) << c.What << " facing " << int(ToInt(facing));
      // Adding up the whole floor catches a mark on any cell other than the two expected.
      int32_t seen = 0;
      for (const auto& column : maze->Cells[2]) {
        for (const TMazeCell& cell : column) seen += cell.Seen;
      }
      EXPECT_EQ(seen, c.WantAhead ? 2 : 1) << c.What;
    }
  }
  // On the open plaza the cell ahead of the north edge is the south edge.
  auto maze = NewMaze();
  maze->Floor = 1;
  maze->PosX = 3;
  maze->PosY = 0;
  // Cells of an unbuilt maze are open on all sides, the outer ones included, so the view from Y 0
  // carries on to Y 9.
  maze->MarkSeen();
  EXPECT_EQ(maze->CellAt(1, 3, 9).Seen, 1);
}

// The cases take three corners, the middle and an edge, because outer walls must survive while
// each inner side opens in the party's cell and in its neighbour. Updating only one copy would
// leave a passage that differs depending on the side it is seen from.
TEST(MazeInfoTest, BlastOpensInnerSidesInBothCopies) {
  struct Case {
    uint8_t X;
    uint8_t Y;
  };
  for (const Case c : {Case{0, 0}, Case{9, 9}, Case{0, 9}, Case{5, 5}, Case{9, 3}}) {
    auto maze = NewMaze();
    maze->Floor = 4;
    for (int32_t x = 0; x < 10; ++x) {
      for (int32_t y = 0; y < 10; ++y) {
        TMazeCell& cell = maze->CellAt(4, x, y);
        cell.WallN = cell.WallS = cell.WallE = cell.WallW = TSide::Wall;
      }
    }
    // One side is a door, set in both copies, so the case at (5, 5) shows that doors are blasted
    // open too.
    maze->CellAt(4, 5, 5).WallN = maze->CellAt(4, 5, 4).WallS = TSide::Door;
    maze->PosX = c.X;
    maze->PosY = c.Y;
    maze->Blast();
    const TMazeCell& here = maze->CellAt(4, c.X, c.Y);
    const std::string where = std::to_string(c.X) + "," + std::to_string(c.Y);
    EXPECT_EQ(here.WallW, c.X > 0 ? TSide::Open : TSide::Wall) << where;
    EXPECT_EQ(here.WallE, c.X < 9 ? TSide::Open : TSide::Wall) << where;
    EXPECT_EQ(here.WallN, c.Y > 0 ? TSide::Open : TSide::Wall) << where;
    EXPECT_EQ(here.WallS, c.Y < 9 ? TSide::Open : TSide::Wall) << where;
    if (c.X > 0) {
      EXPECT_EQ(maze->CellAt(4, c.X - 1, c.Y).WallE, TSide::Open) << where;
    }
    if (c.X < 9) {
      EXPECT_EQ(maze->CellAt(4, c.X + 1, c.Y).WallW, TSide::Open) << where;
    }
    if (c.Y > 0) {
      EXPECT_EQ(maze->CellAt(4, c.X, c.Y - 1).WallS, TSide::Open) << where;
    }
    if (c.Y < 9) {
      EXPECT_EQ(maze->CellAt(4, c.X, c.Y + 1).WallN, TSide::Open) << where;
    }
    // Nothing beyond the area is touched.
    EXPECT_EQ(maze->CellAt(4, 10, c.Y), TMazeCell{});
    EXPECT_EQ(maze->CellAt(4, c.X, 10), TMazeCell{});
  }
}

// A target must have no feature and must not be the party's cell. Pairs that fail are drawn again,
// so the floor needs at least one acceptable cell for the replay loop to end.
TEST(MazeInfoTest, WarpTargetIsAFreeCellOtherThanTheParty) {
  auto maze = NewMaze();
  TRandom build(8);
  maze->NewGame(build, false);
  maze->PosX = 4;
  maze->PosY = 4;
  for (uint32_t seed = 0; seed < 2000; ++seed) {
    TRandom rng(seed);
    maze->PickWarpTarget(rng);
    ASSERT_FALSE(maze->DestX == 4 && maze->DestY == 4) << seed;
    ASSERT_EQ(maze->CellAt(1, maze->DestX, maze->DestY).Feature, TFeature::None) << seed;
    // The target is the first acceptable X, Y pair drawn.
    TRandom replay(seed);
    int32_t x = 0;
    int32_t y = 0;
    do {
      x = replay.Random(10);
      y = replay.Random(10);
    } while ((x == 4 && y == 4) || maze->CellAt(1, x, y).Feature != TFeature::None);
    ASSERT_EQ(maze->DestX, x);
    ASSERT_EQ(maze->DestY, y);
    // Equal seeds show that rejected pairs used up the same numbers in both generators.
    ASSERT_EQ(rng.Seed, replay.Seed);
  }
  // Picking a target sets the destination and leaves the party where it is.
  EXPECT_EQ(maze->PosX, 4);

  // A floor where only one cell besides the party's is free: that one, whatever the seed.
  for (auto& column : maze->Cells[1]) {
    for (TMazeCell& cell : column) cell.Feature = TFeature::SearchSpot;
  }
  // The party's cell is cleared as well, so only its position can rule it out as a target.
  maze->CellAt(1, 4, 4).Feature = TFeature::None;
  maze->CellAt(1, 8, 1).Feature = TFeature::None;
  // A goal has to be refused just like a search spot.
  maze->CellAt(1, 4, 5).Feature = TFeature::Goal;
  for (uint32_t seed = 0; seed < 20; ++seed) {
    TRandom rng(seed);
    maze->PickWarpTarget(rng);
    EXPECT_EQ(maze->DestX, 8);
    EXPECT_EQ(maze->DestY, 1);
  }
}

// ClearFeature works on the party's cell alone, so the spot one cell to the south has to remain.
TEST(MazeInfoTest, FeaturesAndMapsOfTheCurrentFloor) {
  auto maze = NewMaze();
  maze->Floor = 6;
  maze->PosX = 2;
  maze->PosY = 3;
  maze->CellAt(6, 2, 3).Feature = TFeature::SearchSpot;
  maze->CellAt(6, 2, 4).Feature = TFeature::SearchSpot;
  maze->ClearFeature();
  EXPECT_EQ(maze->CellAt(6, 2, 3).Feature, TFeature::None);
  EXPECT_EQ(maze->CellAt(6, 2, 4).Feature, TFeature::SearchSpot);

  // Floor 8 is not the current floor, which shows that the argument decides what is revealed. The
  // loops run to 10 to check that the spare row and column stay unmapped.
  maze->RevealFloor(8);
  for (int32_t x = 0; x <= 10; ++x) {
    for (int32_t y = 0; y <= 10; ++y) {
      EXPECT_EQ(maze->CellAt(8, x, y).Mapped, x < 10 && y < 10 ? 1 : 0);
      EXPECT_EQ(maze->CellAt(6, x, y).Mapped, 0);
    }
  }
}

TEST(MazeInfoTest, DescendKeepsColumnAndRowAndBuildsTheGoal) {
  auto maze = NewMaze();
  TRandom rng(4242);
  maze->NewGame(rng, false);
  const int32_t target = 5;
  // The way down to floor 4 goes by the stairs, so that floor 4 is built and has the staircase
  // that places the arrival on floor 5.
  while (maze->Floor < 4) {
    int32_t x = 0;
    int32_t y = 0;
    maze->FindStairs(maze->Floor, x, y);
    maze->PosX = static_cast<uint8_t>(x);
    maze->PosY = static_cast<uint8_t>(y);
    maze->Descend(rng, false, target);
  }
  // Falling through from an arbitrary cell: same column and row, wherever the arrival lies.
  maze->PosX = 1;
  maze->PosY = 2;
  // An outdated destination, which Descend must replace with the party's own column.
  maze->DestX = 7;
  maze->FloorEncounters = 17;
  // The flag asks for the new floor to be mapped, hence the 100 mapped cells counted below. Floor
  // 5 is also the target, so it gets a goal and no stairs.
  maze->Descend(rng, true, target);
  EXPECT_EQ(maze->Floor, 5);
  EXPECT_EQ(maze->DestX, 1);
  EXPECT_EQ(maze->DestY, 2);
  EXPECT_EQ(maze->FloorEncounters, 0);
  EXPECT_EQ(maze->Generated[5], 1);
  int32_t goals = 0;
  int32_t stairs = 0;
  int32_t mapped = 0;
  for (int32_t x = 0; x < 10; ++x) {
    for (int32_t y = 0; y < 10; ++y) {
      goals += maze->CellAt(5, x, y).Feature == TFeature::Goal;
      stairs += maze->CellAt(5, x, y).Feature == TFeature::StairsDown;
      mapped += maze->CellAt(5, x, y).Mapped;
    }
  }
  EXPECT_EQ(goals, 1);
  EXPECT_EQ(stairs, 0);
  EXPECT_EQ(mapped, 100);
}

// On floor 100 Descend must have no effect: the floor and destination stay the same and no number
// is drawn.
TEST(MazeInfoTest, NothingLiesBelowTheDeepestFloor) {
  auto maze = NewMaze();
  maze->Floor = 100;
  maze->PosX = 3;
  maze->PosY = 3;
  // Differs from the party's column, so that a destination overwritten by mistake would show.
  maze->DestX = 5;
  TRandom rng(1);
  maze->Descend(rng, true, 100);
  EXPECT_EQ(maze->Floor, 100);
  EXPECT_EQ(maze->DestX, 5);
  EXPECT_EQ(rng.Draws, 0u);
}

}  // namespace
}  // namespace quorvanel
