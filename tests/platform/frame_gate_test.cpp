#include "platform/frame_gate.h"

#include <gtest/gtest.h>

#include "view/colors.h"

namespace quorvanel {
namespace {

// A frame with something on it, as every game frame has.
TCanvas Frame() {
  TCanvas frame(600, 400);
  frame.SetPixel(10, 20, Colors::White);
  return frame;
}

TEST(FrameGateTest, TheFirstFrameAlwaysGoesOut) {
  const TFrameGate gate;
  EXPECT_TRUE(gate.NeedsSending(TCanvas(600, 400)));
}

TEST(FrameGateTest, AnUnchangedFrameIsNotSentAgain) {
  TFrameGate gate;
  TCanvas frame = Frame();
  gate.Sent(frame);
  EXPECT_FALSE(gate.NeedsSending(frame));
  // Redrawn the same, as the game redraws every tick.
  TCanvas redrawn = Frame();
  EXPECT_FALSE(gate.NeedsSending(redrawn));
}

TEST(FrameGateTest, AnyChangedPixelSendsTheFrame) {
  // The first and last bytes of the picture, and one colour channel in the middle.
  struct TCase {
    int32_t X;
    int32_t Y;
    TColor Color;
  };
  const TCase cases[] = {
      {0, 0, Colors::White}, {599, 399, Colors::White}, {300, 200, TColor{0x000001}}};
  for (const TCase& change : cases) {
    SCOPED_TRACE(testing::Message() << change.X << "," << change.Y);
    TFrameGate gate;
    TCanvas frame = Frame();
    gate.Sent(frame);
    frame.SetPixel(change.X, change.Y, change.Color);
    EXPECT_TRUE(gate.NeedsSending(frame));
    gate.Sent(frame);
    EXPECT_FALSE(gate.NeedsSending(frame));
  }
}

TEST(FrameGateTest, LostWindowContentsSendTheSameFrameOnceMore) {
  TFrameGate gate;
  const TCanvas frame = Frame();
  gate.Sent(frame);
  gate.Invalidate();
  EXPECT_TRUE(gate.NeedsSending(frame));
  gate.Sent(frame);
  EXPECT_FALSE(gate.NeedsSending(frame));
}

TEST(FrameGateTest, AFrameOfAnotherSizeIsSent) {
  TFrameGate gate;
  gate.Sent(TCanvas(600, 400));
  EXPECT_TRUE(gate.NeedsSending(TCanvas(600, 399)));
}

}  // namespace
}  // namespace quorvanel
