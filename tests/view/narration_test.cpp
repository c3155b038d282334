/*
 * Stages single events in the game and checks the sentences made from them, word for word, in
 * English and Japanese. Walking supplies the same starting view for the tick before and for this
 * one; small functions such as StepNorth then edit the pair, and Narrate turns the difference into
 * lines. Narrate also updates an array of the hit points already told, so the battle tests pass
 * one array through successive calls in order. Other tests look at the kind of each line, at
 * whether lines interrupt earlier speech, at the status report and at the joining of message
 * lines.
 */
#include "view/narration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "view/translation.h"

namespace quorvanel {
namespace {

// Lines as the frame shows them: the game's own, through the language's table.
std::vector<std::string> Shown(TLanguage language, std::vector<std::string_view> lines) {
  std::vector<std::string> shown;
  // The Japanese text is the input for both languages, so one staged event serves both: "(0)
  // キャンセル" reaches the English narration already translated and is read as "0 Cancel".
  for (std::string_view line : lines) shown.push_back(Translate(language, line));
  return shown;
}

// The common state for both ticks. Two calls with the same language give equal views, so whatever
// Narrate says comes from the edits made afterwards; changing a value here changes many of the
// expected sentences below.
TNarrationView Walking(TLanguage language) {
  TNarrationView view;
  view.Screen = TNarratedScreen::Walking;
  view.Language = language;
  view.InDungeon = true;
  view.WalkingMenu = true;
  view.Floor = 2;
  view.PosX = 3;
  // Spoken as Y 5, because the told coordinate counts up towards the north while PosY counts down:
  // 9 - 4 = 5. X is told as stored.
  view.PosY = 4;
  view.Facing = TFacing::North;
  view.TargetFloor = 2;
  view.Motivation = 80;
  const std::array<std::string_view, 3> names = {"タロウ", "はなこ", "ユウジ"};
  for (std::size_t i = 0; i < 3; ++i) {
    // Name and class go in already translated, followed by 40 hit points of 50, level 3 and not
    // dead. A view therefore can't change language by its Language field alone.
    view.Workers[i] = {
        Translate(language, names[i]), Translate(language, "剣客"), 40, 50, 3, false};
  }
  return view;
}

// One event in one language. Make receives two equal Walking views and edits them in place, which
// lets the same function serve an English and a Japanese row.
struct TNarrationCase {
  const char* Name;
  TLanguage Language;
  // Makes the tick before and this one.
  void (*Make)(TNarrationView& before, TNarrationView& now);
  // Complete sentences in the order they must be told. An empty list demands silence.
  std::vector<std::string> Expected;
};

// Both ticks are on the formation screen and only the message lines differ, so the new menu is
// what gets read. The earlier lines must differ from the later ones for this to count as a change.
void FormationChoice(TNarrationView& before, TNarrationView& now) {
  before.Screen = now.Screen = TNarratedScreen::Formation;
  before.InDungeon = now.InDungeon = false;
  before.MessageLines = Shown(before.Language, {"1人目の選択", "(1) 剣客"});
  now.MessageLines = Shown(
      now.Language, {"2人目の選択", "(1) 剣客", "(2) ガンナー", "(3) 回復術士", "(4) ショッカー",
                     "(5) 発破", "(6) 転移術士", "(7) シーフ", "(0) キャンセル"});
}

// Moving the earlier view to PosY 5 makes the step: 5 to 4 is one cell north. Facing north, the
// north wall is told as ahead, the west door as left and the untouched east side as right.
void StepNorth(TNarrationView& before, TNarrationView& now) {
  before.PosY = 5;
  now.Here.WallN = TSide::Wall;
  now.Here.WallW = TSide::Door;
  now.Here.Feature = TFeature::StairsDown;
}

// The cell stays the same and only the facing turns. Sides are told relative to the facing, so the
// south wall, which would be behind someone facing north, is now on the right.
void TurnEastInTheDark(TNarrationView&, TNarrationView& now) {
  now.Facing = TFacing::East;
  now.Here.WallS = TSide::Wall;
  now.Here.Dark = 1;
}

// The opening line gets a hint to press a digit added to it, and the start of the battle is told
// as a sentence of its own before it.
void BattleOpens(TNarrationView&, TNarrationView& now) {
  now.Screen = TNarratedScreen::Battle;
  now.BattlePhase = 1;
  now.WalkingMenu = false;
  now.MessageLines = Shown(now.Language, {"ここって治安が悪いねぇ。。。"});
}

// The camp menu is identical in both ticks, so it isn't read again. What remains is the second
// worker going from 40 to 50 hit points.
void CampHeal(TNarrationView& before, TNarrationView& now) {
  before.Screen = now.Screen = TNarratedScreen::Camp;
  before.WalkingMenu = now.WalkingMenu = false;
  before.MessageLines = now.MessageLines = Shown(now.Language, {"キャンプ：", "(0) キャンセル"});
  now.Workers[1].HP = 50;
}

// Reuses the camp setup and then puts the second worker back to 40, which cancels the heal. Two
// walls present before and gone now give the opened walls, and 40 to 35 gives the first worker's
// damage.
void DynamiteInCamp(TNarrationView& before, TNarrationView& now) {
  CampHeal(before, now);
  now.Workers[1].HP = 40;
  before.Here.WallN = before.Here.WallE = TSide::Wall;
  now.Workers[0].HP = 35;
}

void GoalReached(TNarrationView& before, TNarrationView& now) {
  before.Screen = TNarratedScreen::Prompt;
  before.Here.Feature = TFeature::Goal;
  // The later view is emptied completely, so it has no workers or place to speak of. The language
  // must be carried over by hand, or the sentence could come out in the wrong one.
  now = TNarrationView{};
  now.Language = before.Language;
  now.MissionNo = 1;
}

// The step has to be set up as well as the battle: the place is told first, then the battle.
// BattleOpens leaves the position alone, so the two edits don't disturb each other.
void StepIntoAnAmbush(TNarrationView& before, TNarrationView& now) {
  before.PosY = 5;
  BattleOpens(before, now);
}

// The stairs are told twice, on purpose of the expected text: once as a feature of the cell and
// once as the heading of the prompt with its choices.
void StepOntoStairs(TNarrationView& before, TNarrationView& now) {
  before.PosY = 5;
  now.Screen = TNarratedScreen::Prompt;
  now.Here.Feature = TFeature::StairsDown;
  now.MessageLines = Shown(now.Language, {"下り階段がある", "(1) 下る", "(0) キャンセル"});
}

void NothingChanged(TNarrationView&, TNarrationView&) {}

const TNarrationCase NarrationCases[] = {
    {"formation menu",
     TLanguage::English,
     FormationChoice,
     {"Worker 2: choose a class. 1 Swordsman, 2 Gunner, 3 Healer, 4 Shocker, 5 Blaster, 6 Warper, "
      "7 Thief, 0 Cancel."}},
    {"formation menu",
     TLanguage::Japanese,
     FormationChoice,
     {"2人目の選択。1 剣客、2 ガンナー、3 回復術士、4 ショッカー、5 発破、6 転移術士、7 "
      "シーフ、0 キャンセル。"}},
    {"a step",
     TLanguage::English,
     StepNorth,
     {"Floor 2, X 3 Y 5, facing north. Ahead wall, left door, right open. Stairs down are here."}},
    {"a step",
     TLanguage::Japanese,
     StepNorth,
     {"地下2階、X3 Y5、北向き。前は壁、左は扉、右は通路。ここに下り階段がある。"}},
    {"a turn in the dark",
     TLanguage::English,
     TurnEastInTheDark,
     {"Floor 2, X 3 Y 5, facing east. Ahead open, left open, right wall. It is dark here."}},
    {"a turn in the dark",
     TLanguage::Japanese,
     TurnEastInTheDark,
     {"地下2階、X3 Y5、東向き。前は通路、左は通路、右は壁。暗闇の中。"}},
    {"a battle opens",
     TLanguage::English,
     BattleOpens,
     {"A battle begins!", "Rough part of town, huh... Press a digit to start the fight."}},
    {"a battle opens",
     TLanguage::Japanese,
     BattleOpens,
     {"戦闘が始まる！", "ここって治安が悪いねぇ。。。数字キーで戦闘を始める。"}},
    {"a step into an ambush",
     TLanguage::English,
     StepIntoAnAmbush,
     {"Floor 2, X 3 Y 5, facing north. Ahead open, left open, right open.", "A battle begins!",
      "Rough part of town, huh... Press a digit to start the fight."}},
    {"a step onto the stairs",
     TLanguage::English,
     StepOntoStairs,
     {"Floor 2, X 3 Y 5, facing north. Ahead open, left open, right open. Stairs down are here.",
      "Stairs lead down. 1 Go down, 0 Cancel."}},
    {"a step onto the stairs",
     TLanguage::Japanese,
     StepOntoStairs,
     {"地下2階、X3 Y5、北向き。前は通路、左は通路、右は通路。ここに下り階段がある。",
      "下り階段がある。1 下る、0 キャンセル。"}},
    {"a camp heal", TLanguage::English, CampHeal, {"Hanako: HP 50 of 50."}},
    {"a camp heal", TLanguage::Japanese, CampHeal, {"はなこのHP 50/50。"}},
    {"camp dynamite",
     TLanguage::English,
     DynamiteInCamp,
     {"The walls around you opened.", "Taro: HP 35 of 50."}},
    {"camp dynamite",
     TLanguage::Japanese,
     DynamiteInCamp,
     {"周りの壁が開いた。", "タロウのHP 35/50。"}},
    {"the goal", TLanguage::English, GoalReached, {"Mission accomplished!"}},
    {"the goal", TLanguage::Japanese, GoalReached, {"任務完了！"}},
    {"an unchanged tick", TLanguage::English, NothingChanged, {}},
    {"an unchanged tick", TLanguage::Japanese, NothingChanged, {}},
};

TEST(NarrationTest, TypicalTicksInBothLanguages) {
  for (const TNarrationCase& c : NarrationCases) {
    // Several rows share a name, so the language is added to tell a failing row apart from its
    // twin.
    SCOPED_TRACE(std::string(c.Name) + " in " + std::string(LanguageCode(c.Language)));
    TNarrationView before = Walking(c.Language);
    TNarrationView now = Walking(c.Language);
    c.Make(before, now);
    // Starts from the hit points of the earlier tick, as if those had been told. A difference in
    // the later view is then news: in the camp heal 40 is known and 50 is told.
    std::array<int32_t, 3> heard = {before.Workers[0].HP, before.Workers[1].HP,
                                    before.Workers[2].HP};
    EXPECT_EQ(LineTexts(Narrate(&before, now, heard)), c.Expected);
  }
}

TEST(NarrationTest, TheFirstTickInTheDungeonTellsThePlaceAndTheWalkingMenu) {
  TNarrationView formation;
  formation.Screen = TNarratedScreen::Formation;
  formation.Language = TLanguage::English;
  formation.MessageLines = Shown(TLanguage::English, {"パーティー編成"});
  TNarrationView now = Walking(TLanguage::English);
  now.Here.Feature = TFeature::Arrival;
  // Zeros stand for nothing told yet. The call must fill in 40 for each worker without announcing
  // a change from 0 to 40.
  std::array<int32_t, 3> heard{};
  EXPECT_EQ(LineTexts(Narrate(&formation, now, heard)),
            (std::vector<std::string>{
                "Floor 2, X 3 Y 5, facing north. Ahead open, left open, right open. The arrival "
                "point.",
                "Walking: arrows step and turn. 0 Camp, 1 Kick, 2 Examine."}));
  // The hit points are taken as heard, not told as a change.
  EXPECT_EQ(heard, (std::array<int32_t, 3>{40, 40, 40}));
}

// A round's damage is in the workers' records before its pages are read; the numbers wait for
// the log.
TEST(NarrationTest, BattleHitPointsWaitForTheLogPages) {
  TNarrationView before = Walking(TLanguage::English);
  before.Screen = TNarratedScreen::Battle;
  before.BattlePhase = 5;
  before.WalkingMenu = false;
  TNarrationView page = before;
  // 40 less the 33 damage named on the page below. The record already holds 7 while the page is
  // still being read.
  page.Workers[2].HP = 7;
  page.MessageLines = Shown(TLanguage::English, {"暴漢Aの攻撃", "ユウジに33ダメージ", "▼"});
  std::array<int32_t, 3> heard = {40, 40, 40};
  EXPECT_EQ(
      LineTexts(Narrate(&before, page, heard)),
      (std::vector<std::string>{"Thug A attacks! 33 damage to Yuji. Press a digit for more."}));
  // The page becomes the earlier tick, and the same heard array goes on to the next call. It still
  // holds 40 for this worker, which is why the 7 is told now, ahead of the commands.
  TNarrationView commands = page;
  commands.BattlePhase = 2;
  commands.MessageLines =
      Shown(TLanguage::English, {"タロウ:", "(1) 攻撃", "(2) 防御", "(0) キャンセル"});
  EXPECT_EQ(LineTexts(Narrate(&page, commands, heard)),
            (std::vector<std::string>{"Yuji: HP 7 of 50.", "Taro: 1 Attack, 2 Defend, 0 Cancel."}));
  EXPECT_EQ(heard[2], 7);
}

TEST(NarrationTest, SilentSearchOutcomesAreTold) {
  TNarrationView before = Walking(TLanguage::English);
  before.Screen = TNarratedScreen::Prompt;
  before.Motivation = 93;
  // The prompt stays up and has no new message lines, so the outcome must be worked out from the
  // values that changed, here morale going from 93 to 100.
  TNarrationView now = before;
  now.Motivation = 100;
  now.SearchResult = 4;
  std::array<int32_t, 3> heard = {40, 40, 40};
  EXPECT_EQ(LineTexts(Narrate(&before, now, heard)), (std::vector<std::string>{"Morale 100%."}));

  TNarrationView fell = before;
  fell.Floor = 3;
  fell.SearchResult = 2;
  EXPECT_EQ(LineTexts(Narrate(&before, fell, heard)),
            (std::vector<std::string>{"You fell through a pit!"}));

  // Only the position jumps, from X 3 to X 8 on the same floor, and the map count rises to 100.
  // One tick can carry both outcomes, and each gets its own sentence.
  TNarrationView warped = before;
  warped.PosX = 8;
  warped.MappedCells = 100;
  EXPECT_EQ(LineTexts(Narrate(&before, warped, heard)),
            (std::vector<std::string>{"You were moved elsewhere on the floor.",
                                      "You found this floor's map."}));

  TNarrationView trained = before;
  trained.Workers[0].Level = 4;
  EXPECT_EQ(LineTexts(Narrate(&before, trained, heard)),
            (std::vector<std::string>{"Taro is now level 4."}));
}

// A speaker cuts in on a step, a menu or an answer and queues the rest; captions take only the
// outcomes, which the frame never shows.
TEST(NarrationTest, EachLineSaysHowItIsSpoken) {
  using K = TNarratedKind;
  const auto Kinds = [](const std::vector<TNarratedLine>& lines) {
    std::vector<K> kinds;
    for (const TNarratedLine& line : lines) kinds.push_back(line.Kind);
    return kinds;
  };
  // Like TNarrationCase, but compares kinds instead of wording. The first row shows that a place
  // among the lines is enough to interrupt, even when an outcome and a message follow it.
  struct TKindCase {
    const char* Name;
    void (*Make)(TNarrationView& before, TNarrationView& now);
    std::vector<K> Expected;
    bool Interrupts;
  };
  const TKindCase cases[] = {
      {"a step into an ambush", StepIntoAnAmbush, {K::Place, K::Outcome, K::Message}, true},
      {"a step onto the stairs", StepOntoStairs, {K::Place, K::Menu}, true},
      {"a camp heal", CampHeal, {K::Outcome}, false},
      {"camp dynamite", DynamiteInCamp, {K::Outcome, K::Outcome}, false},
      {"an unchanged tick", NothingChanged, {}, false},
  };
  for (const TKindCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNarrationView before = Walking(TLanguage::English);
    TNarrationView now = Walking(TLanguage::English);
    c.Make(before, now);
    std::array<int32_t, 3> heard = {before.Workers[0].HP, before.Workers[1].HP,
                                    before.Workers[2].HP};
    const std::vector<TNarratedLine> lines = Narrate(&before, now, heard);
    EXPECT_EQ(Kinds(lines), c.Expected);
    EXPECT_EQ(InterruptsQueue(lines), c.Interrupts);
  }

  // A battle page queues behind the one before; the commands after it cut in.
  TNarrationView before = Walking(TLanguage::English);
  before.Screen = TNarratedScreen::Battle;
  before.BattlePhase = 5;
  before.WalkingMenu = false;
  TNarrationView page = before;
  page.Workers[2].HP = 7;
  page.MessageLines = Shown(TLanguage::English, {"暴漢Aの攻撃", "ユウジに33ダメージ", "▼"});
  std::array<int32_t, 3> heard = {40, 40, 40};
  const std::vector<TNarratedLine> pageLines = Narrate(&before, page, heard);
  EXPECT_EQ(Kinds(pageLines), (std::vector<K>{K::Message}));
  EXPECT_FALSE(InterruptsQueue(pageLines));
  TNarrationView commands = page;
  commands.BattlePhase = 2;
  commands.MessageLines =
      Shown(TLanguage::English, {"タロウ:", "(1) 攻撃", "(2) 防御", "(0) キャンセル"});
  // The same array must be used after the page call: the delayed hit points come out as an outcome
  // in front of the menu.
  EXPECT_EQ(Kinds(Narrate(&page, commands, heard)), (std::vector<K>{K::Outcome, K::Menu}));

  const std::vector<TNarratedLine> status = NarrateStatus(Walking(TLanguage::English));
  EXPECT_TRUE(
      std::ranges::all_of(status, [](const TNarratedLine& l) { return l.Kind == K::Answer; }));
}

TEST(NarrationTest, TheStatusTellsEveryWorkerMoraleAndThePlace) {
  TNarrationView view = Walking(TLanguage::English);
  // Being dead adds a word to the worker's line but doesn't drop it from the report; the level and
  // the hit points are still told.
  view.Workers[1].Dead = true;
  view.Workers[1].HP = 0;
  EXPECT_EQ(
      LineTexts(NarrateStatus(view)),
      (std::vector<std::string>{
          "Taro, Swordsman, level 3, HP 40 of 50.", "Hanako, Swordsman, level 3, HP 0 of 50. Dead.",
          "Yuji, Swordsman, level 3, HP 40 of 50.", "Morale 80%.",
          "Floor 2, X 3 Y 5, facing north. Ahead open, left open, right open.",
          "The goal is on floor 2."}));
  // The stored name and class are still English at this point, so the first worker's are replaced
  // by hand. Only the first line is compared, since the other workers keep their English names.
  view.Language = TLanguage::Japanese;
  view.Workers[0].Name = "タロウ";
  view.Workers[0].Class = "剣客";
  EXPECT_EQ(NarrateStatus(view)[0].Text, "タロウ、剣客、レベル3、HP 40/50。");
}

TEST(NarrationTest, ThePageMarkAndTheBriefingsCommasReadAsSentences) {
  // The first two lines join with a comma into one sentence, and the page mark turns into a
  // request to press a digit instead of being read as a symbol.
  EXPECT_EQ(ReadMessageLines(Shown(TLanguage::English,
                                   {"治安の悪いダンジョン地下2階から", "”お弁当”奪回ですね", "▼"}),
                             TLanguage::English),
            "From floor 2 of the lawless dungeon, you want your \"lunch box\" back. Press a digit "
            "for more.");
  EXPECT_EQ(ReadMessageLines({"下り階段がある", "(1) 下る", "(0) キャンセル"}, TLanguage::Japanese),
            "下り階段がある。1 下る、0 キャンセル。");
}

}  // namespace
}  // namespace quorvanel
