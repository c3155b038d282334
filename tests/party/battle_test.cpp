#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "battle_fixture.h"
#include "party/battle_rules.h"
#include "view/message_window.h"
#include "view/screen_layout.h"

namespace quorvanel {
namespace {

using testing::CodeAttack;
using testing::CodeDefend;
using testing::CodeDynamite;
using testing::CodeHeal;
using testing::CodeShock;
using testing::CodeWarp;
using testing::FindSeed;
using testing::TFoe;

class BattleTest : public testing::TBattleTest {
 protected:
  // The pixels of `a` and `b` in the rectangle, less the rows top..bottom-1 of `hole`, agree.
  static bool SameRegion(const TCanvas& a, const TCanvas& b, TRect rect, TRect hole = {}) {
    for (int32_t y = rect.Top; y < rect.Bottom; ++y) {
      for (int32_t x = rect.Left; x < rect.Right; ++x) {
        const bool inHole = x >= hole.Left && x < hole.Right && y >= hole.Top && y < hole.Bottom;
        if (!inHole && a.Pixel(x, y) != b.Pixel(x, y)) return false;
      }
    }
    return true;
  }

  // Log lines "line 1" to "line <count>".
  void FillLog(int32_t count) {
    BattleLog().clear();
    for (int32_t i = 1; i <= count; ++i) BattleLog().push_back("line " + std::to_string(i));
  }
};

TEST(BattleRulesTest, HitVarianceIsOneDrawOfTwoSinglePrecisionValues) {
  struct Case {
    int32_t Draw;
    float Value;
  };
  for (const Case& c : {Case{0, 0.89999997615814208984375f}, Case{1, 1.0f}}) {
    SCOPED_TRACE(c.Draw);
    TRandom rng(FindSeed([&](TRandom& r) { return r.Random(2) == c.Draw; }));
    TRandom after = rng;
    after.Random(2);

    const float value = HitVariance(rng);

    EXPECT_EQ(value, c.Value);
    EXPECT_EQ(rng.Draws, 1u);
    EXPECT_EQ(rng.Seed, after.Seed);
  }
}

TEST(BattleRulesTest, CommandNamesAreTheMenuWords) {
  struct Case {
    int32_t Code;
    std::string Word;
  };
  for (const Case& c : {Case{1, "攻撃"}, Case{2, "防御"}, Case{3, "ワープ"}, Case{4, "ショック"},
                        Case{5, "ダイナマイト"}, Case{7, "回復"}}) {
    EXPECT_EQ(CommandName(c.Code), c.Word) << c.Code;
  }
}

// Every damage example of the two sides in one table: the striker, its attack, the defence of
// the one struck, the variance drawn (1 full, 0 low), whether the one struck defends, and the
// damage (0: a miss).
TEST_F(BattleTest, DamageOfEveryBlowAndBlast) {
  enum class TBlow { WorkerAttack, WorkerDynamite, EnemyAttack, EnemyDouble, EnemyDynamite };
  struct Case {
    TBlow Blow;
    int32_t Attack;
    int32_t Defence;
    int32_t Variance;
    bool Defending;
    int32_t Damage;
  };
  // clang-format off
  const std::vector<Case> cases = {
      // 剣客 at level 1 against a floor-1 enemy.
      {TBlow::WorkerAttack,    70, 48, 1, false, 46},
      {TBlow::WorkerAttack,    70, 48, 0, false, 39},
      // 発破 at level 1: dynamite, then its plain attack.
      {TBlow::WorkerDynamite,  50, 48, 1, false, 21},
      {TBlow::WorkerDynamite,  50, 48, 0, false, 16},
      {TBlow::WorkerAttack,    50, 48, 1, false, 26},
      {TBlow::WorkerAttack,    50, 48, 0, false, 21},
      // 回復術士 against a floor-5 enemy of level 4: always a miss.
      {TBlow::WorkerAttack,    30, 64, 1, false, 0},
      {TBlow::WorkerAttack,    30, 64, 0, false, 0},
      // 55 x 0.89999997... = 49.49999...: an exact 0.9 would give 50.
      {TBlow::WorkerAttack,    55, 0,  0, false, 49},
      // 45 x 0.9 is 40.5 in extended precision, and the half goes to the even 40.
      {TBlow::WorkerDynamite,  45, 0,  1, false, 40},
      // A floor-1 enemy against a 剣客 at level 1, standing and defending.
      {TBlow::EnemyAttack,     48, 70, 1, false, 18},
      {TBlow::EnemyAttack,     48, 70, 0, false, 13},
      {TBlow::EnemyAttack,     48, 70, 1, true,  9},
      {TBlow::EnemyAttack,     48, 70, 0, true,  6},
      // 35 x 1.1 is 38.5: halves go to the even neighbour.
      {TBlow::EnemyAttack,     35, 0,  1, false, 38},
      // Halved after the defence is taken off: 33 - 35 < 0 stays a miss.
      {TBlow::EnemyAttack,     30, 70, 1, true,  0},
      // Both blows of a double attack, 0.9 of the attack each.
      {TBlow::EnemyDouble,     48, 70, 1, false, 8},
      {TBlow::EnemyDouble,     48, 70, 0, false, 4},
      {TBlow::EnemyDouble,     48, 70, 1, true,  4},
      {TBlow::EnemyDouble,     48, 70, 0, true,  2},
      // Defending is no help against dynamite.
      {TBlow::EnemyDynamite,   48, 70, 1, true,  8},
      {TBlow::EnemyDynamite,   48, 70, 0, true,  4},
      {TBlow::EnemyDynamite,   48, 70, 0, false, 4},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.Blow)) + ": " + std::to_string(c.Attack) +
                 " vs " + std::to_string(c.Defence) + " variance " + std::to_string(c.Variance) +
                 (c.Defending ? " defending" : ""));
    RecruitParty({TClass::Swordsman, TClass::Gunner, TClass::Thief});
    SetEnemy(1, TFoe{"暴漢B", KindThug, 1, 999, 999, 48, 48, 50, TEnemyState::Absent});
    const bool workerStrikes = c.Blow == TBlow::WorkerAttack || c.Blow == TBlow::WorkerDynamite;
    const int32_t hpBefore = 999;
    uint64_t draws = 0;
    if (workerStrikes) {
      SetWorker(0, c.Attack, 50);
      SetEnemy(0, TFoe{"暴漢A", KindThug, 1, hpBefore, hpBefore, 48, c.Defence});
      Command(0, c.Blow == TBlow::WorkerAttack ? CodeAttack : CodeDynamite, 0);
      Rng().Seed = FindSeed([&](TRandom& r) { return testing::Variances(r, {c.Variance}); });
      draws = 1;
    } else {
      SetWorker(0, 50, c.Defence);
      Command(0, c.Defending ? CodeDefend : CodeAttack, 0);
      if (c.Blow == TBlow::EnemyDynamite) {
        // Only the one worker left standing is in the blast.
        Kill(1);
        Kill(2);
        SetEnemy(0, TFoe{"テロリスト", KindTerrorist, 1, 998, 999, c.Attack});
        Rng().Seed = FindSeed([&](TRandom& r) { return testing::Variances(r, {c.Variance}); });
        draws = 1;
      } else if (c.Blow == TBlow::EnemyAttack) {
        SetEnemy(0, TFoe{"暴漢A", KindThug, 1, 999, 999, c.Attack});
        Rng().Seed = FindSeed(
            [&](TRandom& r) { return r.Random(3) == 0 && testing::Variances(r, {c.Variance}); });
        draws = 2;
      } else {
        SetEnemy(0, TFoe{"革命家", KindRevolutionary, 1, 999, 999, c.Attack});
        Rng().Seed = FindSeed([&](TRandom& r) {
          return r.Random(3) == 0 && testing::Variances(r, {c.Variance, c.Variance});
        });
        draws = 3;
      }
    }
    const uint64_t drawsBefore = Rng().Draws;

