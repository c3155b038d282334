#include "view/position_panel.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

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

// What DrawMapCell paints depends on the cell's colour (unseen, dark or lit), whether it is
// known at all, and each side's being open, a door or a wall: each picture is made once and
// copied row by row.
constexpr std::size_t SideKinds = 3;
constexpr std::size_t MapCellLooks = 1 + 3 * SideKinds * SideKinds * SideKinds * SideKinds;
constexpr std::size_t MapCellBytes = std::size_t{3} * MapCellSize * MapCellSize;
using TMapCellImages = std::array<std::array<uint8_t, MapCellBytes>, MapCellLooks>;

std::size_t MapCellLook(const TMazeCell& cell) {
  if (cell.Seen == 0 && cell.Mapped == 0) return 0;
  std::size_t look = cell.Seen == 0 ? 0 : cell.Dark != 0 ? 1 : 2;
  for (const TMapSide& side : MapSides) {
    const TSide kind = SideOf(cell, side.Side);
    look = look * SideKinds + (kind == TSide::Open ? 0 : kind == TSide::Door ? 2 : 1);
  }
  return 1 + look;
}

const TMapCellImages& MapCellImages() {
  static const TMapCellImages images = [] {
    TMapCellImages made{};
    TCanvas scratch(MapCellSize, MapCellSize);
    const auto make = [&](const TMazeCell& cell) {
      DrawMapCell(scratch, cell, 0, 0);
      std::copy(scratch.Pixels(), scratch.Pixels() + MapCellBytes, made[MapCellLook(cell)].begin());
    };
    make(TMazeCell{});
    constexpr std::array<TSide, SideKinds> kinds = {TSide::Open, TSide::Wall, TSide::Door};
    for (const auto& [seen, dark] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{1, 0}}) {
      for (std::size_t k = 0; k < SideKinds * SideKinds * SideKinds * SideKinds; ++k) {
        TMazeCell cell;
        cell.Seen = static_cast<uint8_t>(seen);
        cell.Mapped = 1;
        cell.Dark = static_cast<uint8_t>(dark);
        cell.WallN = kinds[k / 27];
        cell.WallS = kinds[k / 9 % 3];
        cell.WallE = kinds[k / 3 % 3];
        cell.WallW = kinds[k % 3];
        make(cell);
      }
    }
    return made;
  }();
  return images;
}

void DrawMapCellAt(TCanvas& canvas, const TFloorMap& scene, int32_t x, int32_t y) {
  const TMazeCell& cell = scene.Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
  const int32_t left = MapOrigin.X + MapCellSize * x;
  const int32_t top = MapOrigin.Y + MapCellSize * y;
  const TRect clip = canvas.CurrentClip();
  const int32_t x0 = std::max(left, clip.Left);
  const int32_t x1 = std::min(left + MapCellSize, clip.Right);
  const int32_t y0 = std::max(top, clip.Top);
  const int32_t y1 = std::min(top + MapCellSize, clip.Bottom);
  if (x0 >= x1 || y0 >= y1) return;
  const uint8_t* image = MapCellImages()[MapCellLook(cell)].data();
  const std::size_t stride = std::size_t{3} * static_cast<std::size_t>(canvas.Width());
  uint8_t* to = canvas.Pixels() + static_cast<std::size_t>(y0) * stride +
                std::size_t{3} * static_cast<std::size_t>(x0);
  const uint8_t* from = image + std::size_t{3} * (static_cast<std::size_t>(y0 - top) * MapCellSize +
                                                  static_cast<std::size_t>(x0 - left));
  constexpr std::size_t Row = std::size_t{3} * MapCellSize;
  if (x1 - x0 == MapCellSize) {
    for (int32_t row = y0; row < y1; ++row, to += stride, from += Row) std::memcpy(to, from, Row);
    return;
  }
  const std::size_t bytes = std::size_t{3} * static_cast<std::size_t>(x1 - x0);
  for (int32_t row = y0; row < y1; ++row, to += stride, from += Row) std::memcpy(to, from, bytes);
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
  // Every cell paints its square whole, so the box is painted only around the cells' square:
  // in four bands, each inside the clip the map is painted in.
  constexpr TRect Cells = {MapOrigin.X, MapOrigin.Y, MapOrigin.X + MapCellSize * FloorSize,
                           MapOrigin.Y + MapCellSize * FloorSize};
  constexpr std::array<TRect, 4> Around = {{
      {MapRect.Left, MapRect.Top, MapRect.Right, Cells.Top},
      {MapRect.Left, Cells.Bottom, MapRect.Right, MapRect.Bottom},
      {MapRect.Left, Cells.Top, Cells.Left, Cells.Bottom},
      {Cells.Right, Cells.Top, MapRect.Right, Cells.Bottom},
  }};
  const TRect clip = canvas.CurrentClip();
  for (const TRect& band : Around) {
    canvas.SetClip({std::max(band.Left, clip.Left), std::max(band.Top, clip.Top),
                    std::min(band.Right, clip.Right), std::min(band.Bottom, clip.Bottom)});
    DrawFramedBox(canvas, MapRect);
  }
  canvas.SetClip(clip);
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
