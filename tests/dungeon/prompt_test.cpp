/*
 * Each test prepares a dungeon state by hand, plays frames through the fixture and checks what
 * they leave behind. Frame(key) feeds one input and returns the sound cues it caused, while the
 * remaining effects are read back from the game state, the maze, the message window and the random
 * generator. Random outcomes are fixed beforehand by choosing a seed whose first rolls are the
 * wanted ones, so the number and order of draws matter. The tests cover the stairs, search and
 * goal prompts from opening to closing; the training bonus and the map lookup are called directly,
 * without a frame.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

#include "dungeon/dungeon_steps.h"
#include "dungeon/map_marks.h"
#include "dungeon/prompt_lines.h"
#include "dungeon_fixture.h"
#include "view/screen_layout.h"

namespace quorvanel {
namespace {

// Adds to the dungeon fixture what prompt tests need: reading the message window back, opening a
// search prompt without walking to it, steering the search roll and reading the saved progress.
class PromptTest : public testing::TDungeonTest {
 protected:
  // Copies the first `count` lines as strings, so a later frame can't change what was read.
  // `count` must not exceed the number of lines the state holds, because the end iterator is moved
  // without a check.
  std::vector<std::string> Lines(std::size_t count) const {
    const auto& lines = Sim.Game.State.MessageLines;
    return {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count)};
  }

  // Recovers the line count from the height of the painted window, which is 15 pixels a line plus
  // 5. Three lines make 50 pixels, and (50 - 5) / 15 gives 3 again. This tells how many lines were
  // painted, whatever older text the state still holds.
  int32_t WindowLines() const { return (Sim.Session.Painter.MessageImage.Height() - 5) / 15; }

  // The party on an untouched search spot at (4, 5) of the current floor, its prompt open, as
  // walking leaves it on arrival.
  void StandOnSearchSpot() {
    PlaceParty(4, 5, TFacing::North);
    Cell(4, 5).Feature = TFeature::SearchSpot;
    State().EventPrompt = ToInt(TFeature::SearchSpot);
    State().SearchResult = 0;
  }

  // The next search made gives `outcome`.
  void SteerSearch(int32_t outcome) {
    // The search rolls 1 + Random(10), so `outcome` must lie in 1 to 10. Call this last before the
    // frame: any draw made in between would use up the steered roll.
    Rng().Seed = testing::FindSeed([&](TRandom& r) { return 1 + r.Random(10) == outcome; });
  }

  // Reads the file byte for byte; binary mode keeps line-end translation from altering it. A file
  // that can't be opened gives an empty vector, so callers check the size before they index.
  std::vector<uint8_t> ProgressFile() const {
    std::ifstream file(Dir.Path / "quorvanel.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
};

// What a prompt's window shows, from the prompt's own lines.
std::vector<std::string> Shown(const std::array<std::string_view, 3>& lines) {
  return {lines.begin(), lines.end()};
}
const std::vector<std::string> StairsLines = Shown(StairsPromptLines);
const std::vector<std::string> SearchLines = Shown(SearchPromptLines);

TEST_F(PromptTest, TakingTheStairsBuildsTheFloorBelowAndExaminesItsArrivalNextFrame) {
  // Two descents bring the party from floor 1 to floor 3, so that the stairs taken below lead to
  // floor 4, which isn't built yet.
  Maze().Descend(Rng(), false, 5);
  Maze().Descend(Rng(), false, 5);
  ASSERT_EQ(Maze().Floor, 3);
  int32_t x = 0;
  int32_t y = 0;
  Maze().FindStairs(3, x, y);
  PlaceParty(x, y, TFacing::South);
  State().EventPrompt = ToInt(TFeature::StairsDown);
  // Marks floor 4 as already mapped. That is why a cell far from the party, (2, 7), is expected to
  // be mapped right after the descent.
  State().Progress.FloorMarks[4] = 1;
  // The expected floor comes from running the same descent on copies of the maze and the
  // generator. Both must be copied after the setup and before the frame, and `true` matches the
  // mark set for floor 4. Equal seeds afterwards show that the frame made no draws beyond those of
  // the descent.
  auto want = std::make_unique<TMazeInfo>(Maze());
  TRandom wantRng = Rng();
  want->Descend(wantRng, true, 5);

  EXPECT_EQ(Frame("1"), TWaves({"Command"}));

  EXPECT_EQ(Maze().Floor, 4);
  EXPECT_EQ(Maze().Cells[4], want->Cells[4]);
  EXPECT_EQ(Rng().Seed, wantRng.Seed);
  EXPECT_EQ(Cell(2, 7).Mapped, 1);
  EXPECT_EQ(Maze().PosX, x);
  EXPECT_EQ(Maze().PosY, y);
  EXPECT_EQ(Maze().GetCell().Feature, TFeature::Arrival);
  EXPECT_EQ(State().EventPrompt, 0);
  // The frame that takes the stairs closes the prompt and only asks for the new cell to be
  // examined. The window still shows the stairs lines, as they were open when the frame began.
  EXPECT_TRUE(State().ExamineCell);
  // The command cue's hold and one more for the examination to come.
  EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterCommand + HoldAfterCommand));
  EXPECT_EQ(Lines(3), StairsLines);
  EXPECT_EQ(WindowLines(), 3);
  EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::TopLeft));

  // The examination finds the arrival cell, which opens no prompt. It isn't a step either:
  // motivation, the encounter count and the number of draws stay as they were.
  const uint64_t draws = Rng().Draws;
  EXPECT_TRUE(Frame().empty());
  EXPECT_FALSE(State().ExamineCell);
  EXPECT_EQ(State().EventPrompt, 0);
  EXPECT_EQ(Maze().PosX, x);
  EXPECT_EQ(Maze().PosY, y);
  EXPECT_EQ(State().Motivation, 100);
  EXPECT_EQ(State().EncounterSteps, -1000);
  EXPECT_EQ(Rng().Draws, draws);
}

TEST_F(PromptTest, PromptsStayOpenUntilTheirDigitAndAreShownMeanwhile) {
  struct Case {
    TFeature Feature;
    std::string_view Key;
    bool Closes;
  };
  // The digit 0 cancels either prompt. Other digits, arrows and no input at all leave it open, and
  // an arrow doesn't walk the party away from under it.
  for (const Case& c :
       {Case{TFeature::StairsDown, "0", true}, Case{TFeature::StairsDown, "2", false},
        Case{TFeature::StairsDown, "up", false}, Case{TFeature::StairsDown, "", false},
        Case{TFeature::SearchSpot, "0", true}, Case{TFeature::SearchSpot, "9", false},
        Case{TFeature::SearchSpot, "left", false}}) {
    SCOPED_TRACE(std::to_string(ToInt(c.Feature)) + " " + std::string(c.Key));
    PlaceParty(4, 5, TFacing::North);
    Cell(4, 5).Feature = c.Feature;
    State().EventPrompt = ToInt(c.Feature);
    const uint64_t draws = Rng().Draws;

    EXPECT_TRUE(Frame(c.Key).empty());

    // Cancelling clears the prompt but leaves the feature in the cell, so the stairs or the search
    // spot can still be used later.
    EXPECT_EQ(State().EventPrompt, c.Closes ? 0 : ToInt(c.Feature));
    EXPECT_EQ(Lines(3), c.Feature == TFeature::StairsDown ? StairsLines : SearchLines);
    EXPECT_EQ(WindowLines(), 3);
    // The closing frame shows the window too.
    EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::TopLeft));
    EXPECT_EQ(Maze().Floor, 1);
    EXPECT_EQ(Maze().PosY, 5);
    EXPECT_EQ(Cell(4, 5).Feature, c.Feature);
    EXPECT_EQ(Rng().Draws, draws);
    // The empty key is no input and starts no hold, so there is nothing to compare in that case.
    if (!c.Key.empty()) {
      EXPECT_EQ(State().InputHold, HoldAfter(0));
    }
  }
}

TEST_F(PromptTest, ACancelledSearchSpotReopensOnlyWithDigitTwo) {
  Cell(4, 4).Feature = TFeature::SearchSpot;
  EXPECT_EQ(Frame("up"), TWaves({"Step", "Command"}));
  ASSERT_EQ(State().EventPrompt, ToInt(TFeature::SearchSpot));

  EXPECT_TRUE(Frame("0").empty());
  EXPECT_EQ(State().EventPrompt, 0);
  EXPECT_EQ(Cell(4, 4).Feature, TFeature::SearchSpot);

  // Standing on the spot, turning and an unrelated digit don't bring the prompt back. Left
  // followed by right also returns the party to the direction it came in.
  for (const std::string_view key : {"", "left", "right", "5"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(Frame(key).empty());
    EXPECT_EQ(State().EventPrompt, 0);
  }

  // A leftover result is planted so that the reopened prompt can be seen to clear it. Without
  // that, the prompt would start out as if a search had already been made.
  State().SearchResult = 4;
  const int32_t steps = State().EncounterSteps;
  EXPECT_EQ(Frame("2"), TWaves({"Command"}));
  EXPECT_EQ(State().EventPrompt, ToInt(TFeature::SearchSpot));
  EXPECT_EQ(State().SearchResult, 0);
  EXPECT_FALSE(State().ExamineCell);
  // The digit adds one command hold of its own and the prompt that opens adds another.
  EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterCommand + HoldAfterCommand));
  EXPECT_EQ(Maze().PosY, 4);
  // The 99 comes from the one step onto the spot; asking for the examination costs no motivation
  // and doesn't count towards an encounter.
  EXPECT_EQ(State().Motivation, 99);
  EXPECT_EQ(State().EncounterSteps, steps);
}

TEST_F(PromptTest, EachSearchOutcomeAndTheFrameThatClosesIt) {
  struct Case {
    int32_t Outcome;
    TWaves Waves;  // after the command cue
  };
  // Outcome 1 warps, 2 drops the party a floor, 3 is a blast, 4 to 8 heal, 9 trains and 10 is the
  // floor event. The warp has no cue here because it sounds in the later frame that carries it
  // out.
  const std::vector<Case> cases = {
      {1, {}},          {2, {"oops"}},    {3, {"Happa"}},   {4, {"Kaihuku"}}, {5, {"Kaihuku"}},
      {6, {"Kaihuku"}}, {7, {"Kaihuku"}}, {8, {"Kaihuku"}}, {9, {"Level"}},   {10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Outcome);
    // Outcome 2 leaves the party on floor 2, so each case starts a new dungeon and clears the
    // flags and the floor mark an earlier case may have set.
    Maze().NewGame(Rng(), false);
    LayOutRoom(1);
    RecruitParty({TClass::Swordsman, TClass::Gunner, TClass::Thief});
    // 20 HP and a motivation of 40 lie away from both ends, so healing, harm and no effect give
    // different numbers: 50, 15 and 20 HP.
    for (THuman& worker : Members()) worker.HP = 20;
    State().Motivation = 40;
    State().OopsNotice = false;
    State().WarpPending = false;
    State().Progress.FloorMarks[1] = 0;
    StandOnSearchSpot();
    SteerSearch(c.Outcome);
    const uint64_t draws = Rng().Draws;

    const TWaves cues = Frame("1");
    TWaves want = {"Command"};
    want.insert(want.end(), c.Waves.begin(), c.Waves.end());
    EXPECT_EQ(cues, want);

    EXPECT_EQ(State().SearchResult, c.Outcome);
    EXPECT_EQ(State().EventPrompt, ToInt(TFeature::SearchSpot));
    // Floor 1 is named outright because Cell() looks at the current floor, which is floor 2 after
    // the pitfall. The spot is used up whatever the outcome.
    EXPECT_EQ(Maze().Cells[1][4][5].Feature, TFeature::None);
    EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::Hidden));
    EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterCommand));
    EXPECT_EQ(Maze().PosX, 4);
    EXPECT_EQ(Maze().PosY, 5);
    EXPECT_EQ(Maze().Floor, c.Outcome == 2 ? 2 : 1);
    EXPECT_EQ(State().OopsNotice, c.Outcome == 2);
    EXPECT_EQ(State().WarpPending, c.Outcome == 1);
    EXPECT_EQ(State().Motivation, c.Outcome >= 4 && c.Outcome <= 8 ? 100 : 40);
    const int32_t hp = c.Outcome >= 4 && c.Outcome <= 8 ? 50 : c.Outcome == 3 ? 15 : 20;
    if (c.Outcome != 9) {
      for (const THuman& worker : Members()) EXPECT_EQ(worker.HP, hp);
    } else {
      for (const THuman& worker : Members()) EXPECT_EQ(worker.Level, 2);
    }
    // The blast opens the party's cell in all four directions.
    if (c.Outcome == 3) {
      for (const TFacing side : AllFacings) EXPECT_EQ(SideOf(Cell(4, 5), side), TSide::Open);
    }
    if (c.Outcome == 10) {
      EXPECT_EQ(State().Progress.FloorMarks[1], 1);
      EXPECT_EQ(Cell(0, 0).Mapped, 1);
      EXPECT_EQ(Cell(9, 9).Mapped, 1);
      // The floor event's own roll is only made on a floor already mapped.
      EXPECT_EQ(Rng().Draws, draws + 1);
    }

    // A frame later, whatever is pressed, the prompt closes without a window.
    EXPECT_TRUE(Frame("1").empty());
    EXPECT_EQ(State().EventPrompt, 0);
    EXPECT_EQ(State().SearchResult, 0);
    EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::Hidden));
    EXPECT_EQ(State().InputHold, HoldAfter(0));

    // Walking resumes: a warp takes the party away, anything else leaves it where it stands.
    EXPECT_EQ(Frame(), c.Outcome == 1 ? TWaves({"Warp"}) : TWaves{});
    EXPECT_EQ(Maze().PosX != 4 || Maze().PosY != 5, c.Outcome == 1);
    EXPECT_EQ(State().EventPrompt, 0);
  }
}

TEST_F(PromptTest, APitfallOnTheTargetFloorWarpsInstead) {
  // The party stands on the target floor itself, so the roll that would be a pitfall elsewhere has
  // no floor to drop to and becomes a warp.
  State().TargetFloor = 2;
  Maze().Descend(Rng(), false, 2);
  LayOutRoom(2);
  StandOnSearchSpot();
  SteerSearch(2);

  EXPECT_EQ(Frame("1"), TWaves({"Command"}));

  EXPECT_EQ(Maze().Floor, 2);
  EXPECT_TRUE(State().WarpPending);
  EXPECT_FALSE(State().OopsNotice);
  // The destination may share one coordinate with the party's cell, but not both, and it has to be
  // a cell without a feature.
  EXPECT_FALSE(Maze().DestX == 4 && Maze().DestY == 5);
  EXPECT_EQ(Cell(Maze().DestX, Maze().DestY).Feature, TFeature::None);
}

TEST_F(PromptTest, APitfallLandsOnACellLeftUnexamined) {
  // Marking floor 2 as built makes the descent keep the room laid out here, with its stairs at (4,
  // 5), where it would otherwise generate a floor over it.
  Maze().Generated[2] = 1;
  LayOutRoom(2);
  Maze().CellAt(2, 4, 5).Feature = TFeature::StairsDown;
  State().Progress.FloorMarks[2] = 1;
  StandOnSearchSpot();
  SteerSearch(2);

  EXPECT_EQ(Frame("1"), TWaves({"Command", "oops"}));
  ASSERT_EQ(Maze().Floor, 2);
  EXPECT_EQ(Cell(3, 3).Mapped, 1);
  EXPECT_EQ(Maze().FloorEncounters, 0);
  // The first of these frames closes the search prompt. The second is an ordinary idle frame,
  // which would show the stairs prompt if landing had asked for an examination.
  Frame();
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(State().EventPrompt, 0);

  EXPECT_EQ(Frame("2"), TWaves({"Command"}));
  EXPECT_EQ(State().EventPrompt, ToInt(TFeature::StairsDown));
}

TEST_F(PromptTest, AFloorEventOnAMappedFloorBlastsWarpsOrWipesWhatWasSeen) {
  // Here r is the second roll, which is made because the floor is already mapped: 1 blasts, 2
  // warps and 3 wipes what was seen.
  for (const int32_t r : {1, 2, 3}) {
    SCOPED_TRACE(r);
    LayOutRoom(1);
    for (int32_t x = 0; x < 10; ++x) {
      for (int32_t y = 0; y < 10; ++y) Cell(x, y).Seen = Cell(x, y).Mapped = 1;
    }
    SetSide(4, 5, TFacing::East, TSide::Wall);
    // The case before may have left a warp pending or hurt the party, and either would spoil the
    // checks of this one.
    State().WarpPending = false;
    State().Progress.FloorMarks[1] = 1;
    for (THuman& worker : Members()) worker.HP = 50;
    StandOnSearchSpot();
    // The seed has to satisfy both rolls in the order the game makes them: first the 10 that
    // selects the floor event, then r out of 3.
    Rng().Seed = testing::FindSeed(
        [&](TRandom& probe) { return 1 + probe.Random(10) == 10 && 1 + probe.Random(3) == r; });

    EXPECT_EQ(Frame("1"), r == 1 ? TWaves({"Command", "Happa"}) : TWaves({"Command"}));

    EXPECT_EQ(State().Progress.FloorMarks[1], 1);
    EXPECT_EQ(Cell(4, 5).WallE, r == 1 ? TSide::Open : TSide::Wall);
    EXPECT_EQ(Members()[0].HP, r == 1 ? 45 : 50);
    EXPECT_EQ(State().WarpPending, r == 2);
    // Counting over all 100 cells shows that a wipe reaches the whole floor, while the mapped
    // marks survive it in every case.
    int32_t seen = 0;
    for (int32_t x = 0; x < 10; ++x) {
      for (int32_t y = 0; y < 10; ++y) {
        seen += Cell(x, y).Seen;
        EXPECT_EQ(Cell(x, y).Mapped, 1);
      }
    }
    if (r == 3) {
      // Only the party's cell and the one ahead of it.
      EXPECT_EQ(seen, 2);
      EXPECT_EQ(Cell(4, 5).Seen, 1);
      EXPECT_EQ(Cell(4, 4).Seen, 1);
    } else {
      EXPECT_EQ(seen, 100);
    }
  }
}

TEST_F(PromptTest, TrainingSoundsALevelOnlyWhenSomeoneGainedOne) {
  struct Case {
    std::array<bool, 3> Dead;
    bool Level;
  };
  // One living worker is enough for the cue, which sounds once however many gain a level. The dead
  // stay at level 1, and if all three are dead there is no cue.
  for (const Case& c : {Case{{false, false, false}, true}, Case{{true, true, false}, true},
                        Case{{true, true, true}, false}}) {
    RecruitParty({TClass::Swordsman, TClass::Healer, TClass::Warper});
    for (std::size_t k = 0; k < 3; ++k) {
      if (c.Dead[k]) Members()[k].Status = TWorkerStatus::Dead;
      // An odd amount of experience shows that the bonus raises the level without touching Exp.
      Members()[k].Exp = 37;
    }
    const std::size_t before = Sim.Sound.Cues.size();

    TrainingBonus(Sim.Game);

    EXPECT_EQ(PlayedSince(before), c.Level ? TWaves({"Level"}) : TWaves{});
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(Members()[k].Level, c.Dead[k] ? 1 : 2) << k;
      EXPECT_EQ(Members()[k].Exp, 37) << k;
    }
  }
}

TEST_F(PromptTest, TheGoalShowsTheMissionsItemUntilAnyDigitEndsTheGame) {
  struct Case {
    int32_t MissionNo;
    std::string Text;
    std::string_view Digit;
    int32_t After;  // the count saved at the goal
  };
  constexpr int32_t Largest = std::numeric_limits<int32_t>::max();
  // Missions 0 to 3 have an item text of their own; any other number, negative ones included,
  // shows the game over text. The count goes up by one, so -1 becomes 0, and stops at the largest
  // int32_t.
  const std::vector<Case> cases = {
      {0, std::string(GoalItemTexts[0]), "0", 1},
      {1, std::string(GoalItemTexts[1]), "1", 2},
      {2, std::string(GoalItemTexts[2]), "5", 3},
      {3, std::string(GoalItemTexts[3]), "9", 4},
      {4, std::string(GameOverText), "2", 5},
      {5, std::string(GameOverText), "0", 6},
      {-1, std::string(GameOverText), "3", 0},
      {std::numeric_limits<int32_t>::min(), std::string(GameOverText), "4",
       std::numeric_limits<int32_t>::min() + 1},
      // A damaged file's largest count stays there instead of wrapping to a negative one.
      {Largest - 1, std::string(GameOverText), "6", Largest},
      {Largest, std::string(GameOverText), "7", Largest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.MissionNo);
    State().InGame = true;
    // A tick other than 0 lets the checks tell a title that was reset from one that was never
    // touched.
    State().TitleTick = 57;
    State().Progress.MissionNo = c.MissionNo;
    State().Progress.FloorMarks[3] = 1;
    Cell(4, 5).Feature = TFeature::Goal;
    State().EventPrompt = ToInt(TFeature::Goal);

    // Without a digit the goal prompt stays open and the game goes on, even when an arrow is
    // pressed.
    for (const std::string_view key : {"", "up", "right"}) {
      EXPECT_TRUE(Frame(key).empty()) << key;
      EXPECT_EQ(State().MessageLines[0], c.Text);
      EXPECT_EQ(WindowLines(), 1);
      EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::ViewMiddle));
      EXPECT_EQ(State().EventPrompt, ToInt(TFeature::Goal));
      EXPECT_TRUE(State().InGame);
    }

    EXPECT_EQ(Frame(c.Digit), TWaves({"Command"}));

    EXPECT_EQ(State().Progress.MissionNo, c.After);
    EXPECT_FALSE(State().InGame);
    EXPECT_EQ(State().TitleTick, 0);
    EXPECT_EQ(State().EventPrompt, 0);
    EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterCommand));
    const std::vector<uint8_t> file = ProgressFile();
    // The size is asserted first because the lines below index into the file. Mark 3 is found at
    // byte 3, and the mission count is at bytes 101 to 104, lowest byte first.
    ASSERT_EQ(file.size(), 109u);
    EXPECT_EQ(file[3], 1);
    // The top byte is widened to unsigned before the shift. For a negative count it is 128 or
    // more, which shifted by 24 would not fit an int.
    const uint32_t saved =
        file[101] | file[102] << 8 | file[103] << 16 | static_cast<uint32_t>(file[104]) << 24;
    EXPECT_EQ(static_cast<int32_t>(saved), c.After);
    EXPECT_EQ(file[105], 100);

    // The title screen from its beginning.
    Frame();
    EXPECT_EQ(State().TitleTick, 1);
  }
}

TEST(MapFoundBelowTest, ReadsTheNextFloorsMarkAndNothingBelowTheDeepest) {
  TProgressRecord progress;
  // Every third floor is marked, so an answer taken from the wrong floor shows up: floor 2 must
  // read mark 3 and give true, floor 3 must read mark 4 and give false.
  for (int32_t f = 1; f <= 100; ++f) progress.FloorMarks[static_cast<std::size_t>(f)] = f % 3 == 0;
  for (int32_t floor = 0; floor < 100; ++floor) {
    EXPECT_EQ(MapFoundBelow(progress, floor), (floor + 1) % 3 == 0) << floor;
  }
  // Floor 100 has no floor below, and the record no mark past floor 100.
  progress.MissionNo = -1;
  EXPECT_FALSE(MapFoundBelow(progress, 100));
}

}  // namespace
}  // namespace quorvanel
