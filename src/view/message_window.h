#pragma once

#include <cstdint>

namespace quorvanel {

// Where a message line of this width starts in the window image: 4 pixels in, or centred on
// x = 154 with the halving rounded down for odd and even widths alike.
constexpr int32_t MessageLineLeft(int32_t width, bool centred) {
  return (centred ? 150 - width / 2 : 0) + 4;
}

}  // namespace quorvanel
