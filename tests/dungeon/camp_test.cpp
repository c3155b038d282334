/*
 * Drives the camp menu one frame at a time: a test sets up the party and map, calls Frame with an
 * optional key, then checks the waves it returns and the game state it leaves behind. CampMenu
 * carries the open menu from one frame to the next. The key that opens the camp, the first frame
 * that shows the lines and the choice of an entry are separate steps, so the order of Frame calls
 * matters. Healing and dynamite take effect in the frame of the choice, while a warp finishes one
 * frame later.
 */
#include <gtest/gtest.h>

#include "dungeon_fixture.h"
#include "view/screen_layout.h"

namespace quorvanel {
namespace {

class CampTest : public testing::TDungeonTest {
 protected:
  // Digit 0 while walking; the camp runs from the next frame.
  void OpenCamp() {
    // ASSERT_EQ returns from this helper only, so the helper has to stay void and a failure here
    // does not stop the calling test.
    ASSERT_EQ(Frame("0"), TWaves({"Command"}));
    ASSERT_EQ(State().CampMenu, 1);
  }

  // Copies the first count entries, so count must not exceed the size of MessageLines. Entries
  // after that go unchecked here.
  std::vector<std::string> MenuLines(std::size_t count) const {
    const auto& lines = Sim.Game.State.MessageLines;
    return {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count)};
  }

  // The message window was rendered with this many lines.
  int32_t WindowLines() const { return (Sim.Session.Painter.MessageImage.Height() - 5) / 15; }
};

TEST_F(CampTest, DigitZeroOpensTheCampWithoutLookingAround) {
  // Cleared beforehand so that a look-around in the opening frame would show up as a changed
  // value.
  Cell(4, 5).Seen = 0;

  OpenCamp();

  EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterCommand));
  EXPECT_EQ(Cell(4, 5).Seen, 0);
  EXPECT_EQ(State().Motivation, 100);
  // The opening frame draws no menu yet; the lines appear with the next frame.
  EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::Hidden));
}

TEST_F(CampTest, TheMenuNumbersTheAbilitiesThePartyCanUse) {
  struct Case {
    std::array<TClass, 3> Classes;
    int32_t Motivation;
    std::vector<std::string> Lines;
  };
  // Entries keep the order heal, dynamite, warp whatever the order of the party, and numbers close
  // up over missing ones: warp is 3 behind both others but 2 behind one. Motivation 1 still offers
  // abilities, 0 leaves just the cancel line.
  const std::vector<Case> cases = {
      {{TClass::Swordsman, TClass::Gunner, TClass::Thief}, 100, {"キャンプ：", "(0) キャンセル"}},
      {{TClass::Blaster, TClass::Warper, TClass::Swordsman},
       100,
       {"キャンプ：", "(1) ダイナマイト", "(2) ワープ", "(0) キャンセル"}},
      {{TClass::Warper, TClass::Shocker, TClass::Healer},
       1,
       {"キャンプ：", "(1) 全回復", "(2) ワープ", "(0) キャンセル"}},
      {{TClass::Warper, TClass::Blaster, TClass::Healer},
       100,
       {"キャンプ：", "(1) 全回復", "(2) ダイナマイト", "(3) ワープ", "(0) キャンセル"}},
      {{TClass::Healer, TClass::Blaster, TClass::Warper}, 0, {"キャンプ：", "(0) キャンセル"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Lines.size());
    RecruitParty(c.Classes);
    State().Motivation = c.Motivation;
    // Set directly, so each case starts at the frame that builds the menu, without the opening
    // key.
    State().CampMenu = 1;

    EXPECT_TRUE(Frame().empty());

    EXPECT_EQ(MenuLines(c.Lines.size()), c.Lines);
    // Catches surplus lines that MenuLines would cut off. A four-line menu is 65 high: (65 - 5) /
    // 15 = 4.
    EXPECT_EQ(WindowLines(), static_cast<int32_t>(c.Lines.size()));
    EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::TopLeft));
    EXPECT_EQ(State().CampMenu, 1);
  }
}

TEST_F(CampTest, DigitsWithoutAnAbilityKeepTheMenuShown) {
  struct Case {
    std::array<TClass, 3> Classes;
    std::vector<std::string_view> Digits;
  };
  for (const Case& c :
       {Case{{TClass::Swordsman, TClass::Gunner, TClass::Thief}, {"1", "2", "3", "4", "9"}},
        Case{{TClass::Blaster, TClass::Warper, TClass::Swordsman}, {"3", "7"}}}) {
    RecruitParty(c.Classes);
    State().CampMenu = 1;
    for (const std::string_view digit : c.Digits) {
      SCOPED_TRACE(digit);
      // Taken before each digit, since a warp would draw random numbers and dynamite would cost
      // HP.
      const uint64_t draws = Rng().Draws;
      const auto hp = Members()[0].HP;

      EXPECT_TRUE(Frame(digit).empty());

      EXPECT_EQ(State().CampMenu, 1);
      EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::TopLeft));
      EXPECT_FALSE(State().WarpPending);
      EXPECT_EQ(Members()[0].HP, hp);
      EXPECT_EQ(Rng().Draws, draws);
      // Nothing but the pad's own hold.
      EXPECT_EQ(State().InputHold, HoldAfter(0));
    }
  }
}

