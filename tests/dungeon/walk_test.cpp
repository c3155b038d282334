/*
 * Plays single frames of walking and checks position, facing, cues, input hold, motivation,
 * encounter count and random draws after each. A step moves the party, costs motivation, may hurt
 * an exhausted party, rolls for an encounter, and then looks at the cell reached and opens its
 * prompt; a death, a battle or a fall ends it early. Tests steer the rolls through the seed and
 * predict the result by making the same draws on a copy of the generator. The later tests cover
 * warps, which are carried out as the next step or, silently, by an examination.
 */
#include <gtest/gtest.h>

#include <memory>

#include "dungeon_fixture.h"

namespace quorvanel {
namespace {

// Adds nothing to the dungeon fixture; the separate name groups these tests under WalkTest.
class WalkTest : public testing::TDungeonTest {};

TEST_F(WalkTest, ArrowsAndTheKickMeetTheSideAhead) {
  struct Case {
    std::string_view Key;
    TSide Ahead;
    bool Moves;
    int32_t HoldAdded;
  };
  // A kick through a door holds for the door and for the step.
  for (const Case& c : {Case{"up", TSide::Open, true, HoldAfterStep},
                        Case{"up", TSide::Wall, false, HoldAfterCommand},
                        Case{"up", TSide::Door, false, HoldAfterCommand},
                        Case{"1", TSide::Open, true, HoldAfterStep},
                        Case{"1", TSide::Wall, false, HoldAfterCommand},
                        Case{"1", TSide::Door, true, HoldAfterStep + HoldAfterStep}}) {
    SCOPED_TRACE(std::string(c.Key) + " at side kind " + std::to_string(ToInt(c.Ahead)));
    // A fresh room clears the side and the seen marks of the case before, on which the checks of
    // what is seen depend.
    LayOutRoom(1);
    PlaceParty(4, 5, TFacing::North);
    SetSide(4, 5, TFacing::North, c.Ahead);
    State().Motivation = 100;
    State().OopsNotice = false;
    // This puts the encounter count at -1000, so that even the highest roll of 50 stays far below
    // the 50 needed for a battle.
    HoldOffEncounters();
    const uint64_t draws = Rng().Draws;

    const TWaves cues = Frame(c.Key);

    EXPECT_EQ(State().InputHold, HoldAfter(c.HoldAdded));
    EXPECT_EQ(Maze().Facing, TFacing::North);
    if (c.Moves) {
      EXPECT_EQ(cues, TWaves({"Step"}));
      EXPECT_EQ(Maze().PosX, 4);
      EXPECT_EQ(Maze().PosY, 4);
      EXPECT_FALSE(State().OopsNotice);
      EXPECT_EQ(State().Motivation, 99);
      EXPECT_EQ(State().EncounterSteps, -999);
      // The encounter roll, which cannot succeed here.
      EXPECT_EQ(Rng().Draws, draws + 1);
      // The new cell and the one beyond it.
      EXPECT_EQ(Cell(4, 4).Seen, 1);
      EXPECT_EQ(Cell(4, 3).Seen, 1);
    } else {
      // A refused step costs no motivation, counts no step and draws nothing. A closed side also
      // blocks the view, so (4, 4) stays unseen behind a door as well as behind a wall.
      EXPECT_EQ(cues, TWaves({"oops"}));
      EXPECT_EQ(Maze().PosY, 5);
      EXPECT_TRUE(State().OopsNotice);
      EXPECT_EQ(State().Motivation, 100);
      EXPECT_EQ(State().EncounterSteps, -1000);
      EXPECT_EQ(Rng().Draws, draws);
      EXPECT_EQ(Cell(4, 5).Seen, 1);
      EXPECT_EQ(Cell(4, 4).Seen, 0);
    }
    // Whether or not the party moved, the destination ends up equal to the position. A leftover
    // destination would lead a later step astray.
    EXPECT_EQ(Maze().DestX, Maze().PosX);
    EXPECT_EQ(Maze().DestY, Maze().PosY);
    // A kicked door stays a door, on both of its sides.
    EXPECT_EQ(Cell(4, 5).WallN, c.Ahead);
    EXPECT_EQ(Cell(4, 4).WallS, c.Ahead);
  }
}

TEST_F(WalkTest, TurningCostsNothingButTheHold) {
  struct Case {
    TFacing From;
    std::string_view Key;
    TFacing To;
  };
  // Left and right are quarter turns from the present facing, and down turns the party right
  // round. The cases include both crossings between the first and the last direction.
  for (const Case& c :
       {Case{TFacing::North, "left", TFacing::West}, Case{TFacing::North, "right", TFacing::East},
        Case{TFacing::North, "down", TFacing::South}, Case{TFacing::East, "right", TFacing::South},
        Case{TFacing::South, "right", TFacing::West}, Case{TFacing::West, "left", TFacing::South},
        Case{TFacing::West, "down", TFacing::East}}) {
    SCOPED_TRACE(std::string(c.Key) + " from " + std::to_string(ToInt(c.From)));
    LayOutRoom(1);
    PlaceParty(4, 5, c.From);
    const uint64_t draws = Rng().Draws;

    EXPECT_TRUE(Frame(c.Key).empty());

    EXPECT_EQ(Maze().Facing, c.To);
    EXPECT_EQ(Maze().NewFacing, c.To);
    EXPECT_EQ(Maze().PosX, 4);
    EXPECT_EQ(Maze().PosY, 5);
    EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterCommand));
    EXPECT_EQ(State().Motivation, 100);
    EXPECT_EQ(State().EncounterSteps, -1000);
    EXPECT_EQ(Rng().Draws, draws);
    // What lies ahead after the turn is seen in the same frame.
    EXPECT_EQ(Cell(4 + StepX(c.To), 5 + StepY(c.To)).Seen, 1);
  }
}

