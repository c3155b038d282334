/*
 * Pins down with exact figures how workers are rolled, levelled, hurt, healed and shown as text.
 * The stat rolls made in recruiting and levelling have no spread, so the results depend on class
 * and level alone and can be compared with a table. Where draws matter, a second generator with
 * the same seed repeats them by hand, and the seeds or draw counts are compared at the end. The
 * later tests share a fixture of three recruited workers and set fields straight to reach the
 * state they need.
 */
#include "party/player.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "core/extended_print.h"
#include "core/utf8.h"
#include "party/worker_names.h"

namespace quorvanel {
namespace {

// HP stands for both HP and MaxHP, as a worker is expected at full health right after recruiting
// or levelling.
struct TStats {
  int32_t HP;
  int32_t Attack;
  int32_t Defence;
  int32_t Speed;
};

// The stats every worker has at a level, classes 1..7 (剣客 .. シーフ).
struct TLevelRow {
  int32_t Level;
  std::array<TStats, 7> ByClass;
};

const std::array<TLevelRow, 7> LevelTable = {{
    {1,
     {{{50, 70, 70, 50},
       {50, 100, 25, 25},
       {50, 30, 50, 50},
       {50, 40, 30, 50},
       {50, 50, 40, 60},
       {50, 50, 60, 40},
       {50, 60, 40, 100}}}},
    {2,
     {{{55, 77, 77, 55},
       {55, 110, 28, 28},
       {55, 33, 55, 55},
       {55, 44, 33, 55},
       {55, 55, 44, 66},
       {55, 55, 66, 44},
       {55, 66, 44, 110}}}},
    {3,
     {{{61, 85, 85, 61},
       {61, 121, 30, 30},
       {61, 36, 61, 61},
       {61, 48, 36, 61},
       {61, 61, 48, 73},
       {61, 61, 73, 48},
       {61, 73, 48, 121}}}},
    {4,
     {{{67, 93, 93, 67},
       {67, 133, 33, 33},
       {67, 40, 67, 67},
       {67, 53, 40, 67},
       {67, 67, 53, 80},
       {67, 67, 80, 53},
       {67, 80, 53, 133}}}},
    {5,
     {{{73, 102, 102, 73},
       {73, 146, 37, 37},
       {73, 44, 73, 73},
       {73, 59, 44, 73},
       {73, 73, 59, 88},
       {73, 73, 88, 59},
       {73, 88, 59, 146}}}},
    {10,
     {{{118, 165, 165, 118},
       {118, 236, 59, 59},
       {118, 71, 118, 118},
       {118, 94, 71, 118},
       {118, 118, 94, 141},
       {118, 118, 141, 94},
       {118, 141, 94, 236}}}},
    {20,
     {{{306, 428, 428, 306},
       {306, 612, 153, 153},
       {306, 183, 306, 306},
       {306, 245, 183, 306},
       {306, 306, 245, 367},
       {306, 306, 367, 245},
       {306, 367, 245, 612}}}},
}};

// The caller must already have picked want for the class; classNo only labels a failure.
void ExpectStats(const THuman& worker, const TStats& want, int32_t level, int32_t classNo) {
  SCOPED_TRACE("class " + std::to_string(classNo) + " level " + std::to_string(level));
  EXPECT_EQ(worker.Level, level);
  EXPECT_EQ(worker.MaxHP, want.HP);
  EXPECT_EQ(worker.HP, want.HP);
  EXPECT_EQ(worker.Attack, want.Attack);
  EXPECT_EQ(worker.Defence, want.Defence);
  EXPECT_EQ(worker.Speed, want.Speed);
}

TEST(PlayerTest, StatsFollowClassAndLevelThroughAddExp) {
  for (int32_t classNo = 1; classNo <= 7; ++classNo) {
    TRandom rng(static_cast<uint32_t>(classNo) * 7919u);
    TPlayer party;
    // Slot 0 climbs one level at a time; slot 1 jumps straight to each level in one call.
    party.Recruit(rng, 0, classNo);
    for (const TLevelRow& row : LevelTable) {
      const auto& want = row.ByClass[static_cast<std::size_t>(classNo - 1)];
      while (party.Members[0].Level < row.Level) {
        // One level costs 100. Asserting here ends the test if no level is gained, where a mere
        // expectation could leave the loop running forever.
        ASSERT_TRUE(party.AddExp(rng, 0, 100));
      }
      ExpectStats(party.Members[0], want, row.Level, classNo);
      EXPECT_EQ(party.Members[0].Exp, 0);

      // Recruiting anew puts slot 1 back to level 1 with no experience, so 100 x (level - 1) is
      // the exact cost, 1900 for level 20. For level 1 it is 0, and AddExp must return false.
      party.Recruit(rng, 1, classNo);
      EXPECT_EQ(party.AddExp(rng, 1, 100 * (row.Level - 1)), row.Level > 1);
      ExpectStats(party.Members[1], want, row.Level, classNo);
    }
  }
}

TEST(PlayerTest, ClassRollsAndUnknownClasses) {
  TRandom rng(5);
  EXPECT_EQ(TPlayer::RollAttack(rng, ToInt(TClass::Swordsman)), 70);
  EXPECT_EQ(TPlayer::RollDefence(rng, ToInt(TClass::Shocker)), 30);
  EXPECT_EQ(TPlayer::RollSpeed(rng, ToInt(TClass::Thief)), 100);
  EXPECT_EQ(TPlayer::RollSpeed(rng, ToInt(TClass::Warper)), 40);
  // Outside 1..7 the roll is not multiplied.
  EXPECT_EQ(TPlayer::RollAttack(rng, 0), 50);
  EXPECT_EQ(TPlayer::RollSpeed(rng, 8), 50);
  // Six rolls, six draws: a class outside 1..7 uses one as well, so the stream moves on alike for
  // known and unknown classes.
  EXPECT_EQ(rng.Draws, 6u);

  EXPECT_EQ(SpecialCommandOf(ToInt(TClass::Healer)), TBattleCommand::Heal);
  EXPECT_EQ(SpecialCommandOf(ToInt(TClass::Shocker)), TBattleCommand::Shock);
  EXPECT_EQ(SpecialCommandOf(ToInt(TClass::Blaster)), TBattleCommand::Dynamite);
  EXPECT_EQ(SpecialCommandOf(ToInt(TClass::Warper)), TBattleCommand::Warp);
  for (int32_t c : {0, ToInt(TClass::Swordsman), ToInt(TClass::Gunner), ToInt(TClass::Thief), 8}) {
    EXPECT_EQ(SpecialCommandOf(c), std::nullopt) << c;
  }

  // The names are there from construction on, without any recruiting. Row 0 and rows 8 to 15 are
  // empty, so those numbers have no name to show.
  const TPlayer party;
  const std::array<const char*, 8> names = {"",           "剣客", "ガンナー", "回復術士",
                                            "ショッカー", "発破", "転移術士", "シーフ"};
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(party.ClassNames[i], names[i]);
  for (std::size_t i = 8; i < 16; ++i) EXPECT_EQ(party.ClassNames[i], "");
}

TEST(PlayerTest, ClassKindsNameTheirRowsAndFormationDigits) {
  // Each kind's number is its ClassNo, its row of the class table and the digit that picks it
  // in the formation menu.
  const std::array<std::pair<TClass, const char*>, 7> classes = {{
      {TClass::Swordsman, "剣客"},
      {TClass::Gunner, "ガンナー"},
      {TClass::Healer, "回復術士"},
      {TClass::Shocker, "ショッカー"},
      {TClass::Blaster, "発破"},
      {TClass::Warper, "転移術士"},
      {TClass::Thief, "シーフ"},
  }};
  for (std::size_t i = 0; i < classes.size(); ++i) {
    const auto [kind, name] = classes[i];
    EXPECT_EQ(ToInt(kind), static_cast<int32_t>(i) + 1) << name;
    EXPECT_STREQ(ClassTable[IndexOf(kind)].Name, name);
  }
  EXPECT_EQ(ClassCount, static_cast<int32_t>(classes.size()));
}

TEST(PlayerTest, StatRollSpreadsAroundFifty) {
  // Random(0) for steady 100: always 50, one draw.
  TRandom fixed(42);
  EXPECT_EQ(StatRoll(fixed, 100), 50);
  EXPECT_EQ(fixed.Draws, 1u);

  struct Case {
    int32_t Steady;
    int32_t Low;
    int32_t High;
  };
  // At 95 the draw r runs from 0 to 499, so r / 100 + 47.5 runs from 47.5 to 52.49 and rounds to
  // 48..52. The size check shows that no value in between is skipped.
  for (const Case c : {Case{95, 48, 52}, Case{80, 40, 60}}) {
    TRandom rng(1234);
    std::set<int32_t> seen;
    for (int i = 0; i < 5000; ++i) seen.insert(StatRoll(rng, c.Steady));
    EXPECT_EQ(*seen.begin(), c.Low) << c.Steady;
    EXPECT_EQ(*seen.rbegin(), c.High) << c.Steady;
    EXPECT_EQ(static_cast<int32_t>(seen.size()), c.High - c.Low + 1) << c.Steady;
  }
  // r = 0 of Random(500) is 0 / 100 + 47.5, which rounds to the even 48.
  TRandom zero(0);
  // Confirms that seed 0 opens with a 0. It asks a separate generator, so that zero still has its
  // first draw left for StatRoll.
  ASSERT_EQ(TRandom(0).Random(500), 0);
  EXPECT_EQ(StatRoll(zero, 95), 48);
}

TEST(PlayerTest, SinglePrecisionHitVarianceRoundsDown) {
  // 55 x float(0.9) is 49.4999..., just below the half, so it gives 49; an exact 49.5 would
  // go to the even 50.
  const float variance = K0_9.ToFloat();
  EXPECT_LT(TExtended(variance), K0_9);
  EXPECT_EQ(ScaleRound(55, variance), 49);
  EXPECT_EQ(RoundHalfEven(TExtended::Decimal("49.5")), 50);
}

TEST(PlayerTest, RecruitDrawsNameThenFourStats) {
  for (uint32_t seed : {1u, 77u, 123456u, 0xDEADBEEFu}) {
    TRandom rng(seed);
    TPlayer party;
    party.Members[0].HitMark = THitMark::Shocked;
    party.Recruit(rng, 0, ToInt(TClass::Blaster));
    // By hand: RandomRange(1, 57) = 1 + Random(56), then StatRoll(100) four times.
    TRandom replay(seed);
    const int32_t index = 1 + replay.Random(56);
    // Random(0) can only give 0, yet it is a draw like any other, so the replay has to make it
    // too.
    for (int i = 0; i < 4; ++i) replay.Random(0);
    EXPECT_EQ(rng.Draws, 5u);
    EXPECT_EQ(rng.Seed, replay.Seed);
    const THuman& w = party.Members[0];
    EXPECT_EQ(w.Name, WorkerNames[static_cast<std::size_t>(index)]);
    EXPECT_EQ(w.ClassNo, ToInt(TClass::Blaster));
    EXPECT_EQ(w.Level, 1);
    EXPECT_EQ(w.Exp, 0);
    EXPECT_EQ(w.HP, 50);
    EXPECT_EQ(w.MaxHP, 50);
    EXPECT_EQ(w.Attack, 50);
    EXPECT_EQ(w.Defence, 40);
    EXPECT_EQ(w.Speed, 60);
    EXPECT_EQ(w.Status, TWorkerStatus::Good);
    // Recruit leaves the slot's hit mark alone; ClearHitMarks is the call that resets it.
    EXPECT_EQ(w.HitMark, THitMark::Shocked);
  }
}

TEST(PlayerTest, RecruitRedrawsOnlyAgainstTheSlotBelow) {
  const uint32_t seed = 2024;
  // Give slot 0 the very name slot 1's first draw will produce.
  const std::string clash = WorkerNames[static_cast<std::size_t>(1 + TRandom(seed).Random(56))];
  TPlayer party;
  party.Members[0].Name = clash;
  TRandom rng(seed);
  party.Recruit(rng, 1, ToInt(TClass::Gunner));

  TRandom replay(seed);
  replay.Random(56);
  std::string name = clash;
  uint64_t redraws = 0;
  // Redraws come from Random(42), indices 0..41, not from the first draw's 1..56, and go on until
  // the name differs. Each costs one draw before the four stats, hence 5 + redraws below.
  while (name == clash) {
    name = WorkerNames[static_cast<std::size_t>(replay.Random(42))];
    ++redraws;
  }
  for (int i = 0; i < 4; ++i) replay.Random(0);
  EXPECT_EQ(party.Members[1].Name, name);
  EXPECT_EQ(rng.Draws, 5u + redraws);
  EXPECT_EQ(rng.Seed, replay.Seed);

  // Slot 2 compares with slot 1 only: the same clash in slot 0 is kept.
  party.Members[1].Name = "別人";
  party.Members[0].Name = clash;
  TRandom again(seed);
  party.Recruit(again, 2, ToInt(TClass::Gunner));
  EXPECT_EQ(party.Members[2].Name, clash);
  EXPECT_EQ(again.Draws, 5u);
}

TEST(PlayerTest, RecruitedNeighboursDifferButSlotsZeroAndTwoMayMatch) {
  bool zeroAndTwoMatched = false;
  std::set<std::string> firstDrawNames;
  for (uint32_t seed = 0; seed < 4000; ++seed) {
    TRandom rng(seed);
    TPlayer party;
    for (int32_t slot = 0; slot < 3; ++slot) party.Recruit(rng, slot, ToInt(TClass::Swordsman));
    ASSERT_NE(party.Members[1].Name, party.Members[0].Name) << seed;
    ASSERT_NE(party.Members[2].Name, party.Members[1].Name) << seed;
    zeroAndTwoMatched |= party.Members[2].Name == party.Members[0].Name;
    // Slot 0 has no slot below it to clash with, so its name comes from the first draw. Index 0
    // can turn up only in a redraw.
    firstDrawNames.insert(party.Members[0].Name);
  }
  EXPECT_TRUE(zeroAndTwoMatched);
  // The first draw reaches indices 1..56 and never 0.
  EXPECT_EQ(firstDrawNames.size(), 56u);
  EXPECT_EQ(firstDrawNames.count(WorkerNames[0]), 0u);
}

TEST(PlayerTest, WorkerNamesAreDistinctShortKanaNames) {
  std::set<std::string> distinct;
  for (const char* name : WorkerNames) {
    const std::string_view text(name);
    std::size_t pos = 0;
    int32_t length = 0;
    // Length is counted in code points, not bytes, as kana take three bytes each in UTF-8. U+30FC,
    // the long vowel mark, lies outside both ranges and is allowed separately.
    while (pos < text.size()) {
      const char32_t c = NextCodePoint(text, pos);
      const bool hiragana = c >= U'\u3041' && c <= U'\u3096';
      const bool katakana = c >= U'\u30A1' && c <= U'\u30FA';
      EXPECT_TRUE(hiragana || katakana || c == U'\u30FC') << name;
      ++length;
    }
    EXPECT_GE(length, 2) << name;
    EXPECT_LE(length, 6) << name;
    distinct.insert(name);
  }
  // The count of 56 first-draw names in the test above relies on this: a repeated name would lower
  // it.
  EXPECT_EQ(distinct.size(), WorkerNames.size());
}

// Gives each test a Swordsman, a Gunner and a Healer in slots 0 to 2, at level 1 with 50 HP and no
// hit marks.
class PartyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    constexpr std::array<TClass, 3> classes = {TClass::Swordsman, TClass::Gunner, TClass::Healer};
    for (int32_t slot = 0; slot < 3; ++slot) {
      party.Recruit(rng, slot, ToInt(classes[static_cast<std::size_t>(slot)]));
    }
    party.ClearHitMarks();
  }

