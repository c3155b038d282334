// Painting only the parts of a frame that changed must leave the pixels of painting it whole,
// frame after frame, over every screen the game has.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "party/battle_terms.h"
#include "shell/game.h"
#include "sim/random_script.h"
#include "sim_runner.h"
#include "test_support.h"

namespace quorvanel {
namespace {

bool SamePixels(const TCanvas& a, const TCanvas& b) {
  return std::memcmp(
             a.Pixels(), b.Pixels(),
             static_cast<std::size_t>(a.Width()) * static_cast<std::size_t>(a.Height()) * 3) == 0;
}

// The first lines of the recorded fifth mission: a party that goes down floor after floor.
std::vector<std::string> RecordedDescent(std::size_t lines) {
  std::ifstream file(std::string(QUORVANEL_SOURCE_DIR) +
                     "/tests/shell/missions/mission5-seed2.txt");
  std::vector<std::string> script;
  for (std::string line; script.size() < lines && std::getline(file, line);) script.push_back(line);
  return script;
}

TEST(FrameChangesTest, RandomGamesPaintTheFramesOfAWholeRedraw) {
  std::array<int64_t, ScreenCount> framesOf{};
  int64_t floorChanges = 0;
  // Game 0 is the recorded descent, which the fifth mission plays from seed 2.
  for (uint32_t game = 0; game <= 50; ++game) {
    SCOPED_TRACE(game);
    testing::TTempDir wholeDir;
    testing::TTempDir changesDir;
    const uint32_t seed = game == 0 ? 2 : game;
    TSimRunner whole({seed, wholeDir.Path, {}});
    TSimRunner changes({seed, changesDir.Path, {}});
    whole.Session.Painter.PaintWholeFrames = true;
    if (game == 0) whole.Game.State.Progress.MissionNo = changes.Game.State.Progress.MissionNo = 4;
    const std::vector<std::string> script =
        game == 0 ? RecordedDescent(2500) : testing::RandomScript(game, 450);
    ASSERT_FALSE(script.empty());
    int32_t floor = 0;
    for (const std::string& line : script) {
      if (line.starts_with("shot") || line.starts_with("dump")) continue;
      // One frame at a time, so that every frame is compared.
      const bool ticks = line.starts_with("tick") || line.starts_with("lost");
      const int count = ticks && line.size() > 5 ? std::stoi(line.substr(5)) : 1;
      const std::string one = line.substr(0, 4);
      for (int i = 0; i < (ticks ? count : 1); ++i) {
        const std::string run = ticks ? one : line;
        ASSERT_EQ(whole.RunLine(run), std::nullopt) << run;
        ASSERT_EQ(changes.RunLine(run), std::nullopt) << run;
        ASSERT_TRUE(SamePixels(whole.Surface.LastFrame(), changes.Surface.LastFrame()))
            << "frame " << whole.Ticks << " after '" << line << "'";
        ++framesOf[ScreenIndex(ActiveScreen(whole.Game.State))];
        if (whole.Game.State.PartyReady && whole.Game.Maze.Floor != floor) {
          if (floor != 0) ++floorChanges;
          floor = whole.Game.Maze.Floor;
        }
      }
    }
  }
  // Every screen was drawn both ways many times, and the party went down stairs or fell.
  for (std::size_t screen = 0; screen < ScreenCount; ++screen) {
    EXPECT_GT(framesOf[screen], 200) << ScreenName(static_cast<TScreen>(screen));
  }
  EXPECT_GT(floorChanges, 20);
}

}  // namespace
}  // namespace quorvanel
