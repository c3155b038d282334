/*
 * Tests the dungeon floors that the maze builds, in two ways. CheckFloor inspects a finished floor
 * cell by cell and returns the first broken rule as text, so a test compares it with an empty
 * string and a failure prints the breach. The replay tests start a second generator from the same
 * seed, repeat the draws in the builder's order, and compare both the floor and the generator's
 * final state. The layout depends on the arrival point, which comes from the staircase one floor
 * up, so StairsAbove can set up any layout without building the floors before it.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "dungeon/maze_info.h"
#include "view/corridor_palette.h"

namespace quorvanel {
namespace {

// Kept on the heap because the maze holds the cells of 101 floors, each with a spare eleventh row
// and column.
std::unique_ptr<TMazeInfo> NewMaze() {
  return std::make_unique<TMazeInfo>();
}

// Puts the only staircase of the floor above at (ax, ay), so that `floor` arrives there.
void StairsAbove(TMazeInfo& maze, int32_t floor, int32_t ax, int32_t ay) {
  // Any other staircase is wiped first, so that a search of the floor above can find only the new
  // one. The floor number must be at least 1.
  for (int32_t x = 0; x < 10; ++x) {
    for (int32_t y = 0; y < 10; ++y) maze.CellAt(floor - 1, x, y).Feature = TFeature::None;
  }
  maze.CellAt(floor - 1, ax, ay).Feature = TFeature::StairsDown;
  // A floor flagged as built is left as it is, so the flag has to be down for GenerateFloor to do
  // its work.
  maze.Generated[static_cast<std::size_t>(floor)] = 0;
}

// The rooms are nine blocks of two by two cells at coordinates 1-2, 4-5 and 7-8 on each axis; 0,
// 3, 6 and 9 are corridors. (4, 8) lies in a room, (4, 6) does not because 6 % 3 is 0.
bool IsRoomCell(int32_t x, int32_t y) {
  return x % 3 != 0 && y % 3 != 0;
}

// Which dark quarters a layout has: 0 none, 1 north-west and south-east, 2 the other pair.
int32_t DarkPairOf(TFloorLayout layout) {
  if (layout == TFloorLayout::DarkMazeNwSe) return 1;
  if (layout == TFloorLayout::DarkMazeSwNe) return 2;
  return 0;
}

// The quarters meet between 4 and 5 on both axes. Pair 1 is dark where west and north agree: (2,
// 3) is both and (7, 8) is neither, so both are dark, while (7, 3) is north but not west and stays
// lit.
bool InDarkQuarter(int32_t pair, int32_t x, int32_t y) {
  const bool west = x <= 4;
  const bool north = y <= 4;
  if (pair == 1) return west == north;
  if (pair == 2) return west != north;
  return false;
}

// Everything a freshly built floor must satisfy, or a description of the first breach.
std::string CheckFloor(const TMazeInfo& m, int32_t f, int32_t ax, int32_t ay, bool isTarget) {
  // The layout is worked out again from the arrival point, so the floor is judged by what it ought
  // to be and not by what the maze has recorded about itself.
  const TFloorLayout layout = LayoutFor(ax, ay);
  const bool plaza = layout == TFloorLayout::Plaza;
  const bool rooms = layout == TFloorLayout::Rooms;
  const int32_t pair = DarkPairOf(layout);
  const auto at = [&](int32_t x, int32_t y) -> const TMazeCell& { return m.CellAt(f, x, y); };
  const auto where = [&](int32_t x, int32_t y) {
    return " at floor " + std::to_string(f) + " (" + std::to_string(x) + "," + std::to_string(y) +
           ")";
  };

  // Cells can be addressed from 0 to 10, but the floor uses only 0 to 9. The spare row and column
  // must keep their default values.
  for (int32_t i = 0; i <= 10; ++i) {
    if (!(at(10, i) == TMazeCell{}) || !(at(i, 10) == TMazeCell{})) {
      return "eleventh row or column written" + where(i, 10);
    }
  }
  int32_t stairsX = -1;
  int32_t stairsY = -1;
  int32_t stairs = 0;
  int32_t arrivals = 0;
  int32_t spots = 0;
  for (int32_t x = 0; x < 10; ++x) {
    for (int32_t y = 0; y < 10; ++y) {
      const TMazeCell& c = at(x, y);
      // Each inner side is stored in both cells it separates. Looking only east and south compares
      // every pair once.
      if (x < 9 && c.WallE != at(x + 1, y).WallW) return "east/west copies differ" + where(x, y);
      if (y < 9 && c.WallS != at(x, y + 1).WallN) return "south/north copies differ" + where(x, y);
      // The plaza has no walls even at its edge, where a step wraps round to the opposite side.
      // Every other layout must be closed all round.
      if (plaza) {
        if (c.WallN != TSide::Open || c.WallS != TSide::Open || c.WallE != TSide::Open ||
            c.WallW != TSide::Open) {
          return "closed side on the plaza" + where(x, y);
        }
      } else if ((x == 0 && c.WallW != TSide::Wall) || (x == 9 && c.WallE != TSide::Wall) ||
                 (y == 0 && c.WallN != TSide::Wall) || (y == 9 && c.WallS != TSide::Wall)) {
        return "open outer side" + where(x, y);
      }
      if (c.Seen != 0 || c.Mapped != 0) return "seen or mapped after building" + where(x, y);
      switch (c.Feature) {
        case TFeature::None:
          break;
        case TFeature::Arrival:
          ++arrivals;
          if (x != ax || y != ay) return "arrival off the point below the stairs" + where(x, y);
          break;
        case TFeature::StairsDown:
        case TFeature::Goal:
          // The two conditions agree in both correct cases, a goal on the target floor and stairs
          // on any other, and differ in both wrong ones. Either feature then counts as the
          // staircase for the distance checks below.
          if ((c.Feature == TFeature::Goal) != isTarget) return "stairs/goal mix-up" + where(x, y);
          ++stairs;
          stairsX = x;
          stairsY = y;
          break;
        case TFeature::SearchSpot:
          // Spots are only limited from above later on, since two placements may draw the same
          // cell and one that hits the staircase is lost.
          ++spots;
          break;
        default:
          return "unknown feature" + where(x, y);
      }
      // The staircase or goal stays lit even inside a dark quarter; an arrival or search spot
      // there gets no such exception.
      const bool wantDark = InDarkQuarter(pair, x, y) && c.Feature != TFeature::StairsDown &&
                            c.Feature != TFeature::Goal;
      if (c.Dark != (wantDark ? 1 : 0)) return "darkness wrong" + where(x, y);
      if (!rooms && !plaza) {
        // Doors count as ways out. Two is the least a maze cell can have because the builder opens
        // two inner sides for each; a corner cell has only two, so both must be passable.
        const int32_t passable = (c.WallN != TSide::Wall) + (c.WallS != TSide::Wall) +
                                 (c.WallE != TSide::Wall) + (c.WallW != TSide::Wall);
        if (passable < 2) return "maze cell with fewer than two ways out" + where(x, y);
      }
    }
  }
  if (arrivals != 1) return "arrivals: " + std::to_string(arrivals);
  if (stairs != 1)
    return "staircases: " + std::to_string(stairs) + " on floor " + std::to_string(f);
  const int32_t reach = rooms ? 2 : 3;
  // The staircase is too near only if both distances are within reach. With a maze arrival at (2,
  // 7), stairs at (5, 9) fail with distances 3 and 2, while (6, 7) passes because 4 exceeds 3.
  if (std::abs(stairsX - ax) <= reach && std::abs(stairsY - ay) <= reach) {
    return "staircase too near the arrival" + where(stairsX, stairsY);
  }
  if (rooms && !IsRoomCell(stairsX, stairsY))
    return "staircase outside a room" + where(stairsX, stairsY);
  // The rooms builder spends a second placement on the draw that put the staircase.
  if (spots > (rooms ? 5 : 6)) return "search spots: " + std::to_string(spots);

  if (rooms) {
    // One counter per room, numbered block column times 3 plus block row: a door of cell (4, 8)
    // belongs to room 1 * 3 + 2 = 5.
    std::array<int32_t, 9> doors{};
    for (int32_t x = 0; x < 10; ++x) {
      for (int32_t y = 0; y < 10; ++y) {
        const TMazeCell& c = at(x, y);
        // South and east reach each inner side once. Taking all four facings would count every
        // door twice.
        for (const TFacing facing : {TFacing::South, TFacing::East}) {
          const int32_t nx = x + StepX(facing);
          const int32_t ny = y + StepY(facing);
          if (nx > 9 || ny > 9) continue;
          const TSide side = SideOf(c, facing);
          const bool roomA = IsRoomCell(x, y);
          const bool roomB = IsRoomCell(nx, ny);
          // Only the border between a room and a corridor may be closed, by a wall or a door. The
          // door is credited to whichever of the two cells lies in the room.
          if (roomA != roomB) {
            if (side == TSide::Open) return "room open to a corridor" + where(x, y);
            if (side == TSide::Door)
              ++doors[static_cast<std::size_t>(roomA ? (x / 3) * 3 + y / 3
                                                     : (nx / 3) * 3 + ny / 3)];
          } else if (side != TSide::Open) {
            return "closed side inside a room or corridor" + where(x, y);
          }
        }
      }
    }
    for (int32_t d : doors) {
      if (d != 1) return "a room without exactly one door on floor " + std::to_string(f);
    }
  } else if (!plaza) {
    // On the maze layouts all inner sides of the arrival cell must be fully open, not merely
    // doors. The coordinate tests skip its outer sides, which have to be walls.
    const TMazeCell& a = at(ax, ay);
    if ((ay > 0 && a.WallN != TSide::Open) || (ay < 9 && a.WallS != TSide::Open) ||
        (ax > 0 && a.WallW != TSide::Open) || (ax < 9 && a.WallE != TSide::Open)) {
      return "arrival cell not opened" + where(ax, ay);
    }
  }
  return "";
}

// The cases also pin down where the rules meet: (5, 0) gives rooms because an edge outranks the
// middle, and (3, 4) stays a plain maze although (3, 3) is dark. In each dark case the arrival
// itself lies in a lit quarter: (6, 2) is north-east, so north-west and south-east are dark.
TEST(FloorBuilderTest, LayoutFromTheArrivalPoint) {
  struct Case {
    int32_t X;
    int32_t Y;
    TFloorLayout Want;
  };
  const Case cases[] = {
      {0, 9, TFloorLayout::Rooms},        {5, 0, TFloorLayout::Rooms},
      {9, 4, TFloorLayout::Rooms},        {4, 5, TFloorLayout::Plaza},
      {5, 4, TFloorLayout::Plaza},        {4, 4, TFloorLayout::Plaza},
      {6, 2, TFloorLayout::DarkMazeNwSe}, {3, 6, TFloorLayout::DarkMazeNwSe},
      {8, 3, TFloorLayout::DarkMazeNwSe}, {3, 3, TFloorLayout::DarkMazeSwNe},
      {6, 6, TFloorLayout::DarkMazeSwNe}, {1, 3, TFloorLayout::DarkMazeSwNe},
      {2, 7, TFloorLayout::PlainMaze},    {1, 1, TFloorLayout::PlainMaze},
      {3, 4, TFloorLayout::PlainMaze},    {5, 3, TFloorLayout::PlainMaze},
      {6, 4, TFloorLayout::PlainMaze},    {7, 8, TFloorLayout::PlainMaze},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayoutFor(c.X, c.Y), c.Want) << c.X << "," << c.Y;
  }
}

TEST(FloorBuilderTest, EachLayoutHasItsPaletteAndDarkness) {
  struct Case {
    int32_t X;
    int32_t Y;
    TColourScheme Scheme;
    TColor Line;
    TColor Floor;
    int32_t DarkPair;
  };
  const Case cases[] = {{0, 9, TColourScheme::Rooms, Colors::Purple, Colors::Grey, 0},
                        {4, 5, TColourScheme::Plaza, Colors::Yellow, Colors::Lime, 0},
                        {6, 2, TColourScheme::DarkMaze, Colors::Red, Colors::Navy, 1},
                        {3, 3, TColourScheme::DarkMaze, Colors::Red, Colors::Navy, 2},
                        {2, 7, TColourScheme::PlainMaze, Colors::Maroon, Colors::Green, 0}};
  for (const Case& c : cases) {
    // Many seeds per layout, because the rules in CheckFloor have to hold whatever the builder
    // draws.
    for (uint32_t seed = 0; seed < 1000; ++seed) {
      auto maze = NewMaze();
      StairsAbove(*maze, 12, c.X, c.Y);
      // A leftover count from the floor before, which building must bring back to 0.
      maze->FloorEncounters = 5;
      TRandom rng(seed);
      maze->GenerateFloor(rng, 12, false);
      ASSERT_EQ(maze->ColourScheme, c.Scheme) << c.X << "," << c.Y;
      ASSERT_EQ(PaletteOf(maze->ColourScheme).LineColor, c.Line) << c.X << "," << c.Y;
      ASSERT_EQ(PaletteOf(maze->ColourScheme).FloorColor, c.Floor) << c.X << "," << c.Y;
      ASSERT_EQ(maze->FloorEncounters, 0);
      ASSERT_EQ(maze->Generated[12], 1);
      ASSERT_EQ(DarkPairOf(LayoutFor(c.X, c.Y)), c.DarkPair);
      ASSERT_EQ(CheckFloor(*maze, 12, c.X, c.Y, false), "") << "seed " << seed;
    }
  }
}

// Where a room's door lies for each door draw, relative to the room's north-west cell.
constexpr std::array<std::pair<std::array<int32_t, 2>, char>, 8> DoorByDraw = {{{{0, 0}, 'N'},
                                                                                {{1, 0}, 'N'},
                                                                                {{1, 0}, 'E'},
                                                                                {{1, 1}, 'E'},
                                                                                {{1, 1}, 'S'},
                                                                                {{0, 1}, 'S'},
                                                                                {{0, 1}, 'W'},
                                                                                {{0, 0}, 'W'}}};

// Takes the side letters used in DoorByDraw; any letter other than N, S or E reads as west.
TSide SideNamed(const TMazeCell& c, char side) {
  switch (side) {
    case 'N':
      return c.WallN;
    case 'S':
      return c.WallS;
    case 'E':
      return c.WallE;
    default:
      return c.WallW;
  }
}

// Replays the feature placement of a finished build: the staircase and the search spots.
struct TPlacement {
  // A position off the floor until the first accepted draw replaces it.
  std::pair<int32_t, int32_t> Stairs{-1, -1};
  std::set<std::pair<int32_t, int32_t>> Spots;
};

// The generator passed in must already have made the draws for walls or doors, since features come
// last. Each try draws X, then Y, and a rejected try still uses up both numbers, so the checks
// must reject exactly what the builder rejects. The count n runs to 7, which leaves six search
// placements after the staircase on a maze or plaza and five on a rooms floor.
TPlacement ReplayPlacement(TRandom& replay, int32_t ax, int32_t ay, bool rooms) {
  TPlacement out;
  const int32_t reach = rooms ? 2 : 3;
  int32_t n = 0;
  while (n < 7) {
    const int32_t x = replay.Random(10);
    const int32_t y = replay.Random(10);
    if (std::abs(x - ax) <= reach && std::abs(y - ay) <= reach) continue;
    const std::pair<int32_t, int32_t> cell{x, y};
    if (n == 0) {
      if (rooms && !IsRoomCell(x, y)) continue;
      out.Stairs = cell;
      // On a rooms floor the staircase's draw also counts as a used-up search placement.
      n = rooms ? 2 : 1;
      continue;
    }
    // A placement that lands on the staircase puts down no spot but still counts, and the set
    // absorbs repeated cells.
    if (cell != out.Stairs) out.Spots.insert(cell);
    ++n;
  }
  return out;
}

// Expects stairs and not a goal, so it suits only floors built with the target flag off. Comparing
// whole sets shows extra spots as well as missing ones.
void ExpectPlacement(const TMazeInfo& maze, int32_t f, const TPlacement& want) {
  std::set<std::pair<int32_t, int32_t>> spots;
  for (int32_t x = 0; x < 10; ++x) {
    for (int32_t y = 0; y < 10; ++y) {
      if (maze.CellAt(f, x, y).Feature == TFeature::SearchSpot) spots.insert({x, y});
    }
  }
  EXPECT_EQ(maze.CellAt(f, want.Stairs.first, want.Stairs.second).Feature, TFeature::StairsDown);
  EXPECT_EQ(spots, want.Spots);
}

// NewGame arrives at (0, 9) on floor 1, which gives the rooms layout. Each room spends one draw on
// its door, column by column, before any feature is placed.
TEST(FloorBuilderTest, RoomsDrawDoorsThenFeatures) {
  for (uint32_t seed : {1u, 99u, 31337u, 0x89ABCDEFu}) {
    auto maze = NewMaze();
    TRandom rng(seed);
    maze->NewGame(rng, false);

    TRandom replay(seed);
    for (int32_t i = 0; i < 3; ++i) {
      for (int32_t j = 0; j < 3; ++j) {
        // A draw of 3 in room (1, 2) gives offset (1, 1) and side E, so the door is on the east
        // side of cell (3 + 1 + 1, 6 + 1 + 1) = (5, 8).
        const auto& [offset, side] = DoorByDraw[static_cast<std::size_t>(replay.Random(8))];
        const TMazeCell& cell = maze->CellAt(1, 3 * i + 1 + offset[0], 3 * j + 1 + offset[1]);
        EXPECT_EQ(SideNamed(cell, side), TSide::Door)
            << "room " << i << "," << j << " seed " << seed;
      }
    }
    const TPlacement want = ReplayPlacement(replay, 0, 9, true);
    ExpectPlacement(*maze, 1, want);
    // Equal draw counts and seeds prove that the builder took no number the replay does not know
    // of. An extra draw would shift everything generated afterwards.
    EXPECT_EQ(rng.Draws, replay.Draws);
    EXPECT_EQ(rng.Seed, replay.Seed);
  }
}

TEST(FloorBuilderTest, MazeDrawsTwoSidesPerCellThenFeatures) {
  for (uint32_t seed : {2u, 500u, 77777u, 0xFEEDFACEu}) {
    // One plain maze and one dark one: darkness must not cost any draws.
    for (const auto& [ax, ay] : {std::pair{2, 7}, std::pair{6, 2}}) {
      auto maze = NewMaze();
      StairsAbove(*maze, 30, ax, ay);
      TRandom rng(seed);
      maze->GenerateFloor(rng, 30, false);

      // Each cell, X outer and Y inner, opens two of its own inner sides: 0 N, 1 E, 2 S, 3 W.
      TRandom replay(seed);
      std::array<std::array<std::array<bool, 4>, 10>, 10> chose{};
      for (int32_t x = 0; x < 10; ++x) {
        for (int32_t y = 0; y < 10; ++y) {
          int32_t opened = 0;
          while (opened < 2) {
            const int32_t d = replay.Random(4);
            // A side on the edge, or one this cell has chosen already, is drawn again. In the
            // corner (0, 0) only 1 and 2 can be accepted, so the loop goes on until both have come
            // up.
            const bool outer = (d == 0 && y == 0) || (d == 1 && x == 9) || (d == 2 && y == 9) ||
                               (d == 3 && x == 0);
            if (outer || chose[x][y][d]) continue;
            chose[x][y][d] = true;
            ++opened;
          }
        }
      }
      // A side chosen from both cells becomes a door, from one an open passage, from neither a
      // wall. Sides of the arrival cell end up open whatever was chosen.
      const auto expectSide = [&](TSide got, bool a, bool b, bool nextToArrival) {
        const TSide want = nextToArrival ? TSide::Open
                           : a && b      ? TSide::Door
                           : a || b      ? TSide::Open
                                         : TSide::Wall;
        EXPECT_EQ(got, want);
      };
      for (int32_t x = 0; x < 10; ++x) {
        for (int32_t y = 0; y < 10; ++y) {
          SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
          const bool isArrival = x == ax && y == ay;
          if (x < 9) {
            const bool touches = isArrival || (x + 1 == ax && y == ay);
            // The east side of a cell is the west side of its right-hand neighbour, hence choice 1
            // here and choice 3 there.
            expectSide(maze->CellAt(30, x, y).WallE, chose[x][y][1], chose[x + 1][y][3], touches);
          }
          if (y < 9) {
            const bool touches = isArrival || (x == ax && y + 1 == ay);
            expectSide(maze->CellAt(30, x, y).WallS, chose[x][y][2], chose[x][y + 1][0], touches);
          }
        }
      }
      ExpectPlacement(*maze, 30, ReplayPlacement(replay, ax, ay, false));
      EXPECT_EQ(rng.Draws, replay.Draws);
      EXPECT_EQ(rng.Seed, replay.Seed);
    }
  }
}

// The plaza has no walls or doors to draw, so the replay starts directly with the staircase.
TEST(FloorBuilderTest, PlazaDrawsOnlyFeatures) {
  for (uint32_t seed : {3u, 4096u, 0xC0FFEEu}) {
    auto maze = NewMaze();
    StairsAbove(*maze, 50, 5, 5);
    TRandom rng(seed);
    maze->GenerateFloor(rng, 50, false);
    TRandom replay(seed);
    ExpectPlacement(*maze, 50, ReplayPlacement(replay, 5, 5, false));
    EXPECT_EQ(rng.Draws, replay.Draws);
    EXPECT_EQ(rng.Seed, replay.Seed);
  }
}

// Floors 1 and 2 are built already, and 0 and 101 lie outside the range that can be built. None of
// the later calls may draw a number or alter cells, encounter count or colours.
TEST(FloorBuilderTest, BuiltFloorsAreNotRebuilt) {
  auto maze = NewMaze();
  TRandom rng(606);
  maze->NewGame(rng, false);
  StairsAbove(*maze, 2, 4, 4);
  maze->GenerateFloor(rng, 2, false);
  // Two marks that a rebuild would wipe out, since building clears Seen and resets the count.
  maze->CellAt(2, 3, 3).Seen = 1;
  maze->FloorEncounters = 9;
  const TMazeInfo before = *maze;
  const uint64_t draws = rng.Draws;
  // The target flag differs from the first build, yet must not turn the existing stairs into a
  // goal.
  maze->GenerateFloor(rng, 2, true);
  maze->GenerateFloor(rng, 1, false);
  // Floor 0 is only the seed and nothing lies below the deepest floor.
  maze->GenerateFloor(rng, 0, false);
  maze->GenerateFloor(rng, 101, false);
  EXPECT_EQ(rng.Draws, draws);
  EXPECT_EQ(maze->Cells, before.Cells);
  EXPECT_EQ(maze->FloorEncounters, 9);
  EXPECT_EQ(maze->ColourScheme, before.ColourScheme);
}

// With the target flag set, CheckFloor demands exactly one goal and rejects any staircase, under
// the same distance and room rules.
TEST(FloorBuilderTest, TargetFloorGetsTheGoal) {
  for (const auto& [ax, ay] :
       {std::pair{0, 9}, std::pair{4, 4}, std::pair{3, 3}, std::pair{7, 2}}) {
    for (uint32_t seed = 0; seed < 50; ++seed) {
      auto maze = NewMaze();
      StairsAbove(*maze, 20, ax, ay);
      TRandom rng(seed);
      maze->GenerateFloor(rng, 20, true);
      ASSERT_EQ(CheckFloor(*maze, 20, ax, ay, true), "") << seed;
    }
  }
}

// Walks whole expeditions down: NewGame, then onto the stairs and Descend, floor after floor.
TEST(FloorBuilderTest, WholeDescentsKeepEveryFloorSound) {
  const std::array<int32_t, 5> targets = {2, 5, 10, 20, 100};
  // Only floors reached by Descend are counted, so the rooms layout must also come up somewhere
  // below floor 1.
  std::array<int32_t, 5> layoutsSeen{};
  for (uint32_t seed = 0; seed < 250; ++seed) {
    auto maze = NewMaze();
    TRandom rng(seed * 40503u + 11u);
    // Every third seed stops at one of the listed targets and the rest go down to 100. Seed 6, for
    // example, takes targets[6 % 5], which is 5.
    const int32_t target = seed % 3 == 0 ? targets[seed % 5] : 100;
    maze->NewGame(rng, false);
    ASSERT_EQ(LayoutFor(0, 9), TFloorLayout::Rooms);
    ASSERT_EQ(CheckFloor(*maze, 1, 0, 9, target == 1), "") << "seed " << seed;
    TFloorLayout layout = TFloorLayout::Rooms;
    while (maze->Floor < target) {
      int32_t x = 0;
      int32_t y = 0;
      // Descend keeps the party's column and row, so the party must stand on the stairs first to
      // come out on the arrival cell below.
      maze->FindStairs(maze->Floor, x, y);
      maze->PosX = static_cast<uint8_t>(x);
      maze->PosY = static_cast<uint8_t>(y);
      maze->FloorEncounters = 3;
      maze->Descend(rng, false, target);
      const int32_t f = maze->Floor;
      // Here x and y still hold the staircase of the floor above, which is where the new arrival
      // must lie.
      ASSERT_EQ(CheckFloor(*maze, f, x, y, f == target), "") << "seed " << seed;
      ASSERT_EQ(maze->GetCell().Feature, TFeature::Arrival);
      ASSERT_EQ(maze->DestX, x);
      ASSERT_EQ(maze->DestY, y);
      ASSERT_EQ(maze->FloorEncounters, 0);
      const TFloorLayout next = LayoutFor(x, y);
      // Stairs on a rooms floor stand inside a room, where no coordinate is divisible by 3. That
      // rules out the edges, and so another rooms floor, as well as the dark mazes.
      if (layout == TFloorLayout::Rooms) {
        ASSERT_TRUE(next == TFloorLayout::Plaza || next == TFloorLayout::PlainMaze) << seed;
      }
      layout = next;
      ++layoutsSeen[static_cast<std::size_t>(next)];
    }
    EXPECT_EQ(maze->Floor, target);
    // Exactly the floors walked through are flagged as built; floor 0 and those below the target
    // are not.
    for (int32_t f = 0; f <= 100; ++f) {
      ASSERT_EQ(maze->Generated[static_cast<std::size_t>(f)], f >= 1 && f <= target ? 1 : 0);
    }
  }
  // Every layout came up along the way.
  for (int32_t count : layoutsSeen) EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace quorvanel
