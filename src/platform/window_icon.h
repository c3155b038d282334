#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvanel {

// The desktop icon tools/assetgen draws for installing, at one of its sizes, built into the
// program for the window: WindowIconSide x WindowIconSide pixels of 8-bit R, G, B, A, top row
// first.
extern const int WindowIconSide;
extern const uint8_t WindowIconPixels[];
extern const std::size_t WindowIconBytes;

}  // namespace quorvanel
