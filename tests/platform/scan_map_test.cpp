#include "platform/scan_map.h"

#include <gtest/gtest.h>

#include "shell/input_pad.h"
#include "shell/key_pad.h"

namespace quorvanel {
namespace {

// Physical keys by their USB HID keyboard usage (HID usage tables, page 7).
constexpr int UsageA = 0x04;
constexpr int UsageEnter = 0x28;
constexpr int UsageSpace = 0x2C;
constexpr int UsageNumLock = 0x53;
constexpr int UsageKeypadEnter = 0x58;
constexpr int UsageKeypadDot = 0x63;
constexpr int UsageRightArrow = 0x4F;
constexpr int UsageLeftArrow = 0x50;
constexpr int UsageDownArrow = 0x51;
constexpr int UsageUpArrow = 0x52;

// A pad with the game's key assignment, one key held.
struct TPadWithKey {
  explicit TPadWithKey(int usage) {
    for (const TPadKeyAssignment& keys : PadKeyTable) {
      Pad.AssignKey(0, keys.Entry, keys.Slot0Key);
      Pad.AssignKey(1, keys.Entry, keys.Slot1Key);
    }
    Pad.KeyDown(PadScanCode(usage));
    Pad.Update();
  }
  int PressedButton() const {
    int found = -1;
    for (int button = 0; button < PadEntries::ButtonCount; ++button) {
      if (Pad.Button(button)) found = found == -1 ? button : -2;
    }
    return found;
  }
  TKeyPad Pad;
};

TEST(ScanMapTest, MainRowAndKeypadDigitsPressTheirDigitAndNothingElse) {
  struct TCase {
    int Usage;
    int Digit;
  };
  const TCase cases[] = {
      // Main row: "1" is 0x1E ... "9" is 0x26, "0" is 0x27.
      {0x1E, 1},
      {0x1F, 2},
      {0x20, 3},
      {0x21, 4},
      {0x22, 5},
      {0x23, 6},
      {0x24, 7},
      {0x25, 8},
      {0x26, 9},
      {0x27, 0},
      // Keypad: "1" is 0x59 ... "9" is 0x61, "0" is 0x62; 8, 4, 6 and 2 are the keypad's
      // arrows under Num Lock off and must still be digits.
      {0x59, 1},
      {0x5A, 2},
      {0x5B, 3},
      {0x5C, 4},
      {0x5D, 5},
      {0x5E, 6},
      {0x5F, 7},
      {0x60, 8},
      {0x61, 9},
      {0x62, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Usage);
    const TPadWithKey held(c.Usage);
    EXPECT_EQ(held.PressedButton(), c.Digit);
    EXPECT_EQ(held.Pad.AxisX(), 0);
    EXPECT_EQ(held.Pad.AxisY(), 0);
  }
}

TEST(ScanMapTest, ArrowsDeflectTheAxesAndPressNoButton) {
  struct TCase {
    int Usage;
    int X;
    int Y;
  };
  const TCase cases[] = {
      {UsageUpArrow, 0, -1},
      {UsageDownArrow, 0, 1},
      {UsageLeftArrow, -1, 0},
      {UsageRightArrow, 1, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Usage);
    const TPadWithKey held(c.Usage);
    EXPECT_EQ(held.Pad.AxisX(), c.X);
    EXPECT_EQ(held.Pad.AxisY(), c.Y);
    EXPECT_EQ(held.PressedButton(), -1);
  }
}

TEST(ScanMapTest, KeysWithoutABindingPressNothing) {
  // Keys a player may bind have a pad code; with the start assignment they do nothing.
  for (int usage : {UsageA, UsageEnter, UsageSpace, UsageKeypadEnter, UsageKeypadDot,
                    0xE0 /* left control */}) {
    SCOPED_TRACE(usage);
    EXPECT_NE(PadScanCode(usage), 0);
    const TPadWithKey held(usage);
    EXPECT_EQ(held.PressedButton(), -1);
    EXPECT_EQ(held.Pad.AxisX(), 0);
    EXPECT_EQ(held.Pad.AxisY(), 0);
  }
}

TEST(ScanMapTest, KeysThatCannotBeBoundHaveNoPadCode) {
  // Num Lock changes what the keypad sends elsewhere; F11 and F12 belong to the window.
  constexpr int UsageF11 = 0x44;
  constexpr int UsageF12 = 0x45;
  for (int usage : {0, UsageNumLock, UsageF11, UsageF12, 511}) {
    EXPECT_EQ(PadScanCode(usage), 0) << usage;
  }
}

}  // namespace
}  // namespace quorvanel