  // Hands out a reference, so a test can put a worker into a state directly, past the party's own
  // methods and their side effects.
  THuman& W(int32_t slot) { return party.Members[static_cast<std::size_t>(slot)]; }

  TRandom rng{99};
  TPlayer party;
};

TEST_F(PartyFixture, AddExpKeepsTheRemainderAndSkipsTheDead) {
  W(0).Exp = 37;
  EXPECT_TRUE(party.AddExp(rng, 0, 100));
  EXPECT_EQ(W(0).Level, 2);
  EXPECT_EQ(W(0).Exp, 37);

  // 250 from 0: two levels, stats of level 3, 50 left.
  EXPECT_TRUE(party.AddExp(rng, 1, 250));
  EXPECT_EQ(W(1).Level, 3);
  EXPECT_EQ(W(1).Exp, 50);
  EXPECT_EQ(W(1).MaxHP, 61);
  EXPECT_EQ(W(1).Attack, 121);

  // 99 is one short of a level: it is kept, but nothing is drawn, since stats are rolled only when
  // a level is gained.
  const uint64_t before = rng.Draws;
  EXPECT_FALSE(party.AddExp(rng, 2, 99));
  EXPECT_EQ(W(2).Exp, 99);
  EXPECT_EQ(rng.Draws, before);

  W(2).Status = TWorkerStatus::Dead;
  W(2).HP = 0;
  const THuman dead = W(2);
  // Experience given to a dead worker is lost, not saved up: the 500 changes neither Exp nor
  // Level.
  EXPECT_FALSE(party.AddExp(rng, 2, 500));
  EXPECT_EQ(W(2).Exp, dead.Exp);
  EXPECT_EQ(W(2).Level, dead.Level);
  EXPECT_EQ(W(2).HP, 0);
  EXPECT_EQ(rng.Draws, before);
}

