/*
 * Carries out one worker's turn in a battle round. PartyAct passes over the dead, spends a shocked
 * worker's turn on recovering, and otherwise hands the stored command to its handler. The handlers
 * work on the shared world: they draw from its generator, add lines to its battle log, play its
 * sounds and change both sides. Attack and dynamite both reach the enemies through StrikeEnemy,
 * which applies the damage and reports a defeat.
 */
#include <array>
#include <string>

#include "core/asset_ids.h"
#include "core/kinds.h"
#include "core/numeric.h"
#include "dungeon/dungeon_steps.h"
#include "party/battle_rules.h"
#include "party/battle_steps.h"
#include "party/battle_terms.h"
#include "rules/world.h"

namespace quorvanel {

namespace {

bool EnemyFighting(const TNowEnemys& enemies, int32_t slot) {
  // BattleTarget may hold a number that is no enemy slot; answering false here keeps it from being
  // used as an index and makes AttackEnemy redraw.
  if (slot < 0 || slot > 1) return false;
  const TEnemyState state = enemies.State[static_cast<std::size_t>(slot)];
  return state == TEnemyState::Active || state == TEnemyState::Shocked;
}

// The damage line and the damage itself, or the miss line; "Attack" sounds only for a plain
// attack that hurts.
void StrikeEnemy(TWorld& world, int32_t e, int32_t damage, bool withSound) {
  TNowEnemys& enemies = world.Enemies;
  TStringList& log = world.BattleLog;
  const std::string& enemy = enemies.Name[static_cast<std::size_t>(e)];
  // Half the defence can swallow the whole blow. Returning here leaves HP and the hit mark alone;
  // a negative amount passed on to Damage would raise the enemy's HP.
  if (damage <= 0) {
    log.push_back(JoinText({enemy, battle_text::Missed}));
    return;
  }
  log.push_back(
      JoinText({enemy, battle_text::DamageTo, std::to_string(damage), battle_text::DamageUnit}));
  enemies.Damage(e, damage);
  if (withSound) world.PlayWave(TWave::Attack);
  if (enemies.State[static_cast<std::size_t>(e)] == TEnemyState::Defeated) {
    log.push_back(JoinText({enemy, battle_text::Beaten}));
  }
}

// The target is held by reference, so a redraw also replaces the worker's entry in BattleTarget.
void AttackEnemy(TWorld& world, int32_t k) {
  const TNowEnemys& enemies = world.Enemies;
  // A target beaten earlier in the round gives way, silently, to one drawn at random; the round
  // has stopped before none is left.
  int32_t& target = world.State.BattleTarget[static_cast<std::size_t>(k)];
  while (!EnemyFighting(enemies, target)) target = world.Rng.Random(2);

  world.BattleLog.push_back(JoinText({world.Workers.NameText(k), battle_text::Attacks}));
  const int32_t attack = world.Workers.Members[static_cast<std::size_t>(k)].Attack;
  // With attack 100, a low variance draw and defence 31 this is 90 - 15 = 75; the defence is
  // halved in whole numbers.
  const int32_t damage = ScaleRound(attack, HitVariance(world.Rng)) -
                         enemies.Defence[static_cast<std::size_t>(target)] / 2;
  StrikeEnemy(world, target, damage, true);
}

void WarpOut(TWorld& world, int32_t k) {
  world.BattleLog.push_back(JoinText({world.Workers.NameText(k), battle_text::WarpsOut}));
  world.State.BattlePhase = ToInt(TBattlePhase::Escaped);
  StartWarp(world);
}

void ShockEnemies(TWorld& world, int32_t k) {
  TNowEnemys& enemies = world.Enemies;
  world.BattleLog.push_back(JoinText({world.Workers.NameText(k), battle_text::Shocks}));
  for (std::size_t e = 0; e < 2; ++e) {
    // Only active enemies may be stunned: setting Shocked on a defeated or absent slot would make
    // it count as fighting again.
    if (enemies.State[e] != TEnemyState::Active) continue;
    enemies.State[e] = TEnemyState::Shocked;
    enemies.HitMark[e] = THitMark::Shocked;
    world.BattleLog.push_back(JoinText({enemies.Name[e], battle_text::Zapped}));
  }
  world.PlayWave(TWave::Elec);
}

void ThrowDynamite(TWorld& world, int32_t k) {
  TPlayer& workers = world.Workers;
  const TNowEnemys& enemies = world.Enemies;
  world.BattleLog.push_back(JoinText({workers.NameText(k), battle_text::ThrowsDynamite}));
  // The strength is worked out once, but each enemy gets its own variance draw below. Attack 100
  // with the low draw gives 0.9 * 0.9 * 100 = 81, rounded once at the end, before half the defence
  // comes off.
  const TExtended strength =
      TExtended(workers.Members[static_cast<std::size_t>(k)].Attack) * DynamiteStrength;
  for (int32_t e = 0; e < 2; ++e) {
    if (!EnemyFighting(enemies, e)) continue;
    const TExtended variance = HitVariance(world.Rng);
    const int32_t damage =
        RoundHalfEven(variance * strength) - enemies.Defence[static_cast<std::size_t>(e)] / 2;
    StrikeEnemy(world, e, damage, false);
  }

  // DamageAllTenth does not tell who fell, so the standing workers are noted first. Without this,
  // one who died earlier would be logged as collapsing again.
  std::array<bool, 3> standing{};
  for (std::size_t w = 0; w < 3; ++w) {
    standing[w] = workers.Members[w].Status != TWorkerStatus::Dead;
  }
  // The blast reaches the party too, the thrower included.
  workers.DamageAllTenth(true);
  world.Maze.Blast();
  world.PlayWave(TWave::Happa);
  for (std::size_t w = 0; w < 3; ++w) {
    if (standing[w] && workers.Members[w].Status == TWorkerStatus::Dead) {
      world.BattleLog.push_back(JoinText({workers.Members[w].Name, battle_text::Collapses}));
    }
  }
}

void HealWorker(TWorld& world, int32_t k) {
  TPlayer& workers = world.Workers;
  world.BattleLog.push_back(JoinText({workers.NameText(k), battle_text::Heals}));
  // For this command the stored target is a worker slot, not an enemy slot, and it must already be
  // 0..2 because nothing here checks it.
  const int32_t t = world.State.BattleTarget[static_cast<std::size_t>(k)];
  // Heal would ignore a dead worker anyway; leaving early also skips the sound and the line
  // claiming a full recovery.
  if (workers.Members[static_cast<std::size_t>(t)].Status == TWorkerStatus::Dead) {
    world.BattleLog.push_back(JoinText({workers.NameText(t), battle_text::NoEffect}));
    return;
  }
  workers.Heal(t);
  world.PlayWave(TWave::Kaihuku);
  world.BattleLog.push_back(JoinText({workers.NameText(t), battle_text::HealedFully}));
}

}  // namespace

void PartyAct(TWorld& world, int32_t slot) {
  THuman& worker = world.Workers.Members[static_cast<std::size_t>(slot)];
  if (worker.Status == TWorkerStatus::Dead) return;
  if (worker.Status == TWorkerStatus::Shock) {
    // The shock costs this one action and wears off with it.
    world.BattleLog.push_back(JoinText({world.Workers.NameText(slot), battle_text::CannotMove}));
    worker.Status = TWorkerStatus::Good;
    return;
  }

  // The command is a raw byte, so a value without a case, such as 0 or 6, falls to the default and
  // the turn passes without a log line.
  switch (static_cast<TBattleCommand>(world.Enemies.PartyCommand[static_cast<std::size_t>(slot)])) {
    case TBattleCommand::Attack:
      AttackEnemy(world, slot);
      break;
    case TBattleCommand::Defend:
      // The enemies' blows look at the command for the rest of the round.
      world.BattleLog.push_back(JoinText({world.Workers.NameText(slot), battle_text::Defends}));
      break;
    case TBattleCommand::Warp:
      WarpOut(world, slot);
      break;
    case TBattleCommand::Shock:
      ShockEnemies(world, slot);
      break;
    case TBattleCommand::Dynamite:
      ThrowDynamite(world, slot);
      break;
    case TBattleCommand::Heal:
      HealWorker(world, slot);
      break;
    default:
      break;
  }
}

}  // namespace quorvanel
