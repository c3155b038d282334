// The extended type checked bit for bit against the x87 unit, on the game's own formulas and on
// random operands. Elsewhere long double is another format and these checks skip.
#include "core/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/extended_print.h"
#include "core/numeric.h"
#include "core/random.h"
#include "party/battle_rules.h"
#include "party/enemies.h"
#include "party/stat_roll.h"

namespace quorvanel {
namespace {

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
constexpr bool HardwareExtended = true;
#else
constexpr bool HardwareExtended = false;
#endif

#define REQUIRE_X87() \
  if (!HardwareExtended) GTEST_SKIP() << "long double is not the x87 format here"

TExtended::TBits BitsOf(long double x) {
  TExtended::TBits bits;
  std::memcpy(&bits.Mantissa, &x, 8);
  std::memcpy(&bits.SignExponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return bits;
}

long double Hardware(TExtended x) {
  const TExtended::TBits bits = x.Bits();
  long double out = 0;
  std::memcpy(&out, &bits.Mantissa, 8);
  std::memcpy(reinterpret_cast<char*>(&out) + 8, &bits.SignExponent, 2);
  return out;
}

std::string Describe(long double x) {
  const TExtended::TBits bits = BitsOf(x);
  char text[64];
  std::snprintf(text, sizeof text, "%04X:%016llX (%.21Lg)",
                static_cast<unsigned>(bits.SignExponent),
                static_cast<unsigned long long>(bits.Mantissa), x);
  return text;
}

// Same bits, except that every NaN is as good as another.
::testing::AssertionResult Same(TExtended got, long double want) {
  if (std::isnan(want) && got.IsNaN()) return ::testing::AssertionSuccess();
  if (got.Bits() == BitsOf(want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got " << Describe(Hardware(got)) << ", the x87 gives " << Describe(want);
}

// The x87 conversion the game used: nearbyintl, then the 32-bit store (INT32_MIN when it does
// not fit). Through a volatile so that no compiler folds the out-of-range cases.
int32_t HardwareRound(long double x) {
  volatile long double v = std::nearbyintl(x);
  return static_cast<int32_t>(v);
}

// Random operands with a random number of low zero bits, so that exact results and ties
// between two neighbours come up often, not once in 2^64.
class TOperands {
 public:
  explicit TOperands(uint64_t seed) : Engine(seed) {}

  long double Next(int32_t minExponent, int32_t maxExponent) {
    uint64_t mantissa = Engine() | (uint64_t{1} << 63);
    const int32_t zeros = static_cast<int32_t>(Engine() % 64);
    mantissa &= ~uint64_t{0} << zeros;
    const auto span = static_cast<uint64_t>(maxExponent - minExponent + 1);
    const int32_t exponent = minExponent + static_cast<int32_t>(Engine() % span);
    const bool negative = (Engine() & 1) != 0;
    return Hardware(TExtended::FromBits(
        {mantissa, static_cast<uint16_t>((negative ? 0x8000 : 0) | (exponent + 16383))}));
  }

  uint64_t Raw() { return Engine(); }

 private:
  std::mt19937_64 Engine;
};

TEST(ExtendedTest, DecimalsRoundAsTheCompilerRoundsLiterals) {
  REQUIRE_X87();
  struct Case {
    const char* Text;
    long double Literal;
  };
  for (const Case& c : {Case{"0.1", 0.1L}, Case{"0.5", 0.5L}, Case{"0.6", 0.6L}, Case{"0.8", 0.8L},
                        Case{"0.9", 0.9L}, Case{"1.1", 1.1L}, Case{"1.2", 1.2L}, Case{"1.4", 1.4L},
                        Case{"49.5", 49.5L}, Case{"-2.75", -2.75L}, Case{"0.0", 0.0L},
                        Case{"0.3333333333333333333", 0.3333333333333333333L},
                        Case{"0.0000000000000000001", 0.0000000000000000001L},
                        Case{"123456789.987654321", 123456789.987654321L},
                        Case{"9999999999999999999", 9999999999999999999.0L},
                        Case{"1844674407370955.161", 1844674407370955.161L}}) {
    EXPECT_TRUE(Same(TExtended::ParseDecimal(c.Text), c.Literal)) << c.Text;
  }
  EXPECT_THROW(TExtended::ParseDecimal("1.1e3"), std::invalid_argument);
  EXPECT_THROW(TExtended::ParseDecimal("12345678901234567890"), std::invalid_argument);
  EXPECT_THROW(TExtended::ParseDecimal(""), std::invalid_argument);
}

TEST(ExtendedTest, IntegersAndBinaryFloatsConvertExactly) {
  REQUIRE_X87();
  for (const int64_t v :
       {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{100}, int64_t{-12345},
        int64_t{std::numeric_limits<int32_t>::min()}, int64_t{std::numeric_limits<int32_t>::max()},
        std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
    EXPECT_TRUE(Same(TExtended(v), static_cast<long double>(v))) << v;
  }
  for (const float v : {0.0f, -0.0f, 0.9f, -1.5f, std::numeric_limits<float>::denorm_min(),
                        std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::infinity()}) {
    EXPECT_TRUE(Same(TExtended(v), static_cast<long double>(v))) << v;
  }
  for (const double v : {0.1, -1e300, std::numeric_limits<double>::denorm_min(),
                         std::numeric_limits<double>::min() / 3, std::numeric_limits<double>::max(),
                         -std::numeric_limits<double>::infinity()}) {
    EXPECT_TRUE(Same(TExtended(v), static_cast<long double>(v))) << v;
  }
  EXPECT_TRUE(TExtended(std::numeric_limits<double>::quiet_NaN()).IsNaN());
  TOperands random(1);
  for (int32_t i = 0; i < 20000; ++i) {
    const uint64_t raw = random.Raw();
    const float f = std::bit_cast<float>(static_cast<uint32_t>(raw));
    const double d = std::bit_cast<double>(raw);
    ASSERT_TRUE(Same(TExtended(f), static_cast<long double>(f))) << f;
    ASSERT_TRUE(Same(TExtended(d), static_cast<long double>(d))) << d;
    const auto n = static_cast<int64_t>(raw) >> (raw % 64);
    ASSERT_TRUE(Same(TExtended(n), static_cast<long double>(n))) << n;
  }
}

// To float and double the rounding is a second one after the extended result, over the whole
// range of each: overflow to infinity, the subnormals, the ties.
TEST(ExtendedTest, NarrowsToFloatAndDoubleAsTheX87) {
  REQUIRE_X87();
  TOperands random(2);
  for (int32_t i = 0; i < 200000; ++i) {
    const long double x = random.Next(-1100, 1100);
    const TExtended e = TExtended::FromBits(BitsOf(x));
    const float f = static_cast<float>(x);
    const double d = static_cast<double>(x);
    ASSERT_EQ(std::bit_cast<uint32_t>(e.ToFloat()), std::bit_cast<uint32_t>(f)) << Describe(x);
    ASSERT_EQ(std::bit_cast<uint64_t>(e.ToDouble()), std::bit_cast<uint64_t>(d)) << Describe(x);
  }
}

TEST(ExtendedTest, RoundsToInt32AsTheX87Store) {
  REQUIRE_X87();
  const std::vector<long double> edges = {0.0L,
                                          -0.0L,
                                          0.5L,
                                          -0.5L,
                                          0.5000000000000000001L,
                                          0.49999999999999999999L,
                                          1.5L,
                                          2.5L,
                                          -2.5L,
                                          60.5L,
                                          2147483647.0L,
                                          2147483647.49L,
                                          2147483647.5L,
                                          2147483648.0L,
                                          -2147483648.0L,
                                          -2147483648.5L,
                                          -2147483649.0L,
                                          1e30L,
                                          -1e30L,
                                          std::numeric_limits<long double>::infinity(),
                                          std::numeric_limits<long double>::quiet_NaN(),
                                          std::numeric_limits<long double>::denorm_min()};
  for (const long double x : edges) {
    EXPECT_EQ(TExtended::FromBits(BitsOf(x)).RoundHalfEven(), HardwareRound(x)) << Describe(x);
  }
  TOperands random(3);
  for (int32_t i = 0; i < 200000; ++i) {
    const long double x = random.Next(-3, 33);
    ASSERT_EQ(TExtended::FromBits(BitsOf(x)).RoundHalfEven(), HardwareRound(x)) << Describe(x);
  }
}

struct TOperation {
  const char* Name;
  TExtended (*Ours)(TExtended, TExtended);
  long double (*X87)(long double, long double);
};

const TOperation Operations[] = {
    {"+", [](TExtended a, TExtended b) { return a + b; },
     [](long double a, long double b) { return a + b; }},
    {"-", [](TExtended a, TExtended b) { return a - b; },
     [](long double a, long double b) { return a - b; }},
    {"*", [](TExtended a, TExtended b) { return a * b; },
     [](long double a, long double b) { return a * b; }},
    {"/", [](TExtended a, TExtended b) { return a / b; },
     [](long double a, long double b) { return a / b; }},
};

::testing::AssertionResult SameOperation(const TOperation& op, long double a, long double b) {
  const TExtended got = op.Ours(TExtended::FromBits(BitsOf(a)), TExtended::FromBits(BitsOf(b)));
  ::testing::AssertionResult same = Same(got, op.X87(a, b));
  if (!same) return same << " for " << Describe(a) << " " << op.Name << " " << Describe(b);
  return same;
}

TEST(ExtendedTest, ArithmeticMatchesTheX87OnRandomOperands) {
  REQUIRE_X87();
  struct Range {
    int32_t Low;
    int32_t High;
  };
  // Near exponents cover cancellation and carries; wide ones the sticky bits far below; the
  // outer range overflow and the subnormals.
  for (const Range range : {Range{-2, 2}, Range{-70, 70}, Range{-16400, 16383}}) {
    TOperands random(static_cast<uint64_t>(range.High));
    for (const TOperation& op : Operations) {
      for (int32_t i = 0; i < 100000; ++i) {
        const long double a = random.Next(range.Low, range.High);
        const long double b = random.Next(range.Low, range.High);
        ASSERT_TRUE(SameOperation(op, a, b));
      }
    }
  }
}

TEST(ExtendedTest, TiesAndSpecialValuesMatchTheX87) {
  REQUIRE_X87();
  const long double ulp = 0x1p-63L;  // of 1
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double maxValue = std::numeric_limits<long double>::max();
  const long double minNormal = std::numeric_limits<long double>::min();
  struct Case {
    long double A;
    long double B;
  };
  const std::vector<Case> cases = {
      {1.0L, ulp / 2},               // half an ulp: stays at the even 1
      {1.0L + ulp, ulp / 2},         // goes up to the even neighbour
      {1.0L, ulp / 2 + ulp / 1024},  // just above half
      {-1.0L, -ulp / 2},             // the same below zero
      {2.0L, -ulp / 2},              // borrow across the power of two
      // Just below the tie under 1: only the bit far below tells it from the tie.
      {1.0L, -0x1.0000000000000002p-65L},
      {1.0L, 0x1.0000000000000002p-65L},
      {1.0L + 2 * ulp, 1.0L + 2 * ulp},
      {0x1.00000001p0L, 0x1.00000001p0L},  // product with a tie at bit 64
      {3.0L, 1.0L / 3},
      {1.0L, 3.0L},
      {10.0L, 3.0L},
      {0.0L, -0.0L},
      {-0.0L, -0.0L},
      {1.0L, 0.0L},
      {0.0L, 0.0L},
      {inf, inf},
      {inf, -inf},
      {inf, 0.0L},
      {nan, 1.0L},
      {maxValue, maxValue},
      {maxValue, 0.5L},
      {minNormal, 0.5L},
      {minNormal, minNormal},
      {std::numeric_limits<long double>::denorm_min(), 0.5L},
      {std::numeric_limits<long double>::denorm_min(), 3.0L},
  };
  for (const Case& c : cases) {
    for (const TOperation& op : Operations) {
      EXPECT_TRUE(SameOperation(op, c.A, c.B));
      EXPECT_TRUE(SameOperation(op, c.B, c.A));
    }
  }
}

TEST(ExtendedTest, ComparesAsTheX87) {
  REQUIRE_X87();
  TOperands random(4);
  std::vector<long double> values = {0.0L,
                                     -0.0L,
                                     std::numeric_limits<long double>::infinity(),
                                     -std::numeric_limits<long double>::infinity(),
                                     std::numeric_limits<long double>::quiet_NaN(),
                                     std::numeric_limits<long double>::denorm_min()};
  for (int32_t i = 0; i < 300; ++i) values.push_back(random.Next(-3, 3));
  // Equal magnitudes with the other sign, and neighbours one ulp apart.
  for (int32_t i = 0; i < 100; ++i) {
    values.push_back(-values[6 + i]);
    values.push_back(std::nextafterl(values[6 + i], 10.0L));
  }
  for (const long double a : values) {
    for (const long double b : values) {
      const TExtended x = TExtended::FromBits(BitsOf(a));
      const TExtended y = TExtended::FromBits(BitsOf(b));
      ASSERT_EQ(x < y, a < b) << Describe(a) << " < " << Describe(b);
      ASSERT_EQ(x == y, a == b) << Describe(a) << " == " << Describe(b);
      ASSERT_EQ(x >= y, a >= b) << Describe(a) << " >= " << Describe(b);
    }
  }
}

// The game's formulas as they were written in long double, step for step.
namespace x87 {

float GrowFactor(float factor, long double by, int32_t times) {
  for (int32_t i = 0; i < times; ++i) factor = static_cast<float>(factor * by);
  return factor;
}

int32_t ScaleRound(int32_t value, long double factor) {
  return HardwareRound(static_cast<long double>(value) * factor);
}

}  // namespace x87

TEST(ExtendedTest, GameFactorsMatchTheX87) {
  REQUIRE_X87();
  // Every growth chain the game builds, far past any level it reaches.
  struct Chain {
    const char* Name;
    float Start;
    TExtended By;
    long double HardwareBy;
  };
  for (const Chain& c :
       {Chain{"level", 1.0f, K1_1, 1.1L}, Chain{"band", static_cast<float>(0.8L), K1_2, 1.2L},
        Chain{"enemy", static_cast<float>(0.8L * 1.2L), K1_1, 1.1L}}) {
    SCOPED_TRACE(c.Name);
    float ours = c.Start;
    float theirs = c.Start;
    for (int32_t level = 1; level <= 1000; ++level) {
      ours = GrowFactor(ours, c.By);
      theirs = x87::GrowFactor(theirs, c.HardwareBy, 1);
      ASSERT_EQ(std::bit_cast<uint32_t>(ours), std::bit_cast<uint32_t>(theirs)) << level;
    }
  }
  for (int32_t floor = 1; floor <= 100; ++floor) {
    for (int32_t level = 1; level <= 120; ++level) {
      const float band = x87::GrowFactor(static_cast<float>(0.8L), 1.2L, (floor - 1) / 10 + 1);
      const float want = x87::GrowFactor(band, 1.1L, level - 1);
      ASSERT_EQ(std::bit_cast<uint32_t>(StrengthFactor(floor, level)),
                std::bit_cast<uint32_t>(want))
          << floor << " " << level;
    }
  }
  // Stats and blows: every base a roll gives, times every class and level factor and every
  // variance, as the blow and dynamite rules multiply them.
  const TExtended constants[] = {
      K0_6, K0_8, K0_9, K1_1, K1_2, K1_4, TExtended(1), TExtended(2), TExtended::Decimal("0.5")};
  const long double hardwareConstants[] = {0.6L, 0.8L, 0.9L, 1.1L, 1.2L, 1.4L, 1.0L, 2.0L, 0.5L};
  std::vector<float> factors;
  for (int32_t level = 1; level <= 200; ++level) {
    factors.push_back(x87::GrowFactor(1.0f, 1.1L, level - 1));
  }
  for (std::size_t k = 0; k < std::size(constants); ++k) {
    for (int32_t value = 0; value <= 3000; ++value) {
      ASSERT_EQ(ScaleRound(value, constants[k]), x87::ScaleRound(value, hardwareConstants[k]))
          << value << " x " << static_cast<double>(hardwareConstants[k]);
      const long double strength = value * hardwareConstants[k];
      const TExtended ourStrength = TExtended(value) * constants[k];
      for (const int32_t draw : {0, 1}) {
        const float variance = static_cast<float>(draw * 0.1L + 0.9L);
        ASSERT_EQ(RoundHalfEven(variance * ourStrength), HardwareRound(variance * strength));
      }
    }
  }
  for (const float factor : factors) {
    for (int32_t value = 0; value <= 400; ++value) {
      ASSERT_EQ(ScaleRound(value, factor), x87::ScaleRound(value, factor))
          << value << " " << factor;
    }
  }
  // The variance and the stat roll, called as the game calls them, against the same draws.
  for (uint32_t seed = 0; seed < 2000; ++seed) {
    TRandom ours(seed * 2654435761u);
    TRandom theirs(seed * 2654435761u);
    const float want = static_cast<float>(theirs.Random(2) * 0.1L + 0.9L);
    ASSERT_EQ(std::bit_cast<uint32_t>(HitVariance(ours)), std::bit_cast<uint32_t>(want));
    for (const int32_t steady : {80, 95, 100}) {
      const int32_t r = theirs.Random(100 * (100 - steady));
      const int32_t roll = HardwareRound(static_cast<long double>(r) / 100 +
                                         static_cast<long double>(steady * 50) / 100);
      ASSERT_EQ(StatRoll(ours, steady), roll) << seed << " " << steady;
    }
  }
  // Every stat roll, the initiative and the tenth of the maximum HP are quotients by 100 and 10.
  for (const int32_t steady : {0, 50, 80, 95, 100}) {
    for (int32_t r = 0; r < 100 * (100 - steady); ++r) {
      const int32_t want = HardwareRound(static_cast<long double>(r) / 100 +
                                         static_cast<long double>(steady * 50) / 100);
      ASSERT_EQ(RoundHalfEven(TExtended(r) / 100 + TExtended(steady * 50) / 100), want)
          << r << " " << steady;
    }
  }
  for (int64_t scaled = 0; scaled <= 200000; ++scaled) {
    ASSERT_EQ(RoundHalfEven(TExtended(scaled) / 100),
              HardwareRound(static_cast<long double>(scaled) / 100))
        << scaled;
    ASSERT_EQ(RoundHalfEven(TExtended(scaled) / 10),
              HardwareRound(static_cast<long double>(scaled) / 10))
        << scaled;
  }
}

}  // namespace
}  // namespace quorvanel
