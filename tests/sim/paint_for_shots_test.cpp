// A runner that paints only the frames its shots show must give every dump and every shot of a
// runner that paints each frame: the rules never read a pixel, and the frames it skips are
// painted, in order, before the shot that needs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "party/battle_terms.h"
#include "sim_runner.h"
#include "test_support.h"

namespace quorvanel {
namespace {

// A random game from the title: taps of every key the game reads, held keys, undrawable frames,
// with a shot or a dump now and then and long stretches in which nobody looks.
std::vector<std::string> RandomScript(uint32_t seed) {
  std::mt19937 random(seed);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  constexpr std::array<const char*, 14> AnyKey = {"0", "1", "2",  "3",    "4",     "5",   "6",
                                                  "7", "9", "up", "down", "right", "kp1", "kp3"};
  // Mostly walking ahead, kicking and camp choices: that is what reaches battles and stairs.
  constexpr std::array<const char*, 9> Walking = {"up", "up", "up", "left", "right",
                                                  "1",  "1",  "2",  "3"};
  std::vector<std::string> lines;
  for (int i = 0; i < 700; ++i) {
    const std::string key = pick(2) == 0 ? AnyKey[static_cast<std::size_t>(pick(14))]
                                         : Walking[static_cast<std::size_t>(pick(9))];
    const int what = pick(100);
    if (what < 70) {
      lines.push_back("tap " + key);
      lines.push_back("tick " + std::to_string(1 + pick(3)));
    } else if (what < 80) {
      lines.push_back("down " + key);
      lines.push_back("tick " + std::to_string(1 + pick(6)));
      lines.push_back("up " + key);
    } else if (what < 82) {
      lines.push_back("lost " + std::to_string(1 + pick(3)));
    } else {
      lines.push_back("tick");
    }
    if (pick(40) == 0) lines.push_back("shot s");
    if (pick(60) == 0) lines.push_back("dump d");
  }
  lines.push_back("shot s");
  lines.push_back("dump d");
  return lines;
}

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
    for (const std::string& line : RandomScript(game)) {
      if (line.starts_with("shot") || line.starts_with("dump")) {
        if (line.starts_with("shot")) {
          ++shots;
          forShots.Game.PaintKeptFrames();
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
