#include "view/corridor_view.h"

#include <array>
#include <string_view>

#include "view/corridor_geometry.h"
#include "view/framed_box.h"
#include "view/screen_layout.h"

namespace quorvanel {

namespace {

struct TViewStep {
  int32_t Slot;
  bool DrawLeft;
  bool DrawRight;
};

// Far row first and near row last, the outer cells of a row before its centre, so that nearer
// shapes cover farther ones. Only the centre column and the far row's slots 2 and 4 have a side
// face that lies inside the view.
// clang-format off
// Slot  left   right
constexpr std::array<TViewStep, 14> PaintOrder = {{
  {1,  false, false},
  {5,  false, false},
  {2,  true,  false},
  {4,  false, true},
  {3,  true,  true},
  {6,  false, false},
  {8,  false, false},
  {7,  true,  true},
  {9,  false, false},
  {11, false, false},
  {10, true,  true},
  {12, false, false},
  {14, false, false},
  {13, true,  true},
}};
// clang-format on

// Where the notice's text starts inside ViewNoticeRect.
constexpr TPoint NoticeTextAt = {130, 144};

void DrawEtchedViewFrame(TCanvas& canvas) {
  canvas.PenColor = Colors::Grey;
  canvas.MoveTo(1, 1);
  canvas.LineTo(299, 1);
  canvas.LineTo(299, 299);
  canvas.LineTo(1, 299);
  canvas.LineTo(1, 1);
  canvas.PenColor = Colors::White;
  canvas.MoveTo(0, 0);
  canvas.LineTo(298, 0);
  canvas.LineTo(298, 298);
  canvas.LineTo(0, 298);
  canvas.LineTo(0, 0);
}

void DrawNotice(TCanvas& canvas, std::string_view text) {
  DrawFramedBox(canvas, ViewNoticeRect);
  canvas.TextOut(NoticeTextAt.X, NoticeTextAt.Y, text);
}

void DrawFace(TCanvas& canvas, const TPalette& palette, TSide kind, const TQuad& face,
              const TQuad& inset, bool dark) {
  if (dark) {
    // Even an open side of a dark cell is painted, so nothing beyond it shows.
    canvas.PenColor = Colors::Black;
    canvas.FillColor = Colors::Black;
    canvas.Polygon(face);
    return;
  }
  canvas.PenColor = palette.LineColor;
  canvas.FillColor = palette.WallColor;
  if (kind != TSide::Open) canvas.Polygon(face);
  canvas.PenColor = palette.DoorLineColor;
  canvas.FillColor = palette.DoorColor;
  if (kind == TSide::Door) canvas.Polygon(inset);
}

// Takes the tile and inset by reference: they come back mirrored onto the ceiling.
void DrawFloorAndCeiling(TCanvas& canvas, const TPalette& palette, TFeature feature, TQuad& tile,
                         TQuad& inset, bool dark) {
  if (dark) {
    canvas.PenColor = Colors::Black;
    canvas.FillColor = Colors::Black;
    canvas.Polygon(tile);
    MirrorToCeiling(tile, inset);
    canvas.Polygon(tile);
    return;
  }
  canvas.PenColor = palette.LineColor;
  canvas.FillColor = palette.FloorColor;
  canvas.Polygon(tile);
  if (feature == TFeature::Goal) {
    canvas.PenColor = palette.GoalLineColor;
    canvas.FillColor = palette.GoalColor;
    canvas.Polygon(inset);
  } else if (feature == TFeature::StairsDown) {
    canvas.PenColor = palette.HoleLineColor;
    canvas.FillColor = palette.HoleColor;
    canvas.Polygon(inset);
  }

  MirrorToCeiling(tile, inset);
  canvas.PenColor = palette.LineColor;
  canvas.FillColor = palette.CeilingColor;
  canvas.Polygon(tile);
  // The hole the party came down through.
  canvas.PenColor = palette.HoleLineColor;
  canvas.FillColor = palette.HoleColor;
  if (feature == TFeature::Arrival) canvas.Polygon(inset);
}

}  // namespace

void DrawViewCell(TCanvas& canvas, const TCorridorScene& scene, int32_t slot, bool drawLeft,
                  bool drawRight) {
  const bool known = slot >= 0 && slot < static_cast<int32_t>(scene.Cells.size());
  const TMazeCell& cell = scene.Cells[known ? static_cast<std::size_t>(slot) : 0];
  const bool dark = cell.Dark == 1;

  // Fresh polygons for every shape: a slot that a table has no row for then draws nothing
  // instead of repeating the previous shape.
  TQuad tile{};
  TQuad marker{};
  FloorPolygons(slot, tile, marker);
  DrawFloorAndCeiling(canvas, scene.Palette, cell.Feature, tile, marker, dark);

  const auto drawSide = [&](auto polygons, int32_t which) {
    TQuad face{};
    TQuad door{};
    polygons(slot, face, door);
    DrawFace(canvas, scene.Palette, ViewSideKind(scene.Facing, cell, which), face, door, dark);
  };
  drawSide(FrontFacePolygons, FrontSide);
  if (drawLeft) drawSide(LeftFacePolygons, LeftSide);
  if (drawRight) drawSide(RightFacePolygons, RightSide);
}

void DrawCorridorView(TCanvas& canvas, const TCorridorScene& scene) {
  // The clearing rectangle's ring is covered by the frame lines but for two corners, which the
  // own cell's floor and ceiling tiles paint over: its pen never shows.
  canvas.PenColor = Colors::Black;
  canvas.FillColor = Colors::Black;
  canvas.Rectangle(CorridorViewRect.Left, CorridorViewRect.Top, CorridorViewRect.Right,
                   CorridorViewRect.Bottom);
  for (const TViewStep& step : PaintOrder) {
    DrawViewCell(canvas, scene, step.Slot, step.DrawLeft, step.DrawRight);
  }
  DrawEtchedViewFrame(canvas);

  canvas.Font.Color = Colors::White;
  if (scene.DarkHere) DrawNotice(canvas, "DARK!!");
  if (scene.Oops) DrawNotice(canvas, "OOPS!!");
}

}  // namespace quorvanel
