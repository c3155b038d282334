#include <string>

#include "core/kinds.h"
#include "core/numeric.h"
#include "party/battle_rules.h"
#include "party/battle_terms.h"
#include "shell/game.h"

namespace quorvanel {

namespace {

bool WorkerDead(const TGame& game, int32_t k) {
  return game.Workers.Members[static_cast<std::size_t>(k)].Status == TWorkerStatus::Dead;
}

// Some worker is always standing when an enemy acts: the round stops as soon as none is.
int32_t DrawStandingWorker(TGame& game) {
  int32_t t = game.Rng.Random(3);
  while (WorkerDead(game, t)) t = game.Rng.Random(3);
  return t;
}

// The blow of enemy e at worker t before any defending: the enemy's attack times `times`, then
// the variance, less half the worker's defence.
int32_t Blow(TGame& game, int32_t e, TExtended times, int32_t t) {
  const TExtended strength = TExtended(game.Enemies.Attack[static_cast<std::size_t>(e)]) * times;
  const TExtended variance = HitVariance(game.Rng);
  return RoundHalfEven(variance * strength) -
         game.Workers.Members[static_cast<std::size_t>(t)].Defence / 2;
}

// A worker who chose to defend this round takes half, truncated after the defence is taken off.
int32_t Defended(const TGame& game, int32_t t, int32_t damage) {
  const uint8_t command = game.Enemies.PartyCommand[static_cast<std::size_t>(t)];
  return command == ToInt(TBattleCommand::Defend) ? damage / 2 : damage;
}

// The lines of one blow at worker t and its damage; whether it hurt.
bool StrikeWorker(TGame& game, int32_t t, int32_t damage) {
  TStringList& log = game.BattleLog;
  const std::string name = game.Workers.NameText(t);
  if (damage <= 0) {
    log.push_back(JoinText({name, battle_text::Missed}));
    return false;
  }
  log.push_back(
      JoinText({name, battle_text::DamageTo, std::to_string(damage), battle_text::DamageUnit}));
  game.Workers.Damage(t, damage, true);
  if (WorkerDead(game, t)) log.push_back(JoinText({name, battle_text::Collapses}));
  return true;
}

void AddAttacksLine(TGame& game, int32_t e) {
  game.BattleLog.push_back(
      JoinText({game.Enemies.Name[static_cast<std::size_t>(e)], battle_text::Attacks}));
}

void AttackWorker(TGame& game, int32_t e) {
  AddAttacksLine(game, e);
  const int32_t t = DrawStandingWorker(game);
  if (StrikeWorker(game, t, Defended(game, t, Blow(game, e, K1_1, t))))
    game.PlayWave(TWave::Damage);
}

void DoubleAttack(TGame& game, int32_t e) {
  AddAttacksLine(game, e);
  int32_t hits = 0;
  int32_t t = DrawStandingWorker(game);
  if (StrikeWorker(game, t, Defended(game, t, Blow(game, e, K0_9, t)))) ++hits;
  if (!game.Workers.AllDead()) {
    // The second blow stays on the same worker unless the first one felled them.
    if (WorkerDead(game, t)) t = DrawStandingWorker(game);
    if (StrikeWorker(game, t, Defended(game, t, Blow(game, e, K0_9, t)))) ++hits;
  }
  if (hits == 1) {
    game.PlayWave(TWave::Damage);
  } else if (hits == 2) {
    game.PlayWave(TWave::Damage2);
  }
}

void ShockWorker(TGame& game, int32_t e, int32_t t) {
  game.BattleLog.push_back(
      JoinText({game.Enemies.Name[static_cast<std::size_t>(e)], battle_text::Shocks}));
  game.BattleLog.push_back(JoinText({game.Workers.NameText(t), battle_text::Zapped}));
  game.PlayWave(TWave::Elec);
  game.Workers.Shock(t);
}

void HealEnemy(TGame& game, int32_t e, int32_t h) {
  TNowEnemys& enemies = game.Enemies;
  const auto healed = static_cast<std::size_t>(h);
  game.BattleLog.push_back(
      JoinText({enemies.Name[static_cast<std::size_t>(e)], battle_text::Heals}));
  game.BattleLog.push_back(JoinText({enemies.Name[healed], battle_text::HealedFully}));
  enemies.HP[healed] = enemies.MaxHP[healed];
  game.PlayWave(TWave::Kaihuku);
}

void ThrowDynamite(TGame& game, int32_t e) {
  TNowEnemys& enemies = game.Enemies;
  game.BattleLog.push_back(
      JoinText({enemies.Name[static_cast<std::size_t>(e)], battle_text::ThrowsDynamite}));
  // Defending is no help against a blast.
  for (int32_t k = 0; k < 3; ++k) {
    if (!WorkerDead(game, k)) StrikeWorker(game, k, Blow(game, e, K0_9, k));
  }
  // The blast hurts the whole group as well, the thrower too.
  for (std::size_t slot = 0; slot < 2; ++slot) {
    const TEnemyState state = enemies.State[slot];
    if (state != TEnemyState::Active && state != TEnemyState::Shocked) continue;
    enemies.Damage(static_cast<int32_t>(slot), enemies.MaxHP[slot] / 2);
    if (enemies.State[slot] == TEnemyState::Defeated) {
      game.BattleLog.push_back(JoinText({enemies.Name[slot], battle_text::Collapses}));
    }
  }
  game.PlayWave(TWave::Happa);
  game.Maze.Blast();
}

// Four chances in five that a foreigner heals a wounded enemy; it is never drawn for otherwise.
constexpr int32_t HealChances = 5;

}  // namespace

void TGame::EnemyAct(int32_t slot) {
  TNowEnemys& enemies = Enemies;
  const auto e = static_cast<std::size_t>(slot);
  if (enemies.State[e] == TEnemyState::Absent || enemies.State[e] == TEnemyState::Defeated) {
    return;
  }
  if (enemies.State[e] == TEnemyState::Shocked) {
    BattleLog.push_back(JoinText({enemies.Name[e], battle_text::CannotMove}));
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
      } else if (Workers.RandomGoodMember(Rng) >= 0) {
        // The first call only asks whether anyone can be shocked; the victim is drawn anew.
        ShockWorker(*this, slot, Workers.RandomGoodMember(Rng));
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