TEST_F(WalkTest, DigitsThatMoveNobodyHoldTheInputLonger) {
  // Key 1 is left out because it kicks. Key 2 asks for an examination, but on a cell without a
  // feature that opens nothing and the request is gone by the end of the frame.
  for (const std::string_view digit : {"2", "3", "4", "5", "6", "7", "8", "9"}) {
    SCOPED_TRACE(digit);
    PlaceParty(4, 5, TFacing::North);
    const uint64_t draws = Rng().Draws;

    EXPECT_TRUE(Frame(digit).empty());

    EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterCommand));
    EXPECT_EQ(Maze().PosY, 5);
    EXPECT_EQ(State().Motivation, 100);
    EXPECT_EQ(State().EventPrompt, 0);
    EXPECT_FALSE(State().ExamineCell);
    EXPECT_EQ(Rng().Draws, draws);
  }
}

TEST_F(WalkTest, ThePlazaWrapsAroundAtEveryEdge) {
  struct Case {
    int32_t X, Y;
    TFacing Facing;
    int32_t ToX, ToY;
  };
  LayOutPlaza(1);
  // Coordinates run from 0 to 9. One step beyond either end comes back at the other, so y goes
  // from 0 to 9 when walking north and from 9 to 0 when walking south.
  for (const Case& c : {Case{3, 0, TFacing::North, 3, 9}, Case{3, 9, TFacing::South, 3, 0},
                        Case{9, 6, TFacing::East, 0, 6}, Case{0, 6, TFacing::West, 9, 6}}) {
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
    PlaceParty(c.X, c.Y, c.Facing);
    EXPECT_EQ(Frame("up"), TWaves({"Step"}));
    EXPECT_EQ(Maze().PosX, c.ToX);
    EXPECT_EQ(Maze().PosY, c.ToY);
    EXPECT_EQ(Maze().DestX, c.ToX);
    EXPECT_EQ(Maze().DestY, c.ToY);
  }
}

