#include "view/canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/utf8.h"
#include "view/font.h"

namespace quorvanel {

void TCanvas::SetSize(int32_t width, int32_t height) {
  // The cached spans are clipped to the old size.
  ClearSpanCache();
  PixelWidth = std::max(width, 0);
  PixelHeight = std::max(height, 0);
  Clip = ClipRect();
  // Counted in 64 bits: with a 32-bit size_t the product could wrap to a small buffer that the
  // pixels would then overrun.
  const uint64_t bytes =
      uint64_t{static_cast<uint32_t>(PixelWidth)} * static_cast<uint32_t>(PixelHeight) * 3;
  if (bytes > Data.max_size()) throw std::length_error("canvas too large");
  Data.assign(static_cast<std::size_t>(bytes), 0);
}

TColor TCanvas::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= PixelWidth || y >= PixelHeight) return Colors::Black;
  const uint8_t* p = &Data[(static_cast<std::size_t>(y) * PixelWidth + x) * 3];
  return (TColor{p[0]} << 16) | (TColor{p[1]} << 8) | p[2];
}

void TCanvas::SetClip(const TRect& area) {
  Clip = {std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, PixelWidth),
          std::min(area.Bottom, PixelHeight)};
  if (Clip.Right < Clip.Left) Clip.Right = Clip.Left;
  if (Clip.Bottom < Clip.Top) Clip.Bottom = Clip.Top;
}

void TCanvas::SetPixel(int32_t x, int32_t y, TColor color) {
  if (x < Clip.Left || y < Clip.Top || x >= Clip.Right || y >= Clip.Bottom) return;
  uint8_t* p = &Data[(static_cast<std::size_t>(y) * PixelWidth + x) * 3];
  p[0] = static_cast<uint8_t>(color >> 16);
  p[1] = static_cast<uint8_t>(color >> 8);
  p[2] = static_cast<uint8_t>(color);
}

namespace {

// Sixteen pixels of the colour, three bytes each: made in registers for every fill, since pen
// and fill take turns all through a frame. Eight pixels are three words, the bytes R G B over
// and over, in memory order; the same sixteen pixels as three 16-byte values for long runs.
using TBytes16 = uint8_t __attribute__((vector_size(16)));
struct TPattern {
  std::array<uint8_t, 48> Bytes;
  TBytes16 A, B, C;
};

inline TPattern PatternOf(TColor color) {
  const uint64_t c = (uint64_t{(color >> 16) & 0xFF}) | (uint64_t{(color >> 8) & 0xFF} << 8) |
                     (uint64_t{color & 0xFF} << 16);
  const std::array<uint64_t, 3> words = {
      c | c << 24 | c << 48, c >> 16 | c << 8 | c << 32 | c << 56, c >> 8 | c << 16 | c << 40};
  static_assert(std::endian::native == std::endian::little);
  TPattern pattern;
  std::memcpy(pattern.Bytes.data(), words.data(), 24);
  std::memcpy(pattern.Bytes.data() + 24, words.data(), 24);
  std::memcpy(&pattern.A, pattern.Bytes.data(), 16);
  std::memcpy(&pattern.B, pattern.Bytes.data() + 16, 16);
  std::memcpy(&pattern.C, pattern.Bytes.data() + 32, 16);
  return pattern;
}

// Whole runs of pixels at a time, from a pattern of whole pixels: every frame repaints most of
// the screen, in spans.
inline void StoreRun(uint8_t* p, std::size_t bytes, const TPattern& pattern) {
  if (bytes < 48) {
    // Short runs, most of a frame's, in two stores of a fixed size that may overlap in the
    // middle; each starts on a pixel, so both write the pattern's bytes in place.
    const uint8_t* from = pattern.Bytes.data();
    if (bytes >= 24) {
      std::memcpy(p, from, 24);
      std::memcpy(p + bytes - 24, from, 24);
    } else if (bytes >= 12) {
      std::memcpy(p, from, 12);
      std::memcpy(p + bytes - 12, from, 12);
    } else if (bytes >= 6) {
      std::memcpy(p, from, 6);
      std::memcpy(p + bytes - 6, from, 6);
    } else if (bytes >= 3) {
      std::memcpy(p, from, 3);
    }
    return;
  }
  // Held as values, so that the stores need not read the pattern again.
  const TBytes16 a = pattern.A;
  const TBytes16 b = pattern.B;
  const TBytes16 c = pattern.C;
  const auto store = [&](uint8_t* at) {
    std::memcpy(at, &a, 16);
    std::memcpy(at + 16, &b, 16);
    std::memcpy(at + 32, &c, 16);
  };
  for (std::size_t done = 0; done + 48 <= bytes; done += 48) store(p + done);
  // The last chunk may overlap the one before; it starts on a pixel all the same.
  store(p + bytes - 48);
}

}  // namespace

