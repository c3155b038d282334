#include "platform/web/web_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "platform/scan_map.h"
#include "shell/input_pad.h"

namespace quorvanel {
namespace {

// The page must read every key exactly as the desktop window does: the same physical key gives
// the same pad code.
TEST(WebInputTest, EveryKeyGivesTheDesktopWindowsPadCode) {
  struct TCase {
    std::string Code;
    int Usage;  // the same physical key in USB HID terms, as the desktop window names it
  };
  std::vector<TCase> cases;
  for (int digit = 1; digit <= 9; ++digit)
    cases.push_back({"Digit" + std::to_string(digit), 29 + digit});
  cases.push_back({"Digit0", 39});
  for (int digit = 1; digit <= 9; ++digit)
    cases.push_back({"Numpad" + std::to_string(digit), 88 + digit});
  cases.push_back({"Numpad0", 98});
  cases.push_back({"ArrowRight", 79});
  cases.push_back({"ArrowLeft", 80});
  cases.push_back({"ArrowDown", 81});
  cases.push_back({"ArrowUp", 82});
  for (const TCase& c : cases) {
    EXPECT_NE(WebPadCode(c.Code), 0) << c.Code;
    EXPECT_EQ(WebPadCode(c.Code), PadScanCode(c.Usage)) << c.Code;
  }
}

TEST(WebInputTest, KeysTheGameDoesNotReadHaveNoPadCode) {
  for (const char* code : {"", "KeyA", "Digit", "Digit10", "digit1", "Numpad", "NumpadEnter",
                           "NumpadDecimal", "NumLock", "Enter", "Space", "Arrow", "F1"}) {
    EXPECT_EQ(WebPadCode(code), 0) << code;
  }
}

TEST(WebInputTest, TheSessionsKeysAreTheDesktopsAndNoOthers) {
  const struct {
    const char* Code;
    std::optional<TGameKey> Key;
  } cases[] = {{"F1", TGameKey::Help},   {"F2", TGameKey::Language}, {"Escape", TGameKey::Close},
               {"F3", TGameKey::Repeat}, {"F4", TGameKey::Status},   {"F5", std::nullopt},
               {"f1", std::nullopt},     {"f3", std::nullopt},       {"Esc", std::nullopt},
               {"Digit1", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(WebGameKey(c.Code), c.Key) << c.Code;
}

TGamepadSample Standard() {
  TGamepadSample sample;
  sample.StandardMapping = true;
  sample.Axes = 4;
  sample.Buttons = 17;
  return sample;
}

TEST(WebInputTest, AStandardPadsButtonsAreTheDesktopsDigits) {
  // The W3C layout's button for each digit, as the desktop reads A, B, X, Y, Back, Guide,
  // Start, the stick clicks and the left shoulder.
  const int buttonOfDigit[10] = {0, 1, 2, 3, 8, 16, 9, 10, 11, 4};
  for (int digit = 0; digit < 10; ++digit) {
    TGamepadSample sample = Standard();
    sample.Pressed[static_cast<std::size_t>(buttonOfDigit[digit])] = true;
    const TKeyPad::TController state = ControllerFromGamepad(sample);
    EXPECT_TRUE(state.Connected);
    EXPECT_EQ(state.Buttons, 1u << digit) << "digit " << digit;
  }
  // The right shoulder and the triggers are no digit.
  for (int button : {5, 6, 7}) {
    TGamepadSample sample = Standard();
    sample.Pressed[static_cast<std::size_t>(button)] = true;
    EXPECT_EQ(ControllerFromGamepad(sample).Buttons, 0u) << "button " << button;
  }
}

TEST(WebInputTest, TheDpadPushesItsAxisFullyOverAndAPairLeavesTheStick) {
  struct TCase {
    bool Up, Down, Left, Right;
    double StickX, StickY;
    int32_t X, Y;
  };
  const TCase cases[] = {
      // up    down   left   right  stickX stickY  X          Y
      {false, false, true, false, 0.0, 0.0, -AxisFull, 0},
      {false, false, false, true, -1.0, 0.0, AxisFull, 0},
      {true, false, false, false, 0.0, 0.5, 0, -AxisFull},
      {false, true, false, false, 0.0, 0.0, 0, AxisFull},
      {false, false, true, true, 0.5, 0.0, AxisFull / 2, 0},
      {true, true, false, false, 0.0, -0.25, 0, static_cast<int32_t>(-0.25 * AxisFull)},
      {false, false, false, false, -1.0, 1.0, -AxisFull, AxisFull},
  };
  for (const TCase& c : cases) {
    TGamepadSample sample = Standard();
    sample.Pressed[StandardDpadUp] = c.Up;
    sample.Pressed[StandardDpadDown] = c.Down;
    sample.Pressed[StandardDpadLeft] = c.Left;
    sample.Pressed[StandardDpadRight] = c.Right;
    sample.Axis[0] = c.StickX;
    sample.Axis[1] = c.StickY;
    const TKeyPad::TController state = ControllerFromGamepad(sample);
    EXPECT_EQ(state.X, c.X);
    EXPECT_EQ(state.Y, c.Y);
  }
}

TEST(WebInputTest, AnUnknownPadIsReadByItsRawButtonsAndFirstTwoAxes) {
  TGamepadSample sample;
  sample.Axes = 2;
  sample.Buttons = 12;
  sample.Pressed[8] = true;
  sample.Pressed[11] = true;  // past the ten digits
  sample.Pressed[14] = true;  // past the buttons the pad has: a stale reading
  sample.Axis[0] = 1.0;
  sample.Axis[1] = -1.0;
  sample.Axis[2] = 1.0;  // past the axes the pad has
  const TKeyPad::TController state = ControllerFromGamepad(sample);
  EXPECT_EQ(state.Buttons, 1u << 8);
  EXPECT_EQ(state.X, AxisFull);
  EXPECT_EQ(state.Y, -AxisFull);
  // Its buttons 12-15 are no D-pad.
  sample.Buttons = 16;
  sample.Pressed[StandardDpadLeft] = true;
  EXPECT_EQ(ControllerFromGamepad(sample).X, AxisFull);
}

TEST(WebInputTest, OddAxisReadingsCountAsCentredOrFull) {
  TGamepadSample sample = Standard();
  sample.Axis[0] = std::numeric_limits<double>::quiet_NaN();
  sample.Axis[1] = 7.5;
  TKeyPad::TController state = ControllerFromGamepad(sample);
  EXPECT_EQ(state.X, 0);
  EXPECT_EQ(state.Y, AxisFull);
  sample.Axis[1] = -std::numeric_limits<double>::infinity();
  state = ControllerFromGamepad(sample);
  EXPECT_EQ(state.Y, -AxisFull);
  // Within the dead zone the pad reads the stick as centred.
  sample.Axis[0] = 0.04;
  EXPECT_EQ(AxisSign(ControllerFromGamepad(sample).X), 0);
  sample.Axis[0] = 0.06;
  EXPECT_EQ(AxisSign(ControllerFromGamepad(sample).X), 1);
}

// Every on-screen button is a key the game reads, each a different one, and together they are
// the arrows and the main row's digits: what a player without a keyboard needs, nothing more.
TEST(WebInputTest, TheTouchButtonsAreTheArrowsAndTheDigits) {
  std::set<int> codes;
  for (const std::string_view code : TouchButtonCodes) {
    EXPECT_NE(WebPadCode(code), 0) << code;
    codes.insert(WebPadCode(code));
  }
  std::set<int> expected = {ScanCodes::Up,    ScanCodes::Down,  ScanCodes::Left,  ScanCodes::Right,
                            ScanCodes::Main0, ScanCodes::Main1, ScanCodes::Main2, ScanCodes::Main3,
                            ScanCodes::Main4, ScanCodes::Main5, ScanCodes::Main6, ScanCodes::Main7,
                            ScanCodes::Main8, ScanCodes::Main9};
  EXPECT_EQ(codes, expected);
}

// The pad's other buttons are the help's and the language's keys, as the keyboard's F1 and F2,
// and what their fingers hold is no pad key: lifting one never lets go of an arrow or a digit.
TEST(WebInputTest, TheTouchPadAlsoHasTheHelpAndLanguageKeys) {
  std::set<TGameKey> keys;
  for (const std::string_view code : TouchGameKeyCodes) {
    EXPECT_EQ(WebPadCode(code), 0) << code;
    const std::optional<TGameKey> key = WebGameKey(code);
    ASSERT_TRUE(key.has_value()) << code;
    keys.insert(*key);
    for (const TWebKey& padKey : WebKeyMap) EXPECT_NE(TouchGameKeyCode(*key), padKey.PadCode);
  }
  EXPECT_EQ(keys, (std::set<TGameKey>{TGameKey::Help, TGameKey::Language}));

  // A finger on F1 and one on the up arrow: each lifted lets go of its own only.
  TTouchKeys touches;
  EXPECT_TRUE(touches.Press(1, TouchGameKeyCode(TGameKey::Help)));
  EXPECT_TRUE(touches.Press(2, ScanCodes::Up));
  EXPECT_EQ(touches.Release(1), TouchGameKeyCode(TGameKey::Help));
  EXPECT_EQ(touches.Release(2), ScanCodes::Up);
}

// Fingers coming down and leaving in turn, and the key changes each must send: down only for the
// first finger on a button, up only when the last one leaves.
TEST(WebInputTest, AButtonIsHeldWhileAnyFingerIsOnIt) {
  constexpr int Up = ScanCodes::Up;
  constexpr int One = ScanCodes::Main1;
  struct TStep {
    bool Down;
    int Finger;
    int PadCode;  // of the button a finger comes down on
    int Sends;    // the key that goes down or up now, 0 for none
  };
  const std::vector<std::pair<std::string, std::vector<TStep>>> cases = {
      {"one finger", {{true, 1, Up, Up}, {false, 1, 0, Up}}},
      {"an arrow and a digit at once",
       {{true, 1, Up, Up}, {true, 2, One, One}, {false, 2, 0, One}, {false, 1, 0, Up}}},
      {"two fingers on one button",
       {{true, 1, Up, Up}, {true, 2, Up, 0}, {false, 1, 0, 0}, {false, 2, 0, Up}}},
      {"a finger that held nothing", {{false, 7, 0, 0}, {true, 7, Up, Up}, {false, 7, 0, Up}}},
      {"the same finger reported twice",
       {{true, 3, One, One}, {true, 3, Up, 0}, {false, 3, 0, One}, {false, 3, 0, 0}}},
      {"a finger's number used again",
       {{true, 0, Up, Up}, {false, 0, 0, Up}, {true, 0, One, One}, {false, 0, 0, One}}},
  };
  for (const auto& [name, steps] : cases) {
    TTouchKeys touches;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const TStep& step = steps[i];
      if (step.Down) {
        EXPECT_EQ(touches.Press(step.Finger, step.PadCode), step.Sends != 0) << name << " " << i;
      } else {
        EXPECT_EQ(touches.Release(step.Finger), step.Sends) << name << " " << i;
      }
    }
  }
}

TEST(WebInputTest, FingersBeyondTenAreNotKeptAndClearingForgetsAll) {
  TTouchKeys touches;
  // Ten fingers on the 0 button: only the first sends it down.
  for (int finger = 0; finger < 10; ++finger) {
    EXPECT_EQ(touches.Press(finger, ScanCodes::Main0), finger == 0);
  }
  // An eleventh finger on another button is dropped: its key neither goes down nor up.
  EXPECT_FALSE(touches.Press(10, ScanCodes::Up));
  EXPECT_EQ(touches.Release(10), 0);
  for (int finger = 0; finger < 9; ++finger) EXPECT_EQ(touches.Release(finger), 0);
  EXPECT_EQ(touches.Release(9), ScanCodes::Main0);

  touches.Press(1, ScanCodes::Up);
  touches.Press(2, ScanCodes::Main5);
  touches.Clear();
  EXPECT_EQ(touches.Release(1), 0);
  EXPECT_EQ(touches.Release(2), 0);
  EXPECT_TRUE(touches.Press(4, ScanCodes::Up));
}

}  // namespace
}  // namespace quorvanel