    const TCues cues = Act(workerStrikes ? 0 : 3);

    EXPECT_EQ(Rng().Draws - drawsBefore, draws);
    const std::string struck = workerStrikes ? "暴漢A" : Name(0);
    const std::string hit = c.Damage > 0 ? struck + "に" + std::to_string(c.Damage) + "ダメージ"
                                         : struck + "には当たらなかったらしい";
    TLines lines;
    TCues wantCues;
    int32_t hpAfter = hpBefore - c.Damage;
    switch (c.Blow) {
      case TBlow::WorkerAttack:
        lines = {Name(0) + "の攻撃", hit};
        if (c.Damage > 0) wantCues = {"+Attack"};
        break;
      case TBlow::WorkerDynamite:
        lines = {Name(0) + "のダイナマイト", hit};
        wantCues = {"+Happa"};
        break;
      case TBlow::EnemyAttack:
        lines = {"暴漢Aの攻撃", hit};
        if (c.Damage > 0) wantCues = {"+Damage"};
        break;
      case TBlow::EnemyDouble:
        lines = {"革命家の攻撃", hit, hit};
        if (c.Damage > 0) wantCues = {"+Damage2"};
        hpAfter = hpBefore - 2 * c.Damage;
        break;
      case TBlow::EnemyDynamite:
        lines = {"テロリストのダイナマイト", hit};
        wantCues = {"+Happa"};
        break;
    }
    EXPECT_EQ(BattleLog(), lines);
    EXPECT_EQ(cues, wantCues);
    if (workerStrikes) {
      EXPECT_EQ(Enemies().HP[0], hpAfter);
      EXPECT_EQ(Enemies().State[0], TEnemyState::Active);
    } else {
      EXPECT_EQ(Members()[0].HP, hpAfter);
      EXPECT_EQ(Members()[0].Status, TWorkerStatus::Good);
    }
  }
}

