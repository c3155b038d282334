#pragma once

#include <array>
#include <cstdint>

#include "core/random.h"
#include "view/colors.h"

namespace quorvanel {

// Side kinds.
inline constexpr uint8_t Open = 0;
inline constexpr uint8_t Wall = 1;
inline constexpr uint8_t Door = 2;

// Feature kinds.
inline constexpr uint8_t None = 0;
inline constexpr uint8_t Arrival = 1;
inline constexpr uint8_t StairsDown = 2;
inline constexpr uint8_t SearchSpot = 3;
inline constexpr uint8_t Goal = 4;

// Facings; the side field numbered by a facing is the side ahead.
inline constexpr uint8_t FacingNorth = 0;
inline constexpr uint8_t FacingSouth = 1;
inline constexpr uint8_t FacingEast = 2;
inline constexpr uint8_t FacingWest = 3;

struct TTurns {
  uint8_t Right;
  uint8_t Left;
  uint8_t Back;
};

// Indexed by facing.
inline constexpr std::array<TTurns, 4> TurnTable = {{{2, 3, 1}, {3, 2, 0}, {1, 0, 3}, {0, 1, 2}}};

// One step ahead, indexed by facing.
inline constexpr std::array<int32_t, 4> StepX = {0, 0, 1, -1};
inline constexpr std::array<int32_t, 4> StepY = {-1, 1, 0, 0};

inline constexpr int32_t FloorSize = 10;
inline constexpr int32_t DeepestFloor = 100;

// A coordinate one step off the 10 x 10 area comes back on the opposite edge.
constexpr int32_t WrapCoord(int32_t v) {
  if (v < 0) return v + FloorSize;
  if (v > FloorSize - 1) return v - FloorSize;
  return v;
}

struct TMazeCell {
  uint8_t WallN = 0;
  uint8_t WallS = 0;
  uint8_t WallE = 0;
  uint8_t WallW = 0;
  uint8_t Dark = 0;
  uint8_t Feature = 0;
  uint8_t Seen = 0;
  uint8_t Mapped = 0;

  bool operator==(const TMazeCell&) const = default;
};

// The side field of a cell toward a facing (WallN, WallS, WallE, WallW for 0..3), writable when
// the cell is.
template <typename TCell>
constexpr auto& SideRef(TCell& cell, int32_t facing) {
  switch (facing) {
    case FacingNorth:
      return cell.WallN;
    case FacingSouth:
      return cell.WallS;
    case FacingEast:
      return cell.WallE;
    default:
      return cell.WallW;
  }
}

constexpr uint8_t SideOf(const TMazeCell& cell, int32_t facing) {
  return SideRef(cell, facing);
}

// The ten colours of the corridor view for one layout.
struct TPalette {
  TColor LineColor;
  TColor WallColor;
  TColor DoorColor;
  TColor DoorLineColor;
  TColor FloorColor;
  TColor CeilingColor;
  TColor HoleColor;
  TColor HoleLineColor;
  TColor GoalColor;
  TColor GoalLineColor;
};

// Scheme 0 rooms (and a new game), 1 maze with dark quarters, 2 plain maze, 3 open plaza.
inline constexpr std::array<TPalette, 4> PaletteTable = {{
    {Colors::Purple, Colors::White, Colors::White, Colors::Purple, Colors::Grey, Colors::Grey,
     Colors::Black, Colors::White, Colors::SkyBlue, Colors::White},
    {Colors::Red, Colors::SkyBlue, Colors::SkyBlue, Colors::Red, Colors::Navy, Colors::Blue,
     Colors::Black, Colors::White, Colors::SkyBlue, Colors::White},
    {Colors::Maroon, Colors::Silver, Colors::Silver, Colors::Maroon, Colors::Green, Colors::SkyBlue,
     Colors::Black, Colors::White, Colors::SkyBlue, Colors::White},
    {Colors::Yellow, Colors::Silver, Colors::Silver, Colors::Yellow, Colors::Lime, Colors::Lime,
     Colors::Black, Colors::White, Colors::SkyBlue, Colors::White},
}};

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
  void SetPalette(int32_t scheme);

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
  uint8_t Facing = 0;
  uint8_t NewFacing = 0;
  TColor LineColor = 0;
  TColor WallColor = 0;
  TColor DoorColor = 0;
  TColor DoorLineColor = 0;
  TColor FloorColor = 0;
  TColor CeilingColor = 0;
  TColor HoleColor = 0;
  TColor HoleLineColor = 0;
  TColor GoalColor = 0;
  TColor GoalLineColor = 0;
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

}  // namespace quorvanel
