#include "soak.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "test_support.h"

namespace quorvanel {
namespace {

// A short soak per seed; scripts/soak runs long ones.
class SoakTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(SoakTest, RandomKeysBreakNoRule) {
  const TSoakReport report = Soak(GetParam(), 12000);
  EXPECT_FALSE(report.Failure.has_value()) << *report.Failure;
  EXPECT_EQ(report.Ticks, 12000);
  // Random keys do get a game going and into the dungeon.
  EXPECT_GT(report.Games, 0);
  EXPECT_GE(report.DeepestFloor, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, ::testing::Range(1u, 9u));

// The soak's rules are checked on every screen the game has, a screen added later included:
// random keys from a few seeds step each of them.
TEST(SoakScreensTest, RandomKeysStepEveryScreen) {
  std::array<int64_t, ScreenCount> ticks{};
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    const TSoakReport report = Soak(seed, 12000);
    for (std::size_t screen = 0; screen < ScreenCount; ++screen) {
      ticks[screen] += report.TicksByScreen[screen];
    }
  }
  for (std::size_t screen = 0; screen < ScreenCount; ++screen) {
    EXPECT_GT(ticks[screen], 0) << ScreenName(static_cast<TScreen>(screen));
  }
}

TSoakOptions DeepOptions(uint32_t seed, int64_t ticks) {
  TSoakOptions options;
  options.Seed = seed;
  options.Ticks = ticks;
  options.Descent = std::filesystem::path(QUORVANEL_SOURCE_DIR) / "tests" / "shell" / "missions" /
                    "mission5-seed2.txt";
  return options;
}

// The same from the floors of the recorded fifth mission, where random keys from the title never
// get: the deep floors' enemies and their pairs have their rules checked too.
class DeepSoakTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(DeepSoakTest, RandomKeysOnTheDeepFloorsBreakNoRule) {
  const TSoakReport report = Soak(DeepOptions(GetParam(), 20000));
  EXPECT_FALSE(report.Failure.has_value()) << *report.Failure;
  EXPECT_EQ(report.Ticks, 20000);
  // The descent was played to its end before the random keys.
  EXPECT_GT(report.DescentTicks, 7000);
  // A wiped-out party starts again deep, not on the title's first floors.
  EXPECT_GT(report.Games, 3);
  EXPECT_GE(report.DeepestFloor, 50);
  EXPECT_GT(report.TicksByBand[1], 0);
  EXPECT_GT(report.TicksByBand[2], report.Ticks / 5);
  EXPECT_LE(report.TicksByBand[0] + report.TicksByBand[1] + report.TicksByBand[2], report.Ticks);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DeepSoakTest, ::testing::Range(1u, 4u));

TEST(DeepSoakTest, AMissingDescentIsAFailureNotASilentShallowSoak) {
  TSoakOptions options = DeepOptions(1, 1000);
  options.Descent = "/nonexistent/descent.txt";
  const TSoakReport report = Soak(options);
  ASSERT_TRUE(report.Failure.has_value());
  EXPECT_NE(report.Failure->find("/nonexistent/descent.txt"), std::string::npos) << *report.Failure;
  EXPECT_EQ(report.Ticks, 0);
}

std::vector<std::string> Entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// Two soaks of one seed side by side must not share a progress file, nor one remove the
// other's folder when it ends: each makes its own and removes only that.
TEST(SoakFolderTest, ASoakLeavesAnotherSoaksFolderOfItsSeedAlone) {
  for (const bool deep : {false, true}) {
    testing::TTempDir temp;
    const std::filesystem::path other = temp.Path / "quorvanel-soak-3";
    std::filesystem::create_directory(other);
    std::ofstream(other / "soak.dat") << "another soak's progress";
    TSoakOptions options = deep ? DeepOptions(3, 3000) : TSoakOptions{};
    options.Seed = 3;
    options.Ticks = 3000;
    options.TempDir = temp.Path;
    const TSoakReport report = Soak(options);
    EXPECT_FALSE(report.Failure.has_value()) << *report.Failure;
    EXPECT_EQ(Entries(temp.Path), std::vector<std::string>{"quorvanel-soak-3"}) << deep;
    std::ifstream file(other / "soak.dat");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "another soak's progress");
  }
}

TEST(SoakFolderTest, AFolderThatCannotBeMadeIsReported) {
  testing::TTempDir temp;
  // A file where the temporary folder should be: nothing can be made in it.
  const std::filesystem::path file = temp.Path / "not-a-folder";
  std::ofstream(file) << "x";
  TSoakOptions options;
  options.Ticks = 100;
  options.TempDir = file;
  const TSoakReport report = Soak(options);
  ASSERT_TRUE(report.Failure.has_value());
  EXPECT_NE(report.Failure->find(file.string() + ": "), std::string::npos) << *report.Failure;
  EXPECT_EQ(report.Ticks, 0);
}

}  // namespace
}  // namespace quorvanel