TEST_F(BattleTest, TheOpeningLineShowsOverTheDungeonAndAnyDigitStartsTheFight) {
  for (const std::string_view digit : {"0", "4", "9"}) {
    SCOPED_TRACE(digit);
    // The dungeon as walking draws it, standing still.
    State().BattlePhase = 0;
    ASSERT_TRUE(Cues().empty());
    const TCanvas walking = Sim.Surface.LastFrame();
    State().BattlePhase = 1;
    State().BattleCursor = 2;
    const uint64_t draws = Rng().Draws;

    EXPECT_TRUE(Cues().empty());

    EXPECT_EQ(Lines(1), TLines({"ここって治安が悪いねぇ。。。"}));
    EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::ViewMiddle));
    EXPECT_EQ(State().BattlePhase, 1);
    // Centred: the image is the one a centred window of that line makes.
    const TCanvas window = Sim.Session.Painter.MessageImage;
    EXPECT_EQ(WindowLines(), 1);
    RenderMessageWindow(Sim.Session.Painter.MessageImage, Sim.Game.State.MessageLines, 1, false);
    EXPECT_FALSE(SameRegion(window, Sim.Session.Painter.MessageImage, window.ClipRect()));
    RenderMessageWindow(Sim.Session.Painter.MessageImage, Sim.Game.State.MessageLines, 1, true);
    EXPECT_TRUE(SameRegion(window, Sim.Session.Painter.MessageImage, window.ClipRect()));
    // The corridor view and the position panel as walking left them, the line at (0, 140).
    EXPECT_TRUE(SameRegion(Sim.Surface.LastFrame(), walking, {0, 0, 600, 300}, {0, 140, 300, 160}));

    EXPECT_EQ(Cues(digit), TCues({"+Sentou"}));

    EXPECT_EQ(State().BattlePhase, 2);
    EXPECT_EQ(State().BattleCursor, 0);
    EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterCommand));
    EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::Hidden));
    EXPECT_EQ(Rng().Draws, draws);
  }
}

TEST_F(BattleTest, TheCommandMenuOffersTheClassCommandAsLineThree) {
  struct Case {
    TClass Class;
    std::string Special;
  };
  for (const Case& c :
       {Case{TClass::Swordsman, ""}, Case{TClass::Gunner, ""}, Case{TClass::Healer, "回復"},
        Case{TClass::Shocker, "ショック"}, Case{TClass::Blaster, "ダイナマイト"},
        Case{TClass::Warper, "ワープ"}, Case{TClass::Thief, ""}}) {
    SCOPED_TRACE(ToInt(c.Class));
    RecruitParty({TClass::Swordsman, c.Class, TClass::Swordsman});
    State().BattlePhase = 0;
    Cues();
    const TCanvas walking = Sim.Surface.LastFrame();
    State().BattlePhase = 2;
    State().BattleCursor = 1;

    // No key, then keys that mean nothing here: the menu each time.
    std::vector<std::string_view> keys = {"", "4", "9"};
    if (c.Special.empty()) keys.push_back("3");
    for (const std::string_view key : keys) {
      SCOPED_TRACE(key);
      const uint64_t draws = Rng().Draws;

      EXPECT_TRUE(Cues(key).empty());

      TLines want = {Name(1) + ":", "(1) 攻撃", "(2) 防御"};
      if (!c.Special.empty()) want.push_back("(3) " + c.Special);
      want.push_back("(0) キャンセル");
      EXPECT_EQ(Lines(want.size()), want);
      EXPECT_EQ(WindowLines(), static_cast<int32_t>(want.size()));
      EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::BesideView));
      EXPECT_EQ(State().BattlePhase, 2);
      EXPECT_EQ(State().BattleCursor, 1);
      EXPECT_EQ(State().InputHold, key.empty() ? 0 : HoldAfter(0));
      EXPECT_EQ(Rng().Draws, draws);
      // The corridor view is drawn as ever below the enemies' strips and pictures; the menu
      // sits at (300, 0).
      EXPECT_TRUE(SameRegion(Sim.Surface.LastFrame(), walking, {0, 250, 300, 300}));
    }
  }
}

TEST_F(BattleTest, ACommandIsTakenWithTheCommandCue) {
  // The worker in slot 1 chooses; "Phase" and "Cursor" are where the choice leaves the battle,
  // and a target of 5 is one the choice did not touch.
  struct Case {
    TClass Class;
    std::string_view Digit;
    uint8_t Command;
    int32_t Phase;
    int32_t Cursor;
    int32_t Target;
  };
  for (const Case& c :
       {Case{TClass::Swordsman, "1", CodeAttack, 3, 1, 5},
        Case{TClass::Thief, "2", CodeDefend, 2, 2, -1},
        Case{TClass::Shocker, "3", CodeShock, 2, 2, -1},
        Case{TClass::Blaster, "3", CodeDynamite, 2, 2, -1},
        Case{TClass::Warper, "3", CodeWarp, 2, 2, -1}, Case{TClass::Healer, "3", CodeHeal, 4, 1, 5},
        Case{TClass::Healer, "2", CodeDefend, 2, 2, -1}}) {
    SCOPED_TRACE(std::to_string(ToInt(c.Class)) + " " + std::string(c.Digit));
    RecruitParty({TClass::Swordsman, c.Class, TClass::Swordsman});
    State().BattlePhase = 2;
    State().BattleCursor = 1;
    State().BattleTarget = {5, 5, 5};
    Enemies().PartyCommand = {0, 0, 0};
    const uint64_t draws = Rng().Draws;

    EXPECT_EQ(Cues(c.Digit), TCues({"+Command"}));

    EXPECT_EQ(Enemies().PartyCommand, (std::array<uint8_t, 3>{0, c.Command, 0}));
    EXPECT_EQ(State().BattlePhase, c.Phase);
    EXPECT_EQ(State().BattleCursor, c.Cursor);
    EXPECT_EQ(State().BattleTarget, (std::array<int32_t, 3>{5, c.Target, 5}));
    EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterCommand));
    EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::Hidden));
    EXPECT_EQ(Rng().Draws, draws);
  }
}

