// The extended type checked bit for bit against the x87 unit, on the game's own formulas and on
// random operands. The x87's answers are kept in extended_x87_table.inc, made on x86 from the
// hardware, so that every target checks the same cases: the hand-picked ones row by row, the
// random streams by a digest of every result. On x86 each case is also put to the hardware
// itself, and the table must still be what the hardware gives.
#include "core/extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/extended_print.h"
#include "core/numeric.h"
#include "core/random.h"
#include "party/battle_rules.h"
#include "party/enemies.h"
#include "party/stat_roll.h"

namespace quorvanel {
namespace {

using TBits = TExtended::TBits;

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
constexpr bool HardwareExtended = true;
#else
constexpr bool HardwareExtended = false;
#endif

// An 80-bit pattern as the table writes it.
struct TPattern {
  uint32_t Sign;
  uint32_t Exponent;  // biased, 15 bits
  uint64_t Mantissa;  // with the explicit integer bit
};

constexpr TBits ToBits(TPattern p) {
  return {p.Mantissa, static_cast<uint16_t>(p.Sign << 15 | p.Exponent)};
}

constexpr TPattern ToPattern(TBits bits) {
  return {static_cast<uint32_t>(bits.SignExponent >> 15), bits.SignExponent & 0x7FFFu,
          bits.Mantissa};
}

// Every NaN is as good as another: the x87 passes an operand's payload on, we make a new one.
constexpr TBits Canonical(TBits bits) {
  const bool nan = (bits.SignExponent & 0x7FFF) == 0x7FFF && (bits.Mantissa << 1) != 0;
  return nan ? TBits{uint64_t{3} << 62, 0xFFFF} : bits;
}

struct TDecimalRow {
  const char* Text;
  TPattern Want;
};
struct TIntegerRow {
  int64_t Value;
  TPattern Want;
};
// A float (Width 32) or a double (Width 64) by its bits.
struct TBinaryRow {
  int32_t Width;
  uint64_t Bits;
  TPattern Want;
};
struct TRoundRow {
  TPattern Value;
  int32_t Want;
};
struct TOperationRow {
  char Operation;
  TPattern A;
  TPattern B;
  TPattern Want;
};
// FNV-1a over the stream's result words, and how many there were.
struct TDigestRow {
  const char* Stream;
  uint64_t Words;
  uint64_t Digest;
};

#include "core/extended_x87_table.inc"

TBits BitsOf(long double x) {
  TBits bits;
  std::memcpy(&bits.Mantissa, &x, 8);
  std::memcpy(&bits.SignExponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return bits;
}

// Meaningful only where long double is the x87 format; elsewhere never called for an answer.
long double Hardware(TBits bits) {
  long double out = 0;
  std::memcpy(&out, &bits.Mantissa, 8);
  std::memcpy(reinterpret_cast<char*>(&out) + 8, &bits.SignExponent, 2);
  return out;
}

std::string Describe(TBits bits) {
  char text[64];
  std::snprintf(text, sizeof text, "%04X:%016llX (%.17g)", static_cast<unsigned>(bits.SignExponent),
                static_cast<unsigned long long>(bits.Mantissa),
                TExtended::FromBits(bits).ToDouble());
  return text;
}

// The x87 conversion the game used: nearbyintl, then the 32-bit store (INT32_MIN when it does
// not fit). Through a volatile so that no compiler folds the out-of-range cases.
int32_t HardwareRound(long double x) {
  volatile long double v = std::nearbyintl(x);
  return static_cast<int32_t>(v);
}

struct TOperation {
  char Name;
  TExtended (*Ours)(TExtended, TExtended);
  long double (*X87)(long double, long double);
};

const TOperation Operations[] = {
    {'+', [](TExtended a, TExtended b) { return a + b; },
     [](long double a, long double b) { return a + b; }},
    {'-', [](TExtended a, TExtended b) { return a - b; },
     [](long double a, long double b) { return a - b; }},
    {'*', [](TExtended a, TExtended b) { return a * b; },
     [](long double a, long double b) { return a * b; }},
    {'/', [](TExtended a, TExtended b) { return a / b; },
     [](long double a, long double b) { return a / b; }},
};

const TOperation& OperationNamed(char name) {
  for (const TOperation& op : Operations) {
    if (op.Name == name) return op;
  }
  throw std::invalid_argument("no such operation");
}

TBits OursOf(const TOperation& op, TBits a, TBits b) {
  return Canonical(op.Ours(TExtended::FromBits(a), TExtended::FromBits(b)).Bits());
}

TBits HardwareOf(const TOperation& op, TBits a, TBits b) {
  return Canonical(BitsOf(op.X87(Hardware(a), Hardware(b))));
}

// Random operands with a random number of low zero bits, so that exact results and ties
// between two neighbours come up often, not once in 2^64.
class TOperands {
 public:
  explicit TOperands(uint64_t seed) : Engine(seed) {}

  TBits Next(int32_t minExponent, int32_t maxExponent) {
    uint64_t mantissa = Engine() | (uint64_t{1} << 63);
    const int32_t zeros = static_cast<int32_t>(Engine() % 64);
    mantissa &= ~uint64_t{0} << zeros;
    const auto span = static_cast<uint64_t>(maxExponent - minExponent + 1);
    const int32_t exponent = minExponent + static_cast<int32_t>(Engine() % span);
    const bool negative = (Engine() & 1) != 0;
    // Written as our type writes it: a pseudo-denormal (the zero exponent with the integer bit
    // set) comes out as the normal number it equals.
    return TExtended::FromBits(
               {mantissa, static_cast<uint16_t>((negative ? 0x8000 : 0) | (exponent + 16383))})
        .Bits();
  }

  uint64_t Raw() { return Engine(); }

 private:
  std::mt19937_64 Engine;
};

// FNV-1a, a byte at a time from the low end of each word: the same on either byte order.
class TDigest {
 public:
  void Add(uint64_t word) {
    for (int32_t i = 0; i < 8; ++i) {
      Value ^= (word >> (8 * i)) & 0xFF;
      Value *= 0x100000001B3u;
    }
    ++Words;
  }
  void Add(TBits bits) {
    Add(bits.Mantissa);
    Add(uint64_t{bits.SignExponent});
  }
  uint64_t Value = 0xCBF29CE484222325u;
  uint64_t Words = 0;
};

// Takes each case of a stream: our result, and on x86 the hardware's, compared at once. The
// hardware's result and the case's description are only asked for there.
class TStreamCheck {
 public:
  template <class TWord, class FHardware, class FDescribe>
  void Case(TWord ours, FHardware&& hardware, FDescribe&& describe) {
    Ours.Add(ours);
    if constexpr (HardwareExtended) {
      const TWord want = hardware();
      X87.Add(want);
      if (!(want == ours) && Failures.size() < 5) Failures.push_back(describe());
    }
  }

  TDigest Ours;
  TDigest X87;
  std::vector<std::string> Failures;
};

const TDigestRow& DigestOf(std::string_view stream) {
  for (const TDigestRow& row : Digests) {
    if (row.Stream == stream) return row;
  }
  throw std::invalid_argument("no digest for the stream");
}

// Our results must give the table's digest on every target; on x86 they must be the
// hardware's, case for case, and the hardware's must still give the table's digest.
void ExpectStream(const TStreamCheck& check, std::string_view stream) {
  const TDigestRow& row = DigestOf(stream);
  for (const std::string& failure : check.Failures) ADD_FAILURE() << stream << ": " << failure;
  EXPECT_EQ(check.Ours.Words, row.Words) << stream;
  EXPECT_EQ(check.Ours.Value, row.Digest) << stream << ": our results differ from the x87's";
  if constexpr (HardwareExtended) {
    EXPECT_EQ(check.X87.Value, row.Digest) << stream << ": the table is not the x87's any more";
  }
}

// Writes the table's digest row for a stream, as the hardware gave it.
std::string DigestLine(std::string_view stream, const TDigest& x87) {
  char text[160];
  std::snprintf(text, sizeof text, "    {\"%.*s\", %llu, 0x%016llX},\n",
                static_cast<int>(stream.size()), stream.data(),
                static_cast<unsigned long long>(x87.Words),
                static_cast<unsigned long long>(x87.Value));
  return text;
}

// ---- The random streams. Each feeds every case to the check, which takes our result and, on
// x86, the hardware's. ----

void BinaryConversionStream(TStreamCheck& check) {
  TOperands random(1);
  for (int32_t i = 0; i < 20000; ++i) {
    const uint64_t raw = random.Raw();
    const float f = std::bit_cast<float>(static_cast<uint32_t>(raw));
    const double d = std::bit_cast<double>(raw);
    const auto n = static_cast<int64_t>(raw) >> (raw % 64);
    check.Case(
        Canonical(TExtended(f).Bits()),
        [&] { return Canonical(BitsOf(static_cast<long double>(f))); },
        [&] { return "float " + std::to_string(f); });
    check.Case(
        Canonical(TExtended(d).Bits()),
        [&] { return Canonical(BitsOf(static_cast<long double>(d))); },
        [&] { return "double " + std::to_string(d); });
    check.Case(
        TExtended(n).Bits(), [&] { return BitsOf(static_cast<long double>(n)); },
        [&] { return "int64 " + std::to_string(n); });
  }
}

// To float and double the rounding is a second one after the extended result, over the whole
// range of each: overflow to infinity, the subnormals, the ties.
void NarrowingStream(TStreamCheck& check) {
  TOperands random(2);
  for (int32_t i = 0; i < 200000; ++i) {
    const TBits x = random.Next(-1100, 1100);
    const TExtended e = TExtended::FromBits(x);
    check.Case(
        uint64_t{std::bit_cast<uint32_t>(e.ToFloat())},
        [&] { return uint64_t{std::bit_cast<uint32_t>(static_cast<float>(Hardware(x)))}; },
        [&] { return "to float: " + Describe(x); });
    check.Case(
        std::bit_cast<uint64_t>(e.ToDouble()),
        [&] { return std::bit_cast<uint64_t>(static_cast<double>(Hardware(x))); },
        [&] { return "to double: " + Describe(x); });
  }
}

void RoundingStream(TStreamCheck& check) {
  TOperands random(3);
  for (int32_t i = 0; i < 200000; ++i) {
    const TBits x = random.Next(-3, 33);
    check.Case(
        static_cast<uint64_t>(TExtended::FromBits(x).RoundHalfEven()),
        [&] { return static_cast<uint64_t>(HardwareRound(Hardware(x))); },
        [&] { return Describe(x); });
  }
}

void ArithmeticStream(TStreamCheck& check) {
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
        const TBits a = random.Next(range.Low, range.High);
        const TBits b = random.Next(range.Low, range.High);
        check.Case(
            OursOf(op, a, b), [&] { return HardwareOf(op, a, b); },
            [&] { return Describe(a) + " " + op.Name + " " + Describe(b); });
      }
    }
  }
}

