#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/asset_ids.h"
#include "core/kinds.h"
#include "core/message_slot.h"
#include "party/battle_rules.h"
#include "party/battle_steps.h"
#include "party/battle_terms.h"
#include "rules/world.h"

namespace quorvanel {

namespace {

// A page of the log is at most this many lines, with "▼" below them.
constexpr std::size_t PageLines = 19;
// Turn-order entries in a round; the cursor past the last one ends it.
constexpr int32_t LastTurn = 4;
constexpr int32_t LastWorker = 2;

constexpr TWave Theme = TWave::Sentou;

bool Fighting(TEnemyState state) {
  return state == TEnemyState::Active || state == TEnemyState::Shocked;
}

bool IsDead(const TWorld& world, int32_t slot) {
  return world.Workers.Members[static_cast<std::size_t>(slot)].Status == TWorkerStatus::Dead;
}

void SetPhase(TGameState& s, TBattlePhase phase) {
  s.BattlePhase = ToInt(phase);
}

// Left-aligned lines in the window beside the view, at (300, 0): menus and pages of the log.
void ShowBesideView(TWorld& world, int32_t lineCount) {
  world.ShowMessageWindow(lineCount, false);
  world.State.MessageSlot = ToInt(TMessageSlot::BesideView);
}

// Nothing else of the battle moves while lines wait; a digit turns the page and does nothing
// more.
void PageLog(TWorld& world) {
  TGameState& s = world.State;
  TStringList& log = world.BattleLog;
  const std::size_t shown = std::min(log.size(), PageLines);
  for (std::size_t i = 0; i < shown; ++i) s.MessageLines[i] = log[i];
  s.MessageLines[shown] = battle_text::MorePages;
  if (s.PadDigit < 0) {
    ShowBesideView(world, static_cast<int32_t>(shown + 1));
    return;
  }
  log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(shown));
  s.InputHold += HoldAfterCommand;
}

void OpeningLine(TWorld& world) {
  TGameState& s = world.State;
  if (s.PadDigit < 0) {
    s.MessageLines[0] = battle_text::Opening;
    world.ShowMessageWindow(1, true);
    s.MessageSlot = ToInt(TMessageSlot::ViewMiddle);
    return;
  }
  world.PlayWave(Theme);
  s.BattleCursor = 0;
  SetPhase(s, TBattlePhase::Commands);
  s.InputHold += HoldAfterCommand;
}

void EnterCommand(TWorld& world) {
  TGameState& s = world.State;
  const int32_t c = s.BattleCursor;
  if (c > LastWorker) {
    // The round's order is drawn from the speeds the workers have now.
    SetPhase(s, TBattlePhase::Round);
    const auto& members = world.Workers.Members;
    world.Enemies.BuildTurnOrder(world.Rng, members[0].Speed, members[1].Speed, members[2].Speed);
    s.BattleCursor = 0;
    return;
  }
  if (IsDead(world, c)) {
    ++s.BattleCursor;
    return;
  }

  const auto slot = static_cast<std::size_t>(c);
  const std::optional<TBattleCommand> special =
      SpecialCommandOf(world.Workers.Members[slot].ClassNo);
  uint8_t& command = world.Enemies.PartyCommand[slot];
  switch (s.PadDigit) {
    case 0:
      // A dead worker just below is skipped forward again next frame: no way back past it.
      s.BattleCursor = std::max(0, c - 1);
      s.InputHold += HoldAfterCommand;
      return;
    case 1:
      command = ToInt(TBattleCommand::Attack);
      SetPhase(s, TBattlePhase::AttackTarget);
      world.CommandCue();
      return;
    case 2:
      command = ToInt(TBattleCommand::Defend);
      s.BattleTarget[slot] = -1;
      ++s.BattleCursor;
      world.CommandCue();
      return;
    case 3:
      if (!special) break;
      command = ToInt(*special);
      if (*special == TBattleCommand::Heal) {
        SetPhase(s, TBattlePhase::HealTarget);
      } else {
        s.BattleTarget[slot] = -1;
        ++s.BattleCursor;
      }
      world.CommandCue();
      return;
    default:
      break;
  }

  s.MessageLines[0] = JoinText({world.Workers.NameText(c), battle_text::AfterName});
  s.MessageLines[1] = battle_text::AttackChoice;
  s.MessageLines[2] = battle_text::DefendChoice;
  int32_t lines = 3;
  if (special) {
    s.MessageLines[3] = JoinText({battle_text::SpecialChoice, CommandName(ToInt(*special))});
    ++lines;
  }
  s.MessageLines[static_cast<std::size_t>(lines)] = battle_text::CancelChoice;
  ShowBesideView(world, lines + 1);
}

// The heading of a target menu: the worker and the command being aimed.
std::string TargetHeading(const TWorld& world, int32_t c, int32_t command) {
  return JoinText({world.Workers.NameText(c), battle_text::AfterName, CommandName(command),
                   battle_text::AfterCommand});
}

void TargetChosen(TWorld& world, int32_t target) {
  TGameState& s = world.State;
  s.BattleTarget[static_cast<std::size_t>(s.BattleCursor)] = target;
  SetPhase(s, TBattlePhase::Commands);
  ++s.BattleCursor;
  world.CommandCue();
}

void BackToCommand(TGameState& s) {
  SetPhase(s, TBattlePhase::Commands);
  s.InputHold += HoldAfterCommand;
}

void ChooseAttackTarget(TWorld& world) {
  TGameState& s = world.State;
  const TNowEnemys& enemies = world.Enemies;
  // The menu numbers only the enemies still fighting, in slot order.
  std::array<int32_t, 2> choices{};
  int32_t count = 0;
  for (int32_t e = 0; e < 2; ++e) {
    if (Fighting(enemies.State[static_cast<std::size_t>(e)])) {
      choices[static_cast<std::size_t>(count++)] = e;
    }
  }

  if (s.PadDigit >= 1 && s.PadDigit <= count) {
    TargetChosen(world, choices[static_cast<std::size_t>(s.PadDigit - 1)]);
    return;
  }
  if (s.PadDigit == 0) {
    BackToCommand(s);
    return;
  }

  const int32_t c = s.BattleCursor;
  s.MessageLines[0] = TargetHeading(world, c, enemies.PartyCommand[static_cast<std::size_t>(c)]);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t e = choices[static_cast<std::size_t>(i)];
    s.MessageLines[static_cast<std::size_t>(i + 1)] =
        ChoiceLine(i + 1, enemies.Name[static_cast<std::size_t>(e)]);
  }
  s.MessageLines[static_cast<std::size_t>(count + 1)] = battle_text::CancelChoice;
  ShowBesideView(world, count + 2);
}

