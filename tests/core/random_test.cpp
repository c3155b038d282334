#include "core/random.h"

#include <gtest/gtest.h>

#include <array>

namespace quorvanel {
namespace {

// Sequences worked out by hand from seed := seed * 134775813 + 1 and
// Random(n) = (seed * n) >> 32.
TEST(RandomTest, FirstDrawsFromSeedZero) {
  TRandom rng(0);
  // seed 1: (1 * 100) >> 32 = 0.
  EXPECT_EQ(rng.Random(100), 0);
  EXPECT_EQ(rng.Seed, 1u);
  // seed 134775814 = 0x0808_8406: (134775814 * 100) >> 32 = 13477581400 / 4294967296 = 3.
  EXPECT_EQ(rng.Random(100), 3);
  EXPECT_EQ(rng.Seed, 134775814u);
  // seed (134775814 * 134775813 + 1) mod 2^32.
  const uint32_t third = 134775814u * 134775813u + 1u;
  EXPECT_EQ(rng.Random(1000), static_cast<int32_t>((uint64_t{third} * 1000u) >> 32));
  EXPECT_EQ(rng.Seed, third);
}

TEST(RandomTest, SeedWrapsModulo32Bits) {
  TRandom rng(0xFFFFFFFFu);
  // 0xFFFFFFFF * 134775813 + 1 = -134775813 + 1 mod 2^32 = 0xF7F7 7BFC.
  rng.Random(2);
  EXPECT_EQ(rng.Seed, 0xF7F77BFCu);
  // Upper half of the range: the top bit of the seed decides Random(2).
  EXPECT_EQ(TRandom(0xFFFFFFFFu).Random(2), 1);
}

TEST(RandomTest, RandomZeroGivesZeroAndStillAdvances) {
  TRandom rng(12345);
  const uint32_t before = rng.Seed;
  EXPECT_EQ(rng.Random(0), 0);
  EXPECT_EQ(rng.Seed, before * 134775813u + 1u);
  EXPECT_EQ(rng.Draws, 1u);
}

TEST(RandomTest, RandomStaysInRangeAndCoversIt) {
  TRandom rng(777);
  std::array<int, 7> seen{};
  for (int i = 0; i < 7000; ++i) {
    const int32_t r = rng.Random(7);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 7);
    ++seen[static_cast<std::size_t>(r)];
  }
  for (int count : seen) EXPECT_GT(count, 800);
}

TEST(RandomTest, RandomRangeIsOffsetDraw) {
  TRandom a(99);
  TRandom b(99);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.RandomRange(-1, 2), -1 + b.Random(3));
  EXPECT_EQ(a.Draws, 100u);
}

TEST(RandomTest, ClockSeedIsATimeOfDay) {
  EXPECT_LT(TRandom::ClockSeed(), 24u * 60u * 60u * 1000u);
}

}  // namespace
}  // namespace quorvanel
