#include <array>

#include "shell/game.h"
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

}  // namespace

void TGame::DrawCorridorView() {
  TCanvas& canvas = Canvas();
  // Only the fill is set: the clearing rectangle's ring keeps whatever pen the previous
  // drawing left. The frame lines cover it but for two corners, which the own cell's floor and
  // ceiling tiles paint over.
  canvas.FillColor = Colors::Black;
  canvas.Rectangle(CorridorViewRect.Left, CorridorViewRect.Top, CorridorViewRect.Right,
                   CorridorViewRect.Bottom);
  for (const TViewStep& step : PaintOrder) DrawViewCell(step.Slot, step.DrawLeft, step.DrawRight);
  DrawEtchedViewFrame(canvas);

  canvas.Font.Color = Colors::White;
  if (Maze.CellAt(Maze.Floor, Maze.PosX, Maze.PosY).Dark == 1) DrawNotice(canvas, "DARK!!");
  if (State.OopsNotice) DrawNotice(canvas, "OOPS!!");
}

void TGame::DrawViewCell(int32_t slot, bool drawLeft, bool drawRight) {
  const TMazeCell cell = Maze.ViewCell(slot);
  const bool dark = cell.Dark == 1;

  // Fresh polygons for every shape: a slot that a table has no row for then draws nothing
  // instead of repeating the previous shape.
  TQuad tile{};
  TQuad marker{};
  FloorPolygons(slot, tile, marker);
  DrawFloorAndCeiling(cell.Feature, tile, marker, dark);

  const auto drawSide = [&](auto polygons, int32_t which) {
    TQuad face{};
    TQuad door{};
    polygons(slot, face, door);
    DrawFace(ViewSideKind(Maze.Facing, cell, which), face, door, dark);
  };
  drawSide(FrontFacePolygons, FrontSide);
  if (drawLeft) drawSide(LeftFacePolygons, LeftSide);
  if (drawRight) drawSide(RightFacePolygons, RightSide);
}

void TGame::DrawFace(TSide kind, const TQuad& face, const TQuad& inset, bool dark) {
  TCanvas& canvas = Canvas();
  if (dark) {
    // Even an open side of a dark cell is painted, so nothing beyond it shows.
    canvas.PenColor = Colors::Black;
    canvas.FillColor = Colors::Black;
    canvas.Polygon(face);
    return;
  }
  const TPalette& palette = Maze.Palette;
  canvas.PenColor = palette.LineColor;
  canvas.FillColor = palette.WallColor;
  if (kind != TSide::Open) canvas.Polygon(face);
  canvas.PenColor = palette.DoorLineColor;
  canvas.FillColor = palette.DoorColor;
  if (kind == TSide::Door) canvas.Polygon(inset);
}

void TGame::DrawFloorAndCeiling(TFeature feature, TQuad& tile, TQuad& inset, bool dark) {
  TCanvas& canvas = Canvas();
  if (dark) {
    canvas.PenColor = Colors::Black;
    canvas.FillColor = Colors::Black;
    canvas.Polygon(tile);
    MirrorToCeiling(tile, inset);
    canvas.Polygon(tile);
    return;
  }
  const TPalette& palette = Maze.Palette;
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

}  // namespace quorvanel