void ChooseHealTarget(TWorld& world) {
  TGameState& s = world.State;
  if (s.PadDigit == 0) {
    BackToCommand(s);
    return;
  }
  // A dead worker cannot be named: the digit counts as a key that means nothing.
  if (s.PadDigit >= 1 && s.PadDigit <= 3 && !IsDead(world, s.PadDigit - 1)) {
    TargetChosen(world, s.PadDigit - 1);
    return;
  }

  const TPlayer& workers = world.Workers;
  s.MessageLines[0] = TargetHeading(world, s.BattleCursor, ToInt(TBattleCommand::Heal));
  for (int32_t k = 0; k < 3; ++k) {
    s.MessageLines[static_cast<std::size_t>(k + 1)] =
        IsDead(world, k) ? JoinText({battle_text::DeadChoice, workers.NameText(k)})
                         : ChoiceLine(k + 1, workers.NameText(k));
  }
  s.MessageLines[4] = battle_text::CancelChoice;
  ShowBesideView(world, 5);
}

void Victory(TWorld& world) {
  TGameState& s = world.State;
  TPlayer& workers = world.Workers;
  const TNowEnemys& enemies = world.Enemies;
  SetPhase(s, TBattlePhase::Won);
  world.BattleLog.emplace_back(battle_text::Won);
  world.StopWave(Theme);

  bool anyLevelled = false;
  for (int32_t k = 0; k < 3; ++k) {
    if (IsDead(world, k)) continue;
    // One award per defeated enemy, each made whatever the other gave.
    bool levelled = false;
    for (std::size_t e = 0; e < 2; ++e) {
      if (enemies.State[e] != TEnemyState::Defeated) continue;
      const bool gained = workers.GainBattleExp(world.Rng, k, enemies.Level[e]);
      levelled = levelled || gained;
    }
    if (levelled) {
      world.BattleLog.push_back(JoinText({workers.NameText(k), battle_text::LevelledUp}));
      anyLevelled = true;
    }
  }
  if (anyLevelled) world.PlayWave(TWave::Level);
}

// One actor per frame; a side is beaten as soon as the lines of its fatal blow have been read.
void PlayRound(TWorld& world) {
  TGameState& s = world.State;
  if (world.Workers.AllDead()) {
    SetPhase(s, TBattlePhase::WipedOut);
    world.BattleLog.emplace_back(battle_text::WipedOut);
    world.StopWave(Theme);
    return;
  }
  if (world.Enemies.AllDown()) {
    Victory(world);
    return;
  }
  if (s.BattleCursor > LastTurn) {
    s.BattleCursor = 0;
    SetPhase(s, TBattlePhase::Commands);
    return;
  }
  const int32_t actor = world.Enemies.TurnOrder[static_cast<std::size_t>(s.BattleCursor)].Actor;
  if (actor < ActorEnemy0) {
    PartyAct(world, actor);
  } else {
    EnemyAct(world, actor - ActorEnemy0);
  }
  ++s.BattleCursor;
}

}  // namespace

void BattleStep(TWorld& world) {
  TGameState& s = world.State;
  if (!world.BattleLog.empty()) {
    PageLog(world);
    return;
  }

  switch (static_cast<TBattlePhase>(s.BattlePhase)) {
    case TBattlePhase::Opening:
      OpeningLine(world);
      break;
    case TBattlePhase::Commands:
      EnterCommand(world);
      break;
    case TBattlePhase::AttackTarget:
      ChooseAttackTarget(world);
      break;
    case TBattlePhase::HealTarget:
      ChooseHealTarget(world);
      break;
    case TBattlePhase::Round:
      PlayRound(world);
      break;
    case TBattlePhase::Won:
      s.BattlePhase = 0;
      world.Workers.ReviveAll();
      s.ExamineCell = true;
      break;
    case TBattlePhase::Escaped:
      // Walking moves the party to the warp's destination next frame.
      s.BattlePhase = 0;
      world.Workers.ReviveAll();
      s.ExamineCell = true;
      world.StopWave(Theme);
      break;
    case TBattlePhase::WipedOut:
      s.BattlePhase = 0;
      s.InGame = false;
      s.TitleTick = 0;
      world.RequestSave();
      break;
    default:
      break;
  }
}

}  // namespace quorvanel
