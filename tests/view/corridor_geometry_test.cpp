/*
 * Checks the corridor view's quads, in a view 300 wide and 300 high, mainly by how they relate:
 * left slots mirror right ones, walls meet their floor tiles, and insets stay within their shapes.
 * Shapes fetches one slot from a table function, and the point helpers sort what it returns so
 * that quads compare whatever order their points are listed in. A few exact coordinates pin the
 * nearest and farthest rows. The last tests cover the flip from floor to ceiling and the choice of
 * a cell's side from the facing.
 */
#include "view/corridor_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace quorvanel {
namespace {

using TPolygons = void (*)(int32_t, TQuad&, TQuad&);

struct TShapes {
  TQuad Shape;
  TQuad Inset;
};

TShapes Shapes(TPolygons polygons, int32_t slot) {
  // Value-initialised because a table function leaves both quads untouched for a slot it has no
  // row for.
  TShapes s{};
  polygons(slot, s.Shape, s.Inset);
  return s;
}

// A quad mirrored about x = 150, its points sorted: mirrored rows may list them in another order.
std::vector<std::pair<int32_t, int32_t>> MirroredPoints(const TQuad& q) {
  std::vector<std::pair<int32_t, int32_t>> points;
  // 300 is twice the mirror line's 150, so a point at x = 30 lands on 270 and one at 150 stays
  // put.
  for (const TPoint& p : q) points.emplace_back(300 - p.X, p.Y);
  std::sort(points.begin(), points.end());
  return points;
}

std::vector<std::pair<int32_t, int32_t>> SortedPoints(const TQuad& q) {
  std::vector<std::pair<int32_t, int32_t>> points;
  for (const TPoint& p : q) points.emplace_back(p.X, p.Y);
  std::sort(points.begin(), points.end());
  return points;
}

// Both the shape and its inset must mirror; the two tables may differ, which lets left faces be
// held against right faces.
void ExpectMirror(TPolygons a, int32_t slotA, TPolygons b, int32_t slotB) {
  SCOPED_TRACE(::testing::Message() << "slots " << slotA << " and " << slotB);
  const TShapes sa = Shapes(a, slotA);
  const TShapes sb = Shapes(b, slotB);
  EXPECT_EQ(MirroredPoints(sa.Shape), SortedPoints(sb.Shape));
  EXPECT_EQ(MirroredPoints(sa.Inset), SortedPoints(sb.Inset));
}

TEST(CorridorGeometryTest, FloorAndFrontRowsMirrorAcrossTheLineOfSight) {
  struct Pair {
    int32_t Left;
    int32_t Right;
  };
  for (TPolygons table : {FloorPolygons, FrontFacePolygons}) {
    // Together these pairs cover slots 1 to 14. A slot paired with itself lies on the line of
    // sight, so its quad must be symmetric about x = 150.
    for (const Pair& p : {Pair{1, 5}, Pair{2, 4}, Pair{6, 8}, Pair{9, 11}, Pair{12, 14}, Pair{3, 3},
                          Pair{7, 7}, Pair{10, 10}, Pair{13, 13}}) {
      ExpectMirror(table, p.Left, table, p.Right);
    }
  }
}

TEST(CorridorGeometryTest, RightFacesMirrorLeftFaces) {
  struct Pair {
    int32_t Left;
    int32_t Right;
  };
  // Slot 3 against slot 3 is no self-comparison here: the left face of the tile ahead is mirrored
  // and held against its right face.
  for (const Pair& p : {Pair{3, 3}, Pair{2, 4}, Pair{7, 7}, Pair{10, 10}, Pair{13, 13}}) {
    ExpectMirror(LeftFacePolygons, p.Left, RightFacePolygons, p.Right);
  }
}

// The two end points of an edge, in either order.
std::vector<std::pair<int32_t, int32_t>> Edge(const TPoint& a, const TPoint& b) {
  std::vector<std::pair<int32_t, int32_t>> points = {{a.X, a.Y}, {b.X, b.Y}};
  std::sort(points.begin(), points.end());
  return points;
}

TEST(CorridorGeometryTest, FacesStandOnTheEdgesOfTheirFloorTile) {
  // A front face rises from its tile's far edge; a side face joins the front face's side edge.
  for (int32_t slot = 1; slot <= 14; ++slot) {
    SCOPED_TRACE(slot);
    const TShapes tile = Shapes(FloorPolygons, slot);
    const TShapes front = Shapes(FrontFacePolygons, slot);
    // This fixes the point order that the drawing shares: points 0 and 1 of a tile are its far
    // edge, points 3 and 2 of a front face its bottom edge.
    EXPECT_EQ(Edge(tile.Shape[0], tile.Shape[1]), Edge(front.Shape[3], front.Shape[2]));
  }
  for (int32_t slot : {2, 3, 7, 10, 13}) {
    SCOPED_TRACE(slot);
    const TShapes front = Shapes(FrontFacePolygons, slot);
    const TShapes left = Shapes(LeftFacePolygons, slot);
    // In slot 13 the shared edge runs from (30, 30) to (30, 270): points 1 and 2 of the left face,
    // points 0 and 3 of the front face.
    EXPECT_EQ(Edge(left.Shape[1], left.Shape[2]), Edge(front.Shape[0], front.Shape[3]));
  }
  for (int32_t slot : {3, 4, 7, 10, 13}) {
    SCOPED_TRACE(slot);
    const TShapes front = Shapes(FrontFacePolygons, slot);
    const TShapes right = Shapes(RightFacePolygons, slot);
    EXPECT_EQ(Edge(right.Shape[0], right.Shape[3]), Edge(front.Shape[1], front.Shape[2]));
  }
}

TEST(CorridorGeometryTest, InsetsLieWithinTheirShapes) {
  const auto expectInside = [](TPolygons table, int32_t slot) {
    SCOPED_TRACE(slot);
    const TShapes s = Shapes(table, slot);
    // The bounds are those of the box around the shape, borders included, not of its slanted
    // outline. The initializer-list form of std::minmax returns values, so the bindings do not
    // dangle.
    const auto [minX, maxX] = std::minmax({s.Shape[0].X, s.Shape[1].X, s.Shape[2].X, s.Shape[3].X});
    const auto [minY, maxY] = std::minmax({s.Shape[0].Y, s.Shape[1].Y, s.Shape[2].Y, s.Shape[3].Y});
    for (const TPoint& p : s.Inset) {
      EXPECT_GE(p.X, minX);
      EXPECT_LE(p.X, maxX);
      EXPECT_GE(p.Y, minY);
      EXPECT_LE(p.Y, maxY);
    }
  };
  for (int32_t slot = 1; slot <= 14; ++slot) {
    expectInside(FloorPolygons, slot);
    expectInside(FrontFacePolygons, slot);
  }
  // Side faces exist for fewer slots: 2 has only a left face, 4 only a right one, and the middle
  // slots have both.
  for (int32_t slot : {2, 3, 7, 10, 13}) expectInside(LeftFacePolygons, slot);
  for (int32_t slot : {3, 4, 7, 10, 13}) expectInside(RightFacePolygons, slot);
}

TEST(CorridorGeometryTest, NearestRowReachesTheViewsCorners) {
  const TShapes own = Shapes(FrontFacePolygons, 13);
  // The face is 240 pixels wide and its inset lies 5 pixels further in on each side, from 35 to
  // 265.
  EXPECT_EQ(SortedPoints(own.Shape), SortedPoints({{{30, 30}, {270, 30}, {270, 270}, {30, 270}}}));
  EXPECT_EQ(SortedPoints(own.Inset), SortedPoints({{{35, 35}, {265, 35}, {265, 265}, {35, 265}}}));
  const TShapes left = Shapes(LeftFacePolygons, 13);
  EXPECT_EQ(SortedPoints(left.Shape), SortedPoints({{{0, 0}, {30, 30}, {30, 270}, {0, 300}}}));
  const TShapes farthest = Shapes(FrontFacePolygons, 3);
  EXPECT_EQ(SortedPoints(farthest.Shape),
            SortedPoints({{{120, 120}, {180, 120}, {180, 180}, {120, 180}}}));
}

TEST(CorridorGeometryTest, SlotsWithoutARowLeaveThePolygonsAsTheyWere) {
  // Eight different coordinates, so that a quad cleared or overwritten by the call shows up in the
  // comparison.
  const TQuad mark = {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}};
  struct Case {
    TPolygons Table;
    int32_t Slot;
  };
  // Floor and front faces are asked just outside 1 to 14, or further below; the side tables are
  // also asked for slots within that range that have no such face.
  for (const Case& c :
       {Case{FloorPolygons, 0}, Case{FloorPolygons, 15}, Case{FrontFacePolygons, -1},
        Case{LeftFacePolygons, 1}, Case{LeftFacePolygons, 4}, Case{RightFacePolygons, 2},
        Case{RightFacePolygons, 14}}) {
    SCOPED_TRACE(c.Slot);
    TQuad shape = mark;
    TQuad inset = mark;
    c.Table(c.Slot, shape, inset);
    EXPECT_EQ(SortedPoints(shape), SortedPoints(mark));
    EXPECT_EQ(SortedPoints(inset), SortedPoints(mark));
  }
}