TEST_F(PartyFixture, LevelUpEndsShockWithAFullHealButHealDoesNot) {
  party.Shock(0);
  EXPECT_EQ(W(0).Status, TWorkerStatus::Shock);
  EXPECT_EQ(party.HitMarkOf(0), THitMark::Shocked);
  W(0).HP = 10;
  party.Heal(0);
  EXPECT_EQ(W(0).HP, 50);
  EXPECT_EQ(W(0).Status, TWorkerStatus::Shock);

  W(0).HP = 10;
  // The heal goes to the new level's maximum of 55, not to the old 50.
  EXPECT_TRUE(party.AddExp(rng, 0, 100));
  EXPECT_EQ(W(0).Status, TWorkerStatus::Good);
  EXPECT_EQ(W(0).HP, 55);
}

TEST_F(PartyFixture, BattleExperienceByLevelDifference) {
  struct Case {
    int32_t EnemyLevel;
    int32_t Amount;
  };
  // The worker is level 3. An equal enemy gives 10, one level above gives 15, one below 5, and
  // anything lower 1. From two above, the amounts fit 30 x (difference - 1): level 7 is 4 above
  // and gives 90. Each stays under 100, so no level is gained.
  for (const Case c :
       {Case{7, 90}, Case{5, 30}, Case{4, 15}, Case{3, 10}, Case{2, 5}, Case{1, 1}, Case{-10, 1}}) {
    party.Recruit(rng, 0, ToInt(TClass::Swordsman));
    W(0).Level = 3;
    EXPECT_FALSE(party.GainBattleExp(rng, 0, c.EnemyLevel));
    EXPECT_EQ(W(0).Exp, c.Amount) << c.EnemyLevel;
  }
  // Twelve levels above: 330, three levels at once.
  party.Recruit(rng, 0, ToInt(TClass::Swordsman));
  EXPECT_TRUE(party.GainBattleExp(rng, 0, 13));
  EXPECT_EQ(W(0).Level, 4);
  EXPECT_EQ(W(0).Exp, 30);
}