TEST_F(BattleTest, CommandEntrySkipsTheDeadAndDigitZeroCannotGoBackPastThem) {
  Kill(0);
  Kill(1);
  // A SHOCKed worker is asked like everyone else.
  Members()[2].Status = TWorkerStatus::Shock;
  State().BattlePhase = 2;
  State().BattleCursor = 0;

  EXPECT_TRUE(Cues().empty());
  EXPECT_EQ(State().BattleCursor, 1);
  EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::Hidden));
  EXPECT_TRUE(Cues().empty());
  EXPECT_EQ(State().BattleCursor, 2);
  EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::Hidden));
  EXPECT_TRUE(Cues().empty());
  EXPECT_EQ(State().BattleCursor, 2);
  EXPECT_EQ(Lines(1), TLines({Name(2) + ":"}));
  EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::BesideView));

  EXPECT_TRUE(Cues("0").empty());
  EXPECT_EQ(State().BattleCursor, 1);
  EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterCommand));
  EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::Hidden));

  EXPECT_TRUE(Cues().empty());
  EXPECT_EQ(State().BattleCursor, 2);
  EXPECT_TRUE(Cues().empty());
  EXPECT_EQ(Lines(1), TLines({Name(2) + ":"}));

  // From the first worker there is nowhere to go back to.
  RecruitParty({TClass::Swordsman, TClass::Gunner, TClass::Thief});
  State().BattleCursor = 0;
  EXPECT_TRUE(Cues("0").empty());
  EXPECT_EQ(State().BattleCursor, 0);
  EXPECT_EQ(State().BattlePhase, 2);
  EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterCommand));
  EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::Hidden));
}

TEST_F(BattleTest, TheFrameAfterTheLastCommandDrawsTheTurnOrder) {
  RecruitParty({TClass::Swordsman, TClass::Gunner, TClass::Thief});
  Enemies().Speed = {57, 43};
  State().BattlePhase = 2;
  State().BattleCursor = 0;
  for (const std::string_view digit : {"2", "2"}) Cues(digit);
  const uint64_t draws = Rng().Draws;
  EXPECT_EQ(Cues("2"), TCues({"+Command"}));
  EXPECT_EQ(State().BattleCursor, 3);
  EXPECT_EQ(State().BattlePhase, 2);
  EXPECT_EQ(Rng().Draws, draws);
  // What the order should be, from the workers' speeds 50, 25 and 100.
  TRandom wantRng = Rng();
  TNowEnemys want = Enemies();
  want.BuildTurnOrder(wantRng, 50, 25, 100);

  EXPECT_TRUE(Cues().empty());

  EXPECT_EQ(State().BattlePhase, 5);
  EXPECT_EQ(State().BattleCursor, 0);
  EXPECT_EQ(Rng().Draws, draws + 5);
  EXPECT_EQ(Rng().Seed, wantRng.Seed);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(Enemies().TurnOrder[i].Actor, want.TurnOrder[i].Actor) << i;
    EXPECT_EQ(Enemies().TurnOrder[i].Initiative, want.TurnOrder[i].Initiative) << i;
  }
  EXPECT_TRUE(BattleLog().empty());
  EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::Hidden));

  // Everyone defends: the first actor of the order acts in the next frame.
  Cues();
  EXPECT_EQ(State().BattleCursor, 1);
}

TEST_F(BattleTest, TheAttackTargetMenuNumbersOnlyTheEnemiesStillFighting) {
  // The enemies' states, the target each digit 1 and 2 gives (-1: the digit means nothing),
  // and the lines below the heading.
  struct Case {
    TEnemyState First, Second;
    int32_t ByOne, ByTwo;
    TLines Choices;
  };
  const std::vector<Case> cases = {
      {TEnemyState::Active, TEnemyState::Active, 0, 1, {"(1) 暴漢A", "(2) 暴漢B"}},
      {TEnemyState::Absent, TEnemyState::Active, 1, -1, {"(1) 暴漢B"}},
      {TEnemyState::Defeated, TEnemyState::Shocked, 1, -1, {"(1) 暴漢B"}},
      {TEnemyState::Active, TEnemyState::Defeated, 0, -1, {"(1) 暴漢A"}},
      {TEnemyState::Shocked, TEnemyState::Absent, 0, -1, {"(1) 暴漢A"}},
  };
  for (const Case& c : cases) {
    for (const std::string_view digit : {"", "1", "2", "3", "0"}) {
      SCOPED_TRACE(std::to_string(ToInt(c.First)) + std::to_string(ToInt(c.Second)) + " key " +
                   std::string(digit));
      Enemies().State = {c.First, c.Second};
      Enemies().PartyCommand = {0, CodeAttack, 0};
      State().BattlePhase = 3;
      State().BattleCursor = 1;
      State().BattleTarget = {5, 5, 5};

      const TCues cues = Cues(digit);

      const int32_t target = digit == "1" ? c.ByOne : digit == "2" ? c.ByTwo : -1;
      if (target >= 0) {
        EXPECT_EQ(cues, TCues({"+Command"}));
        EXPECT_EQ(State().BattleTarget, (std::array<int32_t, 3>{5, target, 5}));
        EXPECT_EQ(State().BattlePhase, 2);
        EXPECT_EQ(State().BattleCursor, 2);
        EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterCommand));
        EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::Hidden));
      } else if (digit == "0") {
        // Back to the same worker's command.
        EXPECT_TRUE(cues.empty());
        EXPECT_EQ(State().BattleTarget, (std::array<int32_t, 3>{5, 5, 5}));
        EXPECT_EQ(State().BattlePhase, 2);
        EXPECT_EQ(State().BattleCursor, 1);
        EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterCommand));
        EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::Hidden));
      } else {
        EXPECT_TRUE(cues.empty());
        TLines want = {Name(1) + ":攻撃>"};
        want.insert(want.end(), c.Choices.begin(), c.Choices.end());
        want.push_back("(0) キャンセル");
        EXPECT_EQ(Lines(want.size()), want);
        EXPECT_EQ(WindowLines(), static_cast<int32_t>(want.size()));
        EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::BesideView));
        EXPECT_EQ(State().BattlePhase, 3);
        EXPECT_EQ(State().BattleCursor, 1);
        EXPECT_EQ(State().BattleTarget, (std::array<int32_t, 3>{5, 5, 5}));
      }
    }
  }
}

