/*
 * Moves the party between the dungeon's stored floors and works out what it sees, maps or breaks
 * open around its own cell. Floor, PosX and PosY select that cell; DestX and DestY hold a
 * destination that walking later turns into a position. A floor is laid out from the staircase of
 * the floor above, so a new game puts one on floor 0 before it builds floor 1.
 */
#include "dungeon/maze_info.h"

namespace quorvanel {

namespace {

// Depth ahead and lateral offset (left positive) of view slots 1..14; slot 0 is the own cell.
struct TViewSlot {
  int32_t Depth;
  int32_t Lateral;
};

// Slots run from the farthest row to the nearest and from left to right within a row. Slot 13 is
// the party's own cell again.
constexpr std::array<TViewSlot, 15> ViewSlots = {{{0, 0},
                                                  {3, 2},
                                                  {3, 1},
                                                  {3, 0},
                                                  {3, -1},
                                                  {3, -2},
                                                  {2, 1},
                                                  {2, 0},
                                                  {2, -1},
                                                  {1, 1},
                                                  {1, 0},
                                                  {1, -1},
                                                  {0, 1},
                                                  {0, 0},
                                                  {0, -1}}};

}  // namespace

void TMazeInfo::NewGame(TRandom& rng, bool revealFirst) {
  // Floor 0 is emptied first, so that FindStairs, which stops at the first staircase it meets, can
  // only find the one at (0, 9).
  for (int32_t x = 0; x < FloorSize; ++x) {
    for (int32_t y = 0; y < FloorSize; ++y) CellAt(0, x, y).Feature = TFeature::None;
  }
  CellAt(0, 0, 9).Feature = TFeature::StairsDown;
  Generated.fill(0);
  Facing = NewFacing = TFacing::North;
  PosX = 0;
  PosY = 9;
  Floor = 1;
  DestX = PosX;
  DestY = PosY;
  GenerateFloor(rng, 1, false);
  if (revealFirst) RevealFloor(1);
  ColourScheme = TColourScheme::Rooms;
}

TMazeCell TMazeInfo::GetCell() const {
  return CellAt(Floor, PosX, PosY);
}

// Depth is at most 3 and lateral offset at most 2, so a coordinate stays within -3..12 and a
// single wrap is enough. At (8, 1) facing east, slot 1 gives x 8 + 3 = 11 and y 1 - 2 = -1, which
// wrap to (1, 9).
TMazeCell TMazeInfo::ViewCell(int32_t slot) const {
  const TViewSlot view = slot >= 1 && slot < static_cast<int32_t>(ViewSlots.size())
                             ? ViewSlots[static_cast<std::size_t>(slot)]
                             : ViewSlots[0];
  int32_t x = PosX;
  int32_t y = PosY;
  switch (Facing) {
    case TFacing::North:
      x -= view.Lateral;
      y -= view.Depth;
      break;
    case TFacing::South:
      x += view.Lateral;
      y += view.Depth;
      break;
    case TFacing::East:
      x += view.Depth;
      y -= view.Lateral;
      break;
    case TFacing::West:
      x -= view.Depth;
      y += view.Lateral;
      break;
    default:
      break;
  }
  return CellAt(Floor, WrapCoord(x), WrapCoord(y));
}

void TMazeInfo::MarkSeen() {
  TMazeCell& here = CellAt(Floor, PosX, PosY);
  here.Seen = 1;
  // Darkness hides everything beyond the party's own cell, and so does a closed side.
  if (here.Dark != 0) return;
  // A door counts as closed here. The range check comes first, so SideOf is not asked about a
  // facing past West.
  if (ToInt(Facing) > ToInt(TFacing::West) || SideOf(here, Facing) != TSide::Open) return;
  TMazeCell& ahead =
      CellAt(Floor, WrapCoord(PosX + StepX(Facing)), WrapCoord(PosY + StepY(Facing)));
  if (ahead.Dark != 0) return;
  ahead.Seen = 1;
}

// PromptStep calls this before it carries out a search, so a spot can be searched only once.
void TMazeInfo::ClearFeature() {
  CellAt(Floor, PosX, PosY).Feature = TFeature::None;
}

// Sets Mapped and leaves Seen alone; FloorEvent can therefore wipe Seen without taking back a
// found map.
void TMazeInfo::RevealFloor(int32_t floor) {
  for (int32_t x = 0; x < FloorSize; ++x) {
    for (int32_t y = 0; y < FloorSize; ++y) CellAt(floor, x, y).Mapped = 1;
  }
}

// Each side is stored in both cells that share it, so both copies must change together. The edge
// checks keep the outer border and the indices valid: at (0, 9) only north and east open.
void TMazeInfo::Blast() {
  TMazeCell& here = CellAt(Floor, PosX, PosY);
  if (PosX > 0) {
    here.WallW = TSide::Open;
    CellAt(Floor, PosX - 1, PosY).WallE = TSide::Open;
  }
  if (PosY > 0) {
    here.WallN = TSide::Open;
    CellAt(Floor, PosX, PosY - 1).WallS = TSide::Open;
  }
  if (PosX < FloorSize - 1) {
    here.WallE = TSide::Open;
    CellAt(Floor, PosX + 1, PosY).WallW = TSide::Open;
  }
  if (PosY < FloorSize - 1) {
    here.WallS = TSide::Open;
    CellAt(Floor, PosX, PosY + 1).WallN = TSide::Open;
  }
}

void TMazeInfo::Descend(TRandom& rng, bool reveal, int32_t targetFloor) {
  // The deepest floor has nothing below it; going on would leave the dungeon's storage.
  if (Floor >= DeepestFloor) return;
  ++Floor;
  // Drops any pending destination, which the next walking step would otherwise take as a move on
  // the new floor.
  DestX = PosX;
  DestY = PosY;
  GenerateFloor(rng, Floor, targetFloor == Floor);
  FloorEncounters = 0;
  if (reveal) RevealFloor(Floor);
}

// Only chooses the destination; the party does not move here. The loop ends only if the floor has
// a featureless cell besides the party's.
void TMazeInfo::PickWarpTarget(TRandom& rng) {
  for (;;) {
    const int32_t x = rng.Random(FloorSize);
    const int32_t y = rng.Random(FloorSize);
    if ((x != PosX || y != PosY) && CellAt(Floor, x, y).Feature == TFeature::None) {
      DestX = x;
      DestY = y;
      return;
    }
  }
}

void TMazeInfo::FindStairs(int32_t floor, int32_t& x, int32_t& y) const {
  for (int32_t cx = 0; cx < FloorSize; ++cx) {
    for (int32_t cy = 0; cy < FloorSize; ++cy) {
      if (CellAt(floor, cx, cy).Feature == TFeature::StairsDown) {
        x = cx;
        y = cy;
        return;
      }
    }
  }
  x = 0;
  y = 0;
}

}  // namespace quorvanel
