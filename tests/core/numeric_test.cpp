#include "core/numeric.h"

#include <gtest/gtest.h>

namespace quorvanel {
namespace {

TEST(NumericTest, RoundsHalvesToEven) {
  struct Case {
    long double In;
    int32_t Out;
  };
  for (const Case& c :
       {Case{0.5L, 0}, Case{1.5L, 2}, Case{2.5L, 2}, Case{3.5L, 4}, Case{-2.5L, -2},
        Case{-3.5L, -4}, Case{2.4999L, 2}, Case{2.5001L, 3}, Case{4.5L, 4}, Case{5.5L, 6}}) {
    EXPECT_EQ(RoundHalfEven(c.In), c.Out) << static_cast<double>(c.In);
  }
}

TEST(NumericTest, LevelFactorIsSinglePrecision) {
  // 1.1 applied twice in float lands slightly above 1.21, so 50 x F rounds up to 61.
  const float f3 = GrowFactor(1.0f, K1_1, 2);
  EXPECT_GT(f3, 1.21f - 1e-7f);
  EXPECT_EQ(ScaleRound(50, f3), 61);
  EXPECT_FLOAT_EQ(GrowFactor(1.0f, K1_1, 3), 1.3310001f);
  EXPECT_FLOAT_EQ(GrowFactor(1.0f, K1_1, 9), 2.3579478f);
  EXPECT_FLOAT_EQ(GrowFactor(1.0f, K1_1, 19), 6.1159096f);
  EXPECT_EQ(ScaleRound(50, GrowFactor(1.0f, K1_1, 19)), 306);
}

TEST(NumericTest, StrengthFactorStartsFromExtendedPointEight) {
  // Floor 1, level 1: 0.8 x 1.2 once.
  const float f = GrowFactor(static_cast<float>(K0_8), K1_2, 1);
  EXPECT_NEAR(f, 0.96f, 1e-6f);
  EXPECT_EQ(ScaleRound(50, f), 48);
}

TEST(NumericTest, ExtendedConstantsAreNotDoubles) {
  // 0.9 held in float is below 0.9; 55 times it rounds down to 49, where exact 0.9 gives 49.5.
  const float low = static_cast<float>(0 * 0.1L + K0_9);
  EXPECT_EQ(RoundHalfEven(static_cast<long double>(low) * 55), 49);
  EXPECT_EQ(ScaleRound(50, K1_4), 70);
  EXPECT_EQ(ScaleRound(50, K0_6), 30);
  EXPECT_EQ(ScaleRound(50, K1_2), 60);
}

}  // namespace
}  // namespace quorvanel