void TCanvas::FillSpan(int32_t y, int32_t x0, int32_t x1, TColor color) {
  FillArea(x0, y, x1, y + 1, color);
}

void TCanvas::FillArea(int32_t left, int32_t top, int32_t right, int32_t bottom, TColor color) {
  top = std::max(top, Clip.Top);
  bottom = std::min(bottom, Clip.Bottom);
  left = std::max(left, Clip.Left);
  right = std::min(right, Clip.Right);
  if (top >= bottom || left >= right) return;
  // A local pattern stays in registers: the pixels written cannot alias it.
  const TPattern pattern = PatternOf(color);
  const std::size_t stride = static_cast<std::size_t>(PixelWidth) * 3;
  const std::size_t bytes = static_cast<std::size_t>(right - left) * 3;
  uint8_t* row = &Data[static_cast<std::size_t>(top) * stride + static_cast<std::size_t>(left) * 3];
  for (int32_t y = top; y < bottom; ++y, row += stride) StoreRun(row, bytes, pattern);
}

void TCanvas::FillColumn(int32_t x, int32_t y0, int32_t y1, TColor color) {
  if (x < Clip.Left || x >= Clip.Right) return;
  y0 = std::max(y0, Clip.Top);
  y1 = std::min(y1, Clip.Bottom);
  const auto r = static_cast<uint8_t>(color >> 16);
  const auto g = static_cast<uint8_t>(color >> 8);
  const auto b = static_cast<uint8_t>(color);
  const std::size_t stride = static_cast<std::size_t>(PixelWidth) * 3;
  for (int32_t y = y0; y < y1; ++y) {
    uint8_t* p = &Data[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3];
    p[0] = r;
    p[1] = g;
    p[2] = b;
  }
}

void TCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (right <= left || bottom <= top) return;
  FillArea(left, top, right, bottom, FillColor);
  FillSpan(top, left, right, PenColor);
  FillSpan(bottom - 1, left, right, PenColor);
  FillColumn(left, top, bottom, PenColor);
  FillColumn(right - 1, top, bottom, PenColor);
}

