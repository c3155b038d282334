#pragma once

#include <array>
#include <cstdint>

#include "core/maze_cell.h"
#include "view/canvas.h"
#include "view/corridor_palette.h"

namespace quorvanel {

// Everything the first-person view shows: the cells at the fifteen view slots (0 the party's
// own cell, 1..14 as the corridor geometry numbers them) seen with the party's facing, the
// floor's colours and the two notices.
struct TCorridorScene {
  std::array<TMazeCell, 15> Cells{};
  TFacing Facing = TFacing::North;
  TPalette Palette{};
  bool DarkHere = false;
  bool Oops = false;

  bool operator==(const TCorridorScene&) const = default;
};

// Paints the view's square (0, 0)-(300, 300) whole.
void DrawCorridorView(TCanvas& canvas, const TCorridorScene& scene);
// The same with every cell painted, even those nearer walls hide: the picture
// DrawCorridorView must give.
void DrawCorridorViewEveryCell(TCanvas& canvas, const TCorridorScene& scene);

// One view slot's floor, ceiling and faces, as the view paints them in its turn; a slot
// outside 0..14 shows the party's own cell.
void DrawViewCell(TCanvas& canvas, const TCorridorScene& scene, int32_t slot, bool drawLeft,
                  bool drawRight);

}  // namespace quorvanel
