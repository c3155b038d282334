#include "dungeon/maze_info.h"

namespace quorvanel {

namespace {

constexpr int32_t FeaturePlacements = 7;

// Where each room's door goes, by the door draw 0..7, clockwise from the north side of the
// room's north-west cell: the room cell (offset from the room's corner 3i+1, 3j+1) and its side.
struct TDoorSpot {
  int32_t Dx;
  int32_t Dy;
  uint8_t Facing;
};

constexpr std::array<TDoorSpot, 8> DoorSpots = {{{0, 0, FacingNorth},
                                                 {1, 0, FacingNorth},
                                                 {1, 0, FacingEast},
                                                 {1, 1, FacingEast},
                                                 {1, 1, FacingSouth},
                                                 {0, 1, FacingSouth},
                                                 {0, 1, FacingWest},
                                                 {0, 0, FacingWest}}};

// The maze builder's direction draw: 0 north, 1 east, 2 south, 3 west.
constexpr std::array<uint8_t, 4> MazeDirections = {FacingNorth, FacingEast, FacingSouth,
                                                   FacingWest};

bool IsOuterSide(int32_t x, int32_t y, uint8_t facing) {
  const int32_t nx = x + StepX[facing];
  const int32_t ny = y + StepY[facing];
  return nx < 0 || nx >= FloorSize || ny < 0 || ny >= FloorSize;
}

bool Near(int32_t x, int32_t y, int32_t ax, int32_t ay, int32_t reach) {
  return x >= ax - reach && x <= ax + reach && y >= ay - reach && y <= ay + reach;
}

// Both copies of an inner side after each cell chose its own two openings: chosen by both is
// a door, by one a passage, by neither a wall.
void Reconcile(uint8_t& a, uint8_t& b) {
  if (a == Open && b == Open) {
    a = b = Door;
  } else if (a == Open || b == Open) {
    a = b = Open;
  }
}

// What every builder does first to each cell: all four sides of one kind, no feature, lit and
// unseen. Mapped is left to GenerateFloor, which clears it before building.
void ResetCell(TMazeCell& cell, uint8_t sides) {
  cell.WallN = cell.WallS = cell.WallE = cell.WallW = sides;
  cell.Feature = None;
  cell.Dark = 0;
  cell.Seen = 0;
}

}  // namespace

void TMazeInfo::GenerateFloor(TRandom& rng, int32_t floor, bool isTarget) {
  // Floor 0 is only the seed of floor 1 and there is nothing below the deepest floor.
  if (floor < 1 || floor > DeepestFloor) return;
  if (Generated[static_cast<std::size_t>(floor)] == 1) return;
  FloorEncounters = 0;
  for (int32_t x = 0; x < FloorSize; ++x) {
    for (int32_t y = 0; y < FloorSize; ++y) {
      TMazeCell& cell = CellAt(floor, x, y);
      cell.Dark = 0;
      cell.Seen = 0;
      cell.Mapped = 0;
      cell.Feature = None;
    }
  }

  int32_t ax = 0;
  int32_t ay = 0;
  FindStairs(floor - 1, ax, ay);
  switch (LayoutFor(ax, ay)) {
    case TFloorLayout::Rooms:
      BuildRooms(rng, floor);
      break;
    case TFloorLayout::Plaza:
      BuildPlaza(rng, floor);
      break;
    case TFloorLayout::DarkMazeNwSe:
      BuildMaze(rng, floor);
      SetPalette(1);
      Darken(floor, true);
      break;
    case TFloorLayout::DarkMazeSwNe:
      BuildMaze(rng, floor);
      SetPalette(1);
      Darken(floor, false);
      break;
    case TFloorLayout::PlainMaze:
      BuildMaze(rng, floor);
      break;
  }

  if (isTarget) {
    for (int32_t x = 0; x < FloorSize; ++x) {
      for (int32_t y = 0; y < FloorSize; ++y) {
        TMazeCell& cell = CellAt(floor, x, y);
        if (cell.Feature == StairsDown) cell.Feature = Goal;
      }
    }
  }
  Generated[static_cast<std::size_t>(floor)] = 1;
}

void TMazeInfo::Darken(int32_t floor, bool northWestAndSouthEast) {
  for (int32_t x = 0; x < FloorSize; ++x) {
    for (int32_t y = 0; y < FloorSize; ++y) {
      const bool west = x <= 4;
      const bool north = y <= 4;
      const bool inDarkPair = northWestAndSouthEast ? west == north : west != north;
      TMazeCell& cell = CellAt(floor, x, y);
      // The staircase stays lit so that it can always be found.
      if (inDarkPair && cell.Feature != StairsDown) cell.Dark = 1;
    }
  }
}

void TMazeInfo::BuildMaze(TRandom& rng, int32_t floor) {
  SetPalette(2);
  for (int32_t x = 0; x < FloorSize; ++x) {
    for (int32_t y = 0; y < FloorSize; ++y) {
      TMazeCell& cell = CellAt(floor, x, y);
      ResetCell(cell, Wall);
      int32_t opened = 0;
      while (opened < 2) {
        const uint8_t facing = MazeDirections[static_cast<std::size_t>(rng.Random(4))];
        uint8_t& side = SideRef(cell, facing);
        if (IsOuterSide(x, y, facing) || side == Open) continue;
        side = Open;
        ++opened;
      }
    }
  }

  for (int32_t y = 0; y < FloorSize; ++y) {
    for (int32_t x = 0; x + 1 < FloorSize; ++x) {
      Reconcile(CellAt(floor, x, y).WallE, CellAt(floor, x + 1, y).WallW);
    }
  }
  for (int32_t x = 0; x < FloorSize; ++x) {
    for (int32_t y = 0; y + 1 < FloorSize; ++y) {
      Reconcile(CellAt(floor, x, y).WallS, CellAt(floor, x, y + 1).WallN);
    }
  }

  int32_t ax = 0;
  int32_t ay = 0;
  FindStairs(floor - 1, ax, ay);
  TMazeCell& arrival = CellAt(floor, ax, ay);
  arrival.Feature = Arrival;
  if (ay > 0) arrival.WallN = CellAt(floor, ax, ay - 1).WallS = Open;
  if (ax < FloorSize - 1) arrival.WallE = CellAt(floor, ax + 1, ay).WallW = Open;
  if (ay < FloorSize - 1) arrival.WallS = CellAt(floor, ax, ay + 1).WallN = Open;
  if (ax > 0) arrival.WallW = CellAt(floor, ax - 1, ay).WallE = Open;

  PlaceMazeFeatures(rng, floor, ax, ay);
}

void TMazeInfo::BuildPlaza(TRandom& rng, int32_t floor) {
  SetPalette(3);
  for (int32_t x = 0; x < FloorSize; ++x) {
    for (int32_t y = 0; y < FloorSize; ++y) {
      TMazeCell& cell = CellAt(floor, x, y);
      ResetCell(cell, Open);
    }
  }
  int32_t ax = 0;
  int32_t ay = 0;
  FindStairs(floor - 1, ax, ay);
  CellAt(floor, ax, ay).Feature = Arrival;
  PlaceMazeFeatures(rng, floor, ax, ay);
}

void TMazeInfo::BuildRooms(TRandom& rng, int32_t floor) {
  SetPalette(0);
  for (int32_t x = 0; x < FloorSize; ++x) {
    for (int32_t y = 0; y < FloorSize; ++y) {
      TMazeCell& cell = CellAt(floor, x, y);
      ResetCell(cell, Open);
      // Corridors run along every third column and row; the 2 x 2 rooms between them are
      // closed toward the corridors and open inside.
      const int32_t cx = x % 3;
      const int32_t cy = y % 3;
      if (x == 0) cell.WallW = Wall;
      if (x == FloorSize - 1) cell.WallE = Wall;
      if (y == 0) cell.WallN = Wall;
      if (y == FloorSize - 1) cell.WallS = Wall;
      if (cx == 0 && cy != 0) cell.WallE = cell.WallW = Wall;
      if (cy == 0 && cx != 0) cell.WallN = cell.WallS = Wall;
      if (cx == 1 && cy != 0) cell.WallW = Wall;
      if (cy == 1 && cx != 0) cell.WallN = Wall;
      if (cx == 2 && cy != 0) cell.WallE = Wall;
      if (cy == 2 && cx != 0) cell.WallS = Wall;
    }
  }

  for (int32_t i = 0; i < 3; ++i) {
    for (int32_t j = 0; j < 3; ++j) {
      const TDoorSpot& spot = DoorSpots[static_cast<std::size_t>(rng.Random(8))];
      const int32_t x = 3 * i + 1 + spot.Dx;
      const int32_t y = 3 * j + 1 + spot.Dy;
      SideRef(CellAt(floor, x, y), spot.Facing) = Door;
      SideRef(CellAt(floor, x + StepX[spot.Facing], y + StepY[spot.Facing]),
              TurnTable[spot.Facing].Back) = Door;
    }
  }

  int32_t ax = 0;
  int32_t ay = 0;
  FindStairs(floor - 1, ax, ay);
  CellAt(floor, ax, ay).Feature = Arrival;
  PlaceRoomFeatures(rng, floor, ax, ay);
}

void TMazeInfo::PlaceMazeFeatures(TRandom& rng, int32_t floor, int32_t ax, int32_t ay) {
  int32_t n = 0;
  while (n < FeaturePlacements) {
    const int32_t x = rng.Random(FloorSize);
    const int32_t y = rng.Random(FloorSize);
    if (Near(x, y, ax, ay, 3)) continue;
    TMazeCell& cell = CellAt(floor, x, y);
    if (n == 0) {
      cell.Feature = StairsDown;
    } else if (cell.Feature == None) {
      cell.Feature = SearchSpot;
    }
    ++n;
  }
}

void TMazeInfo::PlaceRoomFeatures(TRandom& rng, int32_t floor, int32_t ax, int32_t ay) {
  int32_t n = 0;
  while (n < FeaturePlacements) {
    const int32_t x = rng.Random(FloorSize);
    const int32_t y = rng.Random(FloorSize);
    if (Near(x, y, ax, ay, 2)) continue;
    TMazeCell& cell = CellAt(floor, x, y);
    if (n == 0) {
      // The staircase must lie inside a room.
      if (x % 3 == 0 || y % 3 == 0) continue;
      cell.Feature = StairsDown;
      n = 1;
    }
    // Not an else: the placement that put the staircase also runs this test, finds the cell
    // taken and uses up a second placement.
    if (n > 0) {
      if (cell.Feature == None) cell.Feature = SearchSpot;
      ++n;
    }
  }
}

}  // namespace quorvanel