void TCanvas::LineTo(int32_t x, int32_t y) {
  int32_t cx = Cursor.X;
  int32_t cy = Cursor.Y;
  Cursor = {x, y};
  // The frames and the map are all straight lines: drawn as spans, the same pixels as below.
  if (cy == y) {
    if (cx < x) FillSpan(y, cx, x, PenColor);
    if (cx > x) FillSpan(y, x + 1, cx + 1, PenColor);
    return;
  }
  if (cx == x) {
    if (cy < y) FillColumn(x, cy, y, PenColor);
    if (cy > y) FillColumn(x, y + 1, cy + 1, PenColor);
    return;
  }
  // Bresenham from the current point; the end pixel is left out, so joined lines meet once.
  const int32_t dx = std::abs(x - cx);
  const int32_t dy = -std::abs(y - cy);
  const int32_t sx = cx < x ? 1 : -1;
  const int32_t sy = cy < y ? 1 : -1;
  int32_t err = dx + dy;
  const auto inside = [this](int32_t px, int32_t py) {
    return px >= Clip.Left && py >= Clip.Top && px < Clip.Right && py < Clip.Bottom;
  };
  const auto walk = [&](auto plot) {
    while (cx != x || cy != y) {
      plot(cx, cy);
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
  };
  if (inside(cx, cy) && inside(x, y)) {
    // Every pixel between two inside points is inside: no test per pixel.
    const auto r = static_cast<uint8_t>(PenColor >> 16);
    const auto g = static_cast<uint8_t>(PenColor >> 8);
    const auto b = static_cast<uint8_t>(PenColor);
    walk([&](int32_t px, int32_t py) {
      uint8_t* p = &Data[(static_cast<std::size_t>(py) * PixelWidth + px) * 3];
      p[0] = r;
      p[1] = g;
      p[2] = b;
    });
    return;
  }
  walk([this](int32_t px, int32_t py) { SetPixel(px, py, PenColor); });
}

namespace {

// ceil(n / d) and floor(n / d) for d > 0.
int64_t CeilDiv(int64_t n, int64_t d) {
  return n >= 0 ? (n + d - 1) / d : -((-n) / d);
}
int64_t FloorDiv(int64_t n, int64_t d) {
  return n >= 0 ? n / d : -((-n + d - 1) / d);
}

}  // namespace

void TCanvas::PolygonSpans(std::span<const TPoint> points, std::vector<TSpan>& spans) {
  spans.clear();
  // Alternate (even-odd) filling: a pixel is inside when its centre is. An edge crosses row y
  // (centre y + 0.5) at x, and the pixels from ceil(x - 0.5) on are right of it. That x is a
  // fraction over twice the edge's height, so each edge steps it row by row exactly, in integers.
  Edges.clear();
  for (std::size_t i = 0; i < points.size(); ++i) {
    TPoint p = points[i];
    TPoint q = points[(i + 1) % points.size()];
    if (p.Y == q.Y) continue;
    if (p.Y > q.Y) std::swap(p, q);
    const int32_t first = std::max(p.Y, 0);
    const int32_t last = std::min(q.Y, PixelHeight);
    if (first >= last) continue;
    const int64_t dx = int64_t{q.X} - p.X;
    const int64_t d = 2 * (int64_t{q.Y} - p.Y);
    // ceil(x - 0.5) - p.X on row y is ceil(n / d) with n = (2 (y - p.Y) + 1) dx - d / 2.
    const int64_t n = (2 * (int64_t{first} - p.Y) + 1) * dx - d / 2;
    TEdge edge;
    edge.First = first;
    edge.Last = last;
    edge.Base = p.X;
    edge.D = d;
    edge.Q = CeilDiv(n, d);
    edge.R = n - edge.Q * d;
    edge.StepQ = FloorDiv(2 * dx, d);
    edge.StepR = 2 * dx - edge.StepQ * d;
    Edges.push_back(edge);
  }
  if (Edges.empty()) return;
  int32_t top = Edges.front().First;
  int32_t bottom = Edges.front().Last;
  for (const TEdge& edge : Edges) {
    top = std::min(top, edge.First);
    bottom = std::max(bottom, edge.Last);
  }
  std::vector<int32_t>& crossings = Crossings;
  crossings.resize(Edges.size());
  for (int32_t y = top; y < bottom; ++y) {
    std::size_t count = 0;
    for (TEdge& edge : Edges) {
      if (y < edge.First || y >= edge.Last) continue;
      const auto x = static_cast<int32_t>(std::clamp<int64_t>(edge.Base + edge.Q,
                                                              std::numeric_limits<int32_t>::min(),
                                                              std::numeric_limits<int32_t>::max()));
      // Insertion keeps the few crossings of a row sorted as they come.
      std::size_t at = count++;
      for (; at > 0 && crossings[at - 1] > x; --at) crossings[at] = crossings[at - 1];
      crossings[at] = x;
      edge.Q += edge.StepQ;
      edge.R += edge.StepR;
      if (edge.R > 0) {
        ++edge.Q;
        edge.R -= edge.D;
      }
    }
    for (std::size_t i = 0; i + 1 < count; i += 2) {
      const int32_t x0 = std::max(crossings[i], 0);
      const int32_t x1 = std::min(crossings[i + 1], PixelWidth);
      if (x0 < x1) spans.push_back({y, x0, x1});
    }
  }
}

const TCanvas::TCachedSpans& TCanvas::QuadSpans(std::span<const TPoint> points) {
  // The corridor view paints the same few dozen quads from its tables every frame: their spans
  // are worked out once per canvas.
  // They are found through a small open-addressed index of their keys' hashes.
  TQuadKey key{};
  std::copy(points.begin(), points.end(), key.begin());
  uint64_t hash = 0;
  for (const TPoint& p : key) {
    hash = (hash ^ static_cast<uint32_t>(p.X)) * 0x100000001B3u;
    hash = (hash ^ static_cast<uint32_t>(p.Y)) * 0x100000001B3u;
  }
  std::size_t slot = static_cast<std::size_t>(hash ^ (hash >> 29)) % SpanIndex.size();
  for (; SpanIndex[slot] != 0; slot = (slot + 1) % SpanIndex.size()) {
    TCachedSpans& entry = SpanCache[SpanIndex[slot] - 1];
    if (entry.Key == key) return entry;
  }
  if (SpanCache.size() >= MaxCachedQuads) {
    ClearSpanCache();
    return QuadSpans(points);
  }
  TCachedSpans& entry = SpanCache.emplace_back();
  entry.Key = key;
  PolygonSpans(points, entry.Spans);
  SpanIndex[slot] = static_cast<uint16_t>(SpanCache.size());
  return entry;
}

void TCanvas::ClearSpanCache() {
  SpanCache.clear();
  SpanIndex.fill(0);
}

void TCanvas::Polygon(std::span<const TPoint> points) {
  if (points.empty()) return;
  const TCachedSpans* quad = points.size() == 4 ? &QuadSpans(points) : nullptr;
  if (quad == nullptr) PolygonSpans(points, ScratchSpans);
  const std::vector<TSpan>& spans = quad != nullptr ? quad->Spans : ScratchSpans;
  if (!spans.empty()) {
    // One pattern for the whole fill, kept where the pixels written cannot alias it.
    const TPattern pattern = PatternOf(FillColor);
    const std::size_t stride = static_cast<std::size_t>(PixelWidth) * 3;
    for (const TSpan& span : spans) {
      if (span.Y < Clip.Top || span.Y >= Clip.Bottom) continue;
      const int32_t x0 = std::max(span.X0, Clip.Left);
      const int32_t x1 = std::min(span.X1, Clip.Right);
      if (x0 >= x1) continue;
      StoreRun(&Data[static_cast<std::size_t>(span.Y) * stride + static_cast<std::size_t>(x0) * 3],
               static_cast<std::size_t>(x1 - x0) * 3, pattern);
    }
  }
  MoveTo(points.back().X, points.back().Y);
  for (const TPoint& p : points) LineTo(p.X, p.Y);
}

void TCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (right <= left || bottom <= top) return;
  // Which pixels are inside and which of those on the edge depends on the size alone (the
  // offsets from the centre are halves, exact in doubles): worked out once for the last size.
  const int32_t width = right - left;
  const int32_t height = bottom - top;
  if (width != EllipseWidth || height != EllipseHeight) {
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    const auto inside = [&](int32_t x, int32_t y) {
      if (x < 0 || x >= width || y < 0 || y >= height) return false;
      const double nx = (x + 0.5 - cx) / cx;
      const double ny = (y + 0.5 - cy) / cy;
      return nx * nx + ny * ny <= 1.0;
    };
    EllipseMask.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        if (!inside(x, y)) continue;
        const bool edge =
            !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
        EllipseMask[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)] = edge ? 2 : 1;
      }
    }
    EllipseWidth = width;
    EllipseHeight = height;
  }
  const uint8_t* mask = EllipseMask.data();
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = left; x < right; ++x, ++mask) {
      if (*mask != 0) SetPixel(x, y, *mask == 2 ? PenColor : FillColor);
    }
  }
}