TEST_F(WalkTest, AnExhaustedPartyIsHurtByATenthOfMaxHPTruncated) {
  // MaxHP / HP before, HP after the step that hurts: 5 (not 6), 1 (not 2), and never below 1.
  struct Worker {
    int32_t MaxHP, HP, After;
  };
  // The loss is MaxHP / 10 in whole numbers. 59 gives 5, so 30 becomes 25; 15 gives 1, so 3
  // becomes 2; 50 gives 5, but the 3 HP left stop at 1 because others in the party still have
  // more.
  const std::array<Worker, 3> workers = {{{59, 30, 25}, {15, 3, 2}, {50, 3, 1}}};
  for (std::size_t k = 0; k < 3; ++k) {
    Members()[k].MaxHP = workers[k].MaxHP;
    Members()[k].HP = workers[k].HP;
  }
  // The step that uses up the last point of motivation doesn't hurt yet. Harm begins with the next
  // one, which starts at 0.
  State().Motivation = 1;

  EXPECT_EQ(Frame("up"), TWaves({"Step"}));
  EXPECT_EQ(State().Motivation, 0);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(Members()[k].HP, workers[k].HP) << k;
    EXPECT_EQ(Members()[k].HitMark, THitMark::None) << k;
  }

  Frame();
  EXPECT_EQ(Frame("up"), TWaves({"Step", "Damage"}));
  EXPECT_EQ(State().Motivation, 0);
  EXPECT_EQ(Maze().PosY, 3);
  EXPECT_EQ(State().BattlePhase, 0);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(Members()[k].HP, workers[k].After) << k;
    EXPECT_EQ(Members()[k].Status, TWorkerStatus::Good) << k;
    // The status panel showed the hit in red for this frame and cleared the mark.
    EXPECT_EQ(Sim.Surface.LastFrame().Pixel(150 * static_cast<int32_t>(k) + 75, 350), Colors::Red)
        << k;
    EXPECT_EQ(Members()[k].HitMark, THitMark::None) << k;
  }
}

TEST_F(WalkTest, ExhaustionKillsOnceEveryoneIsDownToOneHP) {
  // A tenth of 9 truncates to 0, so the first worker lives on at 1 HP. The other two lose 1 and 5,
  // which brings both to exactly 0 and not below.
  const std::array<int32_t, 3> maxHP = {9, 10, 55};
  for (std::size_t k = 0; k < 3; ++k) {
    Members()[k].MaxHP = maxHP[k];
    Members()[k].HP = 1;
  }
  State().Motivation = 0;
  // Even an encounter that would be certain is not rolled for.
  State().EncounterSteps = 48;
  const uint64_t draws = Rng().Draws;

  EXPECT_EQ(Frame("up"), TWaves({"Step", "Damage"}));

  EXPECT_EQ(State().BattlePhase, 5);
  EXPECT_EQ(Members()[0].HP, 1);
  EXPECT_EQ(Members()[0].Status, TWorkerStatus::Good);
  EXPECT_EQ(Members()[1].HP, 0);
  EXPECT_EQ(Members()[1].Status, TWorkerStatus::Dead);
  EXPECT_EQ(Members()[2].HP, 0);
  EXPECT_EQ(Members()[2].Status, TWorkerStatus::Dead);
  EXPECT_EQ(Maze().PosY, 4);
  EXPECT_EQ(State().Motivation, 0);
  EXPECT_EQ(State().EncounterSteps, 49);
  EXPECT_EQ(Rng().Draws, draws);
  // The step ended there: nothing more was looked at.
  EXPECT_EQ(Cell(4, 4).Seen, 0);
}

// The generator as it stands after the encounter roll, the die and a group built for `floor`
// over the group before, and that group.
struct TExpectedBattle {
  TRandom Rng;
  TNowEnemys Enemies;
};