TEST_F(PartyFixture, DamageHasALethalFloor) {
  struct Case {
    int32_t HP;
    TWorkerStatus Status;
    int32_t Amount;
    bool Lethal;
    int32_t WantHP;
    TWorkerStatus WantStatus;
    THitMark WantMark;
  };
  // HP stops at 0 when the damage is lethal and at 1 when it is not; reaching 0 makes the worker
  // Dead, while Shock outlasts a hit it survives. An amount of 0 or less changes nothing, not even
  // the mark. In the last row HP goes up to 1 on a worker who stays Dead, so Status, not HP, tells
  // who is dead.
  for (const Case c :
       {Case{30, TWorkerStatus::Good, 0, true, 30, TWorkerStatus::Good, THitMark::None},
        Case{30, TWorkerStatus::Good, -5, true, 30, TWorkerStatus::Good, THitMark::None},
        Case{30, TWorkerStatus::Good, 999, false, 1, TWorkerStatus::Good, THitMark::Hit},
        Case{30, TWorkerStatus::Good, 999, true, 0, TWorkerStatus::Dead, THitMark::Hit},
        Case{30, TWorkerStatus::Shock, 29, true, 1, TWorkerStatus::Shock, THitMark::Hit},
        Case{30, TWorkerStatus::Shock, 30, true, 0, TWorkerStatus::Dead, THitMark::Hit},
        Case{1, TWorkerStatus::Good, 5, false, 1, TWorkerStatus::Good, THitMark::Hit},
        Case{0, TWorkerStatus::Dead, 5, true, 0, TWorkerStatus::Dead, THitMark::Hit},
        Case{0, TWorkerStatus::Dead, 5, false, 1, TWorkerStatus::Dead, THitMark::Hit}}) {
    W(1).HP = c.HP;
    W(1).Status = c.Status;
    W(1).HitMark = THitMark::None;
    party.Damage(1, c.Amount, c.Lethal);
    EXPECT_EQ(W(1).HP, c.WantHP) << c.HP << " - " << c.Amount << " lethal " << c.Lethal;
    EXPECT_EQ(W(1).Status, c.WantStatus) << c.HP << " - " << c.Amount;
    EXPECT_EQ(party.HitMarkOf(1), c.WantMark) << c.HP << " - " << c.Amount;
  }
}

