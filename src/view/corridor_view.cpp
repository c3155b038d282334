#include "view/corridor_view.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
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

// For each step, its open pixels: those it may paint that no later step's tiles and no frame
// line paint over. A step whose open pixels the opaque faces after it cover whole cannot show,
// and is not painted. Worked out once, by painting every shape, so that it follows the canvas's
// pixel rules exactly: the later faces that paint over some of the open pixels, and for every
// set of them that may be opaque at once, whether they cover them all.
struct TStepCover {
  struct TFace {
    uint8_t Step;
    uint8_t Side;
  };
  std::vector<TFace> Faces;
  // Bit f of the index: face f is opaque; true when those faces cover every open pixel.
  std::vector<bool> Hidden;
};
struct TViewCover {
  std::array<TStepCover, PaintOrder.size()> Steps;
  // The pixels of the view's square that no step's floor or ceiling tile and no frame line
  // paints, as rectangles: all the clearing must reach. Every tile pixel is painted in the end,
  // by its step or, where that is hidden, by the faces that hide it.
  std::vector<TRect> Bare;
};

// Fills `hidden` for every set of the faces from `next` on, joined to the pixels `covered`
// already: a face either joins the set or not.
void TableHidden(const std::vector<std::vector<uint64_t>>& faces, std::size_t next, uint32_t mask,
                 const std::vector<uint64_t>& covered, const std::vector<uint64_t>& full,
                 std::vector<bool>& hidden) {
  if (next == faces.size()) {
    hidden[mask] = covered == full;
    return;
  }
  TableHidden(faces, next + 1, mask, covered, full, hidden);
  std::vector<uint64_t> with = covered;
  for (std::size_t w = 0; w < with.size(); ++w) with[w] |= faces[next][w];
  TableHidden(faces, next + 1, mask | (uint32_t{1} << next), with, full, hidden);
}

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
  std::vector<bool> tiled = frame;
  for (const TStepShapes& step : shapes) {
    for (const uint32_t pixel : step.Tiles) tiled[pixel] = true;
  }
  for (int32_t y = CorridorViewRect.Top; y < CorridorViewRect.Bottom; ++y) {
    for (int32_t x = CorridorViewRect.Left; x < CorridorViewRect.Right;) {
      const auto bare = [&](int32_t at) {
        return at < CorridorViewRect.Right &&
               !tiled[static_cast<std::size_t>(y * ScreenWidth + at)];
      };
      if (!bare(x)) {
        ++x;
        continue;
      }
      int32_t end = x;
      while (bare(end)) ++end;
      // A run under the same run of the row above makes that rectangle taller.
      TRect* above = nullptr;
      for (TRect& rect : cover.Bare) {
        if (rect.Bottom == y && rect.Left == x && rect.Right == end) above = &rect;
      }
      if (above != nullptr) {
        above->Bottom = y + 1;
      } else {
        cover.Bare.push_back({x, y, end, y + 1});
      }
      x = end;
    }
  }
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
    TStepCover& step = cover.Steps[i];
    const std::size_t words = (open.size() + 63) / 64;
    std::vector<std::vector<uint64_t>> faces;
    for (std::size_t j = i + 1; j < PaintOrder.size(); ++j) {
      for (std::size_t side = 0; side < 3; ++side) {
        std::vector<uint64_t> bits(words, 0);
        bool any = false;
        for (const uint32_t pixel : shapes[j].Faces[side]) {
          const auto at = std::lower_bound(open.begin(), open.end(), pixel);
          if (at == open.end() || *at != pixel) continue;
          const auto k = static_cast<std::size_t>(at - open.begin());
          bits[k / 64] |= uint64_t{1} << (k % 64);
          any = true;
        }
        if (!any) continue;
        step.Faces.push_back({static_cast<uint8_t>(j), static_cast<uint8_t>(side)});
        faces.push_back(std::move(bits));
      }
    }
    // A handful of faces reach any one step, so the table stays small.
    if (faces.size() > 16) throw std::logic_error("too many faces over one view cell");
    std::vector<uint64_t> full(words, ~uint64_t{0});
    if (open.size() % 64 != 0) full.back() = (uint64_t{1} << (open.size() % 64)) - 1;
    step.Hidden.assign(std::size_t{1} << faces.size(), false);
    TableHidden(faces, 0, 0, std::vector<uint64_t>(words, 0), full, step.Hidden);
  }
  return cover;
}

const TViewCover& ViewCover() {
  static const TViewCover cover = BuildViewCover();
  return cover;
}

constexpr std::array<int32_t, 3> SideOfFace = {FrontSide, LeftSide, RightSide};

// Which faces of the steps paint over what lies behind them in this scene: bit 3 j + side
// (front, left, right) for step j, when the side is not open or the cell is dark.
uint64_t OpaqueFaces(const TCorridorScene& scene) {
  uint64_t opaque = 0;
  for (std::size_t j = 0; j < PaintOrder.size(); ++j) {
    const TMazeCell& cell = scene.Cells[static_cast<std::size_t>(PaintOrder[j].Slot)];
    for (std::size_t side = 0; side < 3; ++side) {
      if (cell.Dark == 1 || ViewSideKind(scene.Facing, cell, SideOfFace[side]) != TSide::Open) {
        opaque |= uint64_t{1} << (3 * j + side);
      }
    }
  }
  return opaque;
}

// Whether the faces painted after step i, opaque as `opaque` has them, leave nothing of it to
// show.
bool StepHidden(uint64_t opaque, std::size_t i) {
  const TStepCover& step = ViewCover().Steps[i];
  uint32_t mask = 0;
  for (std::size_t f = 0; f < step.Faces.size(); ++f) {
    const TStepCover::TFace face = step.Faces[f];
    if ((opaque >> (3 * face.Step + face.Side)) & 1) mask |= uint32_t{1} << f;
  }
  return step.Hidden[mask];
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
  if (everyCell) {
    canvas.Rectangle(CorridorViewRect.Left, CorridorViewRect.Top, CorridorViewRect.Right,
                     CorridorViewRect.Bottom);
  } else {
    // Only where nothing painted later is sure to come.
    for (const TRect& bare : ViewCover().Bare) canvas.Fill(bare, Colors::Black);
  }
  // A cell that walls or darkness nearer the party hide whole is left out.
  const uint64_t opaque = everyCell ? 0 : OpaqueFaces(scene);
  for (std::size_t i = 0; i < PaintOrder.size(); ++i) {
    if (!everyCell && StepHidden(opaque, i)) continue;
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