// The generator is taken by value, so predicting a battle doesn't advance the game's own. The two
// draws before the group must come in this order, and their results don't matter here, just the
// state they leave.
TExpectedBattle BattleFrom(TRandom rng, const TNowEnemys& before, int32_t floor) {
  rng.Random(50);
  rng.Random(6);
  TExpectedBattle battle{rng, before};
  battle.Enemies.Generate(battle.Rng, floor);
  return battle;
}

TEST_F(WalkTest, FortyNineStepsAlwaysBringABattle) {
  // A search spot ahead stays unopened: the battle comes first.
  Cell(4, 4).Feature = TFeature::SearchSpot;
  // The step makes the count 49 and the lowest roll is 1, so 50 is reached whatever the seed. The
  // values run from very small to the largest 32-bit one.
  for (const uint32_t seed : {1u, 2u, 77u, 4096u, 123456789u, 4294967295u}) {
    SCOPED_TRACE(seed);
    PlaceParty(4, 5, TFacing::North);
    Cell(4, 4).Seen = 0;
    State().BattlePhase = 0;
    State().EncounterSteps = 48;
    // Three battles plus at most 6 on the die make 9, well short of the more than 20 needed for a
    // fall.
    Maze().FloorEncounters = 3;
    Rng().Seed = seed;
    const uint64_t draws = Rng().Draws;
    // The prediction has to be made before the frame, while the generator and the old group are
    // still those the game will start from.
    const TExpectedBattle want = BattleFrom(Rng(), Sim.Game.Enemies, 1);

    EXPECT_EQ(Frame("up"), TWaves({"Step"}));

    EXPECT_EQ(State().BattlePhase, 1);
    EXPECT_EQ(State().EncounterSteps, 0);
    EXPECT_EQ(Maze().FloorEncounters, 4);
    EXPECT_EQ(Maze().Floor, 1);
    EXPECT_EQ(Maze().PosY, 4);
    EXPECT_EQ(Rng().Seed, want.Rng.Seed);
    EXPECT_EQ(Rng().Draws - draws, want.Rng.Draws - draws);
    EXPECT_EQ(Sim.Game.Enemies.Name, want.Enemies.Name);
    EXPECT_EQ(Sim.Game.Enemies.Level, want.Enemies.Level);
    EXPECT_EQ(Sim.Game.Enemies.HP, want.Enemies.HP);
    // A battle ends the step before the cell is looked at, so the search spot opens no prompt and
    // the cell stays unseen.
    EXPECT_EQ(State().EventPrompt, 0);
    EXPECT_EQ(Cell(4, 4).Seen, 0);
    EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterStep));
  }
}

TEST_F(WalkTest, TheEncounterRollReachesFiftyOrNot) {
  struct Case {
    int32_t StepsBefore;
    int32_t Roll;
    bool Battle;
  };
  // The sum is the steps before, plus 1 for this step, plus the roll, and 50 is enough. 10 + 1 +
  // 39 = 50 brings a battle, 10 + 1 + 38 = 49 doesn't.
  for (const Case& c : {Case{10, 39, true}, Case{10, 38, false}, Case{0, 49, true},
                        Case{0, 48, false}, Case{30, 50, true}, Case{30, 1, false}}) {
    SCOPED_TRACE(std::to_string(c.StepsBefore) + " + " + std::to_string(c.Roll));
    PlaceParty(4, 5, TFacing::North);
    State().BattlePhase = 0;
    State().EncounterSteps = c.StepsBefore;
    Rng().Seed = testing::FindSeed([&](TRandom& r) { return 1 + r.Random(50) == c.Roll; });
    const uint64_t draws = Rng().Draws;

    Frame("up");

    EXPECT_EQ(State().BattlePhase, c.Battle ? 1 : 0);
    EXPECT_EQ(State().EncounterSteps, c.Battle ? 0 : c.StepsBefore + 1);
    // Without a battle the encounter roll is the one draw made; the die for a fall isn't thrown.
    if (!c.Battle) {
      EXPECT_EQ(Rng().Draws, draws + 1);
    }
  }
}

