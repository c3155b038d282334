// The window stops ticking while the game stands still: that must never hold back a change.
#include "platform/still_game.h"

#include <gtest/gtest.h>

#include <string>

#include "files/game_dump.h"
#include "sim/random_script.h"
#include "sim_runner.h"
#include "test_support.h"

namespace quorvanel {
namespace {

struct TWatchedGame {
  explicit TWatchedGame(uint32_t seed) : Sim({seed, Dir.Path, {}}) {}

  // One tick as the window runs it.
  void Tick() {
    Still.Before(Sim.Game);
    Sim.Tick();
    Still.After(Sim.Game);
  }

  testing::TTempDir Dir;
  TSimRunner Sim;
  TStillGame Still{Sim.Sound.Count, Sim.Surface.Painted, Sim.Pad};
};

TEST(StillGameTest, TheTitleIsStillOnlyOnceItHasSettled) {
  TWatchedGame watched(1);
  int firstStill = -1;
  for (int tick = 1; tick <= 200 && firstStill < 0; ++tick) {
    watched.Tick();
    if (watched.Still.Still()) firstStill = tick;
  }
  // The title's prompt comes at tick 120, its last change; tick 121 is the first to change nothing.
  EXPECT_EQ(firstStill, 121);
  EXPECT_EQ(watched.Sim.Game.State.TitleTick, 120);
}

TEST(StillGameTest, AHeldKeyOrAnEventIsNeverStill) {
  TWatchedGame watched(1);
  for (int tick = 0; tick < 130; ++tick) watched.Tick();
  ASSERT_TRUE(watched.Still.Still());
  watched.Still.Forget();
  ASSERT_EQ(watched.Sim.RunLine("down right"), std::nullopt);
  for (int tick = 0; tick < 20; ++tick) {
    watched.Tick();
    EXPECT_FALSE(watched.Still.Still()) << tick;
  }
}

TEST(StillGameTest, TheFirstStillnessIsToldOnce) {
  TWatchedGame watched(1);
  int told = 0;
  watched.Still.OnFirstStill = [&told] { ++told; };
  for (int tick = 0; tick < 130; ++tick) watched.Tick();
  ASSERT_EQ(watched.Sim.RunLine("tap right"), std::nullopt);
  watched.Still.Forget();
  for (int tick = 0; tick < 30; ++tick) watched.Tick();
  EXPECT_TRUE(watched.Still.Still());
  EXPECT_EQ(told, 1);
}

// Over random games: whenever the game is found still, the ticks after it, as many as a long
// wait would leave out, play nothing, paint nothing and change nothing of the game.
TEST(StillGameTest, AStillGameStaysAsItIsOverRandomGames) {
  int stills = 0;
  for (uint32_t game = 0; game < 50; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    TWatchedGame watched(game);
    bool followed = false;
    for (const std::string& line : testing::RandomScript(game, 150)) {
      if (!line.starts_with("tick")) {
        if (!line.starts_with("shot") && !line.starts_with("dump")) {
          ASSERT_EQ(watched.Sim.RunLine(line), std::nullopt) << line;
        }
        watched.Still.Forget();
        followed = false;
        continue;
      }
      const int count = line == "tick" ? 1 : std::stoi(line.substr(5));
      for (int i = 0; i < count; ++i) {
        watched.Tick();
        // Each stretch of stillness is followed once, from its start.
        if (!watched.Still.Still()) {
          followed = false;
          continue;
        }
        if (followed) continue;
        followed = true;
        ++stills;
        const std::string before = DumpGame(watched.Sim.Game, TLanguage::Japanese, 0, {});
        const int64_t cues = watched.Sim.Sound.Count;
        const int64_t painted = watched.Sim.Surface.Painted;
        for (int later = 0; later < 20; ++later) {
          watched.Tick();
          ASSERT_TRUE(watched.Still.Still()) << line;
        }
        ASSERT_EQ(DumpGame(watched.Sim.Game, TLanguage::Japanese, 0, {}), before) << line;
        ASSERT_EQ(watched.Sim.Sound.Count, cues);
        ASSERT_EQ(watched.Sim.Surface.Painted, painted);
      }
    }
  }
  // The random games do stand still now and then, or the check above saw nothing.
  EXPECT_GT(stills, 50);
}

}  // namespace
}  // namespace quorvanel