TEST_F(PartyFixture, TenthDamageRoundsHalvesToEven) {
  // 55 / 10 = 5.5 -> 6, 45 / 10 = 4.5 -> 4, 9 / 10 -> 1, 4 / 10 -> 0 (no damage, no mark).
  W(0).MaxHP = 55;
  W(0).HP = 55;
  W(1).MaxHP = 45;
  W(1).HP = 45;
  W(2).MaxHP = 4;
  W(2).HP = 4;
  party.DamageAllTenth(true);
  EXPECT_EQ(W(0).HP, 49);
  EXPECT_EQ(W(1).HP, 41);
  EXPECT_EQ(W(2).HP, 4);
  EXPECT_EQ(party.HitMarkOf(2), THitMark::None);

  // The loss is a tenth of MaxHP, not of the HP left: slot 0 still loses 6 with only 3 remaining,
  // and the non-lethal floor holds it at 1.
  W(0).HP = 3;
  W(1).HP = 4;
  party.DamageAllTenth(false);
  EXPECT_EQ(W(0).HP, 1);
  EXPECT_EQ(W(1).HP, 1);
  EXPECT_FALSE(party.AllDead());
  W(0).HP = 3;
  W(1).HP = 4;
  // A MaxHP of 9 costs 1, just the last HP of slot 2. With the earlier 4 it would lose nothing and
  // the party would not be all dead.
  W(2).MaxHP = 9;
  W(2).HP = 1;
  party.DamageAllTenth(true);
  EXPECT_TRUE(party.AllDead());
}

