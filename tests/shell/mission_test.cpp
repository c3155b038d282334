// One whole mission through the headless game: the title, the briefing, a party, the walk to the
// stairs of floor 1 and on floor 2 to the goal, and back on the title with the mission counted.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <optional>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

#include "autoplayer.h"
#include "sim_runner.h"
#include "test_support.h"

namespace quorvanel {
namespace {

// The progress file a game left in its folder, byte for byte.
std::vector<char> SavedProgress(const std::filesystem::path& dir) {
  std::ifstream file(dir / "quorvanel.dat", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

class MissionTest : public ::testing::Test {
 protected:
  void Run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream errors;
    ASSERT_TRUE(Sim.RunScript(in, errors)) << errors.str();
  }
  // One key, the frame that handles it and the frame after, whose sample clears the hold.
  void Press(const std::string& key) { Run("tap " + key + "\ntick 2\n"); }

  // The shortest way on the current floor from the party to the cell with this feature, as the
  // facings of its steps: through open sides and doors, which a kick opens.
  std::vector<TFacing> RouteTo(TFeature feature) const {
    const TMazeInfo& maze = *Sim.Form.Maze;
    std::array<std::array<int32_t, 10>, 10> from{};
    for (auto& column : from) column.fill(-1);
    std::queue<std::pair<int32_t, int32_t>> open;
    open.push({maze.PosX, maze.PosY});
    from[maze.PosX][maze.PosY] = 4;
    std::optional<std::pair<int32_t, int32_t>> found;
    while (!open.empty() && !found) {
      const auto [x, y] = open.front();
      open.pop();
      if (maze.CellAt(maze.Floor, x, y).Feature == feature) {
        found = {x, y};
        break;
      }
      for (const TFacing facing : AllFacings) {
        if (SideOf(maze.CellAt(maze.Floor, x, y), facing) == TSide::Wall) continue;
        const int32_t nx = WrapCoord(x + StepX(facing));
        const int32_t ny = WrapCoord(y + StepY(facing));
        if (from[nx][ny] >= 0) continue;
        from[nx][ny] = ToInt(facing);
        open.push({nx, ny});
      }
    }
    std::vector<TFacing> route;
    if (!found) return route;
    auto [x, y] = *found;
    while (from[x][y] != 4) {
      const auto facing = static_cast<TFacing>(from[x][y]);
      route.insert(route.begin(), facing);
      x = WrapCoord(x - StepX(facing));
      y = WrapCoord(y - StepY(facing));
    }
    return route;
  }

  // Turns and steps along the route; a door is kicked through. Before every step the generator
  // is set so that the encounter roll comes up 1: this game meets nobody.
  void Walk(const std::vector<TFacing>& route) {
    for (const TFacing facing : route) {
      const TMazeInfo& maze = *Sim.Form.Maze;
      while (maze.Facing != facing)
        Press(TurnsFrom(maze.Facing).Right == facing ? "right" : "left");
      const bool door = SideOf(maze.GetCell(), facing) == TSide::Door;
      Run("seed 0\n");
      Press(door ? "1" : "up");
      ASSERT_EQ(Sim.Form.State.BattlePhase, 0);
      // A search spot on the way is left for another day.
      if (Sim.Form.State.EventPrompt == ToInt(TFeature::SearchSpot)) Press("0");
    }
  }

  testing::TTempDir Dir;
  TSimRunner Sim{TSimOptions{2024, Dir.Path, {}}};
};

TEST_F(MissionTest, FirstMissionFromTheTitleToTheLunchBox) {
  Run("tick 3\n");
  for (const char* key : {"7", "0", "1", "3", "6", "1"}) Press(key);
  const TGameState& s = Sim.Form.State;
  ASSERT_TRUE(s.PartyReady);
  ASSERT_EQ(s.TargetFloor, 2);

  const std::vector<TFacing> toStairs = RouteTo(TFeature::StairsDown);
  ASSERT_FALSE(toStairs.empty());
  Walk(toStairs);
  EXPECT_EQ(s.EventPrompt, ToInt(TFeature::StairsDown));
  EXPECT_EQ(s.MessageLines[0], "下り階段がある");
  Press("1");
  EXPECT_EQ(Sim.Form.Maze->Floor, 2);
  EXPECT_EQ(s.EventPrompt, 0);

  const std::vector<TFacing> toGoal = RouteTo(TFeature::Goal);
  ASSERT_FALSE(toGoal.empty());
  Walk(toGoal);
  EXPECT_EQ(s.EventPrompt, ToInt(TFeature::Goal));
  EXPECT_EQ(s.MessageLines[0], "”お弁当”を手に入れた");
  EXPECT_EQ(s.Motivation, 100 - static_cast<int32_t>(toStairs.size() + toGoal.size()));

  Press("4");
  EXPECT_FALSE(s.InGame);
  EXPECT_EQ(s.TitleTick, 1);  // the title has drawn its first frame again
  EXPECT_EQ(s.Progress.MissionNo, 1);
  const std::vector<char> saved = SavedProgress(Dir.Path);
  ASSERT_EQ(saved.size(), 109u);
  EXPECT_EQ(saved[101], 1);
  EXPECT_EQ(saved[105], 100);

  // The next game is the second mission.
  Press("2");
  EXPECT_EQ(s.TargetFloor, 5);
}

// Whole missions with real battles, played by the auto-player for seeds on which its party of two
// swordsmen and a healer gets through.
struct TPlayedMission {
  int32_t Mission;
  uint32_t Seed;
};

class AutoPlayedMissionTest : public ::testing::TestWithParam<TPlayedMission> {};

TEST_P(AutoPlayedMissionTest, ReachesItsGoal) {
  const TPlayedMission c = GetParam();
  testing::TTempDir dir;
  TSimRunner sim({c.Seed, dir.Path, {}});
  sim.Form.State.Progress.MissionNo = c.Mission - 1;
  TAutoPlayer player(sim);
  const TGameReport report = player.PlayGame(100000);
  EXPECT_EQ(report.End, TGameEnd::GoalReached);
  EXPECT_EQ(report.DeepestFloor, sim.Form.State.TargetFloor);
  EXPECT_GT(report.Battles, 0);
  EXPECT_EQ(sim.Form.State.Progress.MissionNo, c.Mission);
  const std::vector<char> saved = SavedProgress(dir.Path);
  ASSERT_EQ(saved.size(), 109u);
  EXPECT_EQ(saved[101], c.Mission);
}

INSTANTIATE_TEST_SUITE_P(Missions, AutoPlayedMissionTest,
                         ::testing::Values(TPlayedMission{1, 24}, TPlayedMission{2, 3},
                                           TPlayedMission{3, 22}, TPlayedMission{4, 2}),
                         [](const ::testing::TestParamInfo<TPlayedMission>& info) {
                           return "Mission" + std::to_string(info.param.Mission);
                         });

}  // namespace
}  // namespace quorvanel
