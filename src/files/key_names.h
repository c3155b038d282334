#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "shell/scan_codes.h"

namespace quorvanel {

// The keys a player can give to the pad, by the name a key-binding file uses, with the USB HID
// keyboard usage that SDL reports for them and the PC set 1 scan code the pad holds (extended
// keys as 0x80 + their code, as the pad's default table has the arrows). F11 and F12 are not
// here: they switch fullscreen and take screenshots.
struct TKeyName {
  std::string_view Name;
  int Usage;
  int PadCode;
};

inline constexpr std::array<TKeyName, 96> KeyNames = {{
    // name, HID usage, set 1 code
    {"a", 0x04, 0x1E},
    {"b", 0x05, 0x30},
    {"c", 0x06, 0x2E},
    {"d", 0x07, 0x20},
    {"e", 0x08, 0x12},
    {"f", 0x09, 0x21},
    {"g", 0x0A, 0x22},
    {"h", 0x0B, 0x23},
    {"i", 0x0C, 0x17},
    {"j", 0x0D, 0x24},
    {"k", 0x0E, 0x25},
    {"l", 0x0F, 0x26},
    {"m", 0x10, 0x32},
    {"n", 0x11, 0x31},
    {"o", 0x12, 0x18},
    {"p", 0x13, 0x19},
    {"q", 0x14, 0x10},
    {"r", 0x15, 0x13},
    {"s", 0x16, 0x1F},
    {"t", 0x17, 0x14},
    {"u", 0x18, 0x16},
    {"v", 0x19, 0x2F},
    {"w", 0x1A, 0x11},
    {"x", 0x1B, 0x2D},
    {"y", 0x1C, 0x15},
    {"z", 0x1D, 0x2C},
    {"1", 0x1E, ScanCodes::Main1},
    {"2", 0x1F, ScanCodes::Main2},
    {"3", 0x20, ScanCodes::Main3},
    {"4", 0x21, ScanCodes::Main4},
    {"5", 0x22, ScanCodes::Main5},
    {"6", 0x23, ScanCodes::Main6},
    {"7", 0x24, ScanCodes::Main7},
    {"8", 0x25, ScanCodes::Main8},
    {"9", 0x26, ScanCodes::Main9},
    {"0", 0x27, ScanCodes::Main0},
    {"enter", 0x28, 0x1C},
    {"escape", 0x29, 0x01},
    {"backspace", 0x2A, 0x0E},
    {"tab", 0x2B, 0x0F},
    {"space", 0x2C, 0x39},
    {"minus", 0x2D, 0x0C},
    {"equals", 0x2E, 0x0D},
    {"leftbracket", 0x2F, 0x1A},
    {"rightbracket", 0x30, 0x1B},
    {"backslash", 0x31, 0x2B},
    {"semicolon", 0x33, 0x27},
    {"apostrophe", 0x34, 0x28},
    {"grave", 0x35, 0x29},
    {"comma", 0x36, 0x33},
    {"period", 0x37, 0x34},
    {"slash", 0x38, 0x35},
    {"capslock", 0x39, 0x3A},
    {"f1", 0x3A, 0x3B},
    {"f2", 0x3B, 0x3C},
    {"f3", 0x3C, 0x3D},
    {"f4", 0x3D, 0x3E},
    {"f5", 0x3E, 0x3F},
    {"f6", 0x3F, 0x40},
    {"f7", 0x40, 0x41},
    {"f8", 0x41, 0x42},
    {"f9", 0x42, 0x43},
    {"f10", 0x43, 0x44},
    {"insert", 0x49, 0xD2},
    {"home", 0x4A, 0xC7},
    {"pageup", 0x4B, 0xC9},
    {"delete", 0x4C, 0xD3},
    {"end", 0x4D, 0xCF},
    {"pagedown", 0x4E, 0xD1},
    {"right", 0x4F, ScanCodes::Right},
    {"left", 0x50, ScanCodes::Left},
    {"down", 0x51, ScanCodes::Down},
    {"up", 0x52, ScanCodes::Up},
    {"kpdivide", 0x54, 0xB5},
    {"kpmultiply", 0x55, 0x37},
    {"kpminus", 0x56, 0x4A},
    {"kpplus", 0x57, 0x4E},
    {"kpenter", 0x58, 0x9C},
    {"kp1", 0x59, ScanCodes::Pad1},
    {"kp2", 0x5A, ScanCodes::Pad2},
    {"kp3", 0x5B, ScanCodes::Pad3},
    {"kp4", 0x5C, ScanCodes::Pad4},
    {"kp5", 0x5D, ScanCodes::Pad5},
    {"kp6", 0x5E, ScanCodes::Pad6},
    {"kp7", 0x5F, ScanCodes::Pad7},
    {"kp8", 0x60, ScanCodes::Pad8},
    {"kp9", 0x61, ScanCodes::Pad9},
    {"kp0", 0x62, ScanCodes::Pad0},
    {"kpperiod", 0x63, 0x53},
    {"leftctrl", 0xE0, 0x1D},
    {"leftshift", 0xE1, 0x2A},
    {"leftalt", 0xE2, 0x38},
    {"rightctrl", 0xE4, 0x9D},
    {"rightshift", 0xE5, 0x36},
    {"rightalt", 0xE6, 0xB8},
    {"menu", 0x65, 0xDD},
}};

constexpr const TKeyName* FindKeyName(std::string_view name) {
  for (const TKeyName& key : KeyNames) {
    if (key.Name == name) return &key;
  }
  return nullptr;
}

constexpr const TKeyName* FindKeyByPadCode(int padCode) {
  for (const TKeyName& key : KeyNames) {
    if (key.PadCode == padCode) return &key;
  }
  return nullptr;
}

}  // namespace quorvanel