// The next value away from zero: a neighbour one unit in the last place apart.
TBits NextAway(TBits x) {
  if (x.Mantissa != ~uint64_t{0}) return {x.Mantissa + 1, x.SignExponent};
  return {uint64_t{1} << 63, static_cast<uint16_t>(x.SignExponent + 1)};
}

void ComparisonStream(TStreamCheck& check) {
  TOperands random(4);
  std::vector<TBits> values;
  for (const TExtended x : {TExtended(0), -TExtended(0), TExtended::Infinity(),
                            TExtended::Infinity(true), TExtended::NaN()}) {
    values.push_back(x.Bits());
  }
  values.push_back({1, 0});  // the smallest subnormal
  for (int32_t i = 0; i < 300; ++i) values.push_back(random.Next(-3, 3));
  // Equal magnitudes with the other sign, and neighbours one ulp apart.
  for (std::size_t i = 6; i < 106; ++i) {
    values.push_back({values[i].Mantissa, static_cast<uint16_t>(values[i].SignExponent ^ 0x8000)});
    values.push_back(NextAway(values[i]));
  }
  for (const TBits a : values) {
    for (const TBits b : values) {
      const TExtended x = TExtended::FromBits(a);
      const TExtended y = TExtended::FromBits(b);
      check.Case(
          uint64_t{(x < y ? 1u : 0u) | (x == y ? 2u : 0u) | (x >= y ? 4u : 0u)},
          [&] {
            const long double p = Hardware(a);
            const long double q = Hardware(b);
            return uint64_t{(p < q ? 1u : 0u) | (p == q ? 2u : 0u) | (p >= q ? 4u : 0u)};
          },
          [&] { return Describe(a) + " against " + Describe(b) + " (<, ==, >=)"; });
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

uint64_t FloatWord(float x) {
  return std::bit_cast<uint32_t>(x);
}
uint64_t IntWord(int32_t x) {
  return static_cast<uint32_t>(x);
}

void GameFactorStream(TStreamCheck& check) {
  // Every growth chain the game builds, far past any level it reaches.
  struct Chain {
    const char* Name;
    float Start;
    TExtended By;
    long double HardwareBy;
  };
  for (const Chain& c :
       {Chain{"level", 1.0f, K1_1, 1.1L}, Chain{"band", K0_8.ToFloat(), K1_2, 1.2L},
        Chain{"enemy", (K0_8 * K1_2).ToFloat(), K1_1, 1.1L}}) {
    float ours = c.Start;
    float theirs = c.Start;
    for (int32_t level = 1; level <= 1000; ++level) {
      ours = GrowFactor(ours, c.By);
      check.Case(
          FloatWord(ours),
          [&] {
            theirs = x87::GrowFactor(theirs, c.HardwareBy, 1);
            return FloatWord(theirs);
          },
          [&] { return std::string(c.Name) + " chain, level " + std::to_string(level); });
    }
  }
  for (int32_t floor = 1; floor <= 100; ++floor) {
    for (int32_t level = 1; level <= 120; ++level) {
      check.Case(
          FloatWord(StrengthFactor(floor, level)),
          [&] {
            const float band =
                x87::GrowFactor(static_cast<float>(0.8L), 1.2L, (floor - 1) / 10 + 1);
            return FloatWord(x87::GrowFactor(band, 1.1L, level - 1));
          },
          [&] {
            return "strength factor, floor " + std::to_string(floor) + " level " +
                   std::to_string(level);
          });
    }
  }
  // Stats and blows: every base a roll gives, times every class and level factor and every
  // variance, as the blow and dynamite rules multiply them.
  const TExtended constants[] = {
      K0_6, K0_8, K0_9, K1_1, K1_2, K1_4, TExtended(1), TExtended(2), TExtended::Decimal("0.5")};
  const long double hardwareConstants[] = {0.6L, 0.8L, 0.9L, 1.1L, 1.2L, 1.4L, 1.0L, 2.0L, 0.5L};
  for (std::size_t k = 0; k < std::size(constants); ++k) {
    for (int32_t value = 0; value <= 3000; ++value) {
      const auto what = [&] { return std::to_string(value) + " x constant " + std::to_string(k); };
      check.Case(
          IntWord(ScaleRound(value, constants[k])),
          [&] { return IntWord(x87::ScaleRound(value, hardwareConstants[k])); }, what);
      const TExtended ourStrength = TExtended(value) * constants[k];
      for (const int32_t draw : {0, 1}) {
        const float variance = (TExtended(draw) * K0_1 + K0_9).ToFloat();
        check.Case(
            IntWord(RoundHalfEven(variance * ourStrength)),
            [&] {
              const float hardwareVariance = static_cast<float>(draw * 0.1L + 0.9L);
              return IntWord(HardwareRound(hardwareVariance * (value * hardwareConstants[k])));
            },
            [&] { return what() + ", variance draw " + std::to_string(draw); });
      }
    }
  }
  float factor = 1.0f;
  for (int32_t level = 1; level <= 200; ++level) {
    for (int32_t value = 0; value <= 400; ++value) {
      check.Case(
          IntWord(ScaleRound(value, factor)),
          [&] { return IntWord(x87::ScaleRound(value, factor)); },
          [&] { return std::to_string(value) + " x level factor " + std::to_string(level); });
    }
    factor = GrowFactor(factor, K1_1);
  }
  // The variance and the stat roll, called as the game calls them, against the same draws.
  for (uint32_t seed = 0; seed < 2000; ++seed) {
    TRandom ours(seed * 2654435761u);
    TRandom theirs(seed * 2654435761u);
    const auto what = [&] { return "draws from seed " + std::to_string(seed); };
    check.Case(
        FloatWord(HitVariance(ours)),
        [&] { return FloatWord(static_cast<float>(theirs.Random(2) * 0.1L + 0.9L)); }, what);
    for (const int32_t steady : {80, 95, 100}) {
      check.Case(
          IntWord(StatRoll(ours, steady)),
          [&] {
            const int32_t r = theirs.Random(100 * (100 - steady));
            return IntWord(HardwareRound(static_cast<long double>(r) / 100 +
                                         static_cast<long double>(steady * 50) / 100));
          },
          what);
    }
  }
  // Every stat roll, the initiative and the tenth of the maximum HP are quotients by 100 and 10.
  for (const int32_t steady : {0, 50, 80, 95, 100}) {
    for (int32_t r = 0; r < 100 * (100 - steady); ++r) {
      check.Case(
          IntWord(RoundHalfEven(TExtended(r) / 100 + TExtended(steady * 50) / 100)),
          [&] {
            return IntWord(HardwareRound(static_cast<long double>(r) / 100 +
                                         static_cast<long double>(steady * 50) / 100));
          },
          [&] { return "roll " + std::to_string(r) + " steady " + std::to_string(steady); });
    }
  }
  for (int64_t scaled = 0; scaled <= 200000; ++scaled) {
    for (const int32_t by : {100, 10}) {
      check.Case(
          IntWord(RoundHalfEven(TExtended(scaled) / by)),
          [&] { return IntWord(HardwareRound(static_cast<long double>(scaled) / by)); },
          [&] { return std::to_string(scaled) + " / " + std::to_string(by); });
    }
  }
}

struct TStream {
  const char* Name;
  void (*Run)(TStreamCheck&);
};
const TStream Streams[] = {
    {"binary-conversions", BinaryConversionStream},
    {"narrowing", NarrowingStream},
    {"int32-rounding", RoundingStream},
    {"arithmetic", ArithmeticStream},
    {"comparisons", ComparisonStream},
    {"game-factors", GameFactorStream},
};

void CheckStream(std::string_view name) {
  for (const TStream& stream : Streams) {
    if (stream.Name != name) continue;
    TStreamCheck check;
    stream.Run(check);
    ExpectStream(check, name);
    return;
  }
  FAIL() << "no stream " << name;
}

// ---- The hand-picked cases, row by row. ----

::testing::AssertionResult SameBits(TBits got, TPattern want) {
  if (Canonical(got) == Canonical(ToBits(want))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got " << Describe(got) << ", the x87 gives " << Describe(ToBits(want));
}

TEST(ExtendedTest, DecimalsRoundAsTheCompilerRoundsLiterals) {
  for (const TDecimalRow& row : DecimalRows) {
    EXPECT_TRUE(SameBits(TExtended::ParseDecimal(row.Text).Bits(), row.Want)) << row.Text;
  }
  EXPECT_THROW(TExtended::ParseDecimal("1.1e3"), std::invalid_argument);
  EXPECT_THROW(TExtended::ParseDecimal("12345678901234567890"), std::invalid_argument);
  EXPECT_THROW(TExtended::ParseDecimal(""), std::invalid_argument);
}

TEST(ExtendedTest, IntegersAndBinaryFloatsConvertExactly) {
  for (const TIntegerRow& row : IntegerRows) {
    EXPECT_TRUE(SameBits(TExtended(row.Value).Bits(), row.Want)) << row.Value;
    if constexpr (HardwareExtended) {
      EXPECT_TRUE(SameBits(BitsOf(static_cast<long double>(row.Value)), row.Want)) << row.Value;
    }
  }
  for (const TBinaryRow& row : BinaryRows) {
    const float f = std::bit_cast<float>(static_cast<uint32_t>(row.Bits));
    const double d = std::bit_cast<double>(row.Bits);
    const TExtended ours = row.Width == 32 ? TExtended(f) : TExtended(d);
    EXPECT_TRUE(SameBits(ours.Bits(), row.Want)) << row.Width << "-bit " << d;
    if constexpr (HardwareExtended) {
      const long double x = row.Width == 32 ? static_cast<long double>(f) : d;
      EXPECT_TRUE(SameBits(BitsOf(x), row.Want)) << row.Width << "-bit " << d;
    }
  }
  EXPECT_TRUE(TExtended(std::numeric_limits<double>::quiet_NaN()).IsNaN());
  CheckStream("binary-conversions");
}

TEST(ExtendedTest, NarrowsToFloatAndDoubleAsTheX87) {
  CheckStream("narrowing");
}

TEST(ExtendedTest, RoundsToInt32AsTheX87Store) {
  for (const TRoundRow& row : RoundRows) {
    const TBits x = ToBits(row.Value);
    EXPECT_EQ(TExtended::FromBits(x).RoundHalfEven(), row.Want) << Describe(x);
    if constexpr (HardwareExtended) {
      EXPECT_EQ(HardwareRound(Hardware(x)), row.Want) << Describe(x);
    }
  }
  CheckStream("int32-rounding");
}

TEST(ExtendedTest, ArithmeticMatchesTheX87OnRandomOperands) {
  CheckStream("arithmetic");
}

TEST(ExtendedTest, TiesAndSpecialValuesMatchTheX87) {
  for (const TOperationRow& row : OperationRows) {
    const TOperation& op = OperationNamed(row.Operation);
    const TBits a = ToBits(row.A);
    const TBits b = ToBits(row.B);
    const std::string what = Describe(a) + " " + op.Name + " " + Describe(b);
    EXPECT_TRUE(SameBits(OursOf(op, a, b), row.Want)) << what;
    if constexpr (HardwareExtended) {
      EXPECT_TRUE(SameBits(HardwareOf(op, a, b), row.Want)) << what;
    }
  }
}

TEST(ExtendedTest, ComparesAsTheX87) {
  CheckStream("comparisons");
}

TEST(ExtendedTest, GameFactorsMatchTheX87) {
  CheckStream("game-factors");
}

// ---- The table, as the x87 gives it. ----

// The hand-picked cases, written as the literals the compiler rounds on x86.
const std::vector<std::string_view> DecimalTexts = {"0.1",
                                                    "0.5",
                                                    "0.6",
                                                    "0.8",
                                                    "0.9",
                                                    "1.1",
                                                    "1.2",
                                                    "1.4",
                                                    "49.5",
                                                    "-2.75",
                                                    "0.0",
                                                    "0.3333333333333333333",
                                                    "0.0000000000000000001",
                                                    "123456789.987654321",
                                                    "9999999999999999999",
                                                    "1844674407370955.161"};

std::vector<long double> DecimalLiterals() {
  return {0.1L,
          0.5L,
          0.6L,
          0.8L,
          0.9L,
          1.1L,
          1.2L,
          1.4L,
          49.5L,
          -2.75L,
          0.0L,
          0.3333333333333333333L,
          0.0000000000000000001L,
          123456789.987654321L,
          9999999999999999999.0L,
          1844674407370955.161L};
}

std::vector<int64_t> IntegerCases() {
  return {0,
          1,
          -1,
          100,
          -12345,
          std::numeric_limits<int32_t>::min(),
          std::numeric_limits<int32_t>::max(),
          std::numeric_limits<int64_t>::min(),
          std::numeric_limits<int64_t>::max()};
}

std::vector<float> FloatCases() {
  return {0.0f,
          -0.0f,
          0.9f,
          -1.5f,
          std::numeric_limits<float>::denorm_min(),
          std::numeric_limits<float>::min(),
          std::numeric_limits<float>::max(),
          std::numeric_limits<float>::infinity()};
}

std::vector<double> DoubleCases() {
  return {0.1,
          -1e300,
          std::numeric_limits<double>::denorm_min(),
          std::numeric_limits<double>::min() / 3,
          std::numeric_limits<double>::max(),
          -std::numeric_limits<double>::infinity()};
}

std::vector<long double> RoundCases() {
  return {0.0L,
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
}

// Pairs, each taken both ways round by every operation.
std::vector<std::pair<long double, long double>> OperationCases() {
  const long double ulp = 0x1p-63L;  // of 1
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double maxValue = std::numeric_limits<long double>::max();
  const long double minNormal = std::numeric_limits<long double>::min();
  return {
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
}

std::string PatternText(TBits bits) {
  const TPattern p = ToPattern(bits);
  char text[64];
  std::snprintf(text, sizeof text, "{%u, 0x%04X, 0x%016llX}", p.Sign, p.Exponent,
                static_cast<unsigned long long>(p.Mantissa));
  return text;
}

// The whole table file from the hardware: the hand-picked cases' answers, and every stream's
// digest of the hardware's results.
std::string X87Table() {
  std::ostringstream out;
  out << "// The x87's answers to the extended type's test cases (extended_test.cpp), made on\n"
         "// x86-64 from the hardware; do not edit. After changing a case there, write it anew\n"
         "// with QUORVANEL_UPDATE_X87_TABLE=1 in the environment:\n"
         "//   build/dev/tests/quorvanel_tests --gtest_filter=ExtendedTest.TableIsWhatTheX87Gives\n"
         "// Patterns: {sign, biased exponent, mantissa}.\n"
         "// clang-format off\n";
  out << "\nconstexpr TDecimalRow DecimalRows[] = {\n";
  const std::vector<long double> literals = DecimalLiterals();
  for (std::size_t i = 0; i < DecimalTexts.size(); ++i) {
    out << "    {\"" << DecimalTexts[i] << "\", " << PatternText(BitsOf(literals[i])) << "},\n";
  }
  out << "};\n\nconstexpr TIntegerRow IntegerRows[] = {\n";
  for (const int64_t v : IntegerCases()) {
    // The smallest int64 has no literal of its own.
    const std::string literal = v == std::numeric_limits<int64_t>::min()
                                    ? "std::numeric_limits<int64_t>::min()"
                                    : std::to_string(v) + "LL";
    out << "    {" << literal << ", " << PatternText(BitsOf(static_cast<long double>(v))) << "},\n";
  }
  out << "};\n\nconstexpr TBinaryRow BinaryRows[] = {\n";
  char bits[32];
  for (const float f : FloatCases()) {
    std::snprintf(bits, sizeof bits, "0x%08X", std::bit_cast<uint32_t>(f));
    out << "    {32, " << bits << ", " << PatternText(BitsOf(static_cast<long double>(f)))
        << "},\n";
  }
  for (const double d : DoubleCases()) {
    std::snprintf(bits, sizeof bits, "0x%016llX",
                  static_cast<unsigned long long>(std::bit_cast<uint64_t>(d)));
    out << "    {64, " << bits << ", " << PatternText(BitsOf(static_cast<long double>(d)))
        << "},\n";
  }
  out << "};\n\nconstexpr TRoundRow RoundRows[] = {\n";
  for (const long double x : RoundCases()) {
    out << "    {" << PatternText(BitsOf(x)) << ", " << HardwareRound(x) << "},\n";
  }
  out << "};\n\nconstexpr TOperationRow OperationRows[] = {\n";
  for (const auto& [first, second] : OperationCases()) {
    for (const auto& [a, b] : {std::pair{first, second}, std::pair{second, first}}) {
      for (const TOperation& op : Operations) {
        out << "    {'" << op.Name << "', " << PatternText(BitsOf(a)) << ", "
            << PatternText(BitsOf(b)) << ",\n     " << PatternText(Canonical(BitsOf(op.X87(a, b))))
            << "},\n";
      }
    }
  }
  out << "};\n\nconstexpr TDigestRow Digests[] = {\n";
  for (const TStream& stream : Streams) {
    TStreamCheck check;
    stream.Run(check);
    out << DigestLine(stream.Name, check.X87);
  }
  out << "};\n// clang-format on\n";
  return out.str();
}

TEST(ExtendedTest, TableIsWhatTheX87Gives) {
  if (!HardwareExtended) GTEST_SKIP() << "the table is made from the x87, which is not here";
  const std::filesystem::path file =
      std::filesystem::path(QUORVANEL_SOURCE_DIR) / "tests" / "core" / "extended_x87_table.inc";
  const std::string table = X87Table();
  if (std::getenv("QUORVANEL_UPDATE_X87_TABLE") != nullptr) {
    std::ofstream(file, std::ios::binary) << table;
  }
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  const std::string committed{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(committed, table) << file << " is not what the x87 gives for the cases here";
}

}  // namespace
}  // namespace quorvanel
