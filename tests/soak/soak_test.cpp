#include "soak.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quorvanel
