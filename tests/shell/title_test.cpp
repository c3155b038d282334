/*
 * Drives the title screen through the headless runner, one tick at a time, and checks what it
 * plays, draws and hands over to a new game. A tap given with RunLine is acted on in the tick that
 * follows. The results are read from the recorded cues, the game state and the last frame. Cue
 * times count ticks from 1 while TitleTick counts from 0, so on a fresh runner the expected cue
 * ticks are one higher than the TitleTick that causes them.
 */
#include "shell/title.h"

#include <gtest/gtest.h>

#include "rules/missions.h"
#include "sim_runner.h"
#include "test_support.h"
#include "view/framed_box.h"

namespace quorvanel {
namespace {

// Copies the cues from index `from` to the end. A test notes the cue count before an action and
// passes it here, which leaves out everything played earlier; the index must not exceed the
// current count.
std::vector<TCue> CuesFrom(const TSimRunner& sim, std::size_t from = 0) {
  return {sim.Sound.Cues.begin() + static_cast<std::ptrdiff_t>(from), sim.Sound.Cues.end()};
}

TEST(TitleTest, HeadlineIsLetterSpacedWithAWideGapAfterTheFourthLetter) {
  EXPECT_EQ(TitleHeadline(0), "");
  EXPECT_EQ(TitleHeadline(1), "Q");
  EXPECT_EQ(TitleHeadline(4), "Q u o r");
  // The ideographic space replaces the ordinary one between the fourth and fifth letters; it is
  // not added to it.
  EXPECT_EQ(TitleHeadline(5), "Q u o r\u3000v");
  EXPECT_EQ(TitleHeadline(9), "Q u o r\u3000v a n e l");
  // A count past the nine letters gives the whole headline.
  EXPECT_EQ(TitleHeadline(12), TitleHeadline(9));
}

TEST(TitleTest, AnimationCuesComeAtTheirTicks) {
  testing::TTempDir dir;
  TSimRunner sim({1, dir.Path, {}});
  for (int i = 0; i < 130; ++i) sim.Tick();
  // TitleTick is one behind the tick count: TitleTick 11 is drawn in tick 12.
  std::vector<TCue> want;
  // Nine steps, at ticks 12, 22 and so on to 92, as many as the headline has letters.
  for (int64_t t = 12; t <= 92; t += 10) want.push_back({t, true, "Step"});
  want.push_back({102, true, "Sentou"});
  EXPECT_EQ(sim.Sound.Cues, want);
  // After 130 ticks the counter stands at 120: it stops there instead of running on.
  EXPECT_EQ(sim.Game.State.TitleTick, 120);
}

TEST(TitleTest, DigitDuringTheAnimationStartsTheGameWithoutTheTheme) {
  testing::TTempDir dir;
  TSimRunner sim({1, dir.Path, {}});
  for (int i = 0; i < 50; ++i) sim.Tick();
  // Leftovers of an earlier party, which starting a game has to clear.
  sim.Game.Workers.Members[1].ClassNo = ToInt(TClass::Warper);
  sim.Game.Workers.Members[1].Name = "old";
  ASSERT_EQ(sim.RunLine("tap 9"), std::nullopt);
  // Counted after 50 ticks, so the comparison below sees only the cues of tick 51.
  const std::size_t before = sim.Sound.Cues.size();
  sim.Tick();
  const TGameState& s = sim.Game.State;
  EXPECT_TRUE(s.InGame);
  EXPECT_FALSE(s.PartyReady);
  EXPECT_EQ(s.FormationStage, 0);
  EXPECT_EQ(s.TargetFloor, 2);
  // The stop for the theme is sent even though the theme, due at tick 102, has not begun.
  EXPECT_EQ(CuesFrom(sim, before),
            (std::vector<TCue>{{51, false, "Sentou"}, {51, true, "Command"}}));
  // Delivered: held, the command cue adds its hold, the end of the frame counts one down.
  EXPECT_EQ(s.InputHold, HoldAfterInput + HoldAfterCommand - 1);
  EXPECT_EQ(sim.Game.Workers.Members[1].ClassNo, 0);
  EXPECT_EQ(sim.Game.Workers.Members[1].Name, "");
  for (const TCue& cue : sim.Sound.Cues) EXPECT_FALSE(cue.Play && cue.Wave == "Sentou");
}

TEST(TitleTest, MissionNumberChoosesTheTargetFloor) {
  struct Case {
    int32_t MissionNo;
    int32_t TargetFloor;
  };
  // Numbers 0 to 4 pick the floors 2, 5, 10, 20 and 100; any tested number outside that range,
  // negative or large, gives 100 as well.
  for (const Case& c : {Case{0, 2}, Case{1, 5}, Case{2, 10}, Case{3, 20}, Case{4, 100},
                        Case{7, 100}, Case{-1, 100}, Case{INT32_MIN, 100}, Case{INT32_MAX, 100}}) {
    testing::TTempDir dir;
    TSimRunner sim({1, dir.Path, {}});
    sim.Game.State.Progress.MissionNo = c.MissionNo;
    sim.Tick();
    ASSERT_EQ(sim.RunLine("tap 0"), std::nullopt);
    sim.Tick();
    EXPECT_EQ(sim.Game.State.TargetFloor, c.TargetFloor) << c.MissionNo;
    // The rule is also asked directly, so the game and the rule function must agree on every case.
    EXPECT_EQ(MissionTargetFloor(c.MissionNo), c.TargetFloor);
  }
}

TEST(TitleTest, ReturningToTheTitleRestartsTheAnimation) {
  testing::TTempDir dir;
  TSimRunner sim({3, dir.Path, {}});
  // Enough ticks for the animation to have run to its end.
  for (int i = 0; i < 125; ++i) sim.Tick();
  ASSERT_EQ(sim.RunLine("tap 2"), std::nullopt);
  sim.Tick();
  sim.Tick();
  ASSERT_TRUE(sim.Game.State.InGame);
  // What a finished game does on its way out.
  sim.Game.State.InGame = false;
  // The counter has to go back to 0 together with InGame, since the cues depend on its value.
  sim.Game.State.TitleTick = 0;
  const std::size_t before = sim.Sound.Cues.size();
  // The tick that draws TitleTick 0 again. Here 127 ticks have passed, so it is 128, the first
  // step is due at 139 and the theme at 229.
  const int64_t first = sim.Ticks + 1;
  for (int i = 0; i < 110; ++i) sim.Tick();
  std::vector<TCue> want;
  for (int64_t t = first + 11; t <= first + 91; t += 10) want.push_back({t, true, "Step"});
  want.push_back({first + 101, true, "Sentou"});
  EXPECT_EQ(CuesFrom(sim, before), want);
}

// The frame's pixels inside a rectangle that are not black.
int CountLit(const TCanvas& c, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // Right and bottom are exclusive, so neighbouring rectangles share no pixel.
  int lit = 0;
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = left; x < right; ++x) lit += c.Pixel(x, y) != Colors::Black;
  }
  return lit;
}

