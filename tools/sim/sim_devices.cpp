/*
 * Sizes the in-memory surface's canvas to the game's screen dimensions.
 */
#include "sim_devices.h"

#include "view/screen_layout.h"

namespace quorvanel {

TMemorySurface::TMemorySurface() : Back(ScreenWidth, ScreenHeight) {}

}  // namespace quorvanel
