#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "party/battle_steps.h"

namespace quorvanel {
namespace {

using testing::CodeAttack;
using testing::CodeDefend;
using testing::FindSeed;
using testing::TFoe;

class EnemyActTest : public testing::TBattleTest {
 protected:
  void SetUp() override {
    TBattleTest::SetUp();
    // Three workers with room to take blows: 剣客, ガンナー, シーフ at level 1 with 999 HP.
    SetWorker(0, 70, 70);
    SetWorker(1, 100, 25);
    SetWorker(2, 60, 40);
    for (int32_t k = 0; k < 3; ++k) Command(k, CodeAttack, 0);
  }

  // The next draws, in order: {'t', n} a Random(3) target, {'v', n} a Random(2) variance,
  // {'f', n} the foreigner's Random(5).
  using TDraws = std::vector<std::pair<char, int32_t>>;

  static bool Draws(TRandom& r, const TDraws& draws) {
    for (const auto& [kind, value] : draws) {
      const int32_t range = kind == 't' ? 3 : kind == 'v' ? 2 : 5;
      if (r.Random(range) != value) return false;
    }
    return true;
  }

  void Steer(const TDraws& draws) {
    Rng().Seed = FindSeed([&](TRandom& r) { return Draws(r, draws); });
  }
};

TEST_F(EnemyActTest, AShockedEnemySitsOutOneTurnAndAnEnemyOutOfTheFightNone) {
  struct Case {
    TEnemyState State;
    TLines Lines;
    TEnemyState After;
  };
  for (const Case& c : {Case{TEnemyState::Shocked, {"暴漢Bは動けない"}, TEnemyState::Active},
                        Case{TEnemyState::Defeated, {}, TEnemyState::Defeated},
                        Case{TEnemyState::Absent, {}, TEnemyState::Absent}}) {
    SCOPED_TRACE(ToInt(c.State));
    Enemies().State[1] = c.State;
    const uint64_t draws = Rng().Draws;

    EXPECT_TRUE(Act(4).empty());

    EXPECT_EQ(BattleLog(), c.Lines);
    EXPECT_EQ(Enemies().State[1], c.After);
    EXPECT_EQ(Rng().Draws, draws);
  }

  // Back in the fight on the turn after.
  Enemies().State[1] = TEnemyState::Shocked;
  Act(4);
  Steer({{'t', 1}, {'v', 1}});
  EXPECT_EQ(Act(4), TCues({"+Damage"}));
  EXPECT_EQ(BattleLog(), TLines({"暴漢Bの攻撃", Name(1) + "に41ダメージ"}));
}

TEST_F(EnemyActTest, AnAttackRedrawsPastTheDeadButHitsTheShocked) {
  Kill(0);
  Kill(1);
  Members()[2].Status = TWorkerStatus::Shock;
  Members()[2].HP = 20;
  Steer({{'t', 0}, {'t', 1}, {'t', 0}, {'t', 2}, {'v', 0}});
  const uint64_t draws = Rng().Draws;

  EXPECT_EQ(Act(3), TCues({"+Damage"}));

  // 48 x 1.1 x 0.89999997 = 47.52 -> 48, less 40 div 2.
  EXPECT_EQ(BattleLog(), TLines({"暴漢Aの攻撃", Name(2) + "に28ダメージ", Name(2) + "は力尽きた"}));
  EXPECT_EQ(Rng().Draws, draws + 5);
  EXPECT_EQ(Members()[2].HP, 0);
  EXPECT_EQ(Members()[2].Status, TWorkerStatus::Dead);
}

TEST_F(EnemyActTest, AForeignerHealsAWoundedEnemyFourTimesInFiveElseShocksElseAttacks) {
  // The two enemies' HP (MaxHP 100), the GOOD workers, the draws and what comes of it.
  struct Case {
    std::string_view What;
    std::array<int32_t, 2> HP;
    std::array<TWorkerStatus, 3> Workers;
    TDraws Draws;
    TLines Lines;
    TCues Cues;
  };
  constexpr TWorkerStatus G = TWorkerStatus::Good;
  constexpr TWorkerStatus S = TWorkerStatus::Shock;
  constexpr TWorkerStatus D = TWorkerStatus::Dead;
  const std::vector<Case> cases = {
      // Nobody wounded: no Random(5); the first call only looks, the second picks worker 2.
      {"shock",
       {100, 100},
       {G, G, G},
       {{'t', 0}, {'t', 2}},
       {"外人のショック", "w2はビリッときた"},
       {"+Elec"}},
      // The partner one short of full.
      {"heal partner",
       {99, 100},
       {G, G, G},
       {{'f', 1}},
       {"外人の回復術", "暴漢は全快した"},
       {"+Kaihuku"}},
      {"heal partner",
       {60, 100},
       {G, G, G},
       {{'f', 4}},
       {"外人の回復術", "暴漢は全快した"},
       {"+Kaihuku"}},
      // The lower HP of two wounded; the healer itself.
      {"heal self",
       {60, 50},
       {G, G, G},
       {{'f', 2}},
       {"外人の回復術", "外人は全快した"},
       {"+Kaihuku"}},
      // One chance in five to pass the heal by.
      {"shock",
       {60, 100},
       {G, S, G},
       {{'f', 0}, {'t', 1}, {'t', 0}, {'t', 0}},
       {"外人のショック", "w0はビリッときた"},
       {"+Elec"}},
      // Nobody GOOD: an attack, the SHOCKed can be hit.
      {"attack",
       {100, 100},
       {S, D, S},
       {{'t', 1}, {'t', 2}, {'v', 1}},
       {"外人の攻撃", "w2に33ダメージ"},
       {"+Damage"}},
      {"attack",
       {60, 100},
       {D, S, D},
       {{'f', 0}, {'t', 1}, {'v', 1}},
       {"外人の攻撃", "w1に41ダメージ"},
       {"+Damage"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.What) + " " + std::to_string(c.HP[0]) + "/" +
                 std::to_string(c.HP[1]));
    SetEnemy(0, TFoe{"暴漢", KindThug, 1, c.HP[0], 100});
    SetEnemy(1, TFoe{"外人", KindForeigner, 1, c.HP[1], 100});
    for (int32_t k = 0; k < 3; ++k) {
      Members()[static_cast<std::size_t>(k)].Name = "w" + std::to_string(k);
      const TWorkerStatus status = c.Workers[static_cast<std::size_t>(k)];
      Members()[static_cast<std::size_t>(k)].Status = status;
      Members()[static_cast<std::size_t>(k)].HP = status == D ? 0 : 999;
    }
    Steer(c.Draws);
    const uint64_t draws = Rng().Draws;

    EXPECT_EQ(Act(4), c.Cues);

    EXPECT_EQ(BattleLog(), c.Lines);
    EXPECT_EQ(Rng().Draws, draws + c.Draws.size());
    if (c.What == "shock") {
      const auto victim = static_cast<std::size_t>(c.Lines[1][1] - '0');
      EXPECT_EQ(Members()[victim].Status, TWorkerStatus::Shock);
      EXPECT_EQ(Members()[victim].HP, 999);
    } else if (c.What.starts_with("heal")) {
      EXPECT_EQ(Enemies().HP[c.What == "heal self" ? 1 : 0], 100);
    }
    // Nobody is healed but the one chosen.
    if (c.What != "heal partner") {
      EXPECT_EQ(Enemies().HP[0], c.HP[0]);
    }
  }
}

TEST_F(EnemyActTest, ATerroristAttacksUntilHurtThenBlastsEveryoneItselfIncluded) {
  SetEnemy(0, TFoe{"テロリスト", KindTerrorist, 1, 50, 50, 48});
  SetEnemy(1, TFoe{"暴漢B", KindThug, 1, 999, 999, 48, 48, 50, TEnemyState::Absent});
  WallIn(4, 5);
  Steer({{'t', 0}, {'v', 1}});

  EXPECT_EQ(Act(3), TCues({"+Damage"}));
  EXPECT_EQ(BattleLog(), TLines({"テロリストの攻撃", Name(0) + "に18ダメージ"}));
  EXPECT_EQ(Cell(4, 5).WallN, TSide::Wall);

  // Hurt now: a blast at every living worker, a defending one too, then at the group.
  Enemies().HP[0] = 40;
  Kill(1);
  Command(2, CodeDefend);
  Steer({{'v', 1}, {'v', 0}});
  uint64_t draws = Rng().Draws;
  EXPECT_EQ(Act(3), TCues({"+Happa"}));
  EXPECT_EQ(BattleLog(), TLines({"テロリストのダイナマイト", Name(0) + "に8ダメージ",
                                 Name(2) + "に19ダメージ"}));
  EXPECT_EQ(Rng().Draws, draws + 2);
  EXPECT_EQ(Enemies().HP[0], 40 - 25);
  EXPECT_EQ(Enemies().State[0], TEnemyState::Active);
  EXPECT_TRUE(AllSidesOpen(4, 5));

  // The second throw is its last.
  Steer({{'v', 0}, {'v', 0}});
  draws = Rng().Draws;
  EXPECT_EQ(Act(3), TCues({"+Happa"}));
  EXPECT_EQ(BattleLog(), TLines({"テロリストのダイナマイト", Name(0) + "に4ダメージ",
                                 Name(2) + "に19ダメージ", "テロリストは力尽きた"}));
  EXPECT_EQ(Rng().Draws, draws + 2);
  EXPECT_EQ(Enemies().HP[0], -10);
  EXPECT_EQ(Enemies().State[0], TEnemyState::Defeated);

  // With the lines read, the battle is won.
  Cues("1");
  EXPECT_EQ(Cues(), TCues({"-Sentou"}));
  EXPECT_EQ(BattleLog().front(), "戦闘に勝利した");
}

TEST_F(EnemyActTest, ABlastFellsWorkersAndThePartnerButLeavesTheBeatenAlone) {
  // Workers 0 and 2 cannot take it; each enemy fighting loses half its MaxHP.
  struct Case {
    TEnemyState Partner;
    int32_t PartnerHP;
    TLines After;
    int32_t HPAfter;
  };
  for (const Case& c :
       {Case{TEnemyState::Active, 50, {"暴漢Bは力尽きた"}, 0},
        Case{TEnemyState::Shocked, 51, {}, 1}, Case{TEnemyState::Defeated, -5, {}, -5}}) {
    SCOPED_TRACE(ToInt(c.Partner));
    Members()[0].HP = 8;
    Members()[0].Status = TWorkerStatus::Good;
    Members()[2].HP = 3;
    Members()[2].Status = TWorkerStatus::Good;
    SetEnemy(0, TFoe{"テロリスト", KindTerrorist, 1, 90, 100, 48});
    SetEnemy(1, TFoe{"暴漢B", KindThug, 1, c.PartnerHP, 100, 48, 48, 50, c.Partner});
    Steer({{'v', 1}, {'v', 1}, {'v', 1}});

    EXPECT_EQ(Act(3), TCues({"+Happa"}));

    TLines want = {"テロリストのダイナマイト", Name(0) + "に8ダメージ",  Name(0) + "は力尽きた",
                   Name(1) + "に31ダメージ",   Name(2) + "に23ダメージ", Name(2) + "は力尽きた"};
    want.insert(want.end(), c.After.begin(), c.After.end());
    EXPECT_EQ(BattleLog(), want);
    EXPECT_EQ(Enemies().HP, (std::array<int32_t, 2>{40, c.HPAfter}));
    EXPECT_EQ(Members()[0].Status, TWorkerStatus::Dead);
    EXPECT_EQ(Members()[2].Status, TWorkerStatus::Dead);
  }
}

TEST_F(EnemyActTest, ARevolutionaryStrikesTwiceAndSoundsByHowManyBlowsHurt) {
  // Against the 剣客 (Defence 70, or 80 here to let the low blow miss): 48 x 0.9 gives 43 or 39.
  struct Case {
    int32_t Defence;
    int32_t First, Second;
    TLines Hits;
    TCues Cues;
  };
  const std::vector<Case> cases = {
      {70, 1, 0, {"w0に8ダメージ", "w0に4ダメージ"}, {"+Damage2"}},
      {80, 1, 0, {"w0に3ダメージ", "w0には当たらなかったらしい"}, {"+Damage"}},
      {80, 0, 1, {"w0には当たらなかったらしい", "w0に3ダメージ"}, {"+Damage"}},
      {80, 0, 0, {"w0には当たらなかったらしい", "w0には当たらなかったらしい"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Defence) + " " + std::to_string(c.First) +
                 std::to_string(c.Second));
    Members()[0].Name = "w0";
    SetWorker(0, 70, c.Defence);
    SetEnemy(0, TFoe{"革命家", KindRevolutionary, 1, 999, 999, 48});
    Steer({{'t', 0}, {'v', c.First}, {'v', c.Second}});
    const uint64_t draws = Rng().Draws;

    EXPECT_EQ(Act(3), c.Cues);

    TLines want = {"革命家の攻撃"};
    want.insert(want.end(), c.Hits.begin(), c.Hits.end());
    EXPECT_EQ(BattleLog(), want);
    EXPECT_EQ(Rng().Draws, draws + 3);
  }
}

TEST_F(EnemyActTest, ADoubleAttackThatFellsItsTargetRedrawsOrStops) {
  SetEnemy(0, TFoe{"革命家", KindRevolutionary, 1, 999, 999, 48});
  // Worker 1 (Defence 25) falls to the first blow; the second goes to a worker drawn anew.
  Kill(0);
  Members()[1].HP = 30;
  Steer({{'t', 1}, {'v', 1}, {'t', 1}, {'t', 0}, {'t', 2}, {'v', 0}});
  uint64_t draws = Rng().Draws;

  EXPECT_EQ(Act(3), TCues({"+Damage2"}));

  EXPECT_EQ(BattleLog(), TLines({"革命家の攻撃", Name(1) + "に31ダメージ", Name(1) + "は力尽きた",
                                 Name(2) + "に19ダメージ"}));
  EXPECT_EQ(Rng().Draws, draws + 6);
  EXPECT_EQ(Members()[2].HP, 999 - 19);

  // Worker 2 is the last standing and falls to the first blow: no second one.
  Members()[2].HP = 23;
  Steer({{'t', 0}, {'t', 2}, {'v', 1}});
  draws = Rng().Draws;

  EXPECT_EQ(Act(3), TCues({"+Damage"}));

  EXPECT_EQ(BattleLog(),
            TLines({"革命家の攻撃", Name(2) + "に23ダメージ", Name(2) + "は力尽きた"}));
  EXPECT_EQ(Rng().Draws, draws + 3);

  // The battle is lost once the lines are read.
  Cues("1");
  EXPECT_EQ(Cues(), TCues({"-Sentou"}));
  EXPECT_EQ(BattleLog(), TLines({"全滅した"}));
  EXPECT_EQ(State().BattlePhase, 8);
}

TEST_F(EnemyActTest, HitsAndShocksMarkTheWorkerForTheStatusPanel) {
  // Called straight: the status panel drawn after a frame clears the marks it shows.
  struct Case {
    int32_t Kind;
    int32_t Defence;
    THitMark Mark;
  };
  for (const Case& c : {Case{KindThug, 70, THitMark::Hit}, Case{KindThug, 200, THitMark::None},
                        Case{KindForeigner, 70, THitMark::Shocked}}) {
    SCOPED_TRACE(c.Kind);
    SetWorker(0, 70, c.Defence);
    SetEnemy(0, TFoe{"敵", c.Kind, 1, 999, 999, 48});
    Sim.Game.Workers.ClearHitMarks();
    // A foreigner beside no wounded enemy: the looking call, then the victim.
    if (c.Kind == KindForeigner) {
      Steer({{'t', 0}, {'t', 0}});
    } else {
      Steer({{'t', 0}, {'v', 1}});
    }

    EnemyAct(Sim.Game, 0);

    EXPECT_EQ(Members()[0].HitMark, c.Mark);
    EXPECT_EQ(Members()[1].HitMark, THitMark::None);
  }
}

}  // namespace
}  // namespace quorvanel
