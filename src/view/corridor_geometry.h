#pragma once

#include <array>
#include <cstdint>

#include "core/maze_cell.h"
#include "view/canvas.h"

namespace quorvanel {

// Every shape of the corridor view is a polygon of four points (some with two equal points).
using TQuad = std::array<TPoint, 4>;

// The view's geometry: for a view slot, a shape and its inset (the door panel of a face, or the
// stairs and goal marker of a floor tile). A slot a table has no row for leaves both as they
// were.
void FloorPolygons(int32_t slot, TQuad& tile, TQuad& inset);
void FrontFacePolygons(int32_t slot, TQuad& face, TQuad& inset);
// Defined for slots 2, 3, 7, 10 and 13.
void LeftFacePolygons(int32_t slot, TQuad& face, TQuad& inset);
// Defined for slots 3, 4, 7, 10 and 13.
void RightFacePolygons(int32_t slot, TQuad& face, TQuad& inset);

// Which side of a view cell faces the party: 1 the front, 2 the left, 3 the right.
inline constexpr int32_t FrontSide = 1;
inline constexpr int32_t LeftSide = 2;
inline constexpr int32_t RightSide = 3;

// The side kind of a cell seen with this facing; a facing or side outside the table gives Open.
TSide ViewSideKind(TFacing facing, const TMazeCell& cell, int32_t which);

// Turns a floor shape and its inset into the ceiling's: every y becomes 300 - y.
void MirrorToCeiling(TQuad& polygon, TQuad& inset);

}  // namespace quorvanel
