#include "sim_devices.h"

namespace quorvanel {

namespace {
constexpr int32_t SurfaceWidth = 600;
constexpr int32_t SurfaceHeight = 400;
}  // namespace

TMemorySurface::TMemorySurface()
    : Back(SurfaceWidth, SurfaceHeight), LastFrame(SurfaceWidth, SurfaceHeight) {}

void TMemorySurface::Present() {
  // The surface keeps its contents between frames, as a real back buffer would.
  std::copy(Back.Pixels(), Back.Pixels() + SurfaceWidth * SurfaceHeight * 3, LastFrame.Pixels());
  ++Presents;
}

}  // namespace quorvanel
