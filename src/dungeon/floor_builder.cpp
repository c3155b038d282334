#include "dungeon/maze_info.h"

namespace quorvanel {

namespace {

constexpr int32_t FeaturePlacements = 7;

// Where each room's door goes, by the door draw 0..7, clockwise from the north side of the
// room's north-west cell: the room cell (offset from the room's corner 3i+1, 3j+1) and its side.
struct TDoorSpot {
  int32_t Dx;
  int32_t Dy;
  TFacing Facing;
};

constexpr std::array<TDoorSpot, 8> DoorSpots = {{{0, 0, TFacing::North},
                                                 {1, 0, TFacing::North},
                                                 {1, 0, TFacing::East},
                                                 {1, 1, TFacing::East},
                                                 {1, 1, TFacing::South},
                                                 {0, 1, TFacing::South},
                                                 {0, 1, TFacing::West},
                                                 {0, 0, TFacing::West}}};

// The maze builder's direction draw: 0 north, 1 east, 2 south, 3 west.
constexpr std::array<TFacing, 4> MazeDirections = {TFacing::North, TFacing::East, TFacing::South,
                                                   TFacing::West};

bool IsOuterSide(int32_t x, int32_t y, TFacing facing) {
  const int32_t nx = x + StepX(facing);
  const int32_t ny = y + StepY(facing);
  return nx < 0 || nx >= FloorSize || ny < 0 || ny >= FloorSize;
}

bool Near(int32_t x, int32_t y, int32_t ax, int32_t ay, int32_t reach) {
  return x >= ax - reach && x <= ax + reach && y >= ay - reach && y <= ay + reach;
}

// Both copies of an inner side after each cell chose its own two openings: chosen by both is
// a door, by one a passage, by neither a wall.
void Reconcile(TSide& a, TSide& b) {
  if (a == TSide::Open && b == TSide::Open) {
    a = b = TSide::Door;
  } else if (a == TSide::Open || b == TSide::Open) {
    a = b = TSide::Open;
  }
}

// What every builder does first to each cell: all four sides of one kind, no feature, lit and
// unseen. Mapped is left to GenerateFloor, which clears it before building.
void ResetCell(TMazeCell& cell, TSide sides) {
  cell.WallN = cell.WallS = cell.WallE = cell.WallW = sides;
  cell.Feature = TFeature::None;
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
      cell.Feature = TFeature::None;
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
      ColourScheme = TColourScheme::DarkMaze;
      Darken(floor, true);
      break;
    case TFloorLayout::DarkMazeSwNe:
      BuildMaze(rng, floor);
      ColourScheme = TColourScheme::DarkMaze;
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
        if (cell.Feature == TFeature::StairsDown) cell.Feature = TFeature::Goal;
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
      if (inDarkPair && cell.Feature != TFeature::StairsDown) cell.Dark = 1;
    }
  }
}

void TMazeInfo::BuildMaze(TRandom& rng, int32_t floor) {
  ColourScheme = TColourScheme::PlainMaze;
  for (int32_t x = 0; x < FloorSize; ++x) {
    for (int32_t y = 0; y < FloorSize; ++y) {
      TMazeCell& cell = CellAt(floor, x, y);
      ResetCell(cell, TSide::Wall);
      int32_t opened = 0;
      while (opened < 2) {
        const TFacing facing = MazeDirections[static_cast<std::size_t>(rng.Random(4))];
        TSide& side = SideRef(cell, facing);
        if (IsOuterSide(x, y, facing) || side == TSide::Open) continue;
        side = TSide::Open;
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
  arrival.Feature = TFeature::Arrival;
  if (ay > 0) arrival.WallN = CellAt(floor, ax, ay - 1).WallS = TSide::Open;
  if (ax < FloorSize - 1) arrival.WallE = CellAt(floor, ax + 1, ay).WallW = TSide::Open;
  if (ay < FloorSize - 1) arrival.WallS = CellAt(floor, ax, ay + 1).WallN = TSide::Open;
  if (ax > 0) arrival.WallW = CellAt(floor, ax - 1, ay).WallE = TSide::Open;

  PlaceMazeFeatures(rng, floor, ax, ay);
}

void TMazeInfo::BuildPlaza(TRandom& rng, int32_t floor) {
  ColourScheme = TColourScheme::Plaza;
  for (int32_t x = 0; x < FloorSize; ++x) {
    for (int32_t y = 0; y < FloorSize; ++y) {
      TMazeCell& cell = CellAt(floor, x, y);
      ResetCell(cell, TSide::Open);
    }
  }
  int32_t ax = 0;
  int32_t ay = 0;
  FindStairs(floor - 1, ax, ay);
  CellAt(floor, ax, ay).Feature = TFeature::Arrival;
  PlaceMazeFeatures(rng, floor, ax, ay);
}

void TMazeInfo::BuildRooms(TRandom& rng, int32_t floor) {
  ColourScheme = TColourScheme::Rooms;
  for (int32_t x = 0; x < FloorSize; ++x) {
    for (int32_t y = 0; y < FloorSize; ++y) {
      TMazeCell& cell = CellAt(floor, x, y);
      ResetCell(cell, TSide::Open);
      // Corridors run along every third column and row; the 2 x 2 rooms between them are
      // closed toward the corridors and open inside.
      const int32_t cx = x % 3;
      const int32_t cy = y % 3;
      if (x == 0) cell.WallW = TSide::Wall;
      if (x == FloorSize - 1) cell.WallE = TSide::Wall;
      if (y == 0) cell.WallN = TSide::Wall;
      if (y == FloorSize - 1) cell.WallS = TSide::Wall;
      if (cx == 0 && cy != 0) cell.WallE = cell.WallW = TSide::Wall;
      if (cy == 0 && cx != 0) cell.WallN = cell.WallS = TSide::Wall;
      if (cx == 1 && cy != 0) cell.WallW = TSide::Wall;
      if (cy == 1 && cx != 0) cell.WallN = TSide::Wall;
      if (cx == 2 && cy != 0) cell.WallE = TSide::Wall;
      if (cy == 2 && cx != 0) cell.WallS = TSide::Wall;
    }
  }

  for (int32_t i = 0; i < 3; ++i) {
    for (int32_t j = 0; j < 3; ++j) {
      const TDoorSpot& spot = DoorSpots[static_cast<std::size_t>(rng.Random(8))];
      const int32_t x = 3 * i + 1 + spot.Dx;
      const int32_t y = 3 * j + 1 + spot.Dy;
      SideRef(CellAt(floor, x, y), spot.Facing) = TSide::Door;
      SideRef(CellAt(floor, x + StepX(spot.Facing), y + StepY(spot.Facing)),
              TurnsFrom(spot.Facing).Back) = TSide::Door;
    }
  }

  int32_t ax = 0;
  int32_t ay = 0;
  FindStairs(floor - 1, ax, ay);
  CellAt(floor, ax, ay).Feature = TFeature::Arrival;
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
      cell.Feature = TFeature::StairsDown;
    } else if (cell.Feature == TFeature::None) {
      cell.Feature = TFeature::SearchSpot;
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
      cell.Feature = TFeature::StairsDown;
      n = 1;
    }
    // Not an else: the placement that put the staircase also runs this test, finds the cell
    // taken and uses up a second placement.
    if (n > 0) {
      if (cell.Feature == TFeature::None) cell.Feature = TFeature::SearchSpot;
      ++n;
    }
  }
}

}  // namespace quorvanel
