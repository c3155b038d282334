#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "view/colors.h"
#include "view/font.h"

namespace quorvanel {

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;

  bool operator==(const TPoint&) const = default;
};

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

// The canvas font: one face; colour, size in points and bold are kept as the game sets them.
struct TFont {
  TColor Color = Colors::Black;
  int32_t Size = 10;
  bool Bold = true;
};

// A 24-bit RGB picture with the game's drawing operations. Rectangles are right and bottom
// exclusive, a line leaves out its end pixel, text is opaque; everything outside the picture is
// clipped. The surface, the message window image and the enemy pictures are all canvases.
class TCanvas {
 public:
  TCanvas() = default;
  TCanvas(int32_t width, int32_t height) { SetSize(width, height); }

  // Re-creates the picture at this size, all black.
  void SetSize(int32_t width, int32_t height);
  int32_t Width() const { return PixelWidth; }
  int32_t Height() const { return PixelHeight; }
  TRect ClipRect() const { return {0, 0, PixelWidth, PixelHeight}; }

  // Limits every drawing to this part of the picture until ResetClip (or a new size): what is
  // drawn inside it comes out as if the drawing had not been limited.
  void SetClip(const TRect& area);
  void ResetClip() { Clip = ClipRect(); }
  TRect CurrentClip() const { return Clip; }

  // Rows top to bottom, three bytes R, G, B per pixel, no padding.
  const uint8_t* Pixels() const { return Data.data(); }
  uint8_t* Pixels() { return Data.data(); }
  TColor Pixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, TColor color);

  // The game's font: bold, 13-pixel character height, window-text black.
  void ResetFont() { Font = TFont{}; }

  // Fills x L..R-1, y T..B-1 and draws that area's outermost ring in the pen colour.
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // Fills the area with the colour, no ring.
  void Fill(const TRect& area, TColor color) {
    FillArea(area.Left, area.Top, area.Right, area.Bottom, color);
  }
  void MoveTo(int32_t x, int32_t y) { Cursor = {x, y}; }
  // A one-pixel line from the current point to (x, y), the end pixel left out.
  void LineTo(int32_t x, int32_t y);
  // Fills the interior (alternate rule, pixel centres) and outlines the closed path.
  void Polygon(std::span<const TPoint> points);
  // The ellipse inscribed in the right- and bottom-exclusive rectangle, filled and outlined.
  void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // Fills the text's cell box with the fill colour, then draws the glyphs in the font colour.
  void TextOut(int32_t x, int32_t y, std::string_view text);
  int32_t TextWidth(std::string_view text) const;
  // Copies every pixel of the picture with its top-left at (x, y).
  void Draw(int32_t x, int32_t y, const TCanvas& picture);

  TColor PenColor = Colors::Black;
  TColor FillColor = Colors::White;
  TFont Font;

 private:
  void FillSpan(int32_t y, int32_t x0, int32_t x1, TColor color);
  const TGlyph& Glyph(char32_t code) const;
  void FillArea(int32_t left, int32_t top, int32_t right, int32_t bottom, TColor color);
  // Pixels x, y0..y1-1.
  void FillColumn(int32_t x, int32_t y0, int32_t y1, TColor color);

  int32_t PixelWidth = 0;
  int32_t PixelHeight = 0;
  TRect Clip;
  std::vector<uint8_t> Data;
  TPoint Cursor;
  // One edge of the polygon being filled: its rows First..Last-1 and where it crosses the next
  // row, Base + Q, with Q = ceil(n / D) kept as Q and the remainder R in (-D, 0].
  struct TEdge {
    int32_t First = 0;
    int32_t Last = 0;
    int64_t Base = 0;
    int64_t D = 1;
    int64_t Q = 0;
    int64_t R = 0;
    int64_t StepQ = 0;
    int64_t StepR = 0;
  };
  // Polygon's edges and scan-line crossings, kept so that frames full of polygons allocate
  // nothing.
  std::vector<TEdge> Edges;
  std::vector<int32_t> Crossings;
  // A run of a polygon's fill: row Y, pixels X0..X1-1.
  struct TSpan {
    int32_t Y;
    int32_t X0;
    int32_t X1;
  };
  void PolygonSpans(std::span<const TPoint> points, std::vector<TSpan>& spans);
  using TQuadKey = std::array<TPoint, 4>;
  // A quad's fill spans, clipped to the canvas.
  struct TCachedSpans {
    TQuadKey Key;
    std::vector<TSpan> Spans;
  };
  const TCachedSpans& QuadSpans(std::span<const TPoint> points);
  static constexpr std::size_t MaxCachedQuads = 256;
  void ClearSpanCache();
  std::vector<TCachedSpans> SpanCache;
  // Each slot holds 1 + the index of a cached quad, or 0; never more than half full.
  std::array<uint16_t, 2 * MaxCachedQuads> SpanIndex{};
  std::vector<TSpan> ScratchSpans;
  // A text's cell box as TextOut paints it, kept for the next time the same text comes in the
  // same colours: the panels paint the same few dozen texts frame after frame.
  struct TTextImage {
    std::string Text;
    TColor Color = 0;
    TColor Fill = 0;
    int32_t Width = 0;
    std::vector<uint8_t> Pixels;
  };
  const TTextImage& TextImage(std::string_view text);
  void ClearTextCache();
  static constexpr std::size_t MaxCachedTexts = 256;
  static constexpr std::size_t MaxCachedTextBytes = 384 * 1024;
  std::vector<TTextImage> TextCache;
  std::size_t TextCacheBytes = 0;
  // As SpanIndex, for TextCache; made when the first text is painted.
  std::vector<uint16_t> TextIndex;
  TTextImage ScratchText;
  // Ellipse's pixels for the last size it was asked for: 0 outside, 1 inside, 2 the edge.
  std::vector<uint8_t> EllipseMask;
  int32_t EllipseWidth = 0;
  int32_t EllipseHeight = 0;
  struct TGlyphCacheEntry {
    char32_t Code = 0;
    const TGlyph* Glyph = nullptr;
  };
  mutable std::array<TGlyphCacheEntry, 256> GlyphCache{};
};

}  // namespace quorvanel
