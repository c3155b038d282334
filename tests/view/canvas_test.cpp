#include "view/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/utf8.h"
#include "view/font.h"

namespace quorvanel {
namespace {

constexpr TColor Bg = Colors::Black;
constexpr TColor Pen = Colors::Red;
constexpr TColor Fill = Colors::Blue;

// The canvas as rows of characters: '.' background, 'P' pen, 'F' fill, '?' anything else.
std::vector<std::string> Picture(const TCanvas& c) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < c.Height(); ++y) {
    std::string row;
    for (int32_t x = 0; x < c.Width(); ++x) {
      const TColor p = c.Pixel(x, y);
      row += p == Bg ? '.' : p == Pen ? 'P' : p == Fill ? 'F' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

TCanvas Blank(int32_t w, int32_t h) {
  TCanvas c(w, h);
  c.PenColor = Pen;
  c.FillColor = Fill;
  return c;
}

TEST(CanvasTest, RectangleIsRightAndBottomExclusiveWithPenRing) {
  TCanvas c = Blank(7, 6);
  c.Rectangle(1, 1, 6, 5);
  const std::vector<std::string> want = {
      ".......",  //
      ".PPPPP.",  //
      ".PFFFP.",  //
      ".PFFFP.",  //
      ".PPPPP.",  //
      ".......",
  };
  EXPECT_EQ(Picture(c), want);
}

TEST(CanvasTest, SizeWhoseBytesCannotBeHeldIsRefused) {
  // 3 x (2^31 - 1)^2 bytes: wrapped in a 32-bit size_t it would be a buffer of a few bytes.
  constexpr int32_t Huge = std::numeric_limits<int32_t>::max();
  EXPECT_THROW(TCanvas(Huge, Huge), std::length_error);
  const TCanvas small(3, 2);
  EXPECT_EQ(small.Width(), 3);
  EXPECT_EQ(small.Height(), 2);
}

TEST(CanvasTest, EmptyAndInvertedRectanglesDrawNothing) {
  TCanvas c = Blank(4, 4);
  c.Rectangle(2, 2, 2, 4);
  c.Rectangle(3, 3, 1, 1);
  for (const std::string& row : Picture(c)) EXPECT_EQ(row, "....");
}

TEST(CanvasTest, RectangleIsClippedAtTheEdges) {
  TCanvas c = Blank(4, 3);
  c.Rectangle(-2, -2, 2, 10);
  const std::vector<std::string> want = {"FP..", "FP..", "FP.."};
  EXPECT_EQ(Picture(c), want);
}

TEST(CanvasTest, LineLeavesOutItsEndPixel) {
  TCanvas c = Blank(6, 3);
  c.MoveTo(0, 1);
  c.LineTo(5, 1);
  EXPECT_EQ(Picture(c)[1], "PPPPP.");
  // A zero-length line draws nothing, and the end becomes the new current point.
  TCanvas d = Blank(3, 3);
  d.MoveTo(1, 1);
  d.LineTo(1, 1);
  d.LineTo(1, 0);
  EXPECT_EQ(Picture(d), (std::vector<std::string>{"...", ".P.", "..."}));
}

TEST(CanvasTest, JoinedLinesDrawEveryCornerOnce) {
  // The view's frame: four lines around a square close exactly.
  TCanvas c = Blank(5, 5);
  c.MoveTo(0, 0);
  c.LineTo(4, 0);
  c.LineTo(4, 4);
  c.LineTo(0, 4);
  c.LineTo(0, 0);
  const std::vector<std::string> want = {"PPPPP", "P...P", "P...P", "P...P", "PPPPP"};
  EXPECT_EQ(Picture(c), want);
}

TEST(CanvasTest, DiagonalAndSteepLinesAreOnePixelWide) {
  TCanvas c = Blank(4, 4);
  c.MoveTo(0, 0);
  c.LineTo(4, 4);
  EXPECT_EQ(Picture(c), (std::vector<std::string>{"P...", ".P..", "..P.", "...P"}));
  // Steep and backwards: rows 4 down to 1 get one pixel each; the end row 0 gets none.
  TCanvas d = Blank(3, 5);
  d.MoveTo(2, 4);
  d.LineTo(0, 0);
  const auto rows = Picture(d);
  EXPECT_EQ(rows[0], "...");
  for (std::size_t y = 1; y < 5; ++y) EXPECT_EQ(std::count(rows[y].begin(), rows[y].end(), 'P'), 1);
  EXPECT_EQ(rows[4], "..P");
}

TEST(CanvasTest, PolygonFillsInsideAndOutlinesThroughEveryVertex) {
  TCanvas c = Blank(6, 6);
  const TPoint square[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
  c.Polygon(square);
  const std::vector<std::string> want = {
      "......",  //
      ".PPPP.",  //
      ".PFFP.",  //
      ".PFFP.",  //
      ".PPPP.",  //
      "......",
  };
  EXPECT_EQ(Picture(c), want);
}

TEST(CanvasTest, ConcavePolygonLeavesItsNotchUnfilled) {
  // A U shape: the notch between the arms must stay background.
  TCanvas c = Blank(9, 8);
  const TPoint u[] = {{1, 1}, {3, 1}, {3, 4}, {5, 4}, {5, 1}, {7, 1}, {7, 6}, {1, 6}};
  c.Polygon(u);
  const std::vector<std::string> want = {
      ".........",  //
      ".PPP.PPP.",  //
      ".PFP.PFP.",  //
      ".PFP.PFP.",  //
      ".PFPPPFP.",  //
      ".PFFFFFP.",  //
      ".PPPPPPP.",  //
      ".........",
  };
  EXPECT_EQ(Picture(c), want);
}

TEST(CanvasTest, SelfCrossingPolygonUsesAlternateFilling) {
  // A five-pointed star drawn in one stroke: its centre is crossed twice and stays unfilled.
  TCanvas c = Blank(41, 41);
  const TPoint star[] = {{20, 0}, {32, 40}, {0, 14}, {40, 14}, {8, 40}};
  c.Polygon(star);
  EXPECT_EQ(c.Pixel(20, 22), Bg);
  EXPECT_EQ(c.Pixel(20, 8), Fill);  // the top point
  EXPECT_EQ(c.Pixel(5, 16), Fill);  // the left point
  EXPECT_EQ(c.Pixel(20, 0), Pen);
}

TEST(CanvasTest, DegeneratePolygonWithRepeatedPointsIsATriangle) {
  // The view's edge tiles repeat a point: (0,180) (60,180) (0,200) (0,200), scaled down here.
  TCanvas c = Blank(8, 6);
  const TPoint tile[] = {{0, 0}, {6, 0}, {0, 4}, {0, 4}};
  c.Polygon(tile);
  EXPECT_EQ(c.Pixel(1, 1), Fill);
  EXPECT_EQ(c.Pixel(6, 3), Bg);
  EXPECT_EQ(c.Pixel(0, 4), Pen);
  EXPECT_EQ(c.Pixel(6, 0), Pen);
}

// The fill rule pixel by pixel: a pixel is inside when an odd number of edges cross its centre's
// row at or left of the centre, decided in exact integers (twice the coordinates).
bool CentreInside(const std::vector<TPoint>& points, int32_t x, int32_t y) {
  int crossings = 0;
  const int64_t yc2 = 2 * int64_t{y} + 1;
  const int64_t xc2 = 2 * int64_t{x} + 1;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const TPoint a = points[i];
    const TPoint b = points[(i + 1) % points.size()];
    if (!((2 * a.Y <= yc2 && yc2 < 2 * b.Y) || (2 * b.Y <= yc2 && yc2 < 2 * a.Y))) continue;
    // 2 * crossing = 2 a.X + (yc2 - 2 a.Y) (b.X - a.X) / (b.Y - a.Y) <= xc2, sign-corrected.
    const int64_t dy = int64_t{b.Y} - a.Y;
    const int64_t lhs = (2 * int64_t{a.X} - xc2) * dy + (yc2 - 2 * a.Y) * (int64_t{b.X} - a.X);
    if (dy > 0 ? lhs <= 0 : lhs >= 0) ++crossings;
  }
  return crossings % 2 == 1;
}

// Random polygons of three to seven points, some off the canvas, against the pixel-by-pixel
// rule: the scan-line fill must agree everywhere.
TEST(CanvasTest, PolygonFillAgreesWithTheCentreRuleOnRandomShapes) {
  uint32_t state = 12345;
  const auto next = [&state](int32_t n) {
    state = state * 134775813u + 1u;
    return static_cast<int32_t>((uint64_t{state} * static_cast<uint32_t>(n)) >> 32);
  };
  for (int round = 0; round < 400; ++round) {
    std::vector<TPoint> points(static_cast<std::size_t>(3 + next(5)));
    for (TPoint& p : points) p = {next(90) - 15, next(70) - 10};
    TCanvas fast = Blank(60, 50);
    TCanvas slow = Blank(60, 50);
    fast.PenColor = fast.FillColor;
    fast.Polygon(points);
    for (int32_t y = 0; y < 50; ++y) {
      for (int32_t x = 0; x < 60; ++x) {
        if (CentreInside(points, x, y)) slow.SetPixel(x, y, Fill);
      }
    }
    // The outline, in the fill colour here, is the same lines on both.
    slow.PenColor = Fill;
    slow.MoveTo(points.back().X, points.back().Y);
    for (const TPoint& p : points) slow.LineTo(p.X, p.Y);
    ASSERT_EQ(Picture(fast), Picture(slow)) << "round " << round;
  }
}

// Straight lines go the fast way; they must cover exactly what a step-by-step line does.
TEST(CanvasTest, StraightLinesInEveryDirectionLeaveOutTheirEnd) {
  struct Case {
    TPoint From;
    TPoint To;
    std::vector<TPoint> Want;
  };
  for (const Case& c :
       {Case{{2, 1}, {5, 1}, {{2, 1}, {3, 1}, {4, 1}}},
        Case{{5, 1}, {2, 1}, {{5, 1}, {4, 1}, {3, 1}}},
        Case{{1, 2}, {1, 5}, {{1, 2}, {1, 3}, {1, 4}}},
        Case{{1, 5}, {1, 2}, {{1, 5}, {1, 4}, {1, 3}}}, Case{{3, 3}, {3, 3}, {}},
        Case{{-4, 0}, {2, 0}, {{0, 0}, {1, 0}}},
        Case{{0, 9}, {0, -9}, {{0, 6}, {0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}}}}) {
    TCanvas canvas = Blank(7, 7);
    canvas.MoveTo(c.From.X, c.From.Y);
    canvas.LineTo(c.To.X, c.To.Y);
    TCanvas want = Blank(7, 7);
    for (const TPoint& p : c.Want) want.SetPixel(p.X, p.Y, Pen);
    EXPECT_EQ(Picture(canvas), Picture(want)) << c.From.X << "," << c.From.Y;
  }
}

TEST(CanvasTest, PartyDiscIsSixteenPixelsAcrossAndSymmetric) {
  // The position panel's disc: Ellipse(x + 2, y + 2, x + 18, y + 18) in a 20-pixel cell.
  TCanvas c = Blank(20, 20);
  c.Ellipse(2, 2, 18, 18);
  const auto rows = Picture(c);
  int32_t minX = 99, maxX = -1, minY = 99, maxY = -1;
  for (int32_t y = 0; y < 20; ++y) {
    for (int32_t x = 0; x < 20; ++x) {
      const char p = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (p == '.') continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
      // Four-fold symmetry about the centre of the box.
      EXPECT_EQ(p, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(19 - x)]);
      EXPECT_EQ(p, rows[static_cast<std::size_t>(19 - y)][static_cast<std::size_t>(x)]);
      EXPECT_EQ(p, rows[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]);
    }
  }
  EXPECT_EQ(minX, 2);
  EXPECT_EQ(maxX, 17);
  EXPECT_EQ(minY, 2);
  EXPECT_EQ(maxY, 17);
  EXPECT_EQ(rows[10][2], 'P');   // outline on the left edge
  EXPECT_EQ(rows[10][10], 'F');  // filled inside
  EXPECT_EQ(rows[2][2], '.');    // corners of the box stay clear
  EXPECT_EQ(rows[3][3], '.');
}

TEST(CanvasTest, DrawCopiesEveryPixelAndClips) {
  TCanvas picture(3, 2);
  picture.SetPixel(0, 0, Colors::Lime);
  picture.SetPixel(2, 1, Colors::Yellow);  // the rest stays black and is copied too
  TCanvas c(4, 3);
  c.FillColor = Colors::White;
  c.PenColor = Colors::White;
  c.Rectangle(0, 0, 4, 3);
  c.Draw(2, 1, picture);
  EXPECT_EQ(c.Pixel(2, 1), Colors::Lime);
  EXPECT_EQ(c.Pixel(3, 1), Colors::Black);
  EXPECT_EQ(c.Pixel(3, 2), Colors::Black);
  EXPECT_EQ(c.Pixel(1, 1), Colors::White);
  c.Draw(-2, -1, picture);
  EXPECT_EQ(c.Pixel(0, 0), Colors::Yellow);
}

TEST(CanvasTest, TextIsOpaqueOverItsCellBox) {
  TCanvas c(40, 20);
  c.FillColor = Colors::Navy;
  c.Font.Color = Colors::White;
  const int32_t width = c.TextWidth("AB");
  ASSERT_GT(width, 0);
  c.TextOut(3, 2, "AB");
  int32_t white = 0;
  for (int32_t y = 0; y < 20; ++y) {
    for (int32_t x = 0; x < 40; ++x) {
      const bool inCell = x >= 3 && x < 3 + width && y >= 2 && y < 16;
      const TColor p = c.Pixel(x, y);
      if (inCell) {
        EXPECT_TRUE(p == Colors::Navy || p == Colors::White) << x << "," << y;
        white += p == Colors::White;
      } else {
        EXPECT_EQ(p, Colors::Black) << x << "," << y;
      }
    }
  }
  EXPECT_GT(white, 0);
}

TEST(CanvasTest, SetSizeRecreatesBlack) {
  TCanvas c(3, 3);
  c.FillColor = Colors::White;
  c.Rectangle(0, 0, 3, 3);
  c.SetSize(5, 2);
  EXPECT_EQ(c.Width(), 5);
  EXPECT_EQ(c.Height(), 2);
  for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(c.Pixel(x, 1), Colors::Black);
}

}  // namespace
}  // namespace quorvanel

