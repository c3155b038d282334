#pragma once

namespace quorvanel {

// The PC set 1 scan codes of the keys the game gives the pad at start, extended keys as 0x80 +
// their code.
namespace ScanCodes {
inline constexpr int Main1 = 0x02;
inline constexpr int Main2 = 0x03;
inline constexpr int Main3 = 0x04;
inline constexpr int Main4 = 0x05;
inline constexpr int Main5 = 0x06;
inline constexpr int Main6 = 0x07;
inline constexpr int Main7 = 0x08;
inline constexpr int Main8 = 0x09;
inline constexpr int Main9 = 0x0A;
inline constexpr int Main0 = 0x0B;
inline constexpr int Pad7 = 0x47;
inline constexpr int Pad8 = 0x48;
inline constexpr int Pad9 = 0x49;
inline constexpr int Pad4 = 0x4B;
inline constexpr int Pad5 = 0x4C;
inline constexpr int Pad6 = 0x4D;
inline constexpr int Pad1 = 0x4F;
inline constexpr int Pad2 = 0x50;
inline constexpr int Pad3 = 0x51;
inline constexpr int Pad0 = 0x52;
inline constexpr int Up = 0xC8;
inline constexpr int Left = 0xCB;
inline constexpr int Right = 0xCD;
inline constexpr int Down = 0xD0;
}  // namespace ScanCodes

}  // namespace quorvanel
