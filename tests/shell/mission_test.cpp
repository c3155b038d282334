// One whole mission through the headless game: the title, the briefing, a party, the walk to the
// stairs of floor 1 and on floor 2 to the goal, and back on the title with the mission counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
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
    const TMazeInfo& maze = Sim.Game.Maze;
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
      const TMazeInfo& maze = Sim.Game.Maze;
      while (maze.Facing != facing)
        Press(TurnsFrom(maze.Facing).Right == facing ? "right" : "left");
      const bool door = SideOf(maze.GetCell(), facing) == TSide::Door;
      Run("seed 0\n");
      Press(door ? "1" : "up");
      ASSERT_EQ(Sim.Game.State.BattlePhase, 0);
      // A search spot on the way is left for another day.
      if (Sim.Game.State.EventPrompt == ToInt(TFeature::SearchSpot)) Press("0");
    }
  }

  testing::TTempDir Dir;
  TSimRunner Sim{TSimOptions{2024, Dir.Path, {}}};
};

TEST_F(MissionTest, FirstMissionFromTheTitleToTheLunchBox) {
  Run("tick 3\n");
  for (const char* key : {"7", "0", "1", "3", "6", "1"}) Press(key);
  const TGameState& s = Sim.Game.State;
  ASSERT_TRUE(s.PartyReady);
  ASSERT_EQ(s.TargetFloor, 2);

  const std::vector<TFacing> toStairs = RouteTo(TFeature::StairsDown);
  ASSERT_FALSE(toStairs.empty());
  Walk(toStairs);
  EXPECT_EQ(s.EventPrompt, ToInt(TFeature::StairsDown));
  EXPECT_EQ(s.MessageLines[0], "下り階段がある");
  Press("1");
  EXPECT_EQ(Sim.Game.Maze.Floor, 2);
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
  sim.Game.State.Progress.MissionNo = c.Mission - 1;
  TAutoPlayer player(sim);
  const TGameReport report = player.PlayGame(100000);
  EXPECT_EQ(report.End, TGameEnd::GoalReached);
  EXPECT_EQ(report.DeepestFloor, sim.Game.State.TargetFloor);
  EXPECT_GT(report.Battles, 0);
  EXPECT_EQ(sim.Game.State.Progress.MissionNo, c.Mission);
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

// A player who takes lost floors again keeps one game; its script, run afresh, must be that game
// to the last variable and cue, or the snapshots it goes back to miss a piece of the state.
TEST(RetryingAutoPlayerTest, ItsScriptReplaysTheGameItKept) {
  constexpr uint32_t Seed = 5;
  testing::TTempDir dir;
  TSimRunner played({Seed, dir.Path / "played", {}});
  played.Game.State.Progress.MissionNo = 4;
  TAutoPlayer player(played, {6, 6, 6});
  player.Retry = true;
  player.RetryLimit = 3;
  player.PlayGame(3000);
  ASSERT_GT(player.Retries, 0) << "the game should have lost a floor at least once";

  TSimRunner replayed({Seed, dir.Path / "replayed", {}});
  replayed.Game.State.Progress.MissionNo = 4;
  std::istringstream script(player.Script());
  std::ostringstream errors;
  ASSERT_TRUE(replayed.RunScript(script, errors)) << errors.str();
  EXPECT_EQ(replayed.Ticks, played.Ticks);
  EXPECT_EQ(replayed.Dump(), played.Dump());
}

// The fifth mission, to floor 100, as the retrying auto-player found it for seed 2 with three
// 転移術士 (they warp out of what they cannot beat):
//   quorvanel-autoplay --seed 2 --mission 5 --party 666 --retry --frames 3000000
//                      --script tests/shell/missions/mission5-seed2.txt
// Played from the title here, key for key; any change to a rule or a draw loses the way.
TEST(RecordedMissionTest, FifthMissionFromTheTitleToFloor100) {
  std::ifstream file(std::filesystem::path(QUORVANEL_SOURCE_DIR) / "tests" / "shell" / "missions" /
                     "mission5-seed2.txt");
  ASSERT_TRUE(file) << "the recording is missing";
  testing::TTempDir dir;
  TSimRunner sim({2, dir.Path, {}});
  sim.Game.State.Progress.MissionNo = 4;
  int32_t deepest = 0;
  int32_t battles = 0;
  bool inBattle = false;
  bool started = false;
  std::string line;
  while (std::getline(file, line)) {
    ASSERT_EQ(sim.RunLine(line), std::nullopt) << line;
    const TGameState& s = sim.Game.State;
    started = started || s.InGame;
    if (s.PartyReady) deepest = std::max<int32_t>(deepest, sim.Game.Maze.Floor);
    if (s.BattlePhase > 0 && !inBattle) ++battles;
    inBattle = s.BattlePhase > 0;
  }
  EXPECT_TRUE(started);
  EXPECT_FALSE(sim.Game.State.InGame);
  EXPECT_EQ(sim.Game.State.TargetFloor, 100);
  EXPECT_EQ(deepest, 100);
  EXPECT_GT(battles, 100);
  EXPECT_EQ(sim.Game.State.Progress.MissionNo, 5);
  const std::vector<char> saved = SavedProgress(dir.Path);
  ASSERT_EQ(saved.size(), 109u);
  EXPECT_EQ(saved[101], 5);
}

}  // namespace
}  // namespace quorvanel