TEST_F(BattleTest, TheHealTargetMenuMarksTheDeadAndIgnoresTheirDigits) {
  RecruitParty({TClass::Healer, TClass::Swordsman, TClass::Thief});
  Kill(1);
  Members()[2].Status = TWorkerStatus::Shock;
  const TLines menu = {Name(0) + ":回復>", "(1) " + Name(0), "(DEAD) " + Name(1), "(3) " + Name(2),
                       "(0) キャンセル"};
  // The digit, and the target it gives (-1: the menu stays, drawn again in that frame).
  struct Case {
    std::string_view Digit;
    int32_t Target;
  };
  for (const Case& c : {Case{"", -1}, Case{"2", -1}, Case{"4", -1}, Case{"1", 0}, Case{"3", 2}}) {
    SCOPED_TRACE(c.Digit);
    State().BattlePhase = 4;
    State().BattleCursor = 0;
    State().BattleTarget = {5, 5, 5};
    Enemies().PartyCommand = {CodeHeal, 0, 0};

    const TCues cues = Cues(c.Digit);

    if (c.Target >= 0) {
      EXPECT_EQ(cues, TCues({"+Command"}));
      EXPECT_EQ(State().BattleTarget, (std::array<int32_t, 3>{c.Target, 5, 5}));
      EXPECT_EQ(State().BattlePhase, 2);
      EXPECT_EQ(State().BattleCursor, 1);
      EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterCommand));
      EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::Hidden));
    } else {
      EXPECT_TRUE(cues.empty());
      EXPECT_EQ(Lines(5), menu);
      EXPECT_EQ(WindowLines(), 5);
      EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::BesideView));
      EXPECT_EQ(State().BattlePhase, 4);
      EXPECT_EQ(State().BattleCursor, 0);
      EXPECT_EQ(State().BattleTarget, (std::array<int32_t, 3>{5, 5, 5}));
      EXPECT_EQ(State().InputHold, c.Digit.empty() ? 0 : HoldAfter(0));
    }
  }

  State().BattlePhase = 4;
  State().BattleCursor = 0;
  EXPECT_TRUE(Cues("0").empty());
  EXPECT_EQ(State().BattlePhase, 2);
  EXPECT_EQ(State().BattleCursor, 0);
  EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterCommand));
  EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::Hidden));
}

TEST_F(BattleTest, WaitingLinesArePagedNineteenAtATimeAndThePagingDigitDoesNothingElse) {
  // Command entry is open underneath: digit 1 there would choose an attack.
  State().BattlePhase = 2;
  State().BattleCursor = 0;
  Enemies().PartyCommand = {0, 0, 0};
  FillLog(25);
  const uint64_t draws = Rng().Draws;

  EXPECT_TRUE(Cues().empty());
  TLines first;
  for (int32_t i = 1; i <= 19; ++i) first.push_back("line " + std::to_string(i));
  first.push_back("▼");
  EXPECT_EQ(Lines(20), first);
  EXPECT_EQ(WindowLines(), 20);
  EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::BesideView));
  EXPECT_EQ(BattleLog().size(), 25u);

  EXPECT_TRUE(Cues("1").empty());
  EXPECT_EQ(BattleLog().size(), 6u);
  EXPECT_EQ(BattleLog().front(), "line 20");
  EXPECT_EQ(State().InputHold, HoldAfter(HoldAfterCommand));
  EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::Hidden));
  EXPECT_EQ(State().BattlePhase, 2);
  EXPECT_EQ(Enemies().PartyCommand, (std::array<uint8_t, 3>{0, 0, 0}));

  EXPECT_TRUE(Cues().empty());
  EXPECT_EQ(Lines(7),
            TLines({"line 20", "line 21", "line 22", "line 23", "line 24", "line 25", "▼"}));
  EXPECT_EQ(WindowLines(), 7);
  EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::BesideView));

  EXPECT_TRUE(Cues("1").empty());
  EXPECT_TRUE(BattleLog().empty());
  EXPECT_EQ(State().BattlePhase, 2);
  EXPECT_EQ(State().BattleCursor, 0);
  EXPECT_EQ(Enemies().PartyCommand, (std::array<uint8_t, 3>{0, 0, 0}));

  // Only now does the menu come back.
  EXPECT_TRUE(Cues().empty());
  EXPECT_EQ(Lines(1), TLines({Name(0) + ":"}));
  EXPECT_EQ(Rng().Draws, draws);
}

