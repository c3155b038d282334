#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "session/game_key.h"
#include "shell/key_pad.h"

namespace quorvanel {

// The browser names physical keys by their KeyboardEvent.code; the pad wants PC set 1 codes.
// Only the keys the game reads are listed: everything else has no pad code.
struct TWebKey {
  std::string_view Code;
  int PadCode;
};

inline constexpr std::array<TWebKey, 24> WebKeyMap = {{
    {"Digit1", ScanCodes::Main1},
    {"Digit2", ScanCodes::Main2},
    {"Digit3", ScanCodes::Main3},
    {"Digit4", ScanCodes::Main4},
    {"Digit5", ScanCodes::Main5},
    {"Digit6", ScanCodes::Main6},
    {"Digit7", ScanCodes::Main7},
    {"Digit8", ScanCodes::Main8},
    {"Digit9", ScanCodes::Main9},
    {"Digit0", ScanCodes::Main0},
    {"ArrowUp", ScanCodes::Up},
    {"ArrowDown", ScanCodes::Down},
    {"ArrowLeft", ScanCodes::Left},
    {"ArrowRight", ScanCodes::Right},
    // Physical keypad keys, so Num Lock never turns them into arrows.
    {"Numpad1", ScanCodes::Pad1},
    {"Numpad2", ScanCodes::Pad2},
    {"Numpad3", ScanCodes::Pad3},
    {"Numpad4", ScanCodes::Pad4},
    {"Numpad5", ScanCodes::Pad5},
    {"Numpad6", ScanCodes::Pad6},
    {"Numpad7", ScanCodes::Pad7},
    {"Numpad8", ScanCodes::Pad8},
    {"Numpad9", ScanCodes::Pad9},
    {"Numpad0", ScanCodes::Pad0},
}};

// The pad's code for a physical key, 0 for a key the game does not read.
constexpr int WebPadCode(std::string_view code) {
  for (const TWebKey& key : WebKeyMap) {
    if (key.Code == code) return key.PadCode;
  }
  return 0;
}

// The page's on-screen buttons for a touch screen, by the key each stands for: element
// "touch-" + code sends what that key sends.
inline constexpr std::array<std::string_view, 14> TouchButtonCodes = {
    "ArrowUp", "ArrowLeft", "ArrowRight", "ArrowDown", "Digit1", "Digit2", "Digit3",
    "Digit4",  "Digit5",    "Digit6",     "Digit7",    "Digit8", "Digit9", "Digit0"};

// The page's on-screen buttons for the session's own keys: element "touch-" + code does what
// that key does (WebGameKey below), help and language, so that a phone needs no keyboard.
inline constexpr std::array<std::string_view, 2> TouchGameKeyCodes = {"F1", "F2"};

// What the fingers on such a button hold, counted as the pad's buttons are but above every pad
// code, so that its finger lifting never lets go of a pad key.
constexpr int TouchGameKeyCode(TGameKey key) {
  return 0x100 + static_cast<int>(key);
}

// Which fingers hold which on-screen buttons. A button's key goes down with the first finger on
// it and up when the last one leaves, so two fingers on one button, or a finger on an arrow and
// another on a digit, each count as a player means them.
class TTouchKeys {
 public:
  static constexpr std::size_t MaxFingers = 10;

  // A finger came down on the button for that pad code; true when the key goes down now. A
  // finger beyond the ten a hand has is not kept, and sends nothing.
  bool Press(int finger, int padCode) {
    if (Holding(finger) != 0) return false;
    bool held = false;
    for (const TFinger& f : Fingers) held = held || (f.Used && f.PadCode == padCode);
    for (TFinger& f : Fingers) {
      if (f.Used) continue;
      f = {true, finger, padCode};
      return !held;
    }
    return false;
  }

