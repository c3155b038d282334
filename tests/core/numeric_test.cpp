#include "core/numeric.h"

#include <gtest/gtest.h>

#include <string>

#include "core/extended_print.h"

namespace quorvanel {
namespace {

TEST(NumericTest, RoundsHalvesToEven) {
  struct Case {
    TExtended In;
    int32_t Out;
  };
  for (const Case& c :
       {Case{TExtended::Decimal("0.5"), 0}, Case{TExtended::Decimal("1.5"), 2},
        Case{TExtended::Decimal("2.5"), 2}, Case{TExtended::Decimal("3.5"), 4},
        Case{TExtended::Decimal("-2.5"), -2}, Case{TExtended::Decimal("-3.5"), -4},
        Case{TExtended::Decimal("2.4999"), 2}, Case{TExtended::Decimal("2.5001"), 3},
        Case{TExtended::Decimal("4.5"), 4}, Case{TExtended::Decimal("5.5"), 6}}) {
    EXPECT_EQ(RoundHalfEven(c.In), c.Out) << c.In.ToDouble();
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
  const float f = GrowFactor(K0_8.ToFloat(), K1_2, 1);
  EXPECT_NEAR(f, 0.96f, 1e-6f);
  EXPECT_EQ(ScaleRound(50, f), 48);
}

TEST(NumericTest, ConstantsCarryTheExtendedBits) {
  // The 80-bit patterns of the decimals, rounded once from the exact values; a double
  // constant would end in eleven zero bits.
  struct Case {
    const char* Name;
    TExtended Value;
    uint64_t Mantissa;
    uint16_t SignExponent;
  };
  for (const Case& c : {Case{"0.1", K0_1, 0xCCCCCCCCCCCCCCCDu, 0x3FFB},
                        Case{"0.6", K0_6, 0x999999999999999Au, 0x3FFE},
                        Case{"0.8", K0_8, 0xCCCCCCCCCCCCCCCDu, 0x3FFE},
                        Case{"0.9", K0_9, 0xE666666666666666u, 0x3FFE},
                        Case{"1.1", K1_1, 0x8CCCCCCCCCCCCCCDu, 0x3FFF},
                        Case{"1.2", K1_2, 0x999999999999999Au, 0x3FFF},
                        Case{"1.4", K1_4, 0xB333333333333333u, 0x3FFF}}) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Value.Bits(), (TExtended::TBits{c.Mantissa, c.SignExponent}));
    EXPECT_NE(c.Value, TExtended(std::stod(c.Name)));
  }
  // 55 x 1.1 is 60.5 plus a twentieth of the constant's error, which the 64-bit product rounds
  // away: the tie goes to the even 60. In double (or in 113-bit quad) the error survives and
  // the result is 61.
  EXPECT_EQ(ScaleRound(55, K1_1), 60);
  EXPECT_EQ(ScaleRound(95, K1_1), 104);
  EXPECT_EQ(ScaleRound(50, K1_4), 70);
  EXPECT_EQ(ScaleRound(50, K0_6), 30);
  EXPECT_EQ(ScaleRound(50, K1_2), 60);
}

}  // namespace
}  // namespace quorvanel