TEST_F(BattleTest, NoActorMovesWhileLinesWait) {
  Command(0, CodeAttack, 0);
  Enemies().TurnOrder[0].Actor = 0;
  State().BattlePhase = 5;
  State().BattleCursor = 0;
  FillLog(1);
  const uint64_t draws = Rng().Draws;

  EXPECT_TRUE(Cues().empty());

  EXPECT_EQ(Lines(2), TLines({"line 1", "▼"}));
  EXPECT_EQ(State().BattleCursor, 0);
  EXPECT_EQ(Rng().Draws, draws);
  EXPECT_EQ(Enemies().HP[0], 999);
}

TEST_F(BattleTest, EachFrameOfTheRoundIsOneTurnOrderEntry) {
  // Actor 0 and 4 do nothing (a dead worker, an absent enemy); 1 defends; 3 is enemy slot 0.
  Kill(0);
  SetEnemy(1, TFoe{"暴漢B", KindThug, 1, 999, 999, 48, 48, 50, TEnemyState::Absent});
  Command(1, CodeDefend);
  Command(2, CodeDefend);
  const std::array<int32_t, 5> order = {0, 4, 1, 3, 2};
  for (std::size_t i = 0; i < 5; ++i) Enemies().TurnOrder[i].Actor = order[i];
  State().BattlePhase = 5;
  State().BattleCursor = 0;

  const auto step = [&](const TLines& lines) {
    BattleLog().clear();
    const int32_t cursor = State().BattleCursor;
    Cues();
    EXPECT_EQ(BattleLog(), lines);
    EXPECT_EQ(State().BattleCursor, cursor + 1);
    EXPECT_EQ(State().BattlePhase, 5);
  };
  step({});
  step({});
  step({Name(1) + "は身を守っている"});
  BattleLog().clear();
  Cues();
  ASSERT_FALSE(BattleLog().empty());
  EXPECT_EQ(BattleLog().front(), "暴漢Aの攻撃");
  EXPECT_EQ(State().BattleCursor, 4);
  step({Name(2) + "は身を守っている"});

  // Past the fifth entry: a new round, every living worker chooses again.
  BattleLog().clear();
  const uint64_t draws = Rng().Draws;
  EXPECT_TRUE(Cues().empty());
  EXPECT_EQ(State().BattlePhase, 2);
  EXPECT_EQ(State().BattleCursor, 0);
  EXPECT_TRUE(BattleLog().empty());
  EXPECT_EQ(Rng().Draws, draws);
}

TEST_F(BattleTest, VictoryGivesExperienceForEachBeatenEnemyToAllButTheDead) {
  RecruitParty({TClass::Swordsman, TClass::Gunner, TClass::Thief});
  SetEnemy(0, TFoe{"暴漢A", KindThug, 9, -3, 50, 48, 48, 50, TEnemyState::Defeated});
  SetEnemy(1, TFoe{"暴漢B", KindThug, 1, -8, 50, 48, 48, 50, TEnemyState::Defeated});
  // Worker 0 gains two levels from the first award (210) and 1 from the second; worker 1,
  // SHOCKed, levels on the first (10) and still gets the second (1); worker 2 is DEAD.
  Members()[0].Exp = 0;
  Members()[1].Level = 9;
  Members()[1].Exp = 95;
  Members()[1].Status = TWorkerStatus::Shock;
  Kill(2);
  Members()[2].Exp = 40;
  State().BattlePhase = 5;
  const uint64_t draws = Rng().Draws;

  EXPECT_EQ(Cues(), TCues({"-Sentou", "+Level"}));

  EXPECT_EQ(State().BattlePhase, 6);
  EXPECT_EQ(BattleLog(), TLines({"戦闘に勝利した", Name(0) + "のレベルが上がった",
                                 Name(1) + "のレベルが上がった"}));
  EXPECT_EQ(Members()[0].Level, 3);
  EXPECT_EQ(Members()[0].Exp, 11);
  EXPECT_EQ(Members()[0].Attack, 85);
  EXPECT_EQ(Members()[1].Level, 10);
  EXPECT_EQ(Members()[1].Exp, 6);
  EXPECT_EQ(Members()[1].Status, TWorkerStatus::Good);
  EXPECT_EQ(Members()[2].Level, 1);
  EXPECT_EQ(Members()[2].Exp, 40);
  EXPECT_EQ(Members()[2].Status, TWorkerStatus::Dead);
  // Four stat rolls for each of the three levels gained.
  EXPECT_EQ(Rng().Draws, draws + 12);

  // The lines are read; then the battle is over and everyone stands.
  EXPECT_TRUE(Cues("1").empty());
  EXPECT_EQ(State().BattlePhase, 6);
  Cell(4, 5).Feature = TFeature::StairsDown;
  EXPECT_TRUE(Cues().empty());
  EXPECT_EQ(State().BattlePhase, 0);
  EXPECT_TRUE(State().ExamineCell);
  EXPECT_EQ(Members()[2].Status, TWorkerStatus::Good);
  EXPECT_EQ(Members()[2].HP, 1);
  // Walking looks at the cell the party stands on again.
  EXPECT_EQ(Cues(), TCues({"+Command"}));
  EXPECT_EQ(State().EventPrompt, ToInt(TFeature::StairsDown));
  EXPECT_FALSE(State().ExamineCell);
}