namespace quorvanel {
namespace {

// A quad's spans are kept once worked out; a canvas that changed its size must not reuse the
// ones clipped to its old size, and one drawn again must give the same pixels as the first time.
TEST(CanvasQuadTest, AQuadDrawnAgainMatchesAFreshCanvasAfterAResize) {
  const std::array<TPoint, 4> quad = {{{2, 1}, {17, 3}, {15, 18}, {1, 12}}};
  const auto draw = [&](TCanvas& canvas) {
    canvas.PenColor = Colors::Yellow;
    canvas.FillColor = Colors::Blue;
    canvas.Polygon(quad);
  };
  TCanvas reused(10, 10);
  draw(reused);
  reused.SetSize(20, 20);
  draw(reused);
  draw(reused);
  TCanvas fresh(20, 20);
  draw(fresh);
  for (int32_t y = 0; y < 20; ++y) {
    for (int32_t x = 0; x < 20; ++x)
      ASSERT_EQ(reused.Pixel(x, y), fresh.Pixel(x, y)) << x << "," << y;
  }
  EXPECT_EQ(fresh.Pixel(14, 10), Colors::Blue);
}

}  // namespace
}  // namespace quorvanel

namespace quorvanel {
namespace {

// Every drawing limited to a clip gives, inside it, the pixels of the same drawing unlimited,
// and leaves everything outside it as it was.
TEST(CanvasClipTest, EachDrawingInsideAClipIsTheUnclippedOneThereAndNothingElse) {
  TCanvas picture(9, 7);
  for (int32_t y = 0; y < 7; ++y) {
    for (int32_t x = 0; x < 9; ++x) picture.SetPixel(x, y, static_cast<TColor>(0x102030 * (x + y)));
  }
  struct Case {
    const char* What;
    std::function<void(TCanvas&)> Draw;
  };
  const std::vector<Case> cases = {
      {"rectangle", [](TCanvas& c) { c.Rectangle(3, 2, 37, 29); }},
      {"slanted line",
       [](TCanvas& c) {
         c.MoveTo(1, 38);
         c.LineTo(38, 3);
       }},
      {"straight lines",
       [](TCanvas& c) {
         c.MoveTo(2, 20);
         c.LineTo(39, 20);
         c.LineTo(39, 2);
       }},
      {"quad",
       [](TCanvas& c) {
         c.Polygon(std::array<TPoint, 4>{{{0, 5}, {38, 0}, {30, 39}, {4, 30}}});
       }},
      {"triangle",
       [](TCanvas& c) {
         c.Polygon(std::array<TPoint, 3>{{{20, 0}, {39, 39}, {0, 25}}});
       }},
      {"ellipse", [](TCanvas& c) { c.Ellipse(2, 4, 36, 33); }},
      {"text", [](TCanvas& c) { c.TextOut(3, 12, "Lv12 地下"); }},
      {"picture", [&picture](TCanvas& c) { c.Draw(14, 15, picture); }},
  };
  const TRect clip = {10, 8, 25, 22};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const auto prepared = [] {
      TCanvas canvas(40, 40);
      canvas.FillColor = Colors::Navy;
      canvas.PenColor = Colors::Navy;
      canvas.Rectangle(0, 0, 40, 40);
      canvas.PenColor = Colors::Yellow;
      canvas.FillColor = Colors::Red;
      canvas.Font.Color = Colors::White;
      return canvas;
    };
    TCanvas whole = prepared();
    c.Draw(whole);
    TCanvas clipped = prepared();
    clipped.SetClip(clip);
    c.Draw(clipped);
    clipped.ResetClip();
    int32_t drawnInside = 0;
    for (int32_t y = 0; y < 40; ++y) {
      for (int32_t x = 0; x < 40; ++x) {
        const bool inside = x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
        ASSERT_EQ(clipped.Pixel(x, y), inside ? whole.Pixel(x, y) : Colors::Navy) << x << "," << y;
        drawnInside += inside && whole.Pixel(x, y) != Colors::Navy;
      }
    }
    // Each drawing reaches into the clip, so the comparison inside it means something.
    EXPECT_GT(drawnInside, 0);
  }
}

}  // namespace
}  // namespace quorvanel

