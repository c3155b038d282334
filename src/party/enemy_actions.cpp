#include <string>

#include "core/asset_ids.h"
#include "core/kinds.h"
#include "core/numeric.h"
#include "party/battle_rules.h"
#include "party/battle_steps.h"
#include "party/battle_terms.h"
#include "rules/world.h"

namespace quorvanel {

namespace {

bool WorkerDead(const TWorld& world, int32_t k) {
  return world.Workers.Members[static_cast<std::size_t>(k)].Status == TWorkerStatus::Dead;
}

// Some worker is always standing when an enemy acts: the round stops as soon as none is.
int32_t DrawStandingWorker(TWorld& world) {
  int32_t t = world.Rng.Random(3);
  while (WorkerDead(world, t)) t = world.Rng.Random(3);
  return t;
}

// The blow of enemy e at worker t before any defending: the enemy's attack times `times`, then
// the variance, less half the worker's defence.
int32_t Blow(TWorld& world, int32_t e, TExtended times, int32_t t) {
  const TExtended strength = TExtended(world.Enemies.Attack[static_cast<std::size_t>(e)]) * times;
  const TExtended variance = HitVariance(world.Rng);
  return RoundHalfEven(variance * strength) -
         world.Workers.Members[static_cast<std::size_t>(t)].Defence / 2;
}

// A worker who chose to defend this round takes half, truncated after the defence is taken off.
int32_t Defended(const TWorld& world, int32_t t, int32_t damage) {
  const uint8_t command = world.Enemies.PartyCommand[static_cast<std::size_t>(t)];
  return command == ToInt(TBattleCommand::Defend) ? damage / 2 : damage;
}

// The lines of one blow at worker t and its damage; whether it hurt.
bool StrikeWorker(TWorld& world, int32_t t, int32_t damage) {
  TStringList& log = world.BattleLog;
  const std::string name = world.Workers.NameText(t);
  if (damage <= 0) {
    log.push_back(JoinText({name, battle_text::Missed}));
    return false;
  }
  log.push_back(
      JoinText({name, battle_text::DamageTo, std::to_string(damage), battle_text::DamageUnit}));
  world.Workers.Damage(t, damage, true);
  if (WorkerDead(world, t)) log.push_back(JoinText({name, battle_text::Collapses}));
  return true;
}

void AddAttacksLine(TWorld& world, int32_t e) {
  world.BattleLog.push_back(
      JoinText({world.Enemies.Name[static_cast<std::size_t>(e)], battle_text::Attacks}));
}

void AttackWorker(TWorld& world, int32_t e) {
  AddAttacksLine(world, e);
  const int32_t t = DrawStandingWorker(world);
  if (StrikeWorker(world, t, Defended(world, t, Blow(world, e, K1_1, t))))
    world.PlayWave(TWave::Damage);
}

void DoubleAttack(TWorld& world, int32_t e) {
  AddAttacksLine(world, e);
  int32_t hits = 0;
  int32_t t = DrawStandingWorker(world);
  if (StrikeWorker(world, t, Defended(world, t, Blow(world, e, K0_9, t)))) ++hits;
  if (!world.Workers.AllDead()) {
    // The second blow stays on the same worker unless the first one felled them.
    if (WorkerDead(world, t)) t = DrawStandingWorker(world);
    if (StrikeWorker(world, t, Defended(world, t, Blow(world, e, K0_9, t)))) ++hits;
  }
  if (hits == 1) {
    world.PlayWave(TWave::Damage);
  } else if (hits == 2) {
    world.PlayWave(TWave::Damage2);
  }
}

void ShockWorker(TWorld& world, int32_t e, int32_t t) {
  world.BattleLog.push_back(
      JoinText({world.Enemies.Name[static_cast<std::size_t>(e)], battle_text::Shocks}));
  world.BattleLog.push_back(JoinText({world.Workers.NameText(t), battle_text::Zapped}));
  world.PlayWave(TWave::Elec);
  world.Workers.Shock(t);
}

void HealEnemy(TWorld& world, int32_t e, int32_t h) {
  TNowEnemys& enemies = world.Enemies;
  const auto healed = static_cast<std::size_t>(h);
  world.BattleLog.push_back(
      JoinText({enemies.Name[static_cast<std::size_t>(e)], battle_text::Heals}));
  world.BattleLog.push_back(JoinText({enemies.Name[healed], battle_text::HealedFully}));
  enemies.HP[healed] = enemies.MaxHP[healed];
  world.PlayWave(TWave::Kaihuku);
}

void ThrowDynamite(TWorld& world, int32_t e) {
  TNowEnemys& enemies = world.Enemies;
  world.BattleLog.push_back(
      JoinText({enemies.Name[static_cast<std::size_t>(e)], battle_text::ThrowsDynamite}));
  // Defending is no help against a blast.
  for (int32_t k = 0; k < 3; ++k) {
    if (!WorkerDead(world, k)) StrikeWorker(world, k, Blow(world, e, K0_9, k));
  }
  // The blast hurts the whole group as well, the thrower too.
  for (std::size_t slot = 0; slot < 2; ++slot) {
    const TEnemyState state = enemies.State[slot];
    if (state != TEnemyState::Active && state != TEnemyState::Shocked) continue;
    enemies.Damage(static_cast<int32_t>(slot), enemies.MaxHP[slot] / 2);
    if (enemies.State[slot] == TEnemyState::Defeated) {
      world.BattleLog.push_back(JoinText({enemies.Name[slot], battle_text::Collapses}));
    }
  }
  world.PlayWave(TWave::Happa);
  world.Maze.Blast();
}

// Four chances in five that a foreigner heals a wounded enemy; it is never drawn for otherwise.
constexpr int32_t HealChances = 5;

}  // namespace

void EnemyAct(TWorld& world, int32_t slot) {
  TNowEnemys& enemies = world.Enemies;
  const auto e = static_cast<std::size_t>(slot);
  if (enemies.State[e] == TEnemyState::Absent || enemies.State[e] == TEnemyState::Defeated) {
    return;
  }
  if (enemies.State[e] == TEnemyState::Shocked) {
    world.BattleLog.push_back(JoinText({enemies.Name[e], battle_text::CannotMove}));
    enemies.State[e] = TEnemyState::Active;
    return;
  }

  switch (enemies.Kind[e]) {
    case KindThug:
      AttackWorker(world, slot);
      break;
    case KindForeigner: {
      const int32_t patient = enemies.PickHealTarget();
      if (patient >= 0 && world.Rng.Random(HealChances) >= 1) {
        HealEnemy(world, slot, patient);
      } else if (world.Workers.RandomGoodMember(world.Rng) >= 0) {
        // The first call only asks whether anyone can be shocked; the victim is drawn anew.
        ShockWorker(world, slot, world.Workers.RandomGoodMember(world.Rng));
      } else {
        AttackWorker(world, slot);
      }
      break;
    }
    case KindTerrorist:
      if (enemies.HP[e] < enemies.MaxHP[e]) {
        ThrowDynamite(world, slot);
      } else {
        AttackWorker(world, slot);
      }
      break;
    case KindRevolutionary:
      DoubleAttack(world, slot);
      break;
    default:
      break;
  }
}

}  // namespace quorvanel
