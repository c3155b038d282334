/*
 * Checks how an enemy group is generated, takes damage, chooses whom to heal, orders the turns and
 * picks its pictures. The generation and turn order tests feed a seeded TRandom into TNowEnemys,
 * then compare the filled arrays, and in places the generator's own Draws and Seed, with fixed
 * tables or a replay of the same draws. The remaining tests write State, HP, Speed or Kind
 * directly and call one method on them. Every test builds its own group, so no state passes
 * between tests. Slots 0 and 1 of each array in a group describe the same two enemies.
 */
#include "party/enemies.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/asset_ids.h"

namespace quorvanel {
namespace {

// A seed whose first Random(n) gives `value`.
uint32_t SeedForFirstDraw(int32_t n, int32_t value) {
  // Returns the smallest seed that fits. The value must lie in the range of Random(n), because the
  // search has no other exit. A caller gets the wanted draw only if it is the first one taken from
  // a fresh TRandom(seed).
  for (uint32_t seed = 0;; ++seed) {
    if (TRandom(seed).Random(n) == value) return seed;
  }
}

// The lows and highs are the exact extremes expected over all the seeds, not loose bounds. Attack
// stands for Defence too.
struct TEnemyBand {
  int32_t Level;
  float Factor;
  int32_t HPLow;
  int32_t HPHigh;
  int32_t Attack;
  int32_t SpeedLow;
  int32_t SpeedHigh;
};

struct TFloorCase {
  int32_t Floor;
  std::vector<TEnemyBand> Bands;
};

TEST(EnemiesTest, StatsByFloorAndLevel) {
  // In these rows each level multiplies Factor by 1.1, and floors 11 and 20 carry a further 1.2:
  // level 10 has 2.2636 on floor 10 but 2.7164 on floor 11. Attack follows as 50 x Factor rounded,
  // so 1.056 gives 52.8 -> 53.
  const std::vector<TFloorCase> cases = {
      {1, {{1, 0.96f, 46, 50, 48, 38, 58}, {2, 1.056f, 51, 55, 53, 42, 63}}},
      {5,
       {{4, 1.2778f, 61, 66, 64, 51, 77},
        {5, 1.4055f, 67, 73, 70, 56, 84},
        {6, 1.5461f, 74, 80, 77, 62, 93}}},
      {10,
       {{9, 2.0578f, 99, 107, 103, 82, 123},
        {10, 2.2636f, 109, 118, 113, 91, 136},
        {11, 2.4900f, 120, 129, 124, 100, 149}}},
      {11,
       {{10, 2.7164f, 130, 141, 136, 109, 163},
        {11, 2.9880f, 143, 155, 149, 120, 179},
        {12, 3.2868f, 158, 171, 164, 131, 197}}},
      {20,
       {{19, 6.4050f, 307, 333, 320, 256, 384},
        {20, 7.0455f, 338, 366, 352, 282, 423},
        {21, 7.7501f, 372, 403, 388, 310, 465}}},
  };
  for (const TFloorCase& c : cases) {
    SCOPED_TRACE("floor " + std::to_string(c.Floor));
    struct TSeen {
      // The lows start above and the highs below any expected stat, so the first enemy seen
      // replaces them all.
      int32_t HPLow = 1 << 30, HPHigh = -1, SpeedLow = 1 << 30, SpeedHigh = -1;
      std::set<int32_t> Attacks;
      int32_t Count = 0;
    };
    std::map<int32_t, TSeen> seen;
    TNowEnemys group;
    for (uint32_t seed = 0; seed < 3000; ++seed) {
      // The odd multiplier wraps modulo 2^32 and keeps the 3000 seeds distinct while spreading
      // them out.
      TRandom rng(seed * 2654435761u);
      group.Generate(rng, c.Floor);
      for (std::size_t e = 0; e < 2; ++e) {
        // The group is reused for every seed and Generate leaves the stats of an absent slot
        // alone, so without this check old values would be counted again.
        if (group.State[e] != TEnemyState::Active) continue;
        TSeen& s = seen[group.Level[e]];
        s.HPLow = std::min(s.HPLow, group.HP[e]);
        s.HPHigh = std::max(s.HPHigh, group.HP[e]);
        s.SpeedLow = std::min(s.SpeedLow, group.Speed[e]);
        s.SpeedHigh = std::max(s.SpeedHigh, group.Speed[e]);
        s.Attacks.insert(group.Attack[e]);
        // Both stats go into one set, so the single element expected below proves that neither
        // varies and that they are equal.
        s.Attacks.insert(group.Defence[e]);
        EXPECT_EQ(group.MaxHP[e], group.HP[e]);
        ++s.Count;
      }
    }
    ASSERT_EQ(seen.size(), c.Bands.size());
    for (const TEnemyBand& band : c.Bands) {
      SCOPED_TRACE("level " + std::to_string(band.Level));
      // Together with the size check this rules out missing and extra levels. It must come before
      // seen[band.Level], which would insert an empty entry for a missing level.
      ASSERT_EQ(seen.count(band.Level), 1u);
      const TSeen& s = seen[band.Level];
      // The table keeps four decimals, which can be off by 5e-5; the tolerance leaves a little
      // more for float error.
      EXPECT_NEAR(StrengthFactor(c.Floor, band.Level), band.Factor, 6e-5f);
      EXPECT_EQ(s.HPLow, band.HPLow);
      EXPECT_EQ(s.HPHigh, band.HPHigh);
      EXPECT_EQ(s.SpeedLow, band.SpeedLow);
      EXPECT_EQ(s.SpeedHigh, band.SpeedHigh);
      EXPECT_EQ(s.Attacks, std::set<int32_t>{band.Attack});
    }
    // On floor 1 the level draw floor - 1 is raised to 1: two chances in three.
    if (c.Floor == 1) {
      // Draws 0, 1 and 2 give levels 1, 1 and 2, so the expected ratio is 2 to 1. Asking for more
      // than 1.5 leaves room for chance.
      EXPECT_GT(seen[1].Count, seen[2].Count * 3 / 2);
    }
  }
}

TEST(EnemiesTest, GroupTableByFloor) {
  struct TMember {
    const char* Name;
    int32_t Kind;
  };
  // Count is the range of the group draw and Draw the value it must give. Two enemies of the same
  // kind get the suffixes A and B; a lone or mixed one keeps the bare name.
  struct Case {
    int32_t Floor;
    int32_t Count;
    int32_t Draw;
    TMember First;
    TMember Second;  // null name: slot 1 absent
  };
  const std::vector<Case> cases = {
      {1, 2, 0, {"暴漢", 0}, {nullptr, 0}},
      {2, 2, 1, {"暴漢A", 0}, {"暴漢B", 0}},
      {3, 2, 0, {"暴漢A", 0}, {"暴漢B", 0}},
      {14, 2, 1, {"暴漢", 0}, {"外人", 1}},
      {5, 3, 0, {"テロリスト", 2}, {nullptr, 0}},
      {6, 3, 1, {"暴漢", 0}, {"テロリスト", 2}},
      {25, 3, 2, {"テロリストA", 2}, {"テロリストB", 2}},
      {7, 3, 0, {"革命家", 3}, {nullptr, 0}},
      {8, 3, 1, {"テロリスト", 2}, {"外人", 1}},
      {97, 3, 2, {"革命家", 3}, {"外人", 1}},
      {9, 3, 0, {"革命家A", 3}, {"革命家B", 3}},
      {10, 3, 1, {"革命家", 3}, {"テロリスト", 2}},
      {100, 3, 2, {"テロリストA", 2}, {"テロリストB", 2}},
      {19, 3, 0, {"革命家A", 3}, {"革命家B", 3}},
      {20, 3, 0, {"革命家A", 3}, {"革命家B", 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("floor " + std::to_string(c.Floor) + " draw " + std::to_string(c.Draw));
    const uint32_t seed = SeedForFirstDraw(c.Count, c.Draw);
    TRandom rng(seed);
    TNowEnemys group;
    group.Generate(rng, c.Floor);
    EXPECT_EQ(group.Name[0], c.First.Name);
    EXPECT_EQ(group.Kind[0], c.First.Kind);
    EXPECT_EQ(group.State[0], TEnemyState::Active);
    if (c.Second.Name != nullptr) {
      EXPECT_EQ(group.Name[1], c.Second.Name);
      EXPECT_EQ(group.Kind[1], c.Second.Kind);
      EXPECT_EQ(group.State[1], TEnemyState::Active);
    } else {
      EXPECT_EQ(group.State[1], TEnemyState::Absent);
    }
    // The group draw was Random(Count) on the same seed, then five draws per slot.
    TRandom replay(seed);
    // Besides checking the seed, this uses up the group draw, so the replay stands where the first
    // slot's draws begin.
    ASSERT_EQ(replay.Random(c.Count), c.Draw);
    const int slots = c.Second.Name != nullptr ? 2 : 1;
    for (int s = 0; s < slots; ++s) {
      const int32_t level = std::max(1, c.Floor - 1 + replay.Random(3));
      replay.Random(500);   // StatRoll(95)
      // A roll with no spread still takes a draw; leaving it out would shift every later value.
      replay.Random(0);     // StatRoll(100) for attack
      replay.Random(0);     // and for defence
      replay.Random(2000);  // StatRoll(80)
      EXPECT_EQ(group.Level[static_cast<std::size_t>(s)], level);
    }
    EXPECT_EQ(rng.Draws, 1u + 5u * static_cast<uint64_t>(slots));
    // Draws proves the number of calls, 11 for two slots, and Seed that both generators ended in
    // the same state.
    EXPECT_EQ(rng.Seed, replay.Seed);
  }
}

TEST(EnemiesTest, GenerateLeavesAbsentSlotAndBookkeepingAlone) {
  TNowEnemys group;
  group.Name[1] = "残り";
  group.Level[1] = 77;
  group.HP[1] = -4;
  group.Kind[1] = 3;
  group.HitMark = {THitMark::Shocked, THitMark::Hit};
  group.PartyCommand = {ToInt(TBattleCommand::Attack), ToInt(TBattleCommand::Defend),
                        ToInt(TBattleCommand::Heal)};
  group.TurnOrder[2] = {4, 321};
  // Draw 0 of 3 on floor 5 is the lone enemy of the group table, which leaves slot 1 absent.
  TRandom rng(SeedForFirstDraw(3, 0));
  group.Generate(rng, 5);
  ASSERT_EQ(group.State[1], TEnemyState::Absent);
  EXPECT_EQ(group.Name[1], "残り");
  EXPECT_EQ(group.Level[1], 77);
  EXPECT_EQ(group.HP[1], -4);
  // The kinds are both reset to 1 before the group is chosen.
  EXPECT_EQ(group.Kind[1], 1);
  EXPECT_EQ(group.HitMark[0], THitMark::Shocked);
  EXPECT_EQ(group.HitMark[1], THitMark::Hit);
  EXPECT_EQ(group.PartyCommand[2], ToInt(TBattleCommand::Heal));
  EXPECT_EQ(group.TurnOrder[2].Initiative, 321);

  // A single enemy: down as soon as it is defeated.
  EXPECT_FALSE(group.AllDown());
  // Ten more than the HP left gives -10. AllDown then holds although slot 1 was never beaten,
  // since an absent enemy counts as down.
  group.Damage(0, group.HP[0] + 10);
  EXPECT_EQ(group.HP[0], -10);
  EXPECT_EQ(group.State[0], TEnemyState::Defeated);
  EXPECT_TRUE(group.AllDown());
}

TEST(EnemiesTest, DamageDoesNotClamp) {
  TNowEnemys group;
  group.State = {TEnemyState::Active, TEnemyState::Shocked};
  group.HP = {20, 5};
  group.Damage(0, 30);
  EXPECT_EQ(group.HP[0], -10);
  EXPECT_EQ(group.State[0], TEnemyState::Defeated);
  EXPECT_EQ(group.HitMarkOf(0), THitMark::Hit);
  // A defeated enemy still loses HP when hit again: -10 - 5 = -15.
  group.Damage(0, 5);
  EXPECT_EQ(group.HP[0], -15);
  group.Damage(1, 4);
  EXPECT_EQ(group.HP[1], 1);
  EXPECT_EQ(group.State[1], TEnemyState::Shocked);
  // The shocked enemy with 1 HP still counts as standing.
  EXPECT_FALSE(group.AllDown());
  group.ClearHitMarks();
  EXPECT_EQ(group.HitMarkOf(0), THitMark::None);
  EXPECT_EQ(group.HitMarkOf(1), THitMark::None);
}

// The target is the enemy with the lowest HP among those Active or Shocked and below MaxHP, and -1
// if there is none. A tie goes to slot 1, as 30 against 30 shows. Defeated and absent slots are
// passed over even when their HP is lower.
TEST(EnemiesTest, HealTarget) {
  struct Case {
    std::array<TEnemyState, 2> State;
    std::array<int32_t, 2> HP;
    int32_t Want;
  };
  const std::array<int32_t, 2> max = {50, 50};
  for (const Case& c : {Case{{TEnemyState::Active, TEnemyState::Active}, {50, 50}, -1},
                        Case{{TEnemyState::Active, TEnemyState::Active}, {20, 50}, 0},
                        Case{{TEnemyState::Active, TEnemyState::Shocked}, {50, 20}, 1},
                        Case{{TEnemyState::Active, TEnemyState::Active}, {30, 30}, 1},
                        Case{{TEnemyState::Shocked, TEnemyState::Active}, {10, 30}, 0},
                        Case{{TEnemyState::Active, TEnemyState::Active}, {31, 30}, 1},
                        Case{{TEnemyState::Defeated, TEnemyState::Active}, {-5, 40}, 1},
                        Case{{TEnemyState::Active, TEnemyState::Absent}, {40, 10}, 0},
                        Case{{TEnemyState::Absent, TEnemyState::Defeated}, {10, 0}, -1}}) {
    TNowEnemys group;
    group.State = c.State;
    group.HP = c.HP;
    group.MaxHP = max;
    EXPECT_EQ(group.PickHealTarget(), c.Want)
        << int(c.State[0]) << "," << int(c.State[1]) << " HP " << c.HP[0] << "," << c.HP[1];
  }
}

TEST(EnemiesTest, TurnOrderTiesAndRounding) {
  TNowEnemys group;
  // With every speed 0 all initiatives are 0: actor order stays.
  group.Speed = {0, 0};
  TRandom rng(3);
  // The three arguments are the speeds of actors 0 to 2; actors 3 and 4 take theirs from
  // group.Speed. Each actor costs one draw, even at speed 0.
  group.BuildTurnOrder(rng, 0, 0, 0);
  EXPECT_EQ(rng.Draws, 5u);
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(group.TurnOrder[static_cast<std::size_t>(i)].Actor, i);
    EXPECT_EQ(group.TurnOrder[static_cast<std::size_t>(i)].Initiative, 0);
  }
  // The fastest goes first; the rest keep their order.
  group.Speed = {0, 1000};
  group.BuildTurnOrder(rng, 0, 0, 0);
  const std::array<int32_t, 5> want = {4, 0, 1, 2, 3};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(group.TurnOrder[i].Actor, want[i]);

  // 101 x 50 / 100 = 50.5 -> 50; 103 x 50 / 100 = 51.5 -> 52.
  for (const auto& [draw, initiative] : {std::pair{1, 50}, std::pair{3, 52}, std::pair{19, 60}}) {
    TRandom first(SeedForFirstDraw(20, draw));
    group.Speed = {0, 0};
    group.BuildTurnOrder(first, 50, 0, 0);
    EXPECT_EQ(group.TurnOrder[0].Actor, 0);
    EXPECT_EQ(group.TurnOrder[0].Initiative, initiative) << draw;
  }
}

TEST(EnemiesTest, TurnOrderIsSortedWithWorkersFirstOnTies) {
  TNowEnemys group;
  bool sawTie = false;
  for (uint32_t seed = 0; seed < 2000; ++seed) {
    TRandom rng(seed);
    group.Speed = {50, 60};
    // The last two entries must match group.Speed, since the bounds below look speeds up by actor.
    const std::array<int32_t, 5> speeds = {50, 55, 60, 50, 60};
    group.BuildTurnOrder(rng, speeds[0], speeds[1], speeds[2]);
    std::array<bool, 5> present{};
    for (std::size_t i = 0; i < 5; ++i) {
      const TTurnEntry& t = group.TurnOrder[i];
      ASSERT_GE(t.Actor, 0);
      ASSERT_LT(t.Actor, 5);
      present[static_cast<std::size_t>(t.Actor)] = true;
      const int32_t speed = speeds[static_cast<std::size_t>(t.Actor)];
      ASSERT_GE(t.Initiative, speed);
      // The highest draw gives 119 percent and rounding adds at most a half. Scaling by 100 keeps
      // this in integers: speed 50 allows 5950 + 50 = 6000, so 60 at most.
      ASSERT_LE(t.Initiative * 100, speed * 119 + 50);
      if (i > 0) {
        const TTurnEntry& before = group.TurnOrder[i - 1];
        ASSERT_GE(before.Initiative, t.Initiative);
        if (before.Initiative == t.Initiative) {
          ASSERT_LT(before.Actor, t.Actor) << seed;
          // Records a tie between a worker and an enemy, so the final check shows that the tie
          // rule was really exercised.
          sawTie |= before.Actor < 3 && t.Actor >= 3;
        }
      }
    }
    // Five entries in range with all five actors present means that nobody appears twice.
    for (bool p : present) ASSERT_TRUE(p);
  }
  EXPECT_TRUE(sawTie);
}

TEST(EnemiesTest, PicturesByKind) {
  struct TCase {
    int32_t Kind;
    TPicture Plain;
    TPicture Other;
  };
  TNowEnemys group;
  // Kinds outside 0 to 3, here 7 and -1, fall back to the pictures of kind 0.
  for (const TCase& c : {TCase{0, TPicture::Enemy1, TPicture::Enemy1a},
                         TCase{1, TPicture::Enemy2, TPicture::Enemy2a},
                         TCase{2, TPicture::Enemy3, TPicture::Enemy3a},
                         TCase{3, TPicture::Enemy4, TPicture::Enemy4a},
                         TCase{7, TPicture::Enemy1, TPicture::Enemy1a},
                         TCase{-1, TPicture::Enemy1, TPicture::Enemy1a}}) {
    SCOPED_TRACE(c.Kind);
    // Slot 1 stays at kind 3 throughout, which shows that each slot's picture depends on its own
    // kind alone.
    group.Kind = {c.Kind, 3};
    EXPECT_EQ(group.Pictures(true)[0], c.Plain);
    EXPECT_EQ(group.Pictures(false)[0], c.Other);
    EXPECT_EQ(group.Pictures(true)[1], TPicture::Enemy4);
    EXPECT_EQ(group.Pictures(false)[1], TPicture::Enemy4a);
  }
}

}  // namespace
}  // namespace quorvanel