TEST_F(WalkTest, ABusyFloorDropsThePartyWhenTheDiePlusItsBattlesPassTwenty) {
  struct Case {
    int32_t FloorEncounters;
    int32_t Die;
    bool Falls;
  };
  // The battles counted are those before this one, and the sum must exceed 20. 15 + 6 = 21 falls,
  // while 15 + 5 = 20 and 19 + 1 = 20 bring an ordinary battle.
  for (const Case& c : {Case{15, 6, true}, Case{15, 5, false}, Case{19, 1, false},
                        Case{19, 2, true}, Case{20, 1, true}, Case{0, 6, false}}) {
    SCOPED_TRACE(std::to_string(c.FloorEncounters) + " + " + std::to_string(c.Die));
    // A fall leaves the party on floor 2 with that floor built, so each case needs a new dungeon
    // to start from floor 1 again.
    Maze().NewGame(Rng(), false);
    LayOutRoom(1);
    PlaceParty(4, 5, TFacing::North);
    State().BattlePhase = 0;
    State().EncounterSteps = 48;
    Maze().FloorEncounters = c.FloorEncounters;
    // The first draw is the encounter roll, which succeeds with any value after 48 steps. It is
    // skipped so that the second one, the die, can be chosen.
    Rng().Seed = testing::FindSeed([&](TRandom& r) {
      r.Random(50);
      return 1 + r.Random(6) == c.Die;
    });

    Frame("up");

    EXPECT_EQ(Maze().Floor, c.Falls ? 2 : 1);
    EXPECT_EQ(State().BattlePhase, c.Falls ? 0 : 1);
    // A fall takes the place of the battle, and the new floor starts its own count at 0. Otherwise
    // the battle just begun is added.
    EXPECT_EQ(Maze().FloorEncounters, c.Falls ? 0 : c.FloorEncounters + 1);
  }
}

TEST_F(WalkTest, AFallBuildsTheNextFloorUnderTheParty) {
  State().Progress.FloorMarks[2] = 1;
  // 48 steps make the encounter certain, and 20 battles make any die add up to at least 21, so the
  // fall needs no chosen seed.
  State().EncounterSteps = 48;
  Maze().FloorEncounters = 20;
  // What the dungeon should become: the step to (4, 4), the two rolls, then the descent.
  auto want = std::make_unique<TMazeInfo>(Maze());
  want->PosY = 4;
  want->DestY = 4;
  TRandom wantRng = Rng();
  wantRng.Random(50);
  wantRng.Random(6);
  want->Descend(wantRng, true, 5);
  ASSERT_EQ(Maze().Generated[2], 0);

  EXPECT_EQ(Frame("up"), TWaves({"Step", "oops"}));

  EXPECT_EQ(Maze().Floor, 2);
  EXPECT_EQ(Maze().PosX, 4);
  EXPECT_EQ(Maze().PosY, 4);
  EXPECT_EQ(Maze().DestX, 4);
  EXPECT_EQ(Maze().DestY, 4);
  EXPECT_EQ(Maze().Generated[2], 1);
  EXPECT_EQ(Maze().FloorEncounters, 0);
  EXPECT_EQ(Maze().Cells[2], want->Cells[2]);
  EXPECT_EQ(Rng().Seed, wantRng.Seed);
  // The map found in an earlier game shows at once.
  EXPECT_EQ(Cell(0, 0).Mapped, 1);
  EXPECT_EQ(Cell(9, 9).Mapped, 1);
  EXPECT_TRUE(State().OopsNotice);
  EXPECT_EQ(State().BattlePhase, 0);
  EXPECT_EQ(State().EncounterSteps, 0);
  // The step and the fall each add their own hold.
  EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterStep + HoldAfterCommand));
  // The step ended with the fall: the cell landed on is not looked at yet.
  EXPECT_EQ(Cell(4, 4).Seen, 0);
}

