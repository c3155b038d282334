#include "view/position_panel.h"

#include <array>
#include <string>
#include <string_view>

#include "core/kinds.h"
#include "view/framed_box.h"
#include "view/screen_layout.h"
#include "view/translation.h"

namespace quorvanel {

namespace {

constexpr int32_t TextLeft = 304;
constexpr std::array<int32_t, 4> TextRows = {4, 24, 44, 64};
constexpr int32_t CompassLeft = 500;
constexpr std::array<int32_t, 5> CompassRowTops = {4, 19, 34, 49, 64};

// A map side's wall line and door tick, as offsets from its cell's top-left corner; lines
// leave out their end point.
struct TMapSide {
  TFacing Side;
  TPoint WallFrom;
  TPoint WallTo;
  TPoint TickFrom;
  TPoint TickTo;
};

// In the order the sides are drawn.
// clang-format off
// Side             Wall from  Wall to    Tick from  Tick to
constexpr std::array<TMapSide, 4> MapSides = {{
  {TFacing::North, {0, 0},    {20, 0},   {8, 1},    {12, 1}},
  {TFacing::South, {0, 19},   {20, 19},  {8, 18},   {12, 18}},
  {TFacing::East,  {19, 0},   {19, 20},  {18, 8},   {18, 12}},
  {TFacing::West,  {0, 0},    {0, 20},   {1, 8},    {1, 12}},
}};
// clang-format on

// The party's disc inside its square.
constexpr int32_t DiscInset = 2;

void DrawMapCell(TCanvas& canvas, const TMazeCell& cell, int32_t left, int32_t top) {
  const bool unknown = cell.Seen == 0 && cell.Mapped == 0;
  if (cell.Seen == 0) {
    canvas.PenColor = Colors::Silver;
    canvas.FillColor = Colors::Grey;
  } else if (cell.Dark != 0) {
    canvas.PenColor = Colors::Black;
    canvas.FillColor = Colors::Black;
  } else {
    canvas.PenColor = Colors::Green;
    canvas.FillColor = Colors::Green;
  }
  canvas.Rectangle(left, top, left + MapCellSize, top + MapCellSize);
  if (unknown) return;

  canvas.PenColor = Colors::White;
  for (const TMapSide& side : MapSides) {
    const TSide kind = SideOf(cell, side.Side);
    if (kind == TSide::Open) continue;
    canvas.MoveTo(left + side.WallFrom.X, top + side.WallFrom.Y);
    canvas.LineTo(left + side.WallTo.X, top + side.WallTo.Y);
    if (kind != TSide::Door) continue;
    canvas.MoveTo(left + side.TickFrom.X, top + side.TickFrom.Y);
    canvas.LineTo(left + side.TickTo.X, top + side.TickTo.Y);
  }
}

void DrawMapCellAt(TCanvas& canvas, const TFloorMap& scene, int32_t x, int32_t y) {
  DrawMapCell(canvas, scene.Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)],
              MapOrigin.X + MapCellSize * x, MapOrigin.Y + MapCellSize * y);
}

void DrawDisc(TCanvas& canvas, const TFloorMap& scene) {
  const int32_t discLeft = MapOrigin.X + MapCellSize * scene.PosX + DiscInset;
  const int32_t discTop = MapOrigin.Y + MapCellSize * scene.PosY + DiscInset;
  canvas.PenColor = Colors::White;
  canvas.FillColor = Colors::Red;
  canvas.Ellipse(discLeft, discTop, discLeft + MapCellSize - 2 * DiscInset,
                 discTop + MapCellSize - 2 * DiscInset);
}

}  // namespace

std::array<std::string, 4> PositionTextLines(const TPositionText& scene) {
  // Y counts up from the map's bottom row.
  const std::string position = "地下 " + std::to_string(scene.Floor) + "階 " +
                               "X:" + std::to_string(scene.PosX) +
                               "/Y:" + std::to_string(ShownY(scene.PosY));
  const std::string target = "地下 " + std::to_string(scene.TargetFloor) + "階";
  return {Translate(scene.Language, "現在位置"), Translate(scene.Language, position),
          Translate(scene.Language, "目標地点"), Translate(scene.Language, target)};
}