namespace quorvanel {
namespace {

// The canvas keeps the picture of each text it paints: whatever came before, with the same text
// in other colours, in other clips, past the edges, after the kept pictures were let go, and
// wider than any kept one, a text comes out as its cell box filled and its glyphs' bits set.
TEST(CanvasTextTest, TextsPaintedAgainComeOutAsTheirGlyphsSay) {
  std::mt19937 random(11);
  const auto pick = [&](uint32_t n) { return static_cast<int32_t>(random() % n); };
  const std::vector<std::string> letters = {"A",  "g",  "1",  "/",  "%",  " ", "地", "下", "階",
                                            "ダ", "メ", "ー", "ジ", "Ｎ", "↑", "●",  "　", "\x7f"};
  // More texts than the canvas keeps, so that it lets them go and makes them again.
  std::vector<std::string> texts;
  for (int i = 0; i < 700; ++i) {
    std::string text;
    for (int n = pick(8); n >= 0; --n) text += letters[static_cast<std::size_t>(pick(18))];
    texts.push_back(text);
  }
  std::string wide;
  for (int i = 0; i < 60; ++i) wide += "暴";
  texts.push_back(wide);
  constexpr std::array<TColor, 3> colors = {Colors::White, Colors::Yellow, Colors::Black};
  constexpr int32_t Width = 200;
  constexpr int32_t Height = 40;
  TCanvas painted(Width, Height);
  std::vector<TColor> want(static_cast<std::size_t>(Width) * Height, Colors::Black);
  for (int round = 0; round < 5000; ++round) {
    const std::string& text =
        round % 97 == 0 ? wide : texts[static_cast<std::size_t>(pick(round < 2000 ? 60 : 701))];
    const TColor color = colors[static_cast<std::size_t>(pick(3))];
    const TColor fill = colors[static_cast<std::size_t>(pick(3))];
    const int32_t x = pick(Width + 40) - 40;
    const int32_t y = pick(Height + 20) - 16;
    TRect clip = {0, 0, Width, Height};
    if (pick(3) == 0) clip = {pick(Width), pick(Height), pick(Width + 1), pick(Height + 1)};
    painted.Font.Color = color;
    painted.FillColor = fill;
    painted.SetClip(clip);
    painted.TextOut(x, y, text);
    painted.ResetClip();
    const auto set = [&](int32_t px, int32_t py, TColor c) {
      if (px >= std::max(clip.Left, 0) && px < std::min(clip.Right, Width) &&
          py >= std::max(clip.Top, 0) && py < std::min(clip.Bottom, Height)) {
        want[static_cast<std::size_t>(py * Width + px)] = c;
      }
    };
    int32_t penX = x;
    for (std::size_t pos = 0; pos < text.size();) {
      const TGlyph& glyph = GlyphFor(NextCodePoint(text, pos));
      for (int32_t row = 0; row < GlyphHeight; ++row) {
        for (int32_t col = 0; col < glyph.Width; ++col) {
          const bool on = (glyph.Rows[row] >> (15 - col)) & 1;
          set(penX + col, y + row, on ? color : fill);
        }
      }
      penX += glyph.Width;
    }
    ASSERT_EQ(penX - x, painted.TextWidth(text));
    for (int32_t py = 0; py < Height; ++py) {
      for (int32_t px = 0; px < Width; ++px) {
        ASSERT_EQ(painted.Pixel(px, py), want[static_cast<std::size_t>(py * Width + px)])
            << "round " << round << " at " << px << "," << py;
      }
    }
  }
}

}  // namespace
}  // namespace quorvanel
