/*
 * Keeps the three workers of the party, from hiring and growth to wounds, recovery and the text
 * shown for them. Recruit rolls a level 1 worker; GainBattleExp turns a level difference into
 * experience, and AddExp turns each full hundred into a level with new stats. Damage sets Dead
 * when HP reaches 0, after which Heal and AddExp do nothing for that worker until ReviveAll lifts
 * it.
 */
#include "party/player.h"

#include <algorithm>

#include "party/worker_names.h"

namespace quorvanel {

namespace {

const char* NameAt(int32_t index) {
  return WorkerNames[static_cast<std::size_t>(index)];
}

// The member pointer chooses which class factor applies, so attack, defence and speed share one
// roll.
int32_t RollStat(TRandom& rng, int32_t classNo, TExtended TClassInfo::*times) {
  const int32_t base = StatRoll(rng, 100);
  // The roll comes before this check, so the generator advances alike for a class without a table
  // factor, which keeps the plain roll.
  if (classNo < 1 || classNo > ClassCount) return base;
  return ScaleRound(base, ClassTable[static_cast<std::size_t>(classNo)].*times);
}

}  // namespace

TPlayer::TPlayer() {
  for (std::size_t i = 0; i < ClassTable.size(); ++i) ClassNames[i] = ClassTable[i].Name;
}

// Only class and name are reset; level, HP and the other stats stay until Recruit overwrites them.
void TPlayer::ClearParty() {
  for (THuman& member : Members) {
    member.ClassNo = 0;
    member.Name = ClassNames[0];
  }
}

int32_t TPlayer::RollAttack(TRandom& rng, int32_t classNo) {
  return RollStat(rng, classNo, &TClassInfo::AttackTimes);
}

int32_t TPlayer::RollDefence(TRandom& rng, int32_t classNo) {
  return RollStat(rng, classNo, &TClassInfo::DefenceTimes);
}

int32_t TPlayer::RollSpeed(TRandom& rng, int32_t classNo) {
  return RollStat(rng, classNo, &TClassInfo::SpeedTimes);
}

void TPlayer::Recruit(TRandom& rng, int32_t slot, int32_t classNo) {
  THuman& worker = Member(slot);
  worker.ClassNo = classNo;
  worker.Name = NameAt(rng.RandomRange(1, 57));
  // Only the slot just below is compared: the redraw keeps neighbours apart, nothing more.
  if (slot > 0) {
    while (worker.Name == Member(slot - 1).Name) worker.Name = NameAt(rng.Random(42));
  }
  worker.Level = 1;
  worker.Exp = 0;
  // HP is rolled without a class factor, unlike the three stats below.
  worker.HP = worker.MaxHP = StatRoll(rng, 100);
  worker.Attack = RollAttack(rng, classNo);
  worker.Defence = RollDefence(rng, classNo);
  worker.Speed = RollSpeed(rng, classNo);
  worker.Status = TWorkerStatus::Good;
}

bool TPlayer::AddExp(TRandom& rng, int32_t slot, int32_t amount) {
  THuman& worker = Member(slot);
  // The dead gain nothing, and the experience is not saved up for them either.
  if (worker.Status == TWorkerStatus::Dead) return false;
  worker.Exp += amount;
  bool gained = false;
  // One award can bring several levels: 80 points plus 180 make 260, so two levels are gained and
  // 60 points stay.
  while (worker.Exp >= 100) {
    worker.Exp -= 100;
    ++worker.Level;
    const float factor = GrowFactor(1.0f, K1_1, worker.Level - 1);
    // Each level rolls the stats anew and scales them by 1.1 per level above 1, replacing the old
    // values instead of adding to them. It also refills HP and ends a shock.
    worker.MaxHP = worker.HP = ScaleRound(StatRoll(rng, 100), factor);
    worker.Attack = ScaleRound(RollAttack(rng, worker.ClassNo), factor);
    worker.Defence = ScaleRound(RollDefence(rng, worker.ClassNo), factor);
    worker.Speed = ScaleRound(RollSpeed(rng, worker.ClassNo), factor);
    worker.Status = TWorkerStatus::Good;
    gained = true;
  }
  return gained;
}

bool TPlayer::GainBattleExp(TRandom& rng, int32_t slot, int32_t enemyLevel) {
  const int32_t d = enemyLevel - Member(slot).Level;
  int32_t amount = 1;
  if (d >= 2) {
    // An enemy three levels above the worker is worth 30 * 2 = 60; one two or more levels below
    // leaves the initial 1.
    amount = 30 * (d - 1);
  } else if (d == 1) {
    amount = 15;
  } else if (d == 0) {
    amount = 10;
  } else if (d == -1) {
    amount = 5;
  }
  return AddExp(rng, slot, amount);
}

void TPlayer::Damage(int32_t slot, int32_t amount, bool lethal) {
  // Without this a negative amount would heal, and a blow of zero would still leave a hit mark.
  if (amount < 1) return;
  THuman& worker = Member(slot);
  // A blow that is not lethal stops at 1 HP: 3 HP less 10 leaves 1, and the status stays as it
  // was.
  worker.HP = std::max(lethal ? 0 : 1, worker.HP - amount);
  if (worker.HP == 0) worker.Status = TWorkerStatus::Dead;
  worker.HitMark = THitMark::Hit;
}

void TPlayer::DamageAllTenth(bool lethal) {
  for (int32_t slot = 0; slot < 3; ++slot) {
    Damage(slot, RoundHalfEven(TExtended(Member(slot).MaxHP) / BlastShare), lethal);
  }
}

void TPlayer::Shock(int32_t slot) {
  // The old status is overwritten unchecked, so the caller must pick a worker who is Good, or a
  // dead one would count as merely shocked.
  Member(slot).Status = TWorkerStatus::Shock;
  Member(slot).HitMark = THitMark::Shocked;
}

void TPlayer::Heal(int32_t slot) {
  THuman& worker = Member(slot);
  // Only HP is restored; a shocked worker stays shocked.
  if (worker.Status != TWorkerStatus::Dead) worker.HP = worker.MaxHP;
}

void TPlayer::HealAll() {
  for (int32_t slot = 0; slot < 3; ++slot) Heal(slot);
}

void TPlayer::ReviveAll() {
  for (THuman& worker : Members) {
    worker.Status = TWorkerStatus::Good;
    // The fallen come back with 1 HP, while survivors keep what they have.
    worker.HP = std::max(worker.HP, 1);
  }
}

bool TPlayer::AllDead() const {
  return std::all_of(Members.begin(), Members.end(),
                     [](const THuman& worker) { return worker.Status == TWorkerStatus::Dead; });
}

bool TPlayer::IsGood(int32_t slot) const {
  return Member(slot).Status == TWorkerStatus::Good;
}

int32_t TPlayer::RandomGoodMember(TRandom& rng) {
  // The draw below repeats until it hits a Good worker, so it would never end without this check.
  // No draw is spent when the answer is -1.
  if (!IsGood(0) && !IsGood(1) && !IsGood(2)) return -1;
  int32_t slot = rng.Random(3);
  while (!IsGood(slot)) slot = rng.Random(3);
  return slot;
}

bool TPlayer::HasClass(TClass wanted) const {
  // Status is not looked at, so a dead worker's class still counts.
  return std::any_of(Members.begin(), Members.end(),
                     [wanted](const THuman& worker) { return worker.ClassNo == ToInt(wanted); });
}

THitMark TPlayer::HitMarkOf(int32_t slot) const {
  return Member(slot).HitMark;
}

void TPlayer::ClearHitMarks() {
  for (THuman& worker : Members) worker.HitMark = THitMark::None;
}

std::string TPlayer::NameText(int32_t slot) const {
  return Member(slot).Name;
}

std::string TPlayer::ClassText(int32_t slot) const {
  const int32_t classNo = Member(slot).ClassNo;
  if (classNo < 0 || classNo >= static_cast<int32_t>(ClassNames.size())) return "";
  return ClassNames[static_cast<std::size_t>(classNo)];
}

std::string TPlayer::HPText(int32_t slot) const {
  return std::to_string(Member(slot).HP) + "/" + std::to_string(Member(slot).MaxHP);
}

std::string TPlayer::StatusText(int32_t slot) const {
  switch (Member(slot).Status) {
    case TWorkerStatus::Good:
      return "GOOD";
    case TWorkerStatus::Dead:
      return "DEAD";
    case TWorkerStatus::Shock:
      return "SHOCK";
    default:
      return "";
  }
}

std::string TPlayer::LevelText(int32_t slot) const {
  return std::to_string(Member(slot).Level);
}

std::string TPlayer::ExpText(int32_t slot) const {
  // The fixed 100 matches the threshold in AddExp, which leaves less than that behind after
  // levelling.
  return std::to_string(Member(slot).Exp) + "/100";
}

std::string TPlayer::AttackText(int32_t slot) const {
  return std::to_string(Member(slot).Attack);
}

std::string TPlayer::DefenceText(int32_t slot) const {
  return std::to_string(Member(slot).Defence);
}

std::string TPlayer::SpeedText(int32_t slot) const {
  return std::to_string(Member(slot).Speed);
}

}  // namespace quorvanel