TEST(TitleTest, SettledTitleShowsItsBoxesTextsAndPictures) {
  testing::TTempDir dir;
  TSimRunner sim({1, dir.Path, {}});
  // The last of these ticks draws TitleTick 120, where the counter stops.
  for (int i = 0; i < 121; ++i) sim.Tick();
  const TCanvas& frame = sim.Surface.LastFrame();

  // The two framed boxes, drawn the same way on a blank canvas, agree along their frames.
  TCanvas boxes(600, 400);
  DrawFramedBox(boxes, 0, 0, 600, 340);
  DrawFramedBox(boxes, 0, 340, 600, 400);
  for (int32_t x = 0; x < 600; ++x) {
    // The two outermost rows at the top and bottom of each box; the texts and pictures lie further
    // in and do not disturb the comparison.
    for (int32_t y : {0, 1, 338, 339, 340, 341, 398, 399}) {
      ASSERT_EQ(frame.Pixel(x, y), boxes.Pixel(x, y)) << x << "," << y;
    }
  }

  // Each text sits centred in its own row, nothing beside it.
  TCanvas measure(1, 1);
  struct Row {
    int32_t Y;
    std::string Text;
  };
  for (const Row& row :
       {Row{60, TitleHeadline(9)}, Row{80, std::string(TitleSubtitle)},
        Row{300, std::string(TitleStartPrompt)}, Row{350, std::string(TitleCredit)},
        Row{370, std::string(TitleWebAddress)}}) {
    const int32_t width = measure.TextWidth(row.Text);
    // Centred on a frame 600 wide: a text 101 wide starts at 250 and ends before 351, because the
    // halving rounds down.
    const int32_t left = 300 - width / 2;
    EXPECT_GT(CountLit(frame, left, row.Y, left + width, row.Y + 14), 0) << row.Text;
    // Counting from 2 and stopping before 597 keeps the box's side edges out, so any lit pixel
    // here is stray.
    EXPECT_EQ(CountLit(frame, 2, row.Y, left, row.Y + 14), 0) << row.Text;
    EXPECT_EQ(CountLit(frame, left + width, row.Y, 597, row.Y + 14), 0) << row.Text;
  }

  // The four pictures, copied opaquely at their places.
  struct Placed {
    TPicture Picture;
    int32_t X;
  };
  for (const Placed& p : {Placed{TPicture::Enemy1, 25}, Placed{TPicture::Enemy2, 165},
                          Placed{TPicture::Enemy3, 295}, Placed{TPicture::Enemy4, 435}}) {
    SCOPED_TRACE(PictureName(p.Picture));
    const TCanvas* picture = sim.Game.FindPicture(p.Picture);
    ASSERT_NE(picture, nullptr);
    for (int32_t y = 0; y < picture->Height(); ++y) {
      for (int32_t x = 0; x < picture->Width(); ++x) {
        ASSERT_EQ(frame.Pixel(p.X + x, 110 + y), picture->Pixel(x, y));
      }
    }
  }
}

TEST(TitleTest, EarlyFramesShowNoTextYet) {
  testing::TTempDir dir;
  TSimRunner sim({1, dir.Path, {}});
  for (int i = 0; i < 11; ++i) sim.Tick();  // TitleTick 0..10
  // Rows 60 to 93 take in both the headline and the subtitle.
  EXPECT_EQ(CountLit(sim.Surface.LastFrame(), 2, 60, 597, 94), 0);
  sim.Tick();  // TitleTick 11: the first letter
  EXPECT_GT(CountLit(sim.Surface.LastFrame(), 2, 60, 597, 74), 0);
  // The subtitle's own rows are still black while the headline has begun.
  EXPECT_EQ(CountLit(sim.Surface.LastFrame(), 2, 80, 597, 94), 0);
}

}  // namespace
}  // namespace quorvanel
