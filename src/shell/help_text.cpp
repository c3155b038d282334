/*
 * Composes the help page as a list of labelled lines: the fixed key table, a block for each class,
 * then the goal and the motivation. Factors, shares and the abilities of each class are read from
 * the rules' tables, so the page follows when those change. HelpLines makes the Japanese text and
 * HelpPage translates it afterwards, which means Translate receives whole joined strings with the
 * numbers already in them.
 */
#include "shell/help_text.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/kinds.h"
#include "core/numeric.h"
#include "dungeon/camp_abilities.h"
#include "dungeon/walk_rules.h"
#include "party/battle_rules.h"
#include "party/battle_terms.h"
#include "party/player.h"
#include "view/translation.h"

namespace quorvanel {

namespace {

// The page's fixed texts. What follows a command's or an ability's name is said per command
// and per ability below; the numbers in them are filled in from the rules.
namespace help_text {

inline constexpr std::string_view Title = "ヘルプ";
inline constexpr std::string_view Closing = "F1かEscで閉じる";

// key, what it does
inline constexpr std::array<std::array<std::string_view, 2>, 7> Keys = {{
    {"↑ ↓", "前へ進む、振り返る"},
    {"← →", "左を向く、右を向く"},
    {"0-9", "番号の行を選ぶ。タイトル、戦闘の始まり、ページ送りはどの数字でも"},
    {"0 1 2", "歩いている時：キャンプ、扉をけやぶる、足元を調べる"},
    {"F1 F2", "このヘルプ、言語の切り替え"},
    {"F3 F4 F5", "読み上げ：もう一度、全体の状態、声のオン・オフ"},
    {"F11 F12", "全画面の切り替え、スクリーンショット"},
}};

inline constexpr std::string_view ClassHeading = "クラス";
inline constexpr std::string_view ClassColumns = "攻撃・守備・素早さの倍率、(3)の技、キャンプ";
inline constexpr std::string_view AttackTimes = "攻撃×";
inline constexpr std::string_view DefenceTimes = "　守備×";
inline constexpr std::string_view SpeedTimes = "　素早さ×";
inline constexpr std::string_view AfterCommand = "：";
inline constexpr std::string_view InCamp = "キャンプの";

inline constexpr std::string_view GoalLabel = "目標";
// The floor number goes between these two pieces; a target of 3 reads 地下3階の and so on.
inline constexpr std::string_view GoalBefore = "地下";
inline constexpr std::string_view GoalAfter = "階のゴールに着けば任務は完了";
inline constexpr std::string_view MotivationLabel = "やる気";
inline constexpr std::string_view MotivationBefore = "一歩ごとに";
inline constexpr std::string_view MotivationAfter = "%減る。0%では歩くと傷つき、キャンプの技も使えない";

}  // namespace help_text

std::string Number(int32_t n) {
  return std::to_string(n);
}

// What a class's own battle command does, after its name.
std::string CommandEffect(TBattleCommand command) {
  // There is no default case, so a compiler can warn when a new command has no text here.
  switch (command) {
    case TBattleCommand::Heal:
      return "一人のHPを全快させる（倒れた者には効かない）";
    case TBattleCommand::Shock:
      return "動ける敵全員が次の一回休む";
    case TBattleCommand::Dynamite:
      // The strength is a multiplier written to one decimal, while the share is a divisor: a share
      // of 4 would read 1/4.
      return JoinText({"敵全員に攻撃力×", FactorText(DynamiteStrength), "、味方に最大HPの1/",
                       Number(BlastShare), "、壁も壊す"});
    case TBattleCommand::Warp:
      return "戦闘を抜け、この階のどこかへ飛ぶ";
    case TBattleCommand::Attack:
    case TBattleCommand::Defend:
      // These two are not a class's own command and get an empty text.
      break;
  }
  return "";
}

// What a camp ability does, after its name.
std::string AbilityEffect(TCampAbility ability) {
  switch (ability) {
    case TCampAbility::FullHeal:
      return "生きている全員のHPを全快させる";
    case TCampAbility::Dynamite:
      return JoinText({"周りの壁を壊す。全員に最大HPの1/", Number(BlastShare), "（死なない）"});
    case TCampAbility::Warp:
      return "この階のどこかへ飛ぶ";
  }
  return "";
}

}  // namespace

// Rounds to whole tenths and then splits them, so a carry reaches the whole part: 1.96 becomes 20
// tenths and reads 2.0. A tie goes to the even tenth, so 1.25 reads 1.2. Expects a factor of zero
// or more, since a negative remainder would bring its own sign.
std::string FactorText(TExtended factor) {
  const int32_t tenths = RoundHalfEven(factor * TExtended(10));
  return JoinText({Number(tenths / 10), ".", Number(tenths % 10)});
}

std::vector<THelpLine> HelpLines(int32_t targetFloor) {
  using namespace help_text;
  std::vector<THelpLine> lines;
  // The third value is true on the line that opens each section: this title, the class heading and
  // the goal.
  lines.push_back({std::string(Title), std::string(Closing), true});
  for (const auto& [key, what] : Keys) lines.push_back({std::string(key), std::string(what)});

  lines.push_back({std::string(ClassHeading), std::string(ClassColumns), true});
  // The class number is itself the table index and ClassCount is the last class, hence the
  // inclusive bound.
  for (int32_t classNo = ToInt(TClass::Swordsman); classNo <= ClassCount; ++classNo) {
    const TClassInfo& info = ClassTable[static_cast<std::size_t>(classNo)];
    lines.push_back({info.Name, JoinText({AttackTimes, FactorText(info.AttackTimes), DefenceTimes,
                                          FactorText(info.DefenceTimes), SpeedTimes,
                                          FactorText(info.SpeedTimes)})});
    // A class without a special command simply gets no line. The empty label marks the line as
    // belonging to the class named above it.
    if (const std::optional<TBattleCommand> command = SpecialCommandOf(classNo)) {
      lines.push_back({"", JoinText({battle_text::SpecialChoice, CommandName(ToInt(*command)),
                                     AfterCommand, CommandEffect(*command)})});
    }
    // The offers are searched in full for each class, so a class with several abilities gets a
    // line for each, in table order.
    for (const TCampOffer& offer : CampOffers) {
      if (ToInt(offer.OfferedBy) != classNo) continue;
      lines.push_back(
          {"", JoinText({InCamp, offer.Text, AfterCommand, AbilityEffect(offer.Ability)})});
    }
  }

  lines.push_back(
      {std::string(GoalLabel), JoinText({GoalBefore, Number(targetFloor), GoalAfter}), true});
  lines.push_back({std::string(MotivationLabel),
                   JoinText({MotivationBefore, Number(StepMotivationCost), MotivationAfter})});
  return lines;
}

std::vector<THelpLine> HelpPage(TLanguage language, int32_t targetFloor) {
  std::vector<THelpLine> lines = HelpLines(targetFloor);
  for (THelpLine& line : lines) {
    line.Label = Translate(language, line.Label);
    line.Text = Translate(language, line.Text);
  }
  return lines;
}

}  // namespace quorvanel
