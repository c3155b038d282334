#include "view/corridor_view.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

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

// Which pixels of the screen a shape paints, by the canvas's own rules; the scratch canvas is
// black again afterwards.
std::vector<uint32_t> ShapePixels(TCanvas& scratch, const TQuad& shape) {
  scratch.PenColor = Colors::White;
  scratch.FillColor = Colors::White;
  scratch.Polygon(shape);
  int32_t left = scratch.Width(), top = scratch.Height(), right = 0, bottom = 0;
  for (const TPoint& p : shape) {
    left = std::min(left, p.X - 1);
    top = std::min(top, p.Y - 1);
    right = std::max(right, p.X + 2);
    bottom = std::max(bottom, p.Y + 2);
  }
  std::vector<uint32_t> pixels;
  for (int32_t y = std::max(top, 0); y < std::min(bottom, scratch.Height()); ++y) {
    for (int32_t x = std::max(left, 0); x < std::min(right, scratch.Width()); ++x) {
      if (scratch.Pixel(x, y) == Colors::Black) continue;
      pixels.push_back(static_cast<uint32_t>(y * scratch.Width() + x));
      scratch.SetPixel(x, y, Colors::Black);
    }
  }
  return pixels;
}

// The shapes of one step, as DrawViewCell paints them: the floor and ceiling tiles, which are
// always painted, and each face with its door panel, painted over what lies behind when the
// side is not open or the cell is dark.
struct TStepShapes {
  std::vector<uint32_t> Tiles;
  std::vector<uint32_t> Insets;
  // Front, left, right; empty where the step does not draw that side.
  std::array<std::vector<uint32_t>, 3> Faces;
};

TStepShapes StepShapes(TCanvas& scratch, const TViewStep& step) {
  TStepShapes shapes;
  const auto add = [&](std::vector<uint32_t>& to, const TQuad& shape) {
    const std::vector<uint32_t> pixels = ShapePixels(scratch, shape);
    to.insert(to.end(), pixels.begin(), pixels.end());
  };
  TQuad tile{};
  TQuad marker{};
  FloorPolygons(step.Slot, tile, marker);
  add(shapes.Tiles, tile);
  add(shapes.Insets, marker);
  MirrorToCeiling(tile, marker);
  add(shapes.Tiles, tile);
  add(shapes.Insets, marker);
  const auto side = [&](auto polygons, std::size_t which) {
    TQuad face{};
    TQuad door{};
    polygons(step.Slot, face, door);
    add(shapes.Faces[which], face);
    add(shapes.Insets, door);
  };
  side(FrontFacePolygons, 0);
  if (step.DrawLeft) side(LeftFacePolygons, 1);
  if (step.DrawRight) side(RightFacePolygons, 2);
  return shapes;
}

// For each step, the pixels it may paint that no later step's tiles and no frame line paint
// over, and for each later step's face the bits of those pixels it paints over: a step whose
// pixels the opaque faces after it cover whole cannot show, and is not painted. Worked out once,
// by painting every shape, so that it follows the canvas's pixel rules exactly.
struct TStepCover {
  std::vector<uint32_t> Open;
  std::array<std::array<std::vector<uint64_t>, 3>, PaintOrder.size()> Faces;
};
using TViewCover = std::array<TStepCover, PaintOrder.size()>;