void DrawPositionText(TCanvas& canvas, const TPositionText& scene) {
  DrawFramedBox(canvas, PositionTextRect);
  const std::array<std::string, 4> lines = PositionTextLines(scene);
  canvas.Font.Color = Colors::White;
  for (std::size_t i = 0; i < lines.size(); ++i) canvas.TextOut(TextLeft, TextRows[i], lines[i]);
}

void DrawCompass(TCanvas& canvas, TFacing facing) {
  const std::size_t row = IndexOf(facing);
  if (row >= CompassRows.size()) return;
  canvas.Font.Color = Colors::White;
  canvas.FillColor = Colors::Black;
  for (std::size_t line = 0; line < CompassRowTops.size(); ++line) {
    canvas.TextOut(CompassLeft, CompassRowTops[line], CompassRows[row][line]);
  }
}

TRect PositionTextBand(const TPositionText& scene, const TPositionText& before) {
  // The second line tells the place, the fourth the floor the party is sent to; the other two
  // never change.
  const auto band = [](std::size_t line) {
    return TRect{PositionTextRect.Left, TextRows[line], PositionTextRect.Right,
                 TextRows[line] + GlyphHeight};
  };
  const bool place =
      scene.Floor != before.Floor || scene.PosX != before.PosX || scene.PosY != before.PosY;
  const bool target = scene.TargetFloor != before.TargetFloor;
  if (scene.Language != before.Language) return PositionTextRect;
  if (place && target)
    return {PositionTextRect.Left, TextRows[1], PositionTextRect.Right, TextRows[3] + GlyphHeight};
  if (target) return band(3);
  return band(1);
}

TCompassShape CompassShape(TFacing facing) {
  TCompassShape shape;
  if (IndexOf(facing) >= CompassRows.size()) return shape;
  // Each row is five full-width characters, each painted with its cell.
  for (const int32_t top : CompassRowTops) {
    shape.Rects[shape.Count++] = {CompassLeft, top, CompassLeft + 5 * FullWidth, top + GlyphHeight};
  }
  return shape;
}

void DrawFloorMap(TCanvas& canvas, const TFloorMap& scene) {
  DrawFramedBox(canvas, MapRect);
  for (int32_t x = 0; x < FloorSize; ++x) {
    for (int32_t y = 0; y < FloorSize; ++y) DrawMapCellAt(canvas, scene, x, y);
  }
  DrawDisc(canvas, scene);
}

void DrawFloorMapChanges(TCanvas& canvas, const TFloorMap& before, const TFloorMap& now) {
  // Each cell paints its own square whole and the disc lies inside one: the cells that changed
  // and those the disc leaves or enters are all that differ.
  const auto holdsDisc = [](const TFloorMap& map, int32_t x, int32_t y) {
    return map.PosX == x && map.PosY == y;
  };
  for (int32_t x = 0; x < FloorSize; ++x) {
    for (int32_t y = 0; y < FloorSize; ++y) {
      const auto ux = static_cast<std::size_t>(x);
      const auto uy = static_cast<std::size_t>(y);
      if (before.Cells[ux][uy] == now.Cells[ux][uy] && !holdsDisc(before, x, y) &&
          !holdsDisc(now, x, y)) {
        continue;
      }
      DrawMapCellAt(canvas, now, x, y);
    }
  }
  DrawDisc(canvas, now);
}

void DrawPositionPanel(TCanvas& canvas, const TPositionScene& scene) {
  // The two boxes do not overlap: either may be painted alone, the compass over its box.
  DrawPositionText(canvas, scene.Text);
  DrawCompass(canvas, scene.Text.Facing);
  DrawFloorMap(canvas, scene.Map);
}

}  // namespace quorvanel