TEST(CorridorGeometryTest, MirrorToCeilingFlipsOnlyY) {
  TQuad tile = {{{30, 270}, {270, 270}, {300, 300}, {0, 300}}};
  TQuad inset = {{{30, 275}, {270, 275}, {295, 300}, {5, 300}}};
  // Both quads change in place, each y becoming 300 - y: 270 turns into 30 and 275 into 25. Points
  // are compared index by index below, so their order must survive too.
  MirrorToCeiling(tile, inset);
  const TQuad wantTile = {{{30, 30}, {270, 30}, {300, 0}, {0, 0}}};
  const TQuad wantInset = {{{30, 25}, {270, 25}, {295, 0}, {5, 0}}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(tile[i].X, wantTile[i].X);
    EXPECT_EQ(tile[i].Y, wantTile[i].Y);
    EXPECT_EQ(inset[i].X, wantInset[i].X);
    EXPECT_EQ(inset[i].Y, wantInset[i].Y);
  }
}

TEST(CorridorGeometryTest, ViewSideKindTakesTheSidesOfTheFacing) {
  struct Case {
    TFacing Facing;
    TFacing Front;
    TFacing Left;
    TFacing Right;
  };
  constexpr TFacing N = TFacing::North, S = TFacing::South, E = TFacing::East, W = TFacing::West;
  // Each row gives the facing, then the compass sides seen in front, left and right: someone
  // facing south has east on the left and west on the right.
  for (const Case& c : {Case{N, N, W, E}, Case{S, S, E, W}, Case{E, E, N, S}, Case{W, W, S, N}}) {
    // One side at a time is a door, so each answer names exactly one side field.
    for (const TFacing side : AllFacings) {
      SCOPED_TRACE(::testing::Message() << "facing " << static_cast<int>(c.Facing) << ", door on "
                                        << static_cast<int>(side));
      TMazeCell cell;
      SideRef(cell, side) = TSide::Door;
      // When the door is behind the viewer, as on the south side when facing north, none of the
      // three views matches and all must be open.
      const auto expect = [&](TFacing seen) { return seen == side ? TSide::Door : TSide::Open; };
      EXPECT_EQ(ViewSideKind(c.Facing, cell, FrontSide), expect(c.Front));
      EXPECT_EQ(ViewSideKind(c.Facing, cell, LeftSide), expect(c.Left));
      EXPECT_EQ(ViewSideKind(c.Facing, cell, RightSide), expect(c.Right));
    }
  }
}

TEST(CorridorGeometryTest, ViewSideKindOutsideTheTableIsOpen) {
  // With a wall on every side, an open answer can't come from the cell itself, only from the
  // fallback for a facing or side out of range.
  TMazeCell walled;
  walled.WallN = walled.WallS = walled.WallE = walled.WallW = TSide::Wall;
  for (const uint8_t facing : {4, 5, 255}) {
    for (int32_t which = 0; which <= 4; ++which) {
      EXPECT_EQ(ViewSideKind(static_cast<TFacing>(facing), walled, which), TSide::Open)
          << int{facing} << " " << which;
    }
  }
  for (const TFacing facing : AllFacings) {
    for (const int32_t which : {-1, 0, 4, 100}) {
      EXPECT_EQ(ViewSideKind(facing, walled, which), TSide::Open) << which;
    }
    // The same cell does answer with a wall once both the facing and the side are valid.
    EXPECT_EQ(ViewSideKind(facing, walled, FrontSide), TSide::Wall);
  }
}

}  // namespace
}  // namespace quorvanel
