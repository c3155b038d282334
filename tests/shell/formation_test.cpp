/*
 * Plays the way from the title to a hired party through scripted digits and checks what each one
 * does to the stage, the message lines, the sound cues and the drawn frame. FormationStage runs
 * from 0, the briefing, through 1 to 3, one for each worker being chosen, to 4, where the party is
 * confirmed. The tests share a fixture whose simulated game keeps its state from one script to the
 * next, so each digit acts on the stage the one before it left. StartGame has to come before any
 * digit meant for these screens.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shell/briefings.h"
#include "sim_runner.h"
#include "test_support.h"
#include "view/framed_box.h"
#include "view/screen_layout.h"

namespace quorvanel {
namespace {

class FormationTest : public ::testing::Test {
 protected:
  // The assertion leaves only this function when a script line fails: the failure is recorded, but
  // the calling test or helper runs on.
  void Run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream errors;
    ASSERT_TRUE(Sim.RunScript(in, errors)) << errors.str();
  }
  // A digit delivered in one frame, then the frame that shows what it did (its sample, finding
  // nothing held, also clears the hold as a release does).
  void Press(int digit) { Run("tap " + std::to_string(digit) + "\ntick\ntick\n"); }
  // The 5 is pressed on the title, where it starts the game; the frame after that one draws the
  // briefing, stage 0.
  void StartGame() {
    Run("tick\ntap 5\ntick\ntick\n");
    ASSERT_TRUE(Sim.Game.State.InGame);
    ASSERT_EQ(Sim.Game.State.FormationStage, 0);
  }
  // Returns copies, so a later frame cannot change what a test holds. n must not exceed the number
  // of message lines.
  std::vector<std::string> Lines(int32_t n) const {
    const auto& all = Sim.Game.State.MessageLines;
    return {all.begin(), all.begin() + n};
  }
  // `from` is the size of the cue list noted before an action, so what comes back is just the cues
  // that action added.
  std::vector<TCue> CuesSince(std::size_t from) const {
    return {Sim.Sound.Cues.begin() + static_cast<std::ptrdiff_t>(from), Sim.Sound.Cues.end()};
  }

  // Must stay above Sim, which is built from its path and destroyed before it.
  testing::TTempDir Dir;
  TSimRunner Sim{TSimOptions{11, Dir.Path, {}}};
};

// Calls BriefingText directly, with no frame run in between, so only the mission number decides
// the text. Its return value is the number of lines written.
TEST_F(FormationTest, BriefingFollowsTheMissionNumber) {
  struct Case {
    int32_t MissionNo;
    std::string_view First;
    int32_t Count;
  };
  // Mission numbers count from 0, so 0 gives "MISSION 1". The numbers tried outside 0 to 3, namely
  // 4, 5 and -3, all get the last briefing.
  for (const Case& c : {Case{0, "MISSION 1", 9}, Case{1, "MISSION 2", 7}, Case{2, "MISSION 3", 9},
                        Case{3, "MISSION 4", 7}, Case{4, "MISSION 5", 6}, Case{5, "MISSION 5", 6},
                        Case{-3, "MISSION 5", 6}}) {
    Sim.Game.State.Progress.MissionNo = c.MissionNo;
    const int32_t n = Sim.Game.BriefingText();
    ASSERT_EQ(n, c.Count) << c.MissionNo;
    const std::vector<std::string> lines = Lines(n);
    EXPECT_EQ(lines[0], c.First);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines.back(), "▼");
  }
  // The briefing written just before had six lines, so this nine-line one must replace those and
  // fill three more.
  Sim.Game.State.Progress.MissionNo = 0;
  Sim.Game.BriefingText();
  EXPECT_EQ(Lines(9), (std::vector<std::string>{
                          "MISSION 1", "", "不動産と人材派遣の珍々堂へようこそ",
                          "危険な仕事は我が社にお任せください", "ふむ、、、今回の依頼は、、、",
                          "治安の悪いダンジョン地下2階から", "”お弁当”奪回ですね",
                          "ではこの中から三名ご指名ください", "▼"}));
}

TEST_F(FormationTest, BriefingIsShownCentredAtTheTopLeft) {
  StartGame();
  EXPECT_EQ(Sim.Game.State.MessageSlot, ToInt(TMessageSlot::TopLeft));
  // Nine briefing lines of 15 pixels each and 5 more make a height of 140.
  EXPECT_EQ(Sim.Session.Painter.MessageImage.Height(), 15 * 9 + 5);
  // "▼" alone on the last line stands at the window's centre, which a left-aligned line would
  // not.
  const TCanvas& frame = Sim.Surface.LastFrame();
  const int32_t width = frame.TextWidth("▼");
  // The middle of the 300-pixel window is 150, and the window's contents are shifted by 4 on the
  // frame. A mark 14 wide, for example, would start at 150 - 7 + 4 = 147.
  const int32_t left = 150 - width / 2 + 4;
  // Counts the pixels found, since a blank strip would pass the position checks without testing
  // anything. The rows scanned, 124 to 137, are those of the ninth line.
  int lit = 0;
  for (int32_t x = 4; x < 296; ++x) {
    for (int32_t y = 15 * 8 + 4; y < 15 * 8 + 18; ++y) {
      if (frame.Pixel(x, y) != Colors::Black) {
        ++lit;
        EXPECT_GE(x, left);
        EXPECT_LT(x, left + width);
      }
    }
  }
  EXPECT_GT(lit, 0);
}

TEST_F(FormationTest, ChoosingThreeWorkersAndAccepting) {
  StartGame();
  std::size_t cues = Sim.Sound.Cues.size();
  Press(3);  // any digit leaves the briefing
  EXPECT_EQ(Sim.Game.State.FormationStage, 1);
  // Press runs two frames and the digit acts in the first, so the cue carries the tick before the
  // current one.
  EXPECT_EQ(CuesSince(cues), (std::vector<TCue>{{Sim.Ticks - 1, true, "Command"}}));
  EXPECT_EQ(Lines(9), (std::vector<std::string>{"1人目の選択", "(1) 剣客", "(2) ガンナー",
                                                "(3) 回復術士", "(4) ショッカー", "(5) 発破",
                                                "(6) 転移術士", "(7) シーフ", "(0) キャンセル"}));
  EXPECT_EQ(Sim.Game.State.MessageSlot, ToInt(TMessageSlot::TopLeft));

  // The menu offers 0 to 7; 8 and 9 leave the stage as it is and make no sound.
  for (int digit : {8, 9}) {
    cues = Sim.Sound.Cues.size();
    Press(digit);
    EXPECT_EQ(Sim.Game.State.FormationStage, 1) << digit;
    EXPECT_EQ(CuesSince(cues), std::vector<TCue>{}) << digit;
  }

  Press(1);
  Press(1);  // the same class twice is fine
  EXPECT_EQ(Sim.Game.State.MessageLines[0], "3人目の選択");
  Press(7);
  const TPlayer& party = Sim.Game.Workers;
  EXPECT_EQ(party.Members[0].ClassNo, ToInt(TClass::Swordsman));
  EXPECT_EQ(party.Members[1].ClassNo, ToInt(TClass::Swordsman));
  EXPECT_EQ(party.Members[2].ClassNo, ToInt(TClass::Thief));
  EXPECT_EQ(Sim.Game.State.FormationStage, 4);
  EXPECT_EQ(Lines(7),
            (std::vector<std::string>{"パーティー編成", "1人目：剣客@" + party.Members[0].Name,
                                      "2人目：剣客@" + party.Members[1].Name,
                                      "3人目：シーフ@" + party.Members[2].Name,
                                      "コイツラでオゥケィ？", "(1) OK", "(0) キャンセル"}));

  // A value no step here would produce by itself, so that finding it again after the party is
  // accepted proves it was left alone.
  Sim.Game.State.EncounterSteps = 17;
  cues = Sim.Sound.Cues.size();
  // One frame only, unlike Press: a second would clear the hold that is checked below.
  Run("tap 1\ntick\n");
  const TGameState& s = Sim.Game.State;
  EXPECT_TRUE(s.PartyReady);
  EXPECT_EQ(s.FormationStage, 4);
  EXPECT_EQ(s.Motivation, 100);
  EXPECT_EQ(s.CampMenu, 0);
  EXPECT_EQ(s.BattlePhase, 0);
  EXPECT_EQ(s.EncounterSteps, 17);  // a new game does not reset it
  EXPECT_EQ(s.InputHold, HoldAfterInput + HoldAfterCommand - 1);
  EXPECT_EQ(CuesSince(cues), (std::vector<TCue>{{Sim.Ticks, true, "Command"}}));
  EXPECT_EQ(Sim.Game.Maze.Floor, 1);
  EXPECT_EQ(Sim.Game.Maze.PosX, 0);
  EXPECT_EQ(Sim.Game.Maze.PosY, 9);
  EXPECT_EQ(Sim.Game.Maze.Generated[1], 1);
  EXPECT_EQ(Sim.Game.Maze.CellAt(1, 5, 5).Mapped, 0);
}

TEST_F(FormationTest, ZeroStepsBackWithoutACue) {
  StartGame();
  // At the briefing 0 is like any other digit and leads on to the first choice; it steps back only
  // from the later stages.
  Press(0);
  Press(2);  // worker 1
  ASSERT_EQ(Sim.Game.State.FormationStage, 2);
  std::size_t cues = Sim.Sound.Cues.size();
  Run("tap 0\ntick\n");
  EXPECT_EQ(Sim.Game.State.FormationStage, 1);
  // Held for the delivery, once more for going back, one frame counted down.
  EXPECT_EQ(Sim.Game.State.InputHold, HoldAfterInput + HoldAfterCommand - 1);
  // The idle frame that Press would have added: it clears the hold, so that the next 0 is taken.
  Run("tick\n");
  Press(0);
  EXPECT_EQ(Sim.Game.State.FormationStage, 0);
  EXPECT_EQ(CuesSince(cues), std::vector<TCue>{});
  EXPECT_EQ(Sim.Game.State.MessageLines[0], "MISSION 1");

  // From the confirmation, 0 goes back to the briefing, not to the third worker.
  for (int digit : {1, 4, 5, 6}) Press(digit);
  // The 1 left the briefing, and 4, 5 and 6 chose the three workers.
  ASSERT_EQ(Sim.Game.State.FormationStage, 4);
  cues = Sim.Sound.Cues.size();
  Press(0);
  EXPECT_EQ(Sim.Game.State.FormationStage, 0);
  EXPECT_FALSE(Sim.Game.State.PartyReady);
  EXPECT_EQ(CuesSince(cues), std::vector<TCue>{});
}

// The frame that acts on a digit shows the framed box alone; the next shows the new stage.
TEST_F(FormationTest, TheActingFrameShowsOnlyTheFramedBox) {
  StartGame();
  TCanvas box(600, 400);
  DrawFramedBox(box, 0, 0, 600, 400);
  // The stages reached are 1, 2, back to 1, 2, 3 and 4, and the last 1 accepts the party, so going
  // on, going back and accepting are all covered.
  for (int digit : {4, 2, 0, 2, 3, 5, 1}) {
    Run("tap " + std::to_string(digit) + "\ntick\n");
    const TCanvas& frame = Sim.Surface.LastFrame();
    ASSERT_TRUE(std::equal(frame.Pixels(), frame.Pixels() + 600 * 400 * 3, box.Pixels()))
        << "after " << digit;
    EXPECT_EQ(Sim.Game.State.MessageSlot, ToInt(TMessageSlot::Hidden));
    Run("tick\n");
  }
  EXPECT_TRUE(Sim.Game.State.PartyReady);
}

// The mark is set before the game starts, and accepting the party then yields floor 1 with all 100
// cells mapped. ChoosingThreeWorkersAndAccepting, which sets no mark, finds cell (5, 5) unmapped.
TEST_F(FormationTest, FloorOneMapFoundInAnEarlierGameIsRevealed) {
  Sim.Game.State.Progress.FloorMarks[1] = 1;
  StartGame();
  for (int digit : {1, 2, 3, 4, 1}) Press(digit);
  ASSERT_TRUE(Sim.Game.State.PartyReady);
  for (int32_t x = 0; x < 10; ++x) {
    for (int32_t y = 0; y < 10; ++y) EXPECT_EQ(Sim.Game.Maze.CellAt(1, x, y).Mapped, 1);
  }
}

}  // namespace
}  // namespace quorvanel
