#pragma once

#include <cstdint>
#include <vector>

namespace quorvanel::assetgen {

// The desktop icon at `size` x `size`, 8-bit RGBA rows top first: the corridor view of the game,
// a door at its end, on a dark tile with rounded corners.
std::vector<uint8_t> DrawGameIcon(int size);

}  // namespace quorvanel::assetgen