TEST_F(PartyFixture, HealingAndRevival) {
  W(0).HP = 0;
  W(0).Status = TWorkerStatus::Dead;
  W(1).HP = 20;
  W(1).Status = TWorkerStatus::Shock;
  W(2).HP = 7;
  // The dead are passed over and stay at 0, while the shocked worker is filled up like the Good
  // one.
  party.HealAll();
  EXPECT_EQ(W(0).HP, 0);
  EXPECT_EQ(W(1).HP, 50);
  EXPECT_EQ(W(2).HP, 50);

  W(1).HP = 20;
  W(2).HP = 7;
  // ReviveAll gives the dead worker 1 HP and ends Shock, but heals nobody: 20 and 7 stay as they
  // were.
  party.ReviveAll();
  for (int32_t slot = 0; slot < 3; ++slot) EXPECT_TRUE(party.IsGood(slot)) << slot;
  EXPECT_EQ(W(0).HP, 1);
  EXPECT_EQ(W(1).HP, 20);
  EXPECT_EQ(W(2).HP, 7);
}

TEST_F(PartyFixture, RandomGoodMemberDrawsUntilGood) {
  W(0).Status = TWorkerStatus::Dead;
  W(1).Status = TWorkerStatus::Shock;
  for (uint32_t seed = 0; seed < 200; ++seed) {
    // Only slot 2 is Good, so each draw of 0 or 1 is thrown away; a shocked worker is refused just
    // like a dead one.
    TRandom draw(seed);
    ASSERT_EQ(party.RandomGoodMember(draw), 2);
    // Each miss is one more Random(3).
    TRandom replay(seed);
    uint64_t draws = 1;
    while (replay.Random(3) != 2) ++draws;
    ASSERT_EQ(draw.Draws, draws) << seed;
  }
  W(2).Status = TWorkerStatus::Dead;
  TRandom none(7);
  // With nobody Good the -1 must come before any draw, because drawing until a Good one turns up
  // would never end.
  EXPECT_EQ(party.RandomGoodMember(none), -1);
  EXPECT_EQ(none.Draws, 0u);
}

