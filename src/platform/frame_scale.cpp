/*
 * Works out how large the window and the picture in it should be, and enlarges pixels by
 * whole-number steps. Both enlargers build the first destination row of each block pixel by pixel
 * and copy it with memcpy for the remaining scale - 1 rows. ExpandNearest keeps the source's pixel
 * format, while ExpandRgbRows converts RGB bytes to 32-bit pixels on the way. Callers must supply
 * a destination that holds the scaled rows.
 */
#include "platform/frame_scale.h"

#include <algorithm>
#include <cstring>

#include "view/screen_layout.h"

namespace quorvanel {

int FitScale(int desktopWidth, int desktopHeight) {
  // A 1920 x 1080 desktop gives 153600 / 60000 = 2 and 86400 / 40000 = 2, so scale 2; the 64-bit
  // products keep large sizes from overflowing.
  const int64_t byWidth =
      static_cast<int64_t>(desktopWidth) * DesktopSharePercent / (100 * int64_t{ScreenWidth});
  const int64_t byHeight =
      static_cast<int64_t>(desktopHeight) * DesktopSharePercent / (100 * int64_t{ScreenHeight});
  return static_cast<int>(std::max<int64_t>(1, std::min(byWidth, byHeight)));
}

TWindowSize ScaledWindowSize(int scale, int pixelsPerUnit) {
  const int unit = std::max(pixelsPerUnit, 1);
  return {(ScreenWidth * scale + unit - 1) / unit, (ScreenHeight * scale + unit - 1) / unit};
}

TFramePlacement PlaceFrame(int targetWidth, int targetHeight) {
  // For 1920 x 1080 the scale is min(3, 2) = 2, with margins 360 and 140. A target smaller than
  // the frame divides to 0, hence the lower bounds of 1 and 0.
  const int scale = std::max(1, std::min(targetWidth / ScreenWidth, targetHeight / ScreenHeight));
  return {scale, std::max(0, (targetWidth - ScreenWidth * scale) / 2),
          std::max(0, (targetHeight - ScreenHeight * scale) / 2)};
}

namespace {

template <int Bytes>
void ExpandRow(const uint8_t* source, int width, int scale, uint8_t* row) {
  for (int x = 0; x < width; ++x) {
    for (int copy = 0; copy < scale; ++copy) {
      std::memcpy(row, source, Bytes);
      row += Bytes;
    }
    source += Bytes;
  }
}

}  // namespace

void ExpandNearest(const uint8_t* source, int width, int height, int sourcePitch, int bytesPerPixel,
                   int scale, uint8_t* destination, int destinationPitch) {
  // Pixels only: any padding in the pitch is left untouched.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * scale * bytesPerPixel;
  for (int y = 0; y < height; ++y) {
    uint8_t* first = destination + static_cast<std::ptrdiff_t>(y) * scale * destinationPitch;
    const uint8_t* from = source + static_cast<std::ptrdiff_t>(y) * sourcePitch;
    switch (bytesPerPixel) {
      case 1:
        ExpandRow<1>(from, width, scale, first);
        break;
      case 2:
        ExpandRow<2>(from, width, scale, first);
        break;
      case 3:
        ExpandRow<3>(from, width, scale, first);
        break;
      default:
        ExpandRow<4>(from, width, scale, first);
        break;
    }
    // The other rows of the block are copies of the first.
    for (int copy = 1; copy < scale; ++copy) {
      std::memcpy(first + static_cast<std::ptrdiff_t>(copy) * destinationPitch, first, rowBytes);
    }
  }
}

namespace {

// One source row into one destination row; a scale known at compile time unrolls the copies.
template <int Scale>
void ExpandRgbRow(const uint8_t* from, int width, int scale, const TPixelLayout& layout,
                  uint32_t* out) {
  // Scale 0 stands for a size not fixed at compile time, so the argument is used.
  const int copies = Scale > 0 ? Scale : scale;
  for (int x = 0; x < width; ++x, from += 3) {
    // With shifts 16, 8, 0 and Fixed 0xFF000000, RGB 255, 128, 0 becomes 0xFFFF8000.
    const uint32_t pixel = (uint32_t{from[0]} << layout.RedShift) |
                           (uint32_t{from[1]} << layout.GreenShift) |
                           (uint32_t{from[2]} << layout.BlueShift) | layout.Fixed;
    for (int copy = 0; copy < copies; ++copy) *out++ = pixel;
  }
}

}  // namespace

void ExpandRgbRows(const uint8_t* rgb, int width, int first, int last, int scale,
                   const TPixelLayout& layout, uint8_t* destination, int destinationPitch) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * scale * 4;
  for (int y = first; y < last; ++y) {
    const uint8_t* from = rgb + static_cast<std::ptrdiff_t>(y) * width * 3;
    // y counts from the top of the picture, so destination is the place of row 0, not of row
    // first: with first 10 and scale 2, writing starts at row 20.
    uint8_t* row = destination + static_cast<std::ptrdiff_t>(y) * scale * destinationPitch;
    auto* out = reinterpret_cast<uint32_t*>(row);
    switch (scale) {
      case 2:
        ExpandRgbRow<2>(from, width, scale, layout, out);
        break;
      case 3:
        ExpandRgbRow<3>(from, width, scale, layout, out);
        break;
      case 4:
        ExpandRgbRow<4>(from, width, scale, layout, out);
        break;
      default:
        ExpandRgbRow<0>(from, width, scale, layout, out);
        break;
    }
    for (int copy = 1; copy < scale; ++copy) {
      std::memcpy(row + static_cast<std::ptrdiff_t>(copy) * destinationPitch, row, rowBytes);
    }
  }
}

}  // namespace quorvanel