TViewCover BuildViewCover() {
  TCanvas scratch(ScreenWidth, ScreenHeight);
  std::array<TStepShapes, PaintOrder.size()> shapes;
  for (std::size_t i = 0; i < PaintOrder.size(); ++i)
    shapes[i] = StepShapes(scratch, PaintOrder[i]);
  std::vector<bool> frame(static_cast<std::size_t>(ScreenWidth) * ScreenHeight, false);
  DrawEtchedViewFrame(scratch);
  for (int32_t y = 0; y < ScreenHeight; ++y) {
    for (int32_t x = 0; x < ScreenWidth; ++x) {
      if (scratch.Pixel(x, y) != Colors::Black)
        frame[static_cast<std::size_t>(y * ScreenWidth + x)] = true;
    }
  }
  TViewCover cover;
  for (std::size_t i = 0; i < PaintOrder.size(); ++i) {
    std::vector<bool> covered = frame;
    for (std::size_t j = i + 1; j < PaintOrder.size(); ++j) {
      for (const uint32_t pixel : shapes[j].Tiles) covered[pixel] = true;
    }
    std::vector<uint32_t> open;
    for (const auto* list : {&shapes[i].Tiles, &shapes[i].Insets, &shapes[i].Faces[0],
                             &shapes[i].Faces[1], &shapes[i].Faces[2]}) {
      for (const uint32_t pixel : *list) {
        if (!covered[pixel]) open.push_back(pixel);
      }
    }
    std::sort(open.begin(), open.end());
    open.erase(std::unique(open.begin(), open.end()), open.end());
    TStepCover& step = cover[i];
    step.Open = open;
    const std::size_t words = (open.size() + 63) / 64;
    for (std::size_t j = i + 1; j < PaintOrder.size(); ++j) {
      for (std::size_t side = 0; side < 3; ++side) {
        const std::vector<uint32_t>& face = shapes[j].Faces[side];
        if (face.empty()) continue;
        std::vector<uint64_t> bits(words, 0);
        for (const uint32_t pixel : face) {
          const auto at = std::lower_bound(open.begin(), open.end(), pixel);
          if (at == open.end() || *at != pixel) continue;
          const auto k = static_cast<std::size_t>(at - open.begin());
          bits[k / 64] |= uint64_t{1} << (k % 64);
        }
        step.Faces[j][side] = std::move(bits);
      }
    }
  }
  return cover;
}

const TViewCover& ViewCover() {
  static const TViewCover cover = BuildViewCover();
  return cover;
}

constexpr std::array<int32_t, 3> SideOfFace = {FrontSide, LeftSide, RightSide};

// Whether the faces painted after step i, as the scene has them, leave nothing of it to show.
bool StepHidden(const TCorridorScene& scene, std::size_t i) {
  const TStepCover& step = ViewCover()[i];
  const std::size_t count = step.Open.size();
  if (count == 0) return true;
  std::array<const std::vector<uint64_t>*, 3 * PaintOrder.size()> opaque{};
  std::size_t faces = 0;
  for (std::size_t j = i + 1; j < PaintOrder.size(); ++j) {
    const TMazeCell& cell = scene.Cells[static_cast<std::size_t>(PaintOrder[j].Slot)];
    for (std::size_t side = 0; side < 3; ++side) {
      const std::vector<uint64_t>& face = step.Faces[j][side];
      if (face.empty()) continue;
      if (cell.Dark != 1 && ViewSideKind(scene.Facing, cell, SideOfFace[side]) == TSide::Open) {
        continue;
      }
      opaque[faces++] = &face;
    }
  }
  if (faces == 0) return false;
  // Word by word, so that a cell with something to show is found at its first open pixels.
  const std::size_t words = (count + 63) / 64;
  const std::size_t tail = count - (words - 1) * 64;
  for (std::size_t w = 0; w < words; ++w) {
    uint64_t covered = 0;
    for (std::size_t f = 0; f < faces; ++f) covered |= (*opaque[f])[w];
    const uint64_t full = w + 1 < words || tail == 64 ? ~uint64_t{0} : (uint64_t{1} << tail) - 1;
    if (covered != full) return false;
  }
  return true;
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

namespace {

void PaintCorridorView(TCanvas& canvas, const TCorridorScene& scene, bool everyCell) {
  // The clearing rectangle's ring is covered by the frame lines but for two corners, which the
  // own cell's floor and ceiling tiles paint over: its pen never shows.
  canvas.PenColor = Colors::Black;
  canvas.FillColor = Colors::Black;
  canvas.Rectangle(CorridorViewRect.Left, CorridorViewRect.Top, CorridorViewRect.Right,
                   CorridorViewRect.Bottom);
  // A cell that walls or darkness nearer the party hide whole is left out.
  for (std::size_t i = 0; i < PaintOrder.size(); ++i) {
    if (!everyCell && StepHidden(scene, i)) continue;
    DrawViewCell(canvas, scene, PaintOrder[i].Slot, PaintOrder[i].DrawLeft,
                 PaintOrder[i].DrawRight);
  }
  DrawEtchedViewFrame(canvas);

  canvas.Font.Color = Colors::White;
  if (scene.DarkHere) DrawNotice(canvas, "DARK!!");
  if (scene.Oops) DrawNotice(canvas, "OOPS!!");
}

}  // namespace

void DrawCorridorView(TCanvas& canvas, const TCorridorScene& scene) {
  PaintCorridorView(canvas, scene, false);
}

void DrawCorridorViewEveryCell(TCanvas& canvas, const TCorridorScene& scene) {
  PaintCorridorView(canvas, scene, true);
}

}  // namespace quorvanel
