/*
 * Checks what the game does on every screen's behalf from frame to frame: the start values, input
 * kept until a frame can be drawn, the countdown of the input hold, and the state reset between
 * frames. Scripts drive a simulated game in which "tick" is a drawn frame and "lost" one that
 * cannot be drawn. The tests tell the two apart by the surface's count of presented frames and by
 * the game's own counters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "sim_runner.h"
#include "test_support.h"
#include "view/screen_layout.h"

namespace quorvanel {
namespace {

class FrameLoopTest : public ::testing::Test {
 protected:
  // Runs the script line by line and stops at the first error, which it returns. For "tick 3\ntap
  // 4", 12 characters long, the lines end at 6 and 12; the next start, 13, is past the size and
  // ends the loop.
  std::optional<std::string> Run(std::string_view script) {
    std::size_t start = 0;
    while (start <= script.size()) {
      const std::size_t end = std::min(script.find('\n', start), script.size());
      if (auto error = Sim.RunLine(script.substr(start, end - start))) return error;
      start = end + 1;
    }
    return std::nullopt;
  }

  // Declared before Sim, which needs its path when built and is destroyed first.
  testing::TTempDir Dir;
  TSimRunner Sim{TSimOptions{7, Dir.Path, {}}};
};

TEST_F(FrameLoopTest, ANewGameHasTheDocumentedStartValues) {
  const TGameState& s = Sim.Game.State;
  EXPECT_FALSE(s.InGame);
  EXPECT_FALSE(s.PartyReady);
  EXPECT_EQ(s.TitleTick, 0);
  EXPECT_EQ(s.PadX, 0);
  EXPECT_EQ(s.PadY, 0);
  // -1 stands for no digit, because 0 is a digit the player can press.
  EXPECT_EQ(s.PadDigit, -1);
  EXPECT_EQ(s.PadCode, -1);
  EXPECT_EQ(s.InputHold, HoldAtStart);
  for (int32_t h : s.InputHistory) EXPECT_EQ(h, -1);
  for (std::size_t n = 0; n < 10; ++n) EXPECT_EQ(s.ButtonDigit[n], static_cast<int32_t>(n));
  EXPECT_EQ(Sim.Session.Painter.MessageImage.Width(), 300);
  EXPECT_EQ(Sim.Session.Painter.MessageImage.Height(), 80);
  EXPECT_TRUE(Sim.Game.BattleLog.empty());
  EXPECT_EQ(Sim.Game.Rng.Seed, 7u);
  // No progress file: the defaults.
  EXPECT_EQ(s.Progress.ProgressTag, 100);
  EXPECT_EQ(s.Progress.MissionNo, 0);
}

TEST_F(FrameLoopTest, LostFramesKeepLatchedInputAndCountNothingDown) {
  ASSERT_EQ(Run("tick 3\ntap 4\nlost 4"), std::nullopt);
  // Only the three ticks were presented; the four lost frames add nothing here or to TitleTick.
  EXPECT_EQ(Sim.Surface.Presents, 3);
  EXPECT_FALSE(Sim.Game.State.InGame);
  EXPECT_EQ(Sim.Game.State.PadDigit, 4);
  EXPECT_EQ(Sim.Game.State.TitleTick, 3);
  ASSERT_EQ(Run("tick"), std::nullopt);
  EXPECT_TRUE(Sim.Game.State.InGame);
  EXPECT_EQ(Sim.Surface.Presents, 4);
}

TEST_F(FrameLoopTest, LostFrameDoesNotCountTheStartHoldDown) {
  // A held key is swallowed for five drawn frames, however many undrawable ones come between.
  ASSERT_EQ(Run("down 6\nlost 10\ntick 5"), std::nullopt);
  EXPECT_FALSE(Sim.Game.State.InGame);
  // The sixth drawn frame is the first to act on the key still held.
  ASSERT_EQ(Run("tick"), std::nullopt);
  EXPECT_TRUE(Sim.Game.State.InGame);
}

TEST_F(FrameLoopTest, EachFrameStartsWithTheMessageWindowHidden) {
  ASSERT_EQ(Run("tick"), std::nullopt);
  // Set by hand between two frames, so only the start of the next one can have hidden the window
  // again.
  Sim.Game.State.MessageSlot = ToInt(TMessageSlot::BesideView);
  ASSERT_EQ(Run("tick"), std::nullopt);
  EXPECT_EQ(Sim.Game.State.MessageSlot, ToInt(TMessageSlot::Hidden));
}

TEST_F(FrameLoopTest, DeliveredInputClearsTheOopsNotice) {
  ASSERT_EQ(Run("tick"), std::nullopt);
  Sim.Game.State.OopsNotice = true;
  // A frame without input comes first, to show that the notice goes because of the input and not
  // merely with time.
  ASSERT_EQ(Run("tick"), std::nullopt);
  EXPECT_TRUE(Sim.Game.State.OopsNotice);
  ASSERT_EQ(Run("tap left\ntick"), std::nullopt);
  EXPECT_FALSE(Sim.Game.State.OopsNotice);
}

TEST_F(FrameLoopTest, TheFrameThatStartsAGameDrawsNothingNew) {
  ASSERT_EQ(Run("tick 40"), std::nullopt);
  // Has to be a copy, as the surface's last frame is replaced by the next one presented.
  const TCanvas before = Sim.Surface.LastFrame();
  ASSERT_EQ(Run("tap 0\ntick"), std::nullopt);
  EXPECT_TRUE(Sim.Game.State.InGame);
  // The starting frame is still presented, as the 41st, though its pixels equal those of the 40th.
  EXPECT_EQ(Sim.Surface.Presents, 41);
  EXPECT_TRUE(std::equal(before.Pixels(), before.Pixels() + 600 * 400 * 3,
                         Sim.Surface.LastFrame().Pixels()));
}

TEST(FrameLoopEndTest, AGameEndedMidwaySavesNothing) {
  testing::TTempDir dir;
  {
    // The inner block destroys the game before the folder is searched, so a save made on shutdown
    // would be found too. The fixture's Sim would still be alive at that point.
    TSimRunner sim{TSimOptions{7, dir.Path, {}}};
    ASSERT_EQ(sim.RunLine("tick 20"), std::nullopt);
    ASSERT_EQ(sim.RunLine("tap 1"), std::nullopt);
    ASSERT_EQ(sim.RunLine("tick 3"), std::nullopt);
    ASSERT_TRUE(sim.Game.State.InGame);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path / "quorvanel.dat"));
}

}  // namespace
}  // namespace quorvanel
