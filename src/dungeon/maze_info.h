#pragma once

#include <array>
#include <cstdint>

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

struct TMazeCell {
  uint8_t WallN = 0;
  uint8_t WallS = 0;
  uint8_t WallE = 0;
  uint8_t WallW = 0;
  uint8_t Dark = 0;
  uint8_t Feature = 0;
  uint8_t Seen = 0;
  uint8_t Mapped = 0;
};

// The dungeon: floors 0..100 of cells indexed [floor][X][Y], X growing east and Y south. Only
// X and Y 0..9 belong to the dungeon; the eleventh row and column are never written.
class TMazeInfo {
 public:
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
};

}  // namespace quorvanel
