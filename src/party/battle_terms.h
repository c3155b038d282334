#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quorvanel {

// The battle's phases, as BattlePhase holds them; 0 is no battle.
enum class TBattlePhase : int32_t {
  Opening = 1,
  Commands = 2,
  AttackTarget = 3,
  HealTarget = 4,
  Round = 5,
  Won = 6,
  Escaped = 7,
  WipedOut = 8,
};

// The command a worker chose for the round, as TNowEnemys::PartyCommand stores it. Code 6 was
// never given to anything.
enum class TBattleCommand : uint8_t {
  Attack = 1,
  Defend = 2,
  Warp = 3,
  Shock = 4,
  Dynamite = 5,
  Heal = 7,
};

// The battle's fixed texts. Log lines are a name, one of these and perhaps a number, joined
// with nothing in between.
namespace battle_text {

inline constexpr std::string_view Opening = "ここって治安が悪いねぇ。。。";
inline constexpr std::string_view MorePages = "▼";
inline constexpr std::string_view AfterName = ":";
inline constexpr std::string_view AfterCommand = ">";
inline constexpr std::string_view AttackChoice = "(1) 攻撃";
inline constexpr std::string_view DefendChoice = "(2) 防御";
inline constexpr std::string_view SpecialChoice = "(3) ";
inline constexpr std::string_view CancelChoice = "(0) キャンセル";
inline constexpr std::string_view DeadChoice = "(DEAD) ";

inline constexpr std::string_view WipedOut = "全滅した";
inline constexpr std::string_view Won = "戦闘に勝利した";
inline constexpr std::string_view LevelledUp = "のレベルが上がった";

inline constexpr std::string_view CannotMove = "は動けない";
inline constexpr std::string_view Attacks = "の攻撃";
inline constexpr std::string_view Missed = "には当たらなかったらしい";
inline constexpr std::string_view DamageTo = "に";
inline constexpr std::string_view DamageUnit = "ダメージ";
inline constexpr std::string_view Beaten = "をやっつけた";
inline constexpr std::string_view Defends = "は身を守っている";
inline constexpr std::string_view WarpsOut = "のワープで戦闘離脱";
inline constexpr std::string_view Shocks = "のショック";
inline constexpr std::string_view Zapped = "はビリッときた";
inline constexpr std::string_view ThrowsDynamite = "のダイナマイト";
inline constexpr std::string_view Collapses = "は力尽きた";
inline constexpr std::string_view Heals = "の回復術";
inline constexpr std::string_view NoEffect = "には効果がない";
inline constexpr std::string_view HealedFully = "は全快した";

}  // namespace battle_text

// Plain concatenation, the way every battle line is built.
inline std::string JoinText(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

// The choice line "(n) " followed by what it names.
inline std::string ChoiceLine(int32_t digit, std::string_view what) {
  return JoinText({"(", std::to_string(digit), ") ", what});
}

}  // namespace quorvanel
