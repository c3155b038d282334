#pragma once

#include <cstdint>

namespace quorvanel {

// The wave and picture ids by name only, for the headers that pass them on: their values and
// lists are in core/asset_ids.h, which only the code that names a wave or a picture includes, so
// that a new sound rebuilds that code alone.
enum class TWave : uint8_t;
enum class TPicture : uint8_t;

}  // namespace quorvanel
