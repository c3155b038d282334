#include "view/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/utf8.h"
#include "view/font.h"

namespace quorvanel {

void TCanvas::SetSize(int32_t width, int32_t height) {
  PixelWidth = std::max(width, 0);
  PixelHeight = std::max(height, 0);
  Data.assign(static_cast<std::size_t>(PixelWidth) * static_cast<std::size_t>(PixelHeight) * 3, 0);
}

TColor TCanvas::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= PixelWidth || y >= PixelHeight) return Colors::Black;
  const uint8_t* p = &Data[(static_cast<std::size_t>(y) * PixelWidth + x) * 3];
  return (TColor{p[0]} << 16) | (TColor{p[1]} << 8) | p[2];
}

void TCanvas::SetPixel(int32_t x, int32_t y, TColor color) {
  if (x < 0 || y < 0 || x >= PixelWidth || y >= PixelHeight) return;
  uint8_t* p = &Data[(static_cast<std::size_t>(y) * PixelWidth + x) * 3];
  p[0] = static_cast<uint8_t>(color >> 16);
  p[1] = static_cast<uint8_t>(color >> 8);
  p[2] = static_cast<uint8_t>(color);
}

void TCanvas::FillSpan(int32_t y, int32_t x0, int32_t x1, TColor color) {
  if (y < 0 || y >= PixelHeight) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, PixelWidth);
  if (x0 >= x1) return;
  const auto r = static_cast<uint8_t>(color >> 16);
  const auto g = static_cast<uint8_t>(color >> 8);
  const auto b = static_cast<uint8_t>(color);
  uint8_t* p = &Data[(static_cast<std::size_t>(y) * PixelWidth + x0) * 3];
  for (int32_t x = x0; x < x1; ++x) {
    *p++ = r;
    *p++ = g;
    *p++ = b;
  }
}

void TCanvas::FillArea(int32_t left, int32_t top, int32_t right, int32_t bottom, TColor color) {
  for (int32_t y = std::max(top, 0); y < std::min(bottom, PixelHeight); ++y) {
    FillSpan(y, left, right, color);
  }
}

void TCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (right <= left || bottom <= top) return;
  FillArea(left, top, right, bottom, FillColor);
  FillSpan(top, left, right, PenColor);
  FillSpan(bottom - 1, left, right, PenColor);
  for (int32_t y = top; y < bottom; ++y) {
    SetPixel(left, y, PenColor);
    SetPixel(right - 1, y, PenColor);
  }
}

void TCanvas::LineTo(int32_t x, int32_t y) {
  // Bresenham from the current point; the end pixel is left out, so joined lines meet once.
  int32_t cx = Cursor.X;
  int32_t cy = Cursor.Y;
  const int32_t dx = std::abs(x - cx);
  const int32_t dy = -std::abs(y - cy);
  const int32_t sx = cx < x ? 1 : -1;
  const int32_t sy = cy < y ? 1 : -1;
  int32_t err = dx + dy;
  while (cx != x || cy != y) {
    SetPixel(cx, cy, PenColor);
    const int32_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      cx += sx;
    }
    if (e2 <= dx) {
      err += dx;
      cy += sy;
    }
  }
  Cursor = {x, y};
}

void TCanvas::Polygon(std::span<const TPoint> points) {
  if (points.empty()) return;
  int32_t top = points[0].Y;
  int32_t bottom = points[0].Y;
  for (const TPoint& p : points) {
    top = std::min(top, p.Y);
    bottom = std::max(bottom, p.Y);
  }
  // Alternate (even-odd) filling: a pixel is inside when its centre is.
  std::vector<double>& crossings = Crossings;
  for (int32_t y = std::max(top, 0); y < std::min(bottom, PixelHeight); ++y) {
    const double yc = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const TPoint& a = points[i];
      const TPoint& b = points[(i + 1) % points.size()];
      if ((a.Y <= yc && yc < b.Y) || (b.Y <= yc && yc < a.Y)) {
        crossings.push_back(a.X + (yc - a.Y) * (b.X - a.X) / static_cast<double>(b.Y - a.Y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const auto x0 = static_cast<int32_t>(std::ceil(crossings[i] - 0.5));
      const auto x1 = static_cast<int32_t>(std::ceil(crossings[i + 1] - 0.5));
      FillSpan(y, x0, x1, FillColor);
    }
  }
  MoveTo(points.back().X, points.back().Y);
  for (const TPoint& p : points) LineTo(p.X, p.Y);
}

void TCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (right <= left || bottom <= top) return;
  const double cx = (left + right) / 2.0;
  const double cy = (top + bottom) / 2.0;
  const double rx = (right - left) / 2.0;
  const double ry = (bottom - top) / 2.0;
  const auto inside = [&](int32_t x, int32_t y) {
    if (x < left || x >= right || y < top || y >= bottom) return false;
    const double nx = (x + 0.5 - cx) / rx;
    const double ny = (y + 0.5 - cy) / ry;
    return nx * nx + ny * ny <= 1.0;
  };
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = left; x < right; ++x) {
      if (!inside(x, y)) continue;
      const bool edge =
          !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      SetPixel(x, y, edge ? PenColor : FillColor);
    }
  }
}

int32_t TCanvas::TextWidth(std::string_view text) const {
  int32_t width = 0;
  for (std::size_t pos = 0; pos < text.size();) width += GlyphFor(NextCodePoint(text, pos)).Width;
  return width;
}

void TCanvas::TextOut(int32_t x, int32_t y, std::string_view text) {
  FillArea(x, y, x + TextWidth(text), y + GlyphHeight, FillColor);
  int32_t penX = x;
  for (std::size_t pos = 0; pos < text.size();) {
    const TGlyph& glyph = GlyphFor(NextCodePoint(text, pos));
    for (int32_t row = 0; row < GlyphHeight; ++row) {
      const uint16_t bits = glyph.Rows[row];
      if (bits == 0) continue;
      for (int32_t col = 0; col < glyph.Width; ++col) {
        if (bits & (0x8000u >> col)) SetPixel(penX + col, y + row, Font.Color);
      }
    }
    penX += glyph.Width;
  }
}

void TCanvas::Draw(int32_t x, int32_t y, const TCanvas& picture) {
  const int32_t x0 = std::max(x, 0);
  const int32_t x1 = std::min(x + picture.Width(), PixelWidth);
  if (x0 >= x1) return;
  for (int32_t row = 0; row < picture.Height(); ++row) {
    const int32_t ty = y + row;
    if (ty < 0 || ty >= PixelHeight) continue;
    const uint8_t* from =
        picture.Pixels() + (static_cast<std::size_t>(row) * picture.Width() + (x0 - x)) * 3;
    uint8_t* to = &Data[(static_cast<std::size_t>(ty) * PixelWidth + x0) * 3];
    std::copy(from, from + static_cast<std::size_t>(x1 - x0) * 3, to);
  }
}

}  // namespace quorvanel
