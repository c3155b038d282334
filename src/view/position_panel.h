#pragma once

#include <array>
#include <cstdint>

#include "core/maze_cell.h"
#include "view/canvas.h"

namespace quorvanel {

// What the position panel shows: where the party is and faces, the floor it is sent to, and
// the current floor's cells as the map knows them, indexed [X][Y].
struct TPositionScene {
  int32_t Floor = 0;
  int32_t PosX = 0;
  int32_t PosY = 0;
  TFacing Facing = TFacing::North;
  int32_t TargetFloor = 0;
  std::array<std::array<TMazeCell, FloorSize>, FloorSize> Cells{};

  bool operator==(const TPositionScene&) const = default;
};

// Paints the right-hand half above the status panel, (300, 0)-(600, 300), whole.
void DrawPositionPanel(TCanvas& canvas, const TPositionScene& scene);

}  // namespace quorvanel