TEST_F(BattleTest, AVictoryWithoutALevelPlaysNoLevelCue) {
  // One enemy beaten, the other absent: one award each, 10 for a level-1 enemy.
  RecruitParty({TClass::Swordsman, TClass::Gunner, TClass::Thief});
  SetEnemy(0, TFoe{"暴漢", KindThug, 1, 0, 50, 48, 48, 50, TEnemyState::Defeated});
  SetEnemy(1, TFoe{"外人", KindForeigner, 9, 50, 50, 48, 48, 50, TEnemyState::Absent});
  State().BattlePhase = 5;
  const uint64_t draws = Rng().Draws;

  EXPECT_EQ(Cues(), TCues({"-Sentou"}));

  EXPECT_EQ(BattleLog(), TLines({"戦闘に勝利した"}));
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(Members()[k].Exp, 10) << k;
  EXPECT_EQ(Rng().Draws, draws);
}

TEST_F(BattleTest, AWarpEndsTheBattleAndTheNextStepSoundsIt) {
  LayOutPlaza(1);
  RecruitParty({TClass::Warper, TClass::Swordsman, TClass::Thief});
  Kill(2);
  Command(0, CodeWarp);
  Command(1, CodeAttack, 0);
  const std::array<int32_t, 5> order = {0, 1, 3, 4, 2};
  for (std::size_t i = 0; i < 5; ++i) Enemies().TurnOrder[i].Actor = order[i];
  State().BattlePhase = 5;
  State().BattleCursor = 0;
  auto want = std::make_unique<TMazeInfo>(Maze());
  TRandom wantRng = Rng();
  want->PickWarpTarget(wantRng);

  EXPECT_TRUE(Cues().empty());

  EXPECT_EQ(BattleLog(), TLines({Name(0) + "のワープで戦闘離脱"}));
  EXPECT_EQ(State().BattlePhase, 7);
  EXPECT_TRUE(State().WarpPending);
  EXPECT_EQ(Maze().DestX, want->DestX);
  EXPECT_EQ(Maze().DestY, want->DestY);
  EXPECT_EQ(Rng().Seed, wantRng.Seed);

  // Nobody else acts: the line is read and the battle ends.
  EXPECT_TRUE(Cues().empty());
  EXPECT_TRUE(Cues("1").empty());
  EXPECT_TRUE(BattleLog().empty());
  EXPECT_EQ(State().BattlePhase, 7);
  const uint64_t draws = Rng().Draws;
  EXPECT_EQ(Cues(), TCues({"-Sentou"}));
  EXPECT_EQ(State().BattlePhase, 0);
  EXPECT_TRUE(State().ExamineCell);
  EXPECT_EQ(Rng().Draws, draws);
  EXPECT_EQ(Enemies().HP, (std::array<int32_t, 2>{999, 999}));
  EXPECT_EQ(Members()[2].Status, TWorkerStatus::Good);
  EXPECT_EQ(Members()[2].HP, 1);
  // No experience for an escape.
  EXPECT_EQ(Members()[0].Exp, 0);
  EXPECT_EQ(Members()[1].Exp, 0);

  // Walking takes the party there without a sound; the step after that is the warp's.
  EXPECT_TRUE(Cues().empty());
  EXPECT_EQ(Maze().PosX, want->DestX);
  EXPECT_EQ(Maze().PosY, want->DestY);
  EXPECT_TRUE(State().WarpPending);
  EXPECT_EQ(Cues("up"), TCues({"+Warp"}));
  EXPECT_FALSE(State().WarpPending);
}

TEST_F(BattleTest, APartyWipedOutByExhaustionEndsTheGameAndWritesTheProgressFile) {
  State().BattlePhase = 0;
  for (THuman& worker : Members()) {
    worker.MaxHP = 50;
    worker.HP = 1;
  }
  State().Motivation = 0;
  State().Progress.FloorMarks[3] = 1;
  State().Progress.MissionNo = 2;
  ASSERT_EQ(Cues("up"), TCues({"+Step", "+Damage"}));
  ASSERT_EQ(State().BattlePhase, 5);
  const uint64_t draws = Rng().Draws;

  EXPECT_EQ(Cues(), TCues({"-Sentou"}));
  EXPECT_EQ(BattleLog(), TLines({"全滅した"}));
  EXPECT_EQ(State().BattlePhase, 8);

  EXPECT_TRUE(Cues().empty());
  EXPECT_EQ(Lines(2), TLines({"全滅した", "▼"}));
  EXPECT_EQ(State().MessageSlot, ToInt(TMessageSlot::BesideView));
  EXPECT_TRUE(Cues("5").empty());
  EXPECT_TRUE(BattleLog().empty());
  EXPECT_TRUE(State().InGame);
  EXPECT_TRUE(ProgressFile().empty());

  EXPECT_TRUE(Cues().empty());
  EXPECT_EQ(State().BattlePhase, 0);
  EXPECT_FALSE(State().InGame);
  EXPECT_EQ(State().TitleTick, 0);
  const std::vector<uint8_t> file = ProgressFile();
  ASSERT_EQ(file.size(), 109u);
  EXPECT_EQ(file[3], 1);
  EXPECT_EQ(file[4], 0);
  EXPECT_EQ(file[101], 2);
  EXPECT_EQ(file[105], 100);
  EXPECT_EQ(Rng().Draws, draws);

  // The title screen runs from the next frame.
  Cues();
  EXPECT_EQ(State().TitleTick, 1);
}

