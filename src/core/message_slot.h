#pragma once

#include <cstdint>

namespace quorvanel {

// Where MessageSlot puts the window. Hidden, and any number that names no corner, shows nothing.
enum class TMessageSlot : int32_t { Hidden = 0, TopLeft = 1, ViewMiddle = 2, BesideView = 3 };

}  // namespace quorvanel
