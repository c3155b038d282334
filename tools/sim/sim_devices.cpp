#include "sim_devices.h"

#include "view/screen_layout.h"

namespace quorvanel {

TMemorySurface::TMemorySurface()
    : Back(ScreenWidth, ScreenHeight), LastFrame(ScreenWidth, ScreenHeight) {}

void TMemorySurface::Present() {
  // The surface keeps its contents between frames, as a real back buffer would.
  std::copy(Back.Pixels(), Back.Pixels() + ScreenWidth * ScreenHeight * 3, LastFrame.Pixels());
  ++Presents;
}

}  // namespace quorvanel