TEST_F(PartyFixture, TextsAndQueries) {
  W(0).HP = 37;
  W(0).Exp = 45;
  W(2).Status = TWorkerStatus::Dead;
  W(1).Status = TWorkerStatus::Shock;
  EXPECT_EQ(party.HPText(0), "37/50");
  EXPECT_EQ(party.ExpText(0), "45/100");
  EXPECT_EQ(party.ClassText(0), "剣客");
  EXPECT_EQ(party.ClassText(2), "回復術士");
  EXPECT_EQ(party.StatusText(0), "GOOD");
  EXPECT_EQ(party.StatusText(1), "SHOCK");
  EXPECT_EQ(party.StatusText(2), "DEAD");
  EXPECT_EQ(party.NameText(1), W(1).Name);
  EXPECT_EQ(party.LevelText(1), "1");
  EXPECT_EQ(party.AttackText(1), "100");
  EXPECT_EQ(party.DefenceText(1), "25");
  EXPECT_EQ(party.SpeedText(1), "25");
  // A DEAD worker still counts for the class.
  EXPECT_TRUE(party.HasClass(TClass::Healer));
  EXPECT_FALSE(party.HasClass(TClass::Blaster));

  // ClearParty empties names and classes but leaves the old 37 HP in place, so HP above 0 does not
  // mean that a slot is filled.
  party.ClearParty();
  EXPECT_EQ(party.ClassText(0), "");
  EXPECT_EQ(party.NameText(0), "");
  EXPECT_FALSE(party.HasClass(TClass::Swordsman));
  EXPECT_EQ(W(0).HP, 37);
}

}  // namespace
}  // namespace quorvanel
