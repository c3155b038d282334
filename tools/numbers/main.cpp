// Prints the game's number tables: the level and strength factors, the scaled stats, and the
// enemy groups, level-ups, turn orders and blows that random seeds give. Built for every target
// the game runs on, its output must be the same on each, byte for byte.
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "core/extended.h"
#include "core/numeric.h"
#include "core/random.h"
#include "party/battle_rules.h"
#include "party/enemies.h"
#include "party/player.h"
#include "party/stat_roll.h"

namespace quorvanel {
namespace {

// The bits show a difference in the last place that a rounded decimal would hide; 1.0f prints as
// 3f800000.
uint32_t FloatBits(float value) {
  return extended_detail::BitCast<uint32_t>(value);
}

void PrintFactors() {
  std::printf("# strength factor by floor, levels 1 to 120\n");
  for (int32_t floor = 1; floor <= 100; ++floor) {
    std::printf("floor %d:", floor);
    for (int32_t level = 1; level <= 120; ++level) {
      std::printf(" %08" PRIx32, FloatBits(StrengthFactor(floor, level)));
    }
    std::printf("\n");
  }
  std::printf("# level factor, levels 1 to 300, and 1 to 300 times it\n");
  for (int32_t level = 1; level <= 300; ++level) {
    // The third argument is 0 for level 1 and 299 for level 300.
    const float factor = GrowFactor(1.0f, K1_1, level - 1);
    std::printf("level %d: %08" PRIx32 ":", level, FloatBits(factor));
    // The factor's bits open the line and the rounded products follow, so a difference between two
    // targets can be placed in the factor or in the scaling.
    for (int32_t value = 1; value <= 300; ++value) std::printf(" %d", ScaleRound(value, factor));
    std::printf("\n");
  }
  std::printf("# 0 to 2000 times each class multiplier\n");
  for (const TClassInfo& info : ClassTable) {
    for (const TExtended times : {info.AttackTimes, info.DefenceTimes, info.SpeedTimes}) {
      std::printf("%04X:%016" PRIX64 ":", times.Bits().SignExponent, times.Bits().Mantissa);
      for (int32_t value = 0; value <= 2000; ++value) std::printf(" %d", ScaleRound(value, times));
      std::printf("\n");
    }
  }
}

// Each n starts a generator of its own, so a difference in one seed does not spread to the next.
// Within a seed the same generator goes through every call in turn; moving or adding a call that
// draws from it changes the numbers after it.
void PrintSeeds() {
  std::printf("# per seed: an enemy group, its turn order, blows, a levelled worker\n");
  for (uint32_t n = 0; n < 3000; ++n) {
    // The product wraps modulo 2^32, and as the multiplier is odd, no two n share a seed. The line
    // printed below names n, not the product.
    TRandom rng(n * 2654435761u);
    // Floors run from 1 to 100 and start over, so 3000 seeds visit each floor 30 times.
    const int32_t floor = static_cast<int32_t>(n % 100) + 1;
    TNowEnemys group;
    group.Generate(rng, floor);
    std::printf("seed %" PRIu32 " floor %d:", n, floor);
    for (std::size_t e = 0; e < 2; ++e) {
      std::printf(" [%d %d %d %d %d]", group.Level[e], group.HP[e], group.Attack[e],
                  group.Defence[e], group.Speed[e]);
    }
    group.BuildTurnOrder(rng, 40 + floor, 60, 80 + 3 * floor);
    std::printf(" order");
    for (const TTurnEntry& entry : group.TurnOrder) {
      std::printf(" %d:%d", entry.Actor, entry.Initiative);
    }
    // The blow rules: attack times a multiplier, times the variance.
    std::printf(" blows");
    // Both blows use the first enemy's attack, but each draws its own variance.
    for (const TExtended times : {K0_9, K1_1}) {
      const TExtended strength = TExtended(group.Attack[0]) * times;
      const TExtended variance = HitVariance(rng);
      std::printf(" %d", RoundHalfEven(variance * strength));
    }
    TPlayer party;
    // Classes cycle through 1 to 7 and the experience below through 0 to 8900 in steps of 100. As
    // 7 and 90 share no factor, all 630 pairs come up within the 3000 seeds.
    const int32_t classNo = static_cast<int32_t>(n % 7) + 1;
    party.Recruit(rng, 0, classNo);
    party.AddExp(rng, 0, 100 * static_cast<int32_t>(n % 90));
    const THuman& worker = party.Members[0];
    std::printf(" worker %d %d %d %d %d\n", worker.Level, worker.MaxHP, worker.Attack,
                worker.Defence, worker.Speed);
  }
}

}  // namespace
}  // namespace quorvanel

int main() {
  quorvanel::PrintFactors();
  quorvanel::PrintSeeds();
  return 0;
}
