#pragma once

#include <array>

#include "shell/key_pad.h"

namespace quorvanel {

// SDL names physical keys by their USB HID keyboard usage; the pad wants PC set 1 codes. Only
// the keys the game reads are listed: everything else has no pad code.
struct TScanPair {
  int Usage;
  int PadCode;
};

inline constexpr std::array<TScanPair, 24> ScanMap = {{
    // Main row "1".."9", "0".
    {30, ScanCodes::Main1},
    {31, ScanCodes::Main1 + 1},
    {32, ScanCodes::Main1 + 2},
    {33, ScanCodes::Main1 + 3},
    {34, ScanCodes::Main1 + 4},
    {35, ScanCodes::Main1 + 5},
    {36, ScanCodes::Main1 + 6},
    {37, ScanCodes::Main1 + 7},
    {38, ScanCodes::Main1 + 8},
    {39, ScanCodes::Main0},
    // Arrows.
    {79, ScanCodes::Right},
    {80, ScanCodes::Left},
    {81, ScanCodes::Down},
    {82, ScanCodes::Up},
    // Keypad "1".."9", "0": physical keys, so Num Lock never turns them into arrows.
    {89, ScanCodes::Pad1},
    {90, ScanCodes::Pad2},
    {91, ScanCodes::Pad3},
    {92, ScanCodes::Pad4},
    {93, ScanCodes::Pad5},
    {94, ScanCodes::Pad6},
    {95, ScanCodes::Pad7},
    {96, ScanCodes::Pad8},
    {97, ScanCodes::Pad9},
    {98, ScanCodes::Pad0},
}};

// The pad's code for a physical key, 0 for a key the game does not read.
constexpr int PadScanCode(int usage) {
  for (const TScanPair& pair : ScanMap) {
    if (pair.Usage == usage) return pair.PadCode;
  }
  return 0;
}

}  // namespace quorvanel