TEST_F(BattleTest, TheWipeOutIsSeenBeforeTheVictory) {
  // The blast of a terrorist felled the last worker and itself.
  for (int32_t k = 0; k < 3; ++k) Kill(k);
  SetEnemy(0, TFoe{"テロリスト", KindTerrorist, 1, -4, 50, 48, 48, 50, TEnemyState::Defeated});
  SetEnemy(1, TFoe{"暴漢B", KindThug, 1, 999, 999, 48, 48, 50, TEnemyState::Absent});
  State().BattlePhase = 5;

  EXPECT_EQ(Cues(), TCues({"-Sentou"}));

  EXPECT_EQ(BattleLog(), TLines({"全滅した"}));
  EXPECT_EQ(State().BattlePhase, 8);
}

TEST_F(BattleTest, AWholeBattleFromTheEncounterBackToTheDungeon) {
  // Two 剣客 and a ショッカー meet 暴漢A and 暴漢B on floor 1: the encounter roll, the die, then
  // the group draw.
  RecruitParty({TClass::Swordsman, TClass::Shocker, TClass::Swordsman});
  State().BattlePhase = 0;
  State().EncounterSteps = 48;
  Rng().Seed = FindSeed([](TRandom& r) {
    r.Random(50);
    r.Random(6);
    return r.Random(2) == 1;
  });
  ASSERT_EQ(Cues("up"), TCues({"+Step"}));
  ASSERT_EQ(State().BattlePhase, 1);
  const TNowEnemys group = Enemies();
  const std::size_t cuesBefore = Sim.Sound.Cues.size();

  // Digit 1 whenever the battle waits for one: the opening line, a page of lines, a menu. That
  // is an attack on the first enemy still fighting for every worker, every round.
  TLines paged;
  int32_t frames = 0;
  while (State().BattlePhase != 0 && frames < 1000) {
    const bool waiting = State().MessageSlot != ToInt(TMessageSlot::Hidden);
    if (State().MessageSlot == ToInt(TMessageSlot::BesideView) &&
        State().MessageLines[0].find(':') == std::string::npos) {
      const int32_t shown = WindowLines();
      ASSERT_LE(shown, 20);
      ASSERT_EQ(State().MessageLines[static_cast<std::size_t>(shown - 1)], "▼");
      for (int32_t i = 0; i + 1 < shown; ++i) {
        paged.push_back(State().MessageLines[static_cast<std::size_t>(i)]);
      }
    }
    Cues(waiting ? "1" : "");
    ++frames;
  }
  ASSERT_EQ(State().BattlePhase, 0);

  ASSERT_FALSE(paged.empty());
  EXPECT_NE(std::find(paged.begin(), paged.end(), "戦闘に勝利した"), paged.end());
  EXPECT_EQ(std::count(paged.begin(), paged.end(), "全滅した"), 0);
  EXPECT_TRUE(Enemies().AllDown());
  // Each enemy lost exactly what the lines said it did.
  int32_t blows = 0;
  for (std::size_t e = 0; e < 2; ++e) {
    if (group.State[e] != TEnemyState::Active) continue;
    const std::string prefix = group.Name[e] + "に";
    int32_t total = 0;
    for (const std::string& line : paged) {
      if (!line.starts_with(prefix) || !line.ends_with("ダメージ")) continue;
      total += std::stoi(line.substr(prefix.size()));
      ++blows;
    }
    EXPECT_EQ(Enemies().HP[e], group.MaxHP[e] - total) << e;
  }
  // The theme ran from the first digit to the victory; every blow that hurt was heard.
  int32_t themePlays = 0;
  int32_t themeStops = 0;
  int32_t attackCues = 0;
  for (std::size_t i = cuesBefore; i < Sim.Sound.Cues.size(); ++i) {
    const TCue& cue = Sim.Sound.Cues[i];
    if (cue.Wave == "Sentou") (cue.Play ? themePlays : themeStops) += 1;
    if (cue.Wave == "Attack") ++attackCues;
  }
  EXPECT_EQ(themePlays, 1);
  EXPECT_EQ(themeStops, 1);
  EXPECT_EQ(attackCues, blows);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(Members()[k].Status, TWorkerStatus::Good) << k;
    EXPECT_GE(Members()[k].HP, 1) << k;
  }
  EXPECT_TRUE(State().ExamineCell);
  EXPECT_TRUE(BattleLog().empty());

  // Walking again.
  HoldOffEncounters();
  Cues();
  EXPECT_FALSE(State().ExamineCell);
  EXPECT_EQ(Cues("up"), TCues({"+Step"}));
}

}  // namespace
}  // namespace quorvanel
