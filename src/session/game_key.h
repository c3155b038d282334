#pragma once

#include <cstdint>

namespace quorvanel {

// The keys of the session's own, whatever device names them: F1, F2 and Esc.
enum class TGameKey : uint8_t { Help, Language, Close };

}  // namespace quorvanel
