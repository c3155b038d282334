#include <string>

#include "core/kinds.h"
#include "core/numeric.h"
#include "party/battle_rules.h"
#include "party/battle_terms.h"
#include "shell/form.h"

namespace quorvanel {

namespace {

bool WorkerDead(const TForm1& form, int32_t k) {
  return form.Workers->Members[static_cast<std::size_t>(k)].Status == TWorkerStatus::Dead;
}

// Some worker is always standing when an enemy acts: the round stops as soon as none is.
int32_t DrawStandingWorker(TForm1& form) {
  int32_t t = form.Rng.Random(3);
  while (WorkerDead(form, t)) t = form.Rng.Random(3);
  return t;
}

// The blow of enemy e at worker t before any defending: the enemy's attack times `times`, then
// the variance, less half the worker's defence.
int32_t Blow(TForm1& form, int32_t e, TExtended times, int32_t t) {
  const TExtended strength = TExtended(form.Enemies->Attack[static_cast<std::size_t>(e)]) * times;
  const TExtended variance = HitVariance(form.Rng);
  return RoundHalfEven(variance * strength) -
         form.Workers->Members[static_cast<std::size_t>(t)].Defence / 2;
}

// A worker who chose to defend this round takes half, truncated after the defence is taken off.
int32_t Defended(const TForm1& form, int32_t t, int32_t damage) {
  const uint8_t command = form.Enemies->PartyCommand[static_cast<std::size_t>(t)];
  return command == ToInt(TBattleCommand::Defend) ? damage / 2 : damage;
}

// The lines of one blow at worker t and its damage; whether it hurt.
bool StrikeWorker(TForm1& form, int32_t t, int32_t damage) {
  TStringList& log = *form.BattleLog;
  const std::string name = form.Workers->NameText(t);
  if (damage <= 0) {
    log.push_back(JoinText({name, battle_text::Missed}));
    return false;
  }
  log.push_back(
      JoinText({name, battle_text::DamageTo, std::to_string(damage), battle_text::DamageUnit}));
  form.Workers->Damage(t, damage, true);
  if (WorkerDead(form, t)) log.push_back(JoinText({name, battle_text::Collapses}));
  return true;
}

void AddAttacksLine(TForm1& form, int32_t e) {
  form.BattleLog->push_back(
      JoinText({form.Enemies->Name[static_cast<std::size_t>(e)], battle_text::Attacks}));
}

void AttackWorker(TForm1& form, int32_t e) {
  AddAttacksLine(form, e);
  const int32_t t = DrawStandingWorker(form);
  if (StrikeWorker(form, t, Defended(form, t, Blow(form, e, K1_1, t)))) form.PlayWave("Damage");
}

void DoubleAttack(TForm1& form, int32_t e) {
  AddAttacksLine(form, e);
  int32_t hits = 0;
  int32_t t = DrawStandingWorker(form);
  if (StrikeWorker(form, t, Defended(form, t, Blow(form, e, K0_9, t)))) ++hits;
  if (!form.Workers->AllDead()) {
    // The second blow stays on the same worker unless the first one felled them.
    if (WorkerDead(form, t)) t = DrawStandingWorker(form);
    if (StrikeWorker(form, t, Defended(form, t, Blow(form, e, K0_9, t)))) ++hits;
  }
  if (hits == 1) {
    form.PlayWave("Damage");
  } else if (hits == 2) {
    form.PlayWave("Damage2");
  }
}

void ShockWorker(TForm1& form, int32_t e, int32_t t) {
  form.BattleLog->push_back(
      JoinText({form.Enemies->Name[static_cast<std::size_t>(e)], battle_text::Shocks}));
  form.BattleLog->push_back(JoinText({form.Workers->NameText(t), battle_text::Zapped}));
  form.PlayWave("Elec");
  form.Workers->Shock(t);
}

void HealEnemy(TForm1& form, int32_t e, int32_t h) {
  TNowEnemys& enemies = *form.Enemies;
  const auto healed = static_cast<std::size_t>(h);
  form.BattleLog->push_back(
      JoinText({enemies.Name[static_cast<std::size_t>(e)], battle_text::Heals}));
  form.BattleLog->push_back(JoinText({enemies.Name[healed], battle_text::HealedFully}));
  enemies.HP[healed] = enemies.MaxHP[healed];
  form.PlayWave("Kaihuku");
}

void ThrowDynamite(TForm1& form, int32_t e) {
  TNowEnemys& enemies = *form.Enemies;
  form.BattleLog->push_back(
      JoinText({enemies.Name[static_cast<std::size_t>(e)], battle_text::ThrowsDynamite}));
  // Defending is no help against a blast.
  for (int32_t k = 0; k < 3; ++k) {
    if (!WorkerDead(form, k)) StrikeWorker(form, k, Blow(form, e, K0_9, k));
  }
  // The blast hurts the whole group as well, the thrower too.
  for (std::size_t slot = 0; slot < 2; ++slot) {
    const TEnemyState state = enemies.State[slot];
    if (state != TEnemyState::Active && state != TEnemyState::Shocked) continue;
    enemies.Damage(static_cast<int32_t>(slot), enemies.MaxHP[slot] / 2);
    if (enemies.State[slot] == TEnemyState::Defeated) {
      form.BattleLog->push_back(JoinText({enemies.Name[slot], battle_text::Collapses}));
    }
  }
  form.PlayWave("Happa");
  form.Maze->Blast();
}

// Four chances in five that a foreigner heals a wounded enemy; it is never drawn for otherwise.
constexpr int32_t HealChances = 5;

}  // namespace

void TForm1::EnemyAct(int32_t slot) {
  TNowEnemys& enemies = *Enemies;
  const auto e = static_cast<std::size_t>(slot);
  if (enemies.State[e] == TEnemyState::Absent || enemies.State[e] == TEnemyState::Defeated) {
    return;
  }
  if (enemies.State[e] == TEnemyState::Shocked) {
    BattleLog->push_back(JoinText({enemies.Name[e], battle_text::CannotMove}));
    enemies.State[e] = TEnemyState::Active;
    return;
  }

  switch (enemies.Kind[e]) {
    case KindThug:
      AttackWorker(*this, slot);
      break;
    case KindForeigner: {
      const int32_t patient = enemies.PickHealTarget();
      if (patient >= 0 && Rng.Random(HealChances) >= 1) {
        HealEnemy(*this, slot, patient);
      } else if (Workers->RandomGoodMember(Rng) >= 0) {
        // The first call only asks whether anyone can be shocked; the victim is drawn anew.
        ShockWorker(*this, slot, Workers->RandomGoodMember(Rng));
      } else {
        AttackWorker(*this, slot);
      }
      break;
    }
    case KindTerrorist:
      if (enemies.HP[e] < enemies.MaxHP[e]) {
        ThrowDynamite(*this, slot);
      } else {
        AttackWorker(*this, slot);
      }
      break;
    case KindRevolutionary:
      DoubleAttack(*this, slot);
      break;
    default:
      break;
  }
}

}  // namespace quorvanel