TEST_F(CampTest, CancellingShowsTheMenuOnceMore) {
  RecruitParty({TClass::Healer, TClass::Blaster, TClass::Warper});
  OpenCamp();

  EXPECT_TRUE(Frame("0").empty());

  EXPECT_EQ(State().CampMenu, 0);
  // Unlike a chosen ability, which hides the window at once, cancelling leaves it up for this
  // frame although CampMenu is already 0.
  EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::TopLeft));
  EXPECT_EQ(State().InputHold, HoldAfter(0));
  // Walking again from the next frame.
  EXPECT_EQ(Frame("up"), TWaves({"Step"}));
}

TEST_F(CampTest, HealingBringsTheLivingBackToFullButRevivesNobody) {
  RecruitParty({TClass::Healer, TClass::Swordsman, TClass::Gunner});
  // The dead member is the Healer, yet the heal entry is still offered below.
  Members()[0].Status = TWorkerStatus::Dead;
  Members()[0].HP = 0;
  Members()[1].HP = 7;
  Members()[2].HP = 49;
  Members()[2].Status = TWorkerStatus::Shock;
  OpenCamp();
  // A frame without a key builds the lines that the next assertion reads.
  Frame();
  ASSERT_EQ(State().MessageLines[1], "(1) 全回復");

  EXPECT_EQ(Frame("1"), TWaves({"Kaihuku"}));

  EXPECT_EQ(State().CampMenu, 0);
  EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::Hidden));
  EXPECT_EQ(Members()[0].HP, 0);
  EXPECT_EQ(Members()[0].Status, TWorkerStatus::Dead);
  EXPECT_EQ(Members()[1].HP, 50);
  EXPECT_EQ(Members()[2].HP, 50);
  // Healing restores HP alone; the status stays.
  EXPECT_EQ(Members()[2].Status, TWorkerStatus::Shock);
  EXPECT_EQ(State().Motivation, 100);
  EXPECT_EQ(State().InputHold, HoldAfter(0));
}

TEST_F(CampTest, DynamiteOpensTheCellAndCostsATenthOfMaxHP) {
  RecruitParty({TClass::Blaster, TClass::Warper, TClass::Swordsman});
  // A corridor running north and south, with a door to the east.
  SetSide(4, 5, TFacing::West, TSide::Wall);
  SetSide(4, 5, TFacing::East, TSide::Door);
  Members()[1].MaxHP = 55;
  Members()[1].HP = 55;
  Members()[2].HP = 3;
  OpenCamp();

  EXPECT_EQ(Frame("1"), TWaves({"Happa"}));

  EXPECT_EQ(State().CampMenu, 0);
  EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::Hidden));
  for (const TFacing side : AllFacings) {
    EXPECT_EQ(SideOf(Cell(4, 5), side), TSide::Open) << ToInt(side);
  }
  // A wall is stored in both cells that share it, so the neighbours' facing sides must open as
  // well.
  EXPECT_EQ(Cell(3, 5).WallE, TSide::Open);
  EXPECT_EQ(Cell(5, 5).WallW, TSide::Open);
  EXPECT_EQ(Members()[0].HP, 45);
  EXPECT_EQ(Members()[1].HP, 49);  // 5.5 rounds to 6
  // A tenth of 50 is 5, and 3 - 5 would be below zero; the loss stops at 1 HP, so the blast kills
  // nobody.
  EXPECT_EQ(Members()[2].HP, 1);
  EXPECT_EQ(State().Motivation, 100);
}

TEST_F(CampTest, WarpMovesThePartyOnTheNextFrameAsAStep) {
  RecruitParty({TClass::Blaster, TClass::Warper, TClass::Swordsman});
  Cell(0, 0).Feature = TFeature::StairsDown;
  Cell(9, 9).Feature = TFeature::SearchSpot;
  OpenCamp();
  const uint64_t draws = Rng().Draws;

  EXPECT_TRUE(Frame("2").empty());

  EXPECT_EQ(State().CampMenu, 0);
  EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::Hidden));
  EXPECT_TRUE(State().WarpPending);
  // A lower bound, not an exact count, which leaves room for further draws while a destination is
  // picked.
  EXPECT_GE(Rng().Draws, draws + 2);
  const int32_t toX = Maze().DestX;
  const int32_t toY = Maze().DestY;
  // Tested as a pair, because a valid destination may share the row or the column of the start.
  EXPECT_FALSE(toX == 4 && toY == 5);
  EXPECT_EQ(Cell(toX, toY).Feature, TFeature::None);
  // Choosing the warp just stores the destination; the party stays put until the next frame.
  EXPECT_EQ(Maze().PosX, 4);
  EXPECT_EQ(Maze().PosY, 5);

  EXPECT_EQ(Frame(), TWaves({"Warp"}));

  EXPECT_EQ(Maze().PosX, toX);
  EXPECT_EQ(Maze().PosY, toY);
  EXPECT_FALSE(State().WarpPending);
  // The choice and the move together cost one point.
  EXPECT_EQ(State().Motivation, 99);
  EXPECT_EQ(State().EncounterSteps, -999);
}

}  // namespace
}  // namespace quorvanel