  // A finger left the screen; the pad code whose key goes up now, or 0 (another finger still
  // holds it, or the finger held nothing).
  int Release(int finger) {
    for (TFinger& f : Fingers) {
      if (!f.Used || f.Id != finger) continue;
      f.Used = false;
      for (const TFinger& other : Fingers) {
        if (other.Used && other.PadCode == f.PadCode) return 0;
      }
      return f.PadCode;
    }
    return 0;
  }

  // Forgets every finger (the page lost the focus, and the pad let go of its keys).
  void Clear() { Fingers = {}; }

 private:
  int Holding(int finger) const {
    for (const TFinger& f : Fingers) {
      if (f.Used && f.Id == finger) return f.PadCode;
    }
    return 0;
  }

  struct TFinger {
    bool Used = false;
    int Id = 0;
    int PadCode = 0;
  };
  std::array<TFinger, MaxFingers> Fingers{};
};
// The session's own keys (the help's, the language's, the narration's), as the browser names them;
// nothing for any other key.
constexpr std::optional<TGameKey> WebGameKey(std::string_view code) {
  if (code == "F1") return TGameKey::Help;
  if (code == "F2") return TGameKey::Language;
  if (code == "Escape") return TGameKey::Close;
  if (code == "F3") return TGameKey::Repeat;
  if (code == "F4") return TGameKey::Status;
  return std::nullopt;
}

// One sample of a browser gamepad, as the Gamepad API reports it: axes -1..1, buttons pressed.
struct TGamepadSample {
  static constexpr int MaxAxes = 4;
  static constexpr int MaxButtons = 20;
  bool StandardMapping = false;
  int Axes = 0;
  int Buttons = 0;
  std::array<double, MaxAxes> Axis{};
  std::array<bool, MaxButtons> Pressed{};
};

// The W3C standard layout's buttons for the pad's buttons 0-9, in the order the desktop game
// reads a known controller: A, B, X, Y, Back, Guide, Start, the two stick clicks, left shoulder.
inline constexpr std::array<int, 10> StandardDigitButtons = {0, 1, 2, 3, 8, 16, 9, 10, 11, 4};
// The standard layout's D-pad: up, down, left, right.
inline constexpr int StandardDpadUp = 12;
inline constexpr int StandardDpadDown = 13;
inline constexpr int StandardDpadLeft = 14;
inline constexpr int StandardDpadRight = 15;

// The controller state the pad merges: a standard-layout pad by its layout, any other by its
// raw first ten buttons and first two axes. A pressed D-pad pair pushes its axis fully over.
inline TKeyPad::TController ControllerFromGamepad(const TGamepadSample& sample) {
  TKeyPad::TController state;
  state.Connected = true;
  const auto pressed = [&](int button) {
    return button >= 0 && button < sample.Buttons && button < TGamepadSample::MaxButtons &&
           sample.Pressed[static_cast<std::size_t>(button)];
  };
  const auto raw = [&](int axis) -> int32_t {
    if (axis >= sample.Axes || axis >= TGamepadSample::MaxAxes) return 0;
    double value = sample.Axis[static_cast<std::size_t>(axis)];
    // NaN and out-of-range readings from odd drivers count as centred or full.
    if (std::isnan(value)) value = 0;
    value = value < -1 ? -1 : value > 1 ? 1 : value;
    return static_cast<int32_t>(value * AxisFull);
  };
  const auto deflect = [](int32_t stick, bool negative, bool positive) {
    if (negative == positive) return stick;
    return negative ? -AxisFull : AxisFull;
  };
  state.X = raw(0);
  state.Y = raw(1);
  for (int digit = 0; digit < 10; ++digit) {
    const int button =
        sample.StandardMapping ? StandardDigitButtons[static_cast<std::size_t>(digit)] : digit;
    if (pressed(button)) state.Buttons |= 1u << digit;
  }
  if (sample.StandardMapping) {
    state.X = deflect(state.X, pressed(StandardDpadLeft), pressed(StandardDpadRight));
    state.Y = deflect(state.Y, pressed(StandardDpadUp), pressed(StandardDpadDown));
  }
  return state;
}

}  // namespace quorvanel
