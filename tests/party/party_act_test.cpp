/*
 * Plays single worker turns in a battle and checks what each leaves behind: the cues returned, the
 * log lines, the HP and status on both sides, and the random draws used. A test gives a worker a
 * command, has it act and compares the result. Where chance matters, a seed is first searched for
 * whose coming draws have the wanted outcome, which makes the damage figures exact. Draws are
 * counted because one too many or too few would shift what later turns get from the same stream.
 */
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "party/battle_steps.h"

namespace quorvanel {
namespace {

using testing::CodeAttack;
using testing::CodeDefend;
using testing::CodeDynamite;
using testing::CodeHeal;
using testing::CodeShock;
using testing::FindSeed;
using testing::TFoe;

class PartyActTest : public testing::TBattleTest {};

// The shock uses up the turn and ends with it, without a cue, damage or a draw. The second Act(0)
// attacks with no new Command, so the order given before the lost turn still stands.
TEST_F(PartyActTest, AShockedWorkerLosesExactlyOneAction) {
  SetWorker(0, 70, 70);
  Members()[0].Status = TWorkerStatus::Shock;
  Command(0, CodeAttack, 0);
  const uint64_t draws = Rng().Draws;

  EXPECT_TRUE(Act(0).empty());

  EXPECT_EQ(BattleLog(), TLines({Name(0) + "は動けない"}));
  EXPECT_EQ(Members()[0].Status, TWorkerStatus::Good);
  EXPECT_EQ(Enemies().HP[0], 999);
  EXPECT_EQ(Rng().Draws, draws);
  EXPECT_EQ(State().BattleCursor, 1);

  // The next turn is its own again.
  Rng().Seed = FindSeed([](TRandom& r) { return testing::Variances(r, {1}); });
  EXPECT_EQ(Act(0), TCues({"+Attack"}));
  EXPECT_EQ(BattleLog(), TLines({Name(0) + "の攻撃", "暴漢Aに46ダメージ"}));
}

// A dead worker's attack or heal order is passed over, and codes 0 and 6 have no action even for a
// worker who is Good. Neither may log, sound or draw.
TEST_F(PartyActTest, ADeadWorkerAndTheUnusedCodesDoNothing) {
  struct Case {
    TWorkerStatus Status;
    uint8_t Command;
  };
  for (const Case& c : {Case{TWorkerStatus::Dead, CodeAttack}, Case{TWorkerStatus::Dead, CodeHeal},
                        Case{TWorkerStatus::Good, 0}, Case{TWorkerStatus::Good, 6}}) {
    SCOPED_TRACE(c.Command);
    SetWorker(1, 70, 70, 50, c.Status);
    Command(1, c.Command, 0);
    const uint64_t draws = Rng().Draws;

    EXPECT_TRUE(Act(1).empty());

    EXPECT_TRUE(BattleLog().empty());
    EXPECT_EQ(Members()[1].Status, c.Status);
    EXPECT_EQ(Enemies().HP, (std::array<int32_t, 2>{999, 999}));
    EXPECT_EQ(Rng().Draws, draws);
  }
}

TEST_F(PartyActTest, AnAttackOnABeatenEnemyTurnsSilentlyToOneStillFighting) {
  // The enemies' states, the chosen target and the Random(2) draws that find a new one.
  struct Case {
    TEnemyState First, Second;
    int32_t Target;
    std::vector<int32_t> Redraws;
    int32_t Struck;
  };
  // The first row aims at beaten enemy 0: Random(2) gives 0 twice, which is refused, then 1, so
  // enemy 1 is struck. The third row shows that a Shocked enemy still counts as fighting.
  const std::vector<Case> cases = {
      {TEnemyState::Defeated, TEnemyState::Active, 0, {0, 0, 1}, 1},
      {TEnemyState::Active, TEnemyState::Absent, 1, {0}, 0},
      {TEnemyState::Shocked, TEnemyState::Defeated, 1, {1, 0}, 0},
      // A target still fighting draws nothing.
      {TEnemyState::Active, TEnemyState::Shocked, 1, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Redraws.size());
    // The rows share one fixture, so HP is refilled; otherwise an earlier row's 46 could still be
    // missing at the 999 - 46 check.
    Enemies().HP = {999, 999};
    Enemies().State = {c.First, c.Second};
    SetWorker(2, 70, 70);
    Command(2, CodeAttack, c.Target);
    // The seed has to give the target redraws first and the damage variance after them, the order
    // in which the act draws.
    Rng().Seed = FindSeed([&](TRandom& r) {
      for (const int32_t draw : c.Redraws) {
        if (r.Random(2) != draw) return false;
      }
      return testing::Variances(r, {1});
    });
    const uint64_t draws = Rng().Draws;

    EXPECT_EQ(Act(2), TCues({"+Attack"}));

    const std::string struck = Enemies().Name[static_cast<std::size_t>(c.Struck)];
    EXPECT_EQ(BattleLog(), TLines({Name(2) + "の攻撃", struck + "に46ダメージ"}));
    // The enemy found is written back as the worker's target, not just used for this blow.
    EXPECT_EQ(State().BattleTarget[2], c.Struck);
    EXPECT_EQ(Enemies().HP[static_cast<std::size_t>(c.Struck)], 999 - 46);
    // One draw for each redraw plus one for the variance: the first row takes 3 + 1 = 4.
    EXPECT_EQ(Rng().Draws, draws + c.Redraws.size() + 1);
  }
}

// With the variance fixed the blow does 46. From 46 HP that leaves 0 and beats the enemy; from 47
// it leaves 1 and the enemy stays Active, with no third log line.
TEST_F(PartyActTest, AnAttackThatBringsAnEnemyBelowOneHPBeatsIt) {
  for (const int32_t hp : {46, 47}) {
    SCOPED_TRACE(hp);
    SetEnemy(0, TFoe{"暴漢A", KindThug, 1, hp, 50});
    SetWorker(0, 70, 70);
    Command(0, CodeAttack, 0);
    Rng().Seed = FindSeed([](TRandom& r) { return testing::Variances(r, {1}); });

    EXPECT_EQ(Act(0), TCues({"+Attack"}));

    TLines want = {Name(0) + "の攻撃", "暴漢Aに46ダメージ"};
    if (hp == 46) want.push_back("暴漢Aをやっつけた");
    EXPECT_EQ(BattleLog(), want);
    EXPECT_EQ(Enemies().HP[0], hp - 46);
    EXPECT_EQ(Enemies().State[0], hp == 46 ? TEnemyState::Defeated : TEnemyState::Active);
  }
}

TEST_F(PartyActTest, DefendingOnlySaysSo) {
  Command(1, CodeDefend);
  const uint64_t draws = Rng().Draws;

  EXPECT_TRUE(Act(1).empty());

  EXPECT_EQ(BattleLog(), TLines({Name(1) + "は身を守っている"}));
  EXPECT_EQ(Rng().Draws, draws);
}

// Only Active enemies change state and get a log line; one already Shocked, Defeated or Absent
// keeps its state. The last row has nobody to stop, yet the cue and the opening line still come.
TEST_F(PartyActTest, AShockStopsEveryActiveEnemyAndAlwaysSounds) {
  struct Case {
    TEnemyState First, Second;
    TLines Zapped;
  };
  const std::vector<Case> cases = {
      {TEnemyState::Active, TEnemyState::Active, {"暴漢Aはビリッときた", "暴漢Bはビリッときた"}},
      {TEnemyState::Shocked, TEnemyState::Active, {"暴漢Bはビリッときた"}},
      {TEnemyState::Active, TEnemyState::Absent, {"暴漢Aはビリッときた"}},
      {TEnemyState::Shocked, TEnemyState::Defeated, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Zapped.size());
    RecruitParty({TClass::Shocker, TClass::Swordsman, TClass::Swordsman});
    Enemies().State = {c.First, c.Second};
    Command(0, CodeShock);
    const uint64_t draws = Rng().Draws;

    EXPECT_EQ(Act(0), TCues({"+Elec"}));

    TLines want = {Name(0) + "のショック"};
    want.insert(want.end(), c.Zapped.begin(), c.Zapped.end());
    EXPECT_EQ(BattleLog(), want);
    const auto after = [](TEnemyState s) {
      return s == TEnemyState::Active ? TEnemyState::Shocked : s;
    };
    EXPECT_EQ(Enemies().State, (std::array<TEnemyState, 2>{after(c.First), after(c.Second)}));
    EXPECT_EQ(Enemies().HP, (std::array<int32_t, 2>{999, 999}));
    EXPECT_EQ(Rng().Draws, draws);
  }
}

TEST_F(PartyActTest, DynamiteHitsEachEnemyWithItsOwnVarianceThenThePartyAndTheWalls) {
  RecruitParty({TClass::Blaster, TClass::Swordsman, TClass::Thief});
  WallIn(4, 5);
  // The thrower has no more than the tenth it loses; worker 2 was dead already.
  Members()[0].HP = 5;
  Kill(2);
  Command(0, CodeDynamite);
  // Variances are drawn in enemy order: the 1 gives 暴漢A 21 damage, the 0 gives 暴漢B 16.
  Rng().Seed = FindSeed([](TRandom& r) { return testing::Variances(r, {1, 0}); });
  const uint64_t draws = Rng().Draws;

  EXPECT_EQ(Act(0), TCues({"+Happa"}));

  // The enemies are logged before the party, and a worker is mentioned only when it falls: worker
  // 1 loses 5 of its 50 HP unlogged, and worker 2, already dead, is not reported again.
  EXPECT_EQ(BattleLog(), TLines({Name(0) + "のダイナマイト", "暴漢Aに21ダメージ",
                                 "暴漢Bに16ダメージ", Name(0) + "は力尽きた"}));
  EXPECT_EQ(Enemies().HP, (std::array<int32_t, 2>{999 - 21, 999 - 16}));
  EXPECT_EQ(Rng().Draws, draws + 2);
  EXPECT_EQ(Members()[0].HP, 0);
  EXPECT_EQ(Members()[0].Status, TWorkerStatus::Dead);
  EXPECT_EQ(Members()[1].HP, 45);
  EXPECT_EQ(Members()[2].HP, 0);
  EXPECT_TRUE(AllSidesOpen(4, 5));
}

// Enemy 0 has exactly the 21 HP the blast takes, so it falls. Enemy 1 has a defence of 100 and is
// missed.
TEST_F(PartyActTest, DynamiteBeatsOrMissesAndPassesOverEnemiesOutOfTheFight) {
  RecruitParty({TClass::Blaster, TClass::Swordsman, TClass::Thief});
  SetEnemy(0, TFoe{"テロリストA", KindTerrorist, 1, 21, 50, 48, 48});
  SetEnemy(1, TFoe{"テロリストB", KindTerrorist, 1, 50, 50, 48, 100});
  Command(0, CodeDynamite);
  Rng().Seed = FindSeed([](TRandom& r) { return testing::Variances(r, {1, 1}); });

  EXPECT_EQ(Act(0), TCues({"+Happa"}));

  EXPECT_EQ(BattleLog(),
            TLines({Name(0) + "のダイナマイト", "テロリストAに21ダメージ",
                    "テロリストAをやっつけた", "テロリストBには当たらなかったらしい"}));
  EXPECT_EQ(Enemies().State[0], TEnemyState::Defeated);
  EXPECT_EQ(Enemies().HP[1], 50);
  EXPECT_EQ(Members()[0].HP, 45);

  // Only the enemy still fighting draws a variance now.
  const uint64_t draws = Rng().Draws;
  EXPECT_EQ(Act(0), TCues({"+Happa"}));
  EXPECT_EQ(BattleLog(),
            TLines({Name(0) + "のダイナマイト", "テロリストBには当たらなかったらしい"}));
  // A miss still uses up its variance draw, so the count is 1 and not 0.
  EXPECT_EQ(Rng().Draws, draws + 1);
  EXPECT_EQ(Enemies().HP[0], 0);
}

// Full HP is 50 here, so both living rows end there, from 10 and from 49. Healing a dead worker
// still logs the attempt, but gives no cue.
TEST_F(PartyActTest, HealingRestoresTheLivingKeepsShockAndNeverRevives) {
  struct Case {
    TWorkerStatus Status;
    int32_t HP;
  };
  for (const Case& c : {Case{TWorkerStatus::Shock, 10}, Case{TWorkerStatus::Good, 49},
                        Case{TWorkerStatus::Dead, 0}}) {
    SCOPED_TRACE(ToInt(c.Status));
    RecruitParty({TClass::Healer, TClass::Swordsman, TClass::Thief});
    Members()[2].Status = c.Status;
    Members()[2].HP = c.HP;
    Command(0, CodeHeal, 2);
    const uint64_t draws = Rng().Draws;

    const TCues cues = Act(0);

    if (c.Status == TWorkerStatus::Dead) {
      EXPECT_TRUE(cues.empty());
      EXPECT_EQ(BattleLog(), TLines({Name(0) + "の回復術", Name(2) + "には効果がない"}));
      EXPECT_EQ(Members()[2].HP, 0);
    } else {
      EXPECT_EQ(cues, TCues({"+Kaihuku"}));
      EXPECT_EQ(BattleLog(), TLines({Name(0) + "の回復術", Name(2) + "は全快した"}));
      EXPECT_EQ(Members()[2].HP, 50);
    }
    EXPECT_EQ(Members()[2].Status, c.Status);
    EXPECT_EQ(Rng().Draws, draws);
  }

  // The healer may take itself.
  RecruitParty({TClass::Healer, TClass::Swordsman, TClass::Thief});
  Members()[0].HP = 3;
  Command(0, CodeHeal, 0);
  EXPECT_EQ(Act(0), TCues({"+Kaihuku"}));
  EXPECT_EQ(BattleLog(), TLines({Name(0) + "の回復術", Name(0) + "は全快した"}));
  EXPECT_EQ(Members()[0].HP, 50);
}

TEST_F(PartyActTest, AHitAndAShockMarkTheEnemyForItsPanel) {
  // Called straight: the panels drawn after a frame clear the marks they show.
  struct Case {
    uint8_t Command;
    int32_t Defence;
    std::array<THitMark, 2> Marks;
  };
  // Against a defence of 200 the attack leaves no mark, so being aimed at is not enough. The shock
  // marks both enemies although the command names only target 0.
  for (const Case& c : {Case{CodeAttack, 48, {THitMark::Hit, THitMark::None}},
                        Case{CodeAttack, 200, {THitMark::None, THitMark::None}},
                        Case{CodeShock, 48, {THitMark::Shocked, THitMark::Shocked}}}) {
    SCOPED_TRACE(c.Command);
    RecruitParty({TClass::Shocker, TClass::Swordsman, TClass::Swordsman});
    SetEnemy(0, TFoe{"暴漢A", KindThug, 1, 999, 999, 48, c.Defence});
    Enemies().ClearHitMarks();
    Command(0, c.Command, 0);

    PartyAct(Sim.Game, 0);

    EXPECT_EQ(Enemies().HitMark, c.Marks);
  }
}

}  // namespace
}  // namespace quorvanel
