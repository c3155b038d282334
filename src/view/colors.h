#pragma once

#include <cstdint>

namespace quorvanel {

// A colour as 0xRRGGBB.
using TColor = uint32_t;

// The thirteen named colours of the screen.
namespace Colors {
inline constexpr TColor Black = 0x000000;
inline constexpr TColor White = 0xFFFFFF;
inline constexpr TColor Grey = 0x808080;
inline constexpr TColor Silver = 0xC0C0C0;
inline constexpr TColor Red = 0xFF0000;
inline constexpr TColor Yellow = 0xFFFF00;
inline constexpr TColor Green = 0x008000;
inline constexpr TColor Lime = 0x00FF00;
inline constexpr TColor Blue = 0x0000FF;
inline constexpr TColor Navy = 0x000080;
inline constexpr TColor Maroon = 0x800000;
inline constexpr TColor Purple = 0x800080;
inline constexpr TColor SkyBlue = 0xA6CAF0;
}  // namespace Colors

}  // namespace quorvanel
