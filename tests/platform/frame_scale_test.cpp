#include "platform/frame_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvanel {
namespace {

TEST(FrameScaleTest, TheDefaultScaleIsTheLargestThatFitsFourFifthsOfTheDesktop) {
  struct TCase {
    int Width;
    int Height;
    int Scale;
  };
  const TCase cases[] = {
      {1024, 768, 1},                    // 1200 x 800 is too wide
      {1600, 1200, 2},                   // 1280 x 960 holds 1200 x 800
      {1500, 1000, 2},                   // exactly 1200 x 800
      {1499, 1000, 1},                   // a pixel short in width
      {1500, 999, 1},                    // and in height
      {1920, 1080, 2},                   // 864 high: the height decides
      {2560, 1440, 2}, {3840, 2160, 4},  // a 4K desktop in pixels: 3072 x 1728 holds 2400 x 1600
      {7680, 4320, 8}, {640, 480, 1},    // too small for even one: still 1
      {0, 0, 1},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(FitScale(c.Width, c.Height), c.Scale) << c.Width << " x " << c.Height;
  }
}

TEST(FrameScaleTest, AHiDpiWindowIsSizedInTheDesktopsUnits) {
  EXPECT_EQ(ScaledWindowSize(1, 1).Width, 600);
  EXPECT_EQ(ScaledWindowSize(1, 1).Height, 400);
  EXPECT_EQ(ScaledWindowSize(3, 1).Width, 1800);
  // Four pixels a side on a desktop of two pixels per unit: twice the frame in units.
  EXPECT_EQ(ScaledWindowSize(4, 2).Width, 1200);
  EXPECT_EQ(ScaledWindowSize(4, 2).Height, 800);
  // Rounded up, so that the frame is never cut.
  EXPECT_EQ(ScaledWindowSize(1, 3).Width, 200);
  EXPECT_EQ(ScaledWindowSize(1, 7).Height, 58);
  EXPECT_EQ(ScaledWindowSize(2, 0).Width, 1200);
}

TEST(FrameScaleTest, TheFrameIsPlacedWholeAndCentred) {
  struct TCase {
    int Width;
    int Height;
    int Scale;
    int X;
    int Y;
  };
  const TCase cases[] = {
      {600, 400, 1, 0, 0},      {1200, 800, 2, 0, 0},   {1920, 1080, 2, 360, 140},
      {1024, 768, 1, 212, 184}, {1800, 800, 2, 300, 0}, {1799, 1200, 2, 299, 200},
      {3840, 2160, 5, 420, 80}, {580, 390, 1, 0, 0},    {700, 300, 1, 50, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
    const TFramePlacement place = PlaceFrame(c.Width, c.Height);
    EXPECT_EQ(place.Scale, c.Scale);
    EXPECT_EQ(place.X, c.X);
    EXPECT_EQ(place.Y, c.Y);
  }
}

TEST(FrameScaleTest, EnlargingCopiesEveryPixelIntoItsBlockAndNothingElse) {
  constexpr int Width = 3;
  constexpr int Height = 2;
  for (int bytes = 1; bytes <= 4; ++bytes) {
    for (int scale = 1; scale <= 3; ++scale) {
      SCOPED_TRACE(testing::Message() << bytes << " bytes, scale " << scale);
      // Rows padded beyond the picture on both sides, to catch writes past the pitch.
      const int sourcePitch = Width * bytes + 5;
      std::vector<uint8_t> source(static_cast<std::size_t>(sourcePitch) * Height, 0xEE);
      for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
          for (int b = 0; b < bytes; ++b) {
            source[static_cast<std::size_t>(y * sourcePitch + x * bytes + b)] =
                static_cast<uint8_t>(16 * (y * Width + x) + b);
          }
        }
      }
      const int pitch = Width * scale * bytes + 7;
      std::vector<uint8_t> out(static_cast<std::size_t>(pitch) * Height * scale, 0xAA);
      ExpandNearest(source.data(), Width, Height, sourcePitch, bytes, scale, out.data(), pitch);
      for (int y = 0; y < Height * scale; ++y) {
        for (int x = 0; x < pitch; ++x) {
          const uint8_t got = out[static_cast<std::size_t>(y * pitch + x)];
          if (x >= Width * scale * bytes) {
            ASSERT_EQ(got, 0xAA) << "padding at " << x << ", " << y;
            continue;
          }
          const int pixel = x / bytes;
          const int want = 16 * ((y / scale) * Width + pixel / scale) + x % bytes;
          ASSERT_EQ(got, want) << x << ", " << y;
        }
      }
    }
  }
}

TEST(FrameScaleTest, RgbRowsBecomeBlocksOfWholePixelsInTheSurfacesLayout) {
  constexpr int Width = 3;
  constexpr int Height = 3;
  std::vector<uint8_t> rgb(Width * Height * 3);
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 11 + 1);
  // XRGB with the alpha byte set, and a BGRA-like order, to catch swapped channels.
  const TPixelLayout layouts[] = {{16, 8, 0, 0xFF000000u}, {8, 16, 24, 0}};
  for (const TPixelLayout& layout : layouts) {
    for (int scale : {1, 2, 3, 4, 5}) {
      SCOPED_TRACE(testing::Message() << "red at " << layout.RedShift << ", scale " << scale);
      const int pitch = (Width * scale + 2) * 4;
      std::vector<uint32_t> out(static_cast<std::size_t>(pitch / 4) * Height * scale, 0xDEADBEEF);
      // Only rows 1 and 2: row 0's blocks stay as they were.
      ExpandRgbRows(rgb.data(), Width, 1, Height, scale, layout,
                    reinterpret_cast<uint8_t*>(out.data()), pitch);
      for (int y = 0; y < Height * scale; ++y) {
        for (int x = 0; x < pitch / 4; ++x) {
          const uint32_t got = out[static_cast<std::size_t>(y * (pitch / 4) + x)];
          if (y < scale || x >= Width * scale) {
            ASSERT_EQ(got, 0xDEADBEEF) << x << ", " << y;
            continue;
          }
          const uint8_t* p = &rgb[static_cast<std::size_t>(((y / scale) * Width + x / scale) * 3)];
          const uint32_t want = (uint32_t{p[0]} << layout.RedShift) |
                                (uint32_t{p[1]} << layout.GreenShift) |
                                (uint32_t{p[2]} << layout.BlueShift) | layout.Fixed;
          ASSERT_EQ(got, want) << x << ", " << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quorvanel
