#pragma once

#include <array>
#include <cstdint>

#include "core/c_macros_off.h"
#include "core/field_list.h"
#include "core/kinds.h"
#include "core/maze_cell.h"
#include "core/random.h"

namespace quorvanel {

struct TTurns {
  TFacing Right;
  TFacing Left;
  TFacing Back;
};

// Indexed by facing.
inline constexpr std::array<TTurns, 4> TurnTable = {{
    {TFacing::East, TFacing::West, TFacing::South},
    {TFacing::West, TFacing::East, TFacing::North},
    {TFacing::South, TFacing::North, TFacing::West},
    {TFacing::North, TFacing::South, TFacing::East},
}};

constexpr const TTurns& TurnsFrom(TFacing facing) {
  return TurnTable[IndexOf(facing) % TurnTable.size()];
}

// One step ahead, indexed by facing.
inline constexpr std::array<int32_t, 4> StepXTable = {0, 0, 1, -1};
inline constexpr std::array<int32_t, 4> StepYTable = {-1, 1, 0, 0};

constexpr int32_t StepX(TFacing facing) {
  return StepXTable[IndexOf(facing) % StepXTable.size()];
}
constexpr int32_t StepY(TFacing facing) {
  return StepYTable[IndexOf(facing) % StepYTable.size()];
}

inline constexpr int32_t DeepestFloor = 100;

// A coordinate one step off the 10 x 10 area comes back on the opposite edge.
constexpr int32_t WrapCoord(int32_t v) {
  if (v < 0) return v + FloorSize;
  if (v > FloorSize - 1) return v - FloorSize;
  return v;
}

// The layouts a floor can be built in. The dark mazes are named by the quarters they darken:
// north-west with south-east, or south-west with north-east.
enum class TFloorLayout : uint8_t { Rooms, Plaza, DarkMazeNwSe, DarkMazeSwNe, PlainMaze };

// The layout chosen for an arrival point (AX, AY).
constexpr TFloorLayout LayoutFor(int32_t ax, int32_t ay) {
  if (ax == 0 || ax == 9 || ay == 0 || ay == 9) return TFloorLayout::Rooms;
  if (ax >= 4 && ax <= 5 && ay >= 4 && ay <= 5) return TFloorLayout::Plaza;
  const bool onThird = ax % 3 == 0 || ay % 3 == 0;
  if (onThird && ((ax >= 6 && ay <= 3) || (ax <= 3 && ay >= 6))) {
    return TFloorLayout::DarkMazeNwSe;
  }
  if (onThird && ((ax >= 6 && ay >= 6) || (ax <= 3 && ay <= 3))) {
    return TFloorLayout::DarkMazeSwNe;
  }
  return TFloorLayout::PlainMaze;
}

// The dungeon: floors 0..100 of cells indexed [floor][X][Y], X growing east and Y south. Only
// X and Y 0..9 belong to the dungeon; the eleventh row and column are never written. Floor 0
// is never entered: it only holds the staircase that places floor 1's arrival point.
class TMazeInfo {
 public:
  // Reseeds floor 0, forgets every built floor and builds floor 1 with the party on its
  // arrival point at X 0, Y 9 facing north.
  void NewGame(TRandom& rng, bool revealFirst);

  // Copies of the party's own cell and of the cell at a view slot (1..14; anything else is the
  // own cell), wrapped onto the floor.
  TMazeCell GetCell() const;
  TMazeCell ViewCell(int32_t slot) const;

  // The party's cell and, unless darkness or a closed side is in the way, the cell ahead.
  void MarkSeen();
  void ClearFeature();
  void RevealFloor(int32_t floor);
  // Opens every side of the party's cell that lies inside the area, in both copies.
  void Blast();
  // One floor down, keeping column and row; the floor is built on first arrival.
  void Descend(TRandom& rng, bool reveal, int32_t targetFloor);
  // A random cell other than the party's with no feature, into DestX, DestY.
  void PickWarpTarget(TRandom& rng);

  // Builds the floor unless it is built already; the layout follows from where the staircase
  // of the floor above lies.
  void GenerateFloor(TRandom& rng, int32_t floor, bool isTarget);
  void BuildMaze(TRandom& rng, int32_t floor);
  void BuildPlaza(TRandom& rng, int32_t floor);
  void BuildRooms(TRandom& rng, int32_t floor);

  // The cell under a floor's stairs down, the arrival point of the floor below; (0, 0) if the
  // floor has none.
  void FindStairs(int32_t floor, int32_t& x, int32_t& y) const;

  TMazeCell& CellAt(int32_t floor, int32_t x, int32_t y) {
    return Cells[static_cast<std::size_t>(floor)][static_cast<std::size_t>(x)]
                [static_cast<std::size_t>(y)];
  }
  const TMazeCell& CellAt(int32_t floor, int32_t x, int32_t y) const {
    return Cells[static_cast<std::size_t>(floor)][static_cast<std::size_t>(x)]
                [static_cast<std::size_t>(y)];
  }

  std::array<std::array<std::array<TMazeCell, 11>, 11>, 101> Cells{};
  uint8_t PosX = 0;
  uint8_t PosY = 0;
  uint8_t Floor = 0;
  TFacing Facing = TFacing::North;
  TFacing NewFacing = TFacing::North;
  // The corridor view's colour scheme, that of the floor built last.
  TColourScheme ColourScheme = TColourScheme::None;
  std::array<uint8_t, 101> Generated{};
  int32_t DestX = 0;
  int32_t DestY = 0;
  int32_t FloorEncounters = 0;

 private:
  // Places the staircase and the search spots around the arrival point (AX, AY) of a maze or
  // plaza floor.
  void PlaceMazeFeatures(TRandom& rng, int32_t floor, int32_t ax, int32_t ay);
  void PlaceRoomFeatures(TRandom& rng, int32_t floor, int32_t ax, int32_t ay);
  void Darken(int32_t floor, bool northWestAndSouthEast);
};

// The dungeon's fields, once, in the order the dump shows them (the cells last).
template <RecordOrConst<TMazeInfo> TMaze, typename TVisit>
constexpr void ForEachField(TMaze& m, TVisit&& visit) {
  visit("PosX", m.PosX);
  visit("PosY", m.PosY);
  visit("Floor", m.Floor);
  visit("Facing", m.Facing);
  visit("NewFacing", m.NewFacing);
  visit("ColourScheme", m.ColourScheme);
  visit("Generated", m.Generated);
  visit("DestX", m.DestX);
  visit("DestY", m.DestY);
  visit("FloorEncounters", m.FloorEncounters);
  visit("Cells", m.Cells);
}

}  // namespace quorvanel

#include "core/c_macros_restore.h"