const TGlyph& TCanvas::Glyph(char32_t code) const {
  // The game's texts use few characters again and again: a small cache spares the search.
  TGlyphCacheEntry& entry = GlyphCache[code % GlyphCache.size()];
  if (entry.Glyph == nullptr || entry.Code != code) entry = {code, &GlyphFor(code)};
  return *entry.Glyph;
}

int32_t TCanvas::TextWidth(std::string_view text) const {
  int32_t width = 0;
  for (std::size_t pos = 0; pos < text.size();) width += Glyph(NextCodePoint(text, pos)).Width;
  return width;
}

const TCanvas::TTextImage& TCanvas::TextImage(std::string_view text) {
  uint64_t hash = std::hash<std::string_view>{}(text);
  hash = (hash ^ Font.Color) * 0x100000001B3u;
  hash = (hash ^ FillColor) * 0x100000001B3u;
  if (TextIndex.empty()) TextIndex.assign(2 * MaxCachedTexts, 0);
  std::size_t slot = static_cast<std::size_t>(hash ^ (hash >> 29)) % TextIndex.size();
  for (; TextIndex[slot] != 0; slot = (slot + 1) % TextIndex.size()) {
    const TTextImage& image = TextCache[TextIndex[slot] - 1U];
    if (image.Color == Font.Color && image.Fill == FillColor && image.Text == text) return image;
  }
  int32_t width = 0;
  for (std::size_t pos = 0; pos < text.size();) width += Glyph(NextCodePoint(text, pos)).Width;
  const std::size_t bytes = static_cast<std::size_t>(width) * GlyphHeight * 3;
  // A text too wide to be worth keeping is painted from a scratch image.
  const bool keep = bytes <= MaxCachedTextBytes / 16;
  if (keep && (TextCache.size() >= MaxCachedTexts || TextCacheBytes + bytes > MaxCachedTextBytes)) {
    ClearTextCache();
    return TextImage(text);
  }
  TTextImage& image = keep ? TextCache.emplace_back() : ScratchText;
  image.Text = text;
  image.Color = Font.Color;
  image.Fill = FillColor;
  image.Width = width;
  image.Pixels.resize(bytes);
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  for (std::size_t at = 0; at < bytes; at += 3) {
    image.Pixels[at] = static_cast<uint8_t>(FillColor >> 16);
    image.Pixels[at + 1] = static_cast<uint8_t>(FillColor >> 8);
    image.Pixels[at + 2] = static_cast<uint8_t>(FillColor);
  }
  int32_t penX = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const TGlyph& glyph = Glyph(NextCodePoint(text, pos));
    for (int32_t row = 0; row < GlyphHeight; ++row) {
      uint8_t* line = image.Pixels.data() + static_cast<std::size_t>(row) * stride;
      // Only the set bits of the row that lie inside the glyph's cell, left to right.
      for (uint32_t bits = glyph.Rows[row]; bits != 0;) {
        const int32_t col = std::countl_zero(static_cast<uint16_t>(bits));
        bits &= ~(0x8000u >> col);
        if (col >= glyph.Width) continue;
        uint8_t* p = line + static_cast<std::size_t>(penX + col) * 3;
        p[0] = static_cast<uint8_t>(Font.Color >> 16);
        p[1] = static_cast<uint8_t>(Font.Color >> 8);
        p[2] = static_cast<uint8_t>(Font.Color);
      }
    }
    penX += glyph.Width;
  }
  if (keep) {
    TextCacheBytes += bytes;
    TextIndex[slot] = static_cast<uint16_t>(TextCache.size());
  }
  return image;
}

