#pragma once

#include <cstdint>

#include "core/c_macros_off.h"

namespace quorvanel {

// The keys of the session's own, whatever device names them: F1, F2 and Esc; F3 and F4 repeat
// the last narrated lines and tell the whole status, for whoever listens to the narration.
enum class TGameKey : uint8_t { Help, Language, Close, Repeat, Status };

}  // namespace quorvanel

#include "core/c_macros_restore.h"
