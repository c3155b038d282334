#pragma once

#include <cstdint>

namespace quorvanel {

// The share of the desktop a default window may take, in per cent of each side.
inline constexpr int DesktopSharePercent = 80;

// The largest whole-number scale at which the 600 x 400 frame fits in the given share of a
// desktop of that many pixels; at least 1.
int FitScale(int desktopWidth, int desktopHeight);

// A window that is scale times the frame in pixels, in the units the desktop sizes windows in
// (pixelsPerUnit pixels each on a HiDPI desktop, 1 elsewhere), rounded up.
struct TWindowSize {
  int Width;
  int Height;
};
TWindowSize ScaledWindowSize(int scale, int pixelsPerUnit);

// Where the frame goes on a target of that many pixels: the largest whole-number scale that
// fits, centred on black; a target smaller than the frame gets it unscaled in its top-left
// corner, cut off.
struct TFramePlacement {
  int Scale;
  int X;
  int Y;
};
TFramePlacement PlaceFrame(int targetWidth, int targetHeight);

// Nearest-neighbour enlargement of a picture of width x height pixels of bytesPerPixel (1-4)
// bytes each: every pixel becomes a scale x scale block at (x, y) of the destination, whose
// part below and right of the block must be inside it. Pitches are in bytes.
void ExpandNearest(const uint8_t* source, int width, int height, int sourcePitch, int bytesPerPixel,
                   int scale, uint8_t* destination, int destinationPitch);

// Where each 8-bit channel sits in a 32-bit pixel, and the bits always set (an opaque alpha).
struct TPixelLayout {
  int RedShift;
  int GreenShift;
  int BlueShift;
  uint32_t Fixed;
};

// Rows first..last-1 of a 24-bit RGB picture of the given width, each pixel written as a
// scale x scale block of 32-bit pixels in that layout at (x, y) + scale times its place, with
// no copy in between. Pitches are in bytes.
void ExpandRgbRows(const uint8_t* rgb, int width, int first, int last, int scale,
                   const TPixelLayout& layout, uint8_t* destination, int destinationPitch);

}  // namespace quorvanel