void TCanvas::ClearTextCache() {
  TextCache.clear();
  TextCacheBytes = 0;
  std::fill(TextIndex.begin(), TextIndex.end(), uint16_t{0});
}

void TCanvas::TextOut(int32_t x, int32_t y, std::string_view text) {
  // The cell box filled, then the glyphs in the font colour: the kept image of both, copied in
  // the clip.
  const TTextImage& image = TextImage(text);
  const int32_t x0 = std::max(x, Clip.Left);
  const int32_t x1 = std::min(x + image.Width, Clip.Right);
  if (x0 >= x1) return;
  const std::size_t stride = static_cast<std::size_t>(image.Width) * 3;
  const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * 3;
  for (int32_t row = std::max(0, Clip.Top - y); row < std::min(GlyphHeight, Clip.Bottom - y);
       ++row) {
    std::memcpy(&Data[(static_cast<std::size_t>(y + row) * PixelWidth + x0) * 3],
                image.Pixels.data() + static_cast<std::size_t>(row) * stride +
                    static_cast<std::size_t>(x0 - x) * 3,
                bytes);
  }
}

void TCanvas::Draw(int32_t x, int32_t y, const TCanvas& picture) {
  const int32_t x0 = std::max(x, Clip.Left);
  const int32_t x1 = std::min(x + picture.Width(), Clip.Right);
  if (x0 >= x1) return;
  for (int32_t row = 0; row < picture.Height(); ++row) {
    const int32_t ty = y + row;
    if (ty < Clip.Top || ty >= Clip.Bottom) continue;
    const uint8_t* from =
        picture.Pixels() + (static_cast<std::size_t>(row) * picture.Width() + (x0 - x)) * 3;
    uint8_t* to = &Data[(static_cast<std::size_t>(ty) * PixelWidth + x0) * 3];
    std::copy(from, from + static_cast<std::size_t>(x1 - x0) * 3, to);
  }
}

}  // namespace quorvanel