TEST_F(WalkTest, TheCellAFallLandsOnIsExaminedOnlyWhenAsked) {
  // Floor 2 is built already, with a search spot right under the party.
  Maze().Generated[2] = 1;
  LayOutRoom(2);
  Maze().CellAt(2, 4, 4).Feature = TFeature::SearchSpot;
  State().EncounterSteps = 48;
  Maze().FloorEncounters = 20;

  EXPECT_EQ(Frame("up"), TWaves({"Step", "oops"}));
  ASSERT_EQ(Maze().Floor, 2);
  EXPECT_EQ(State().EventPrompt, 0);
  EXPECT_EQ(Maze().GetCell().Feature, TFeature::SearchSpot);

  // An idle frame doesn't open the prompt either: landing, unlike walking, leaves no request to
  // examine the cell.
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(State().EventPrompt, 0);

  const int32_t motivation = State().Motivation;
  // Key 2 makes that request. It isn't a step, so motivation stays the same.
  EXPECT_EQ(Frame("2"), TWaves({"Command"}));
  EXPECT_EQ(State().EventPrompt, ToInt(TFeature::SearchSpot));
  EXPECT_EQ(State().Motivation, motivation);
}

TEST_F(WalkTest, TheTargetFloorNeverDropsTheParty) {
  // The party is on the target floor, where 20 earlier battles plus any die would be enough for a
  // fall elsewhere.
  State().TargetFloor = 2;
  Maze().Descend(Rng(), false, 2);
  LayOutRoom(2);
  for (const uint32_t seed : {5u, 600u, 70000u}) {
    SCOPED_TRACE(seed);
    PlaceParty(4, 5, TFacing::North);
    State().BattlePhase = 0;
    State().EncounterSteps = 48;
    Maze().FloorEncounters = 20;
    Rng().Seed = seed;
    const TExpectedBattle want = BattleFrom(Rng(), Sim.Game.Enemies, 2);

    EXPECT_EQ(Frame("up"), TWaves({"Step"}));

    EXPECT_EQ(Maze().Floor, 2);
    EXPECT_EQ(State().BattlePhase, 1);
    // The count goes on past 20 here, since there is no fall to start it again.
    EXPECT_EQ(Maze().FloorEncounters, 21);
    // The die was thrown all the same.
    EXPECT_EQ(Rng().Seed, want.Rng.Seed);
    EXPECT_EQ(Sim.Game.Enemies.Name, want.Enemies.Name);
  }
}

TEST_F(WalkTest, ArrivingOnAFeatureOpensItsPrompt) {
  struct Case {
    TFeature Feature;
    uint8_t Prompt;
  };
  // The numbers are written out to pin the prompt value of each feature. An arrival cell has a
  // feature but opens no prompt, just like an empty cell.
  for (const Case& c :
       {Case{TFeature::None, 0}, Case{TFeature::Arrival, 0}, Case{TFeature::StairsDown, 2},
        Case{TFeature::SearchSpot, 3}, Case{TFeature::Goal, 4}}) {
    SCOPED_TRACE(ToInt(c.Feature));
    PlaceParty(4, 5, TFacing::North);
    Cell(4, 4).Feature = c.Feature;
    State().EventPrompt = 0;
    // A result that no search in this test produced makes it visible which arrivals clear it.
    State().SearchResult = 7;

    const TWaves cues = Frame("up");

    EXPECT_EQ(State().EventPrompt, c.Prompt);
    if (c.Prompt != 0) {
      EXPECT_EQ(cues, TWaves({"Step", "Command"}));
      EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterStep + HoldAfterCommand));
    } else {
      EXPECT_EQ(cues, TWaves({"Step"}));
      EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterStep));
    }
    // Only a search spot forgets the last search.
    EXPECT_EQ(State().SearchResult, c.Feature == TFeature::SearchSpot ? 0 : 7);
    Cell(4, 4).Feature = TFeature::None;
  }
}

