// A hit mark is seen in the one frame after the blow: the frame shows it, the tick clears it.
#include <gtest/gtest.h>

#include "dungeon/dungeon_fixture.h"
#include "party/battle_terms.h"

namespace quorvanel {
namespace {

using testing::TDungeonTest;

class FrameMarksTest : public TDungeonTest {
 protected:
  TColor At(int32_t x, int32_t y) const { return Sim.Surface.LastFrame().Pixel(x, y); }
};

TEST_F(FrameMarksTest, AWorkersMarkShowsInOneWalkingFrame) {
  Frame();
  Members()[1].HitMark = THitMark::Hit;
  Members()[2].HitMark = THitMark::Shocked;
  Frame();
  EXPECT_EQ(At(150 + 100, 390), Colors::Red);
  EXPECT_EQ(At(300 + 100, 390), Colors::Yellow);
  EXPECT_EQ(At(100, 390), Colors::Black);
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(Sim.Game.Workers.HitMarkOf(k), THitMark::None);
  Frame();
  EXPECT_EQ(At(150 + 100, 390), Colors::Black);
  EXPECT_EQ(At(300 + 100, 390), Colors::Black);
}

TEST_F(FrameMarksTest, AnEnemysMarkShowsInOneBattleFrameAndNotInTheOpening) {
  TNowEnemys& enemies = Sim.Game.Enemies;
  enemies.Name = {"暴漢A", ""};
  enemies.Level = {1, 0};
  enemies.Kind = {KindThug, KindThug};
  enemies.State = {TEnemyState::Active, TEnemyState::Absent};
  enemies.HitMark = {THitMark::Hit, THitMark::None};

  // The opening line does not show the enemies, so their marks wait for the first frame that
  // does.
  State().BattlePhase = ToInt(TBattlePhase::Opening);
  Frame();
  EXPECT_EQ(enemies.HitMarkOf(0), THitMark::Hit);

  State().BattlePhase = ToInt(TBattlePhase::Commands);
  Frame();
  // The lone enemy's picture, covered by the red highlight.
  EXPECT_EQ(At(150, 200), Colors::Red);
  EXPECT_EQ(enemies.HitMarkOf(0), THitMark::None);
  Frame();
  EXPECT_NE(At(150, 200), Colors::Red);
}

}  // namespace
}  // namespace quorvanel
