#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/c_macros_off.h"
#include "core/field_list.h"
#include "core/kinds.h"
#include "core/numeric.h"
#include "core/random.h"
#include "party/battle_terms.h"
#include "party/stat_roll.h"

namespace quorvanel {

// A blast, thrown or set in the camp, costs each worker this part of their MaxHP.
inline constexpr int32_t BlastShare = 10;

// A worker's status; 2 is never given to a worker.
enum class TWorkerStatus : uint8_t { Good = 0, Dead = 1, Shock = 3 };

// The classes, numbered as ClassNo holds them and as the formation menu lists them; ClassNo 0
// is the empty slot.
enum class TClass : int32_t {
  Swordsman = 1,
  Gunner = 2,
  Healer = 3,
  Shocker = 4,
  Blaster = 5,
  Warper = 6,
  Thief = 7,
};

// One class: its name, the multipliers of its level-1 stats, and its special battle command.
struct TClassInfo {
  const char* Name;
  TExtended AttackTimes;
  TExtended DefenceTimes;
  TExtended SpeedTimes;
  std::optional<TBattleCommand> SpecialCommand;
};

// Indexed by ClassNo; entry 0 is the empty slot.
inline constexpr std::array<TClassInfo, 8> ClassTable = {{
    {"", TExtended(1), TExtended(1), TExtended(1), std::nullopt},
    {"剣客", K1_4, K1_4, TExtended(1), std::nullopt},
    {"ガンナー", TExtended(2), TExtended::Decimal("0.5"), TExtended::Decimal("0.5"), std::nullopt},
    {"回復術士", K0_6, TExtended(1), TExtended(1), TBattleCommand::Heal},
    {"ショッカー", K0_8, K0_6, TExtended(1), TBattleCommand::Shock},
    {"発破", TExtended(1), K0_8, K1_2, TBattleCommand::Dynamite},
    {"転移術士", TExtended(1), K1_2, K0_8, TBattleCommand::Warp},
    {"シーフ", K1_2, K0_8, TExtended(2), std::nullopt},
}};

inline constexpr int32_t ClassCount = ToInt(TClass::Thief);

// The special battle command of a class; none for a class without one or for a class number
// outside 1..7.
constexpr std::optional<TBattleCommand> SpecialCommandOf(int32_t classNo) {
  return classNo >= ToInt(TClass::Swordsman) && classNo <= ClassCount
             ? ClassTable[static_cast<std::size_t>(classNo)].SpecialCommand
             : std::nullopt;
}

// One hired worker.
struct THuman {
  std::string Name;
  int32_t ClassNo = 0;
  int32_t Level = 0;
  int32_t Exp = 0;
  int32_t HP = 0;
  int32_t MaxHP = 0;
  int32_t Attack = 0;
  int32_t Defence = 0;
  int32_t Speed = 0;
  TWorkerStatus Status = TWorkerStatus::Good;
  THitMark HitMark = THitMark::None;
};

// The worker record's fields in order.
template <RecordOrConst<THuman> THum, typename TVisit>
constexpr void ForEachField(THum& h, TVisit&& visit) {
  visit("Name", h.Name);
  visit("ClassNo", h.ClassNo);
  visit("Level", h.Level);
  visit("Exp", h.Exp);
  visit("HP", h.HP);
  visit("MaxHP", h.MaxHP);
  visit("Attack", h.Attack);
  visit("Defence", h.Defence);
  visit("Speed", h.Speed);
  visit("Status", h.Status);
  visit("HitMark", h.HitMark);
}

// The party of three and the class-name table. Slots are 0..2 throughout.
class TPlayer {
 public:
  TPlayer();

  // Every slot: class 0 and an empty name; nothing else changes.
  void ClearParty();

  // A fresh level-1 worker of the class with a drawn name; HitMark is kept.
  void Recruit(TRandom& rng, int32_t slot, int32_t classNo);

  // The class's level-1 stat: StatRoll(100) times the class multiplier, rounded.
  static int32_t RollAttack(TRandom& rng, int32_t classNo);
  static int32_t RollDefence(TRandom& rng, int32_t classNo);
  static int32_t RollSpeed(TRandom& rng, int32_t classNo);

  // True when at least one level was gained; a DEAD worker gains nothing.
  bool AddExp(TRandom& rng, int32_t slot, int32_t amount);
  bool GainBattleExp(TRandom& rng, int32_t slot, int32_t enemyLevel);

  // Amounts below 1 do nothing. Without lethal the worker keeps at least 1 HP.
  void Damage(int32_t slot, int32_t amount, bool lethal);
  void DamageAllTenth(bool lethal);
  void Shock(int32_t slot);
  void Heal(int32_t slot);
  void HealAll();
  void ReviveAll();

  bool AllDead() const;
  bool IsGood(int32_t slot) const;
  // A random GOOD slot, or -1 (without drawing) when none is GOOD.
  int32_t RandomGoodMember(TRandom& rng);
  bool HasClass(TClass wanted) const;
  THitMark HitMarkOf(int32_t slot) const;
  void ClearHitMarks();

  std::string NameText(int32_t slot) const;
  std::string ClassText(int32_t slot) const;
  std::string HPText(int32_t slot) const;
  std::string StatusText(int32_t slot) const;
  std::string LevelText(int32_t slot) const;
  std::string ExpText(int32_t slot) const;
  std::string AttackText(int32_t slot) const;
  std::string DefenceText(int32_t slot) const;
  std::string SpeedText(int32_t slot) const;

  std::array<THuman, 3> Members;
  std::array<std::string, 16> ClassNames;

 private:
  THuman& Member(int32_t slot) { return Members[static_cast<std::size_t>(slot)]; }
  const THuman& Member(int32_t slot) const { return Members[static_cast<std::size_t>(slot)]; }
};

}  // namespace quorvanel

#include "core/c_macros_restore.h"
