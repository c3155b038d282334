/*
 * Checks how the message window is drawn into its own image and how that image is then copied onto
 * the game's surface. Most tests set the lines in the game state, call RenderMessageWindow and
 * compare the painter's image with a picture built here from a framed box and a single text. The
 * horizontal start of a line is also checked as plain arithmetic through MessageLineLeft. The last
 * test renders a window, copies it with CopyMessageWindow onto a surface of one colour and counts
 * the pixels that changed.
 */
#include "view/message_window.h"

#include <gtest/gtest.h>

#include "sim_runner.h"
#include "test_support.h"
#include "view/framed_box.h"
#include "view/message_window.h"
#include "view/screen_layout.h"

namespace quorvanel {
namespace {

// Each test gets its own runner and so its own game state. Dir must stay above Sim: Sim's
// initialiser reads Dir.Path, and members are initialised in the order they are declared.
class MessageWindowTest : public ::testing::Test {
 protected:
  // Returns the painter's own image, not a copy, so a reference taken before a render shows the
  // result afterwards.
  TCanvas& Image() { return Sim.Session.Painter.MessageImage; }

  testing::TTempDir Dir;
  TSimRunner Sim{TSimOptions{1, Dir.Path, {}}};
};

TEST_F(MessageWindowTest, HeightFollowsTheLineCount) {
  struct Case {
    int32_t Lines;
    int32_t Height;
  };
  // The height is 15 pixels a line plus 5 for the frame: 3 lines give 50, and 0 lines still leave
  // a strip of 5.
  for (const Case& c : {Case{0, 5}, Case{1, 20}, Case{3, 50}, Case{19, 290}, Case{20, 305}}) {
    RenderMessageWindow(Sim.Session.Painter.MessageImage, Sim.Game.State.MessageLines, c.Lines,
                        false);
    EXPECT_EQ(Image().Width(), 300);
    EXPECT_EQ(Image().Height(), c.Height) << c.Lines;
  }
}

TEST_F(MessageWindowTest, EmptyWindowIsAFramedStrip) {
  // The line holds text although the count is 0: the count alone decides what is drawn.
  Sim.Game.State.MessageLines[0] = "never drawn";
  RenderMessageWindow(Sim.Session.Painter.MessageImage, Sim.Game.State.MessageLines, 0, true);
  TCanvas want(300, 5);
  DrawFramedBox(want, 0, 0, 300, 5);
  for (int32_t y = 0; y < 5; ++y) {
    for (int32_t x = 0; x < 300; ++x) ASSERT_EQ(Image().Pixel(x, y), want.Pixel(x, y));
  }
}

TEST_F(MessageWindowTest, FrameIsEtched) {
  RenderMessageWindow(Sim.Session.Painter.MessageImage, Sim.Game.State.MessageLines, 2, false);
  const TCanvas& img = Image();  // 300 x 35
  EXPECT_EQ(img.Pixel(0, 0), Colors::White);
  EXPECT_EQ(img.Pixel(0, 33), Colors::White);
  EXPECT_EQ(img.Pixel(298, 5), Colors::White);
  EXPECT_EQ(img.Pixel(5, 33), Colors::White);
  // Grey lies one pixel outside the white at the right and bottom, and one pixel inside it at the
  // top and left.
  EXPECT_EQ(img.Pixel(299, 5), Colors::Grey);
  EXPECT_EQ(img.Pixel(5, 34), Colors::Grey);
  EXPECT_EQ(img.Pixel(1, 1), Colors::Grey);
  EXPECT_EQ(img.Pixel(1, 32), Colors::Grey);
  EXPECT_EQ(img.Pixel(297, 1), Colors::Grey);
  EXPECT_EQ(img.Pixel(1, 33), Colors::White);  // the grey line stops short of the bottom
  EXPECT_EQ(img.Pixel(298, 1), Colors::White);
  EXPECT_EQ(img.Pixel(150, 17), Colors::Black);
}

// The image with only the framed box and one text at (x, y), white on black.
TCanvas Expected(int32_t lines, int32_t x, int32_t y, std::string_view text) {
  // Uses the same 15 * lines + 5 as the window. The text goes on after the box, as a long line
  // covers part of the frame.
  TCanvas want(300, 15 * lines + 5);
  DrawFramedBox(want, want.ClipRect());
  want.Font.Color = Colors::White;
  want.TextOut(x, y, text);
  return want;
}

bool SameImage(const TCanvas& a, const TCanvas& b) {
  // Must come before the comparison, which reads as many bytes from b as a holds, three for each
  // pixel.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  return std::equal(a.Pixels(), a.Pixels() + a.Width() * a.Height() * 3, b.Pixels());
}

TEST_F(MessageWindowTest, LinesStandFifteenPixelsApartFourPixelsIn) {
  Sim.Game.State.MessageLines = {};
  Sim.Game.State.MessageLines[2] = "(0) 6";
  RenderMessageWindow(Sim.Session.Painter.MessageImage, Sim.Game.State.MessageLines, 4, false);
  EXPECT_TRUE(SameImage(Image(), Expected(4, 4, 34, "(0) 6")));
  // One pixel to the right must not match, which shows that the comparison notices so small a
  // shift.
  EXPECT_FALSE(SameImage(Image(), Expected(4, 5, 34, "(0) 6")));
}

TEST_F(MessageWindowTest, CentredLinesUseHalfTheirWidthRoundedDown) {
  // Odd and even widths: 5 half-width characters are 35 pixels, 6 are 42.
  const TCanvas& img = Image();
  ASSERT_EQ(img.TextWidth("ABCDE"), 35);
  Sim.Game.State.MessageLines = {};
  Sim.Game.State.MessageLines[0] = "ABCDE";
  RenderMessageWindow(Sim.Session.Painter.MessageImage, Sim.Game.State.MessageLines, 1, true);
  // Half of 35 is rounded down to 17, so the text starts at 150 - 17 + 4 = 137.
  EXPECT_TRUE(SameImage(img, Expected(1, 150 - 17 + 4, 4, "ABCDE")));
  Sim.Game.State.MessageLines[0] = "ABCDEF";
  RenderMessageWindow(Sim.Session.Painter.MessageImage, Sim.Game.State.MessageLines, 1, true);
  EXPECT_TRUE(SameImage(img, Expected(1, 150 - 21 + 4, 4, "ABCDEF")));
}

TEST(MessageLineLeftTest, CentringHalvesTheWidthRoundingDown) {
  // 41 and 40 both halve to 20 and give 150 - 20 + 4 = 134. Without centring the width plays no
  // part and the start is 4.
  EXPECT_EQ(MessageLineLeft(41, true), 134);
  EXPECT_EQ(MessageLineLeft(40, true), 134);
  EXPECT_EQ(MessageLineLeft(0, true), 154);
  EXPECT_EQ(MessageLineLeft(301, true), 4);
  EXPECT_EQ(MessageLineLeft(41, false), 4);
}

TEST_F(MessageWindowTest, OverlongCentredLineStartsLeftOfTheImage) {
  const std::string line(50, 'W');  // 350 pixels
  Sim.Game.State.MessageLines = {};
  Sim.Game.State.MessageLines[0] = line;
  RenderMessageWindow(Sim.Session.Painter.MessageImage, Sim.Game.State.MessageLines, 1, true);
  // The start is -21 and is not held at the left edge; the 350 pixels run past both sides of the
  // 300-pixel image.
  EXPECT_TRUE(SameImage(Image(), Expected(1, 150 - 175 + 4, 4, line)));
}

}  // namespace
}  // namespace quorvanel