TEST_F(WalkTest, APendingWarpIsTheNextStepEvenWithoutInput) {
  PlaceParty(2, 5, TFacing::North);
  Maze().DestX = 7;
  Maze().DestY = 1;
  State().WarpPending = true;
  const uint64_t draws = Rng().Draws;

  // The warp goes to the stored destination and counts as a full step: one point of motivation,
  // one step towards an encounter and one encounter roll.
  EXPECT_EQ(Frame(), TWaves({"Warp"}));

  EXPECT_EQ(Maze().PosX, 7);
  EXPECT_EQ(Maze().PosY, 1);
  EXPECT_FALSE(State().WarpPending);
  EXPECT_EQ(State().Motivation, 99);
  EXPECT_EQ(State().EncounterSteps, -999);
  EXPECT_EQ(Rng().Draws, draws + 1);
  // No input came, so nothing was held.
  EXPECT_EQ(State().InputHold, 0);

  // The flag was cleared, so the next step is an ordinary one with its own cue.
  EXPECT_EQ(Frame("up"), TWaves({"Step"}));
}

TEST_F(WalkTest, AnArrowInTheWarpFrameRedirectsOneCoordinate) {
  struct Case {
    TFacing Facing;
    int32_t ToX, ToY;
  };
  // The arrow replaces the coordinate along the facing, counted from where the party stands, and
  // the warp keeps the other. Facing north, y becomes 5 - 1 = 4 and x stays 7; facing east, x
  // becomes 2 + 1 = 3 and y stays 1.
  for (const Case& c : {Case{TFacing::North, 7, 4}, Case{TFacing::East, 3, 1}}) {
    SCOPED_TRACE(ToInt(c.Facing));
    PlaceParty(2, 5, c.Facing);
    Maze().DestX = 7;
    Maze().DestY = 1;
    State().WarpPending = true;

    EXPECT_EQ(Frame("up"), TWaves({"Warp"}));

    EXPECT_EQ(Maze().PosX, c.ToX);
    EXPECT_EQ(Maze().PosY, c.ToY);
    EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterStep));
  }
}

TEST_F(WalkTest, AMoveMadeWhileExaminingIsSilentAndKeepsTheWarpForTheNextStep) {
  // How a battle the party warped out of leaves things.
  PlaceParty(2, 5, TFacing::North);
  Maze().DestX = 6;
  Maze().DestY = 6;
  State().WarpPending = true;
  State().ExamineCell = true;
  Cell(6, 6).Feature = TFeature::StairsDown;
  const uint64_t draws = Rng().Draws;

  // The examination first brings the party to the stored destination and then opens the stairs
  // prompt there. The one cue is the prompt's; the move costs no motivation, counts no step and
  // draws nothing.
  EXPECT_EQ(Frame(), TWaves({"Command"}));

  EXPECT_EQ(Maze().PosX, 6);
  EXPECT_EQ(Maze().PosY, 6);
  EXPECT_EQ(State().EventPrompt, ToInt(TFeature::StairsDown));
  EXPECT_FALSE(State().ExamineCell);
  EXPECT_TRUE(State().WarpPending);
  EXPECT_EQ(State().Motivation, 100);
  EXPECT_EQ(State().EncounterSteps, -1000);
  EXPECT_EQ(Rng().Draws, draws);

  // The prompt is closed by hand, as an open one would take the arrow and keep the party from
  // walking. The step that follows still sounds as a warp, because the flag outlived the
  // examination.
  State().EventPrompt = 0;
  EXPECT_EQ(Frame("up"), TWaves({"Warp"}));
  EXPECT_FALSE(State().WarpPending);
}

}  // namespace
}  // namespace quorvanel
