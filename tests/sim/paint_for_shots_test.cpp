// A runner that paints only the frames its shots show must give every dump and every shot of a
// runner that paints each frame: the rules never read a pixel, and the frames it skips are
// painted, in order, before the shot that needs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "party/battle_terms.h"
#include "sim/random_script.h"
#include "sim_runner.h"
#include "test_support.h"

namespace quorvanel {
namespace {

bool SamePixels(const TCanvas& a, const TCanvas& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(
             a.Pixels(), b.Pixels(),
             static_cast<std::size_t>(a.Width()) * static_cast<std::size_t>(a.Height()) * 3) == 0;
}

TEST(PaintForShotsTest, RandomGamesGiveTheSameDumpsAndShotsAsPaintingEveryFrame) {
  int64_t battles = 0;
  int64_t deeperFloors = 0;
  int64_t shots = 0;
  for (uint32_t game = 1; game <= 50; ++game) {
    SCOPED_TRACE(game);
    testing::TTempDir everyDir;
    testing::TTempDir shotsDir;
    TSimRunner every({game, everyDir.Path, {}});
    TSimRunner forShots({game, shotsDir.Path, {}, true});
    bool inBattle = false;
    for (const std::string& line : testing::RandomScript(game, 700)) {
      if (line.starts_with("shot") || line.starts_with("dump")) {
        if (line.starts_with("shot")) {
          ++shots;
          forShots.Session.Painter.PaintKept();
          ASSERT_TRUE(SamePixels(every.Surface.LastFrame(), forShots.Surface.LastFrame()))
              << "shot after tick " << every.Ticks;
        } else {
          ASSERT_EQ(every.Dump(), forShots.Dump()) << "dump after tick " << every.Ticks;
        }
        continue;
      }
      ASSERT_EQ(every.RunLine(line), std::nullopt) << line;
      ASSERT_EQ(forShots.RunLine(line), std::nullopt) << line;
      const TGameState& s = every.Game.State;
      if (s.BattlePhase == ToInt(TBattlePhase::Opening) && !inBattle) ++battles;
      inBattle = s.BattlePhase > 0;
    }
    if (every.Game.Maze.Floor > 1) ++deeperFloors;
  }
  // The games must reach what the frames are made of: battles and floors below the first.
  EXPECT_GT(battles, 20);
  EXPECT_GT(deeperFloors, 3);
  EXPECT_GT(shots, 500);
}

}  // namespace
}  // namespace quorvanel