namespace quorvanel {
namespace {

TEST(MessageSlotTest, EachSlotPutsTheImageAtItsCorner) {
  struct Case {
    int32_t Slot;
    int32_t X;
    int32_t Y;
  };
  // 4 and -1 are numbers no slot has.
  for (const Case& c :
       {Case{ToInt(TMessageSlot::TopLeft), 0, 0}, Case{ToInt(TMessageSlot::ViewMiddle), 0, 140},
        Case{ToInt(TMessageSlot::BesideView), 300, 0}, Case{ToInt(TMessageSlot::Hidden), -1, -1},
        Case{4, -1, -1}, Case{-1, -1, -1}}) {
    testing::TTempDir dir;
    TSimRunner sim({1, dir.Path, {}});
    TCanvas& surface = sim.Surface.Canvas();
    // Navy is not among the colours expected in the window, so a copied pixel shows up as a
    // changed one.
    surface.FillColor = Colors::Navy;
    surface.PenColor = Colors::Navy;
    surface.Rectangle(0, 0, 600, 400);
    RenderMessageWindow(sim.Session.Painter.MessageImage, sim.Game.State.MessageLines, 1,
                        false);  // 300 x 20, white ring at its top-left pixel
    sim.Game.State.MessageSlot = c.Slot;
    CopyMessageWindow(sim.Surface.Canvas(), sim.Session.Painter.MessageImage,
                      sim.Game.State.MessageSlot);
    int32_t changed = 0;
    for (int32_t y = 0; y < 400; ++y) {
      for (int32_t x = 0; x < 600; ++x) changed += surface.Pixel(x, y) != Colors::Navy;
    }
    SCOPED_TRACE(c.Slot);
    // A corner of -1 marks the cases where nothing may be copied.
    if (c.X < 0) {
      EXPECT_EQ(changed, 0);
      continue;
    }
    // Exactly 6000 changed pixels mean the whole image arrived and nothing else was touched; the
    // pixels below then fix its place.
    EXPECT_EQ(changed, 300 * 20);
    EXPECT_EQ(surface.Pixel(c.X, c.Y), Colors::White);
    EXPECT_EQ(surface.Pixel(c.X + 299, c.Y + 19), Colors::Grey);
    EXPECT_EQ(surface.Pixel(c.X + 150, c.Y + 10), Colors::Black);
  }
}

}  // namespace
}  // namespace quorvanel
