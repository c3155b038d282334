#include "shell/input_pad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/key_pad.h"

namespace quorvanel {
namespace {

// The pad as the frame loop drives it: keys go down and up between frames (each event samples),
// and every frame samples, records and finishes. No screen adds to the hold here.
class TPadRig {
 public:
  explicit TPadRig(int32_t startHold = HoldAtStart) {
    for (const TPadKeyAssignment& keys : PadKeyTable) {
      Pad.AssignKey(0, keys.Entry, keys.Slot0Key);
      Pad.AssignKey(1, keys.Entry, keys.Slot1Key);
    }
    for (std::size_t n = 0; n < 10; ++n) State.ButtonDigit[n] = static_cast<int32_t>(n);
    State.PadDigit = -1;
    State.PadCode = -1;
    State.InputHistory.fill(-1);
    State.InputHold = startHold;
  }

  void Down(int code) {
    Pad.KeyDown(code);
    SamplePadState(State, Pad);
  }
  void Up(int code) {
    Pad.KeyUp(code);
    SamplePadState(State, Pad);
  }
  void Tap(int code) {
    Down(code);
    Up(code);
  }

  // One drawn frame; returns what it delivered: a digit, 10 or 11, or -1.
  int32_t Frame() {
    SamplePadState(State, Pad);
    const int32_t code = RecordFrameInput(State);
    Delivered.push_back(code);
    LastX = State.PadX;
    LastY = State.PadY;
    FinishFrameInput(State);
    return code;
  }
  // Frames 1..n, returning the 1-based numbers of those that delivered something.
  std::vector<int> DeliveringFrames(int frames) {
    std::vector<int> hits;
    for (int f = 1; f <= frames; ++f) {
      if (Frame() >= 0) hits.push_back(f);
    }
    return hits;
  }

  TKeyPad Pad;
  TGameState State;
  std::vector<int32_t> Delivered;
  int32_t LastX = 0;
  int32_t LastY = 0;
};

constexpr int Key2 = ScanCodes::Main2;
constexpr int Key5 = ScanCodes::Main5;
constexpr int Key8 = ScanCodes::Main8;

TEST(InputPadTest, TapBetweenFramesIsDeliveredOnceInTheNextFrame) {
  TPadRig rig;
  rig.Frame();  // nothing held: the start-up hold is cleared
  rig.Tap(Key5);
  EXPECT_EQ(rig.Frame(), 5);
  EXPECT_EQ(rig.Frame(), -1);
  EXPECT_EQ(rig.Frame(), -1);
}

TEST(InputPadTest, HeldArrowRepeatsEveryThreeFrames) {
  TPadRig rig(0);
  rig.Down(ScanCodes::Up);
  EXPECT_EQ(rig.DeliveringFrames(10), (std::vector<int>{1, 4, 7, 10}));
  EXPECT_EQ(rig.Delivered[0], 11);
}

TEST(InputPadTest, HeldDigitRepeatsEveryEightFrames) {
  TPadRig rig(0);
  rig.Down(Key2);
  EXPECT_EQ(rig.DeliveringFrames(17), (std::vector<int>{1, 9, 17}));
}

TEST(InputPadTest, PressAfterReleaseIsDeliveredAtOnce) {
  TPadRig rig(0);
  rig.Down(Key2);
  EXPECT_EQ(rig.Frame(), 2);
  rig.Up(Key2);  // the release clears the hold and the history
  rig.Down(Key2);
  EXPECT_EQ(rig.Frame(), 2);
}

TEST(InputPadTest, DigitTappedAgainAfterAnEmptyFrameIsDeliveredAgain) {
  TPadRig rig(0);
  rig.Tap(Key8);
  EXPECT_EQ(rig.Frame(), 8);
  EXPECT_EQ(rig.Frame(), -1);  // its sample finds nothing held: hold and history are cleared
  rig.Tap(Key8);
  EXPECT_EQ(rig.Frame(), 8);
}

TEST(InputPadTest, TapInsideTheHoldAfterADeliveryIsSwallowed) {
  // The press is sampled while the hold of the previous delivery still runs, and its own
  // release comes too late to bring it back.
  TPadRig rig(0);
  rig.Tap(Key8);
  EXPECT_EQ(rig.Frame(), 8);
  rig.Tap(Key8);
  EXPECT_EQ(rig.Frame(), -1);
  rig.Tap(Key8);
  EXPECT_EQ(rig.Frame(), 8);
}

TEST(InputPadTest, UpAndRightTogetherGiveOnlyTheHorizontalDirection) {
  TPadRig rig(0);
  rig.Down(ScanCodes::Up);
  rig.Down(ScanCodes::Right);
  // The first sample already latched Up; the frame must see only what its own sample finds
  // when nothing was latched before, so start from a clean frame.
  rig.Frame();
  for (int f = 0; f < 2; ++f) rig.Frame();
  EXPECT_EQ(rig.Frame(), 10);
  EXPECT_EQ(rig.LastX, 1);
  EXPECT_EQ(rig.LastY, 0);
}

TEST(InputPadTest, BothArrowsDownTogetherAtOneEventLatchHorizontal) {
  TPadRig rig(0);
  rig.Pad.KeyDown(ScanCodes::Up);
  rig.Pad.KeyDown(ScanCodes::Right);
  EXPECT_EQ(rig.Frame(), 10);
  EXPECT_EQ(rig.LastX, 1);
  EXPECT_EQ(rig.LastY, 0);
}

TEST(InputPadTest, SecondDigitHeldIsNotDeliveredWhileTheFirstIsHeld) {
  TPadRig rig(0);
  rig.Down(Key2);
  EXPECT_EQ(rig.Frame(), 2);
  rig.Down(Key5);
  std::vector<int32_t> codes;
  for (int f = 0; f < 8; ++f) codes.push_back(rig.Frame());
  // Nothing until 2 repeats in the eighth frame after its delivery; 5 never comes through.
  EXPECT_EQ(codes, (std::vector<int32_t>{-1, -1, -1, -1, -1, -1, -1, 2}));
}

TEST(InputPadTest, LowestButtonWinsAmongHeldDigits) {
  TPadRig rig(0);
  rig.Pad.KeyDown(Key8);
  rig.Pad.KeyDown(Key5);
  EXPECT_EQ(rig.Frame(), 5);
}

TEST(InputPadTest, KeyHeldFromStartIsSwallowedForFiveFrames) {
  TPadRig rig;  // InputHold starts at HoldAtStart, five frames
  rig.Pad.KeyDown(Key5);
  EXPECT_EQ(rig.DeliveringFrames(6), (std::vector<int>{6}));
}

TEST(InputPadTest, FirstEmptySampleClearsTheStartHold) {
  TPadRig rig;
  EXPECT_EQ(rig.Frame(), -1);
  EXPECT_EQ(rig.State.InputHold, 0);
  rig.Tap(Key5);
  EXPECT_EQ(rig.Frame(), 5);  // frame 2 of the first five
}

TEST(InputPadTest, KeypadDigitIsADigitWhateverNumLockSays) {
  TPadRig rig(0);
  rig.Down(ScanCodes::Pad8);
  EXPECT_EQ(rig.Frame(), 8);
  EXPECT_EQ(rig.LastY, 0);
  rig.Up(ScanCodes::Pad8);
  rig.Down(ScanCodes::Pad4);
  EXPECT_EQ(rig.Frame(), 4);
  EXPECT_EQ(rig.LastX, 0);
}

TEST(InputPadTest, DirectionLatchedByAKeyEventSurvivesItsRelease) {
  TPadRig rig(0);
  rig.Tap(ScanCodes::Left);
  EXPECT_EQ(rig.Frame(), 10);
  EXPECT_EQ(rig.LastX, -1);
}

TEST(InputPadTest, ControllerStickAndButtonsMergeWithTheKeyboard) {
  TPadRig rig(0);
  TKeyPad::TController stick;
  stick.Connected = true;
  stick.X = AxisDeadZone;  // inside the dead zone: centred
  rig.Pad.SetController(stick);
  EXPECT_EQ(rig.Frame(), -1);
  stick.X = AxisDeadZone + 1;
  rig.Pad.SetController(stick);
  EXPECT_EQ(rig.Frame(), 10);
  EXPECT_EQ(rig.LastX, 1);

  TPadRig buttons(0);
  TKeyPad::TController pad;
  pad.Connected = true;
  pad.Buttons = 1u << 7;
  buttons.Pad.SetController(pad);
  buttons.Pad.KeyDown(Key8);
  EXPECT_EQ(buttons.Frame(), 7);  // button 7 from the pad comes before key 8
}

TEST(InputPadTest, OppositeDeflectionsCancel) {
  TPadRig rig(0);
  TKeyPad::TController stick;
  stick.Connected = true;
  stick.X = -AxisFull;
  rig.Pad.SetController(stick);
  rig.Pad.KeyDown(ScanCodes::Right);
  EXPECT_EQ(rig.Frame(), -1);
}

TEST(InputPadTest, UnfocusedPadReadsNothing) {
  TPadRig rig(0);
  rig.Pad.SetFocused(false);
  rig.Pad.KeyDown(Key5);
  EXPECT_EQ(rig.Frame(), -1);
  rig.Pad.SetFocused(true);
  EXPECT_EQ(rig.Frame(), 5);
}

}  // namespace
}  // namespace quorvanel
