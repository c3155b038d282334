#include <algorithm>
#include <array>
#include <string>

#include "core/kinds.h"
#include "party/battle_rules.h"
#include "party/battle_terms.h"
#include "shell/form.h"

namespace quorvanel {

namespace {

// A page of the log is at most this many lines, with "▼" below them.
constexpr std::size_t PageLines = 19;
// Turn-order entries in a round; the cursor past the last one ends it.
constexpr int32_t LastTurn = 4;
constexpr int32_t LastWorker = 2;

constexpr std::string_view Theme = "Sentou";

bool Fighting(TEnemyState state) {
  return state == TEnemyState::Active || state == TEnemyState::Shocked;
}

bool IsDead(const TForm1& form, int32_t slot) {
  return form.Workers->Members[static_cast<std::size_t>(slot)].Status == TWorkerStatus::Dead;
}

void SetPhase(TGameState& s, TBattlePhase phase) {
  s.BattlePhase = ToInt(phase);
}

// Left-aligned lines in the window beside the view, at (300, 0): menus and pages of the log.
void ShowBesideView(TForm1& form, int32_t lineCount) {
  form.ShowMessageWindow(lineCount, false);
  form.State.MessageSlot = 3;
}

// Nothing else of the battle moves while lines wait; a digit turns the page and does nothing
// more.
void PageLog(TForm1& form) {
  TGameState& s = form.State;
  TStringList& log = *form.BattleLog;
  const std::size_t shown = std::min(log.size(), PageLines);
  for (std::size_t i = 0; i < shown; ++i) s.MessageLines[i] = log[i];
  s.MessageLines[shown] = battle_text::MorePages;
  if (s.PadDigit < 0) {
    ShowBesideView(form, static_cast<int32_t>(shown + 1));
    return;
  }
  log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(shown));
  s.InputHold += 3;
}

void OpeningLine(TForm1& form) {
  TGameState& s = form.State;
  form.DrawPositionPanel();
  if (s.PadDigit < 0) {
    s.MessageLines[0] = battle_text::Opening;
    form.ShowMessageWindow(1, true);
    s.MessageSlot = 2;
    return;
  }
  form.PlayWave(Theme);
  s.BattleCursor = 0;
  SetPhase(s, TBattlePhase::Commands);
  s.InputHold += 3;
}

void EnterCommand(TForm1& form) {
  TGameState& s = form.State;
  const int32_t c = s.BattleCursor;
  if (c > LastWorker) {
    // The round's order is drawn from the speeds the workers have now.
    SetPhase(s, TBattlePhase::Round);
    const auto& members = form.Workers->Members;
    form.Enemies->BuildTurnOrder(form.Rng, members[0].Speed, members[1].Speed, members[2].Speed);
    s.BattleCursor = 0;
    return;
  }
  if (IsDead(form, c)) {
    ++s.BattleCursor;
    return;
  }

  const auto slot = static_cast<std::size_t>(c);
  const uint8_t special = SpecialCommandOf(form.Workers->Members[slot].ClassNo);
  uint8_t& command = form.Enemies->PartyCommand[slot];
  switch (s.PadDigit) {
    case 0:
      // A dead worker just below is skipped forward again next frame: no way back past it.
      s.BattleCursor = std::max(0, c - 1);
      s.InputHold += 3;
      return;
    case 1:
      command = ToInt(TBattleCommand::Attack);
      SetPhase(s, TBattlePhase::AttackTarget);
      form.CommandCue();
      return;
    case 2:
      command = ToInt(TBattleCommand::Defend);
      s.BattleTarget[slot] = -1;
      ++s.BattleCursor;
      form.CommandCue();
      return;
    case 3:
      if (special == 0) break;
      command = special;
      if (special == ToInt(TBattleCommand::Heal)) {
        SetPhase(s, TBattlePhase::HealTarget);
      } else {
        s.BattleTarget[slot] = -1;
        ++s.BattleCursor;
      }
      form.CommandCue();
      return;
    default:
      break;
  }

  s.MessageLines[0] = JoinText({form.Workers->NameText(c), battle_text::AfterName});
  s.MessageLines[1] = battle_text::AttackChoice;
  s.MessageLines[2] = battle_text::DefendChoice;
  int32_t lines = 3;
  if (special != 0) {
    s.MessageLines[3] = JoinText({battle_text::SpecialChoice, CommandName(special)});
    ++lines;
  }
  s.MessageLines[static_cast<std::size_t>(lines)] = battle_text::CancelChoice;
  ShowBesideView(form, lines + 1);
}

// The heading of a target menu: the worker and the command being aimed.
std::string TargetHeading(const TForm1& form, int32_t c, int32_t command) {
  return JoinText({form.Workers->NameText(c), battle_text::AfterName, CommandName(command),
                   battle_text::AfterCommand});
}

void TargetChosen(TForm1& form, int32_t target) {
  TGameState& s = form.State;
  s.BattleTarget[static_cast<std::size_t>(s.BattleCursor)] = target;
  SetPhase(s, TBattlePhase::Commands);
  ++s.BattleCursor;
  form.CommandCue();
}

void BackToCommand(TGameState& s) {
  SetPhase(s, TBattlePhase::Commands);
  s.InputHold += 3;
}

void ChooseAttackTarget(TForm1& form) {
  TGameState& s = form.State;
  const TNowEnemys& enemies = *form.Enemies;
  // The menu numbers only the enemies still fighting, in slot order.
  std::array<int32_t, 2> choices{};
  int32_t count = 0;
  for (int32_t e = 0; e < 2; ++e) {
    if (Fighting(enemies.State[static_cast<std::size_t>(e)])) {
      choices[static_cast<std::size_t>(count++)] = e;
    }
  }

  if (s.PadDigit >= 1 && s.PadDigit <= count) {
    TargetChosen(form, choices[static_cast<std::size_t>(s.PadDigit - 1)]);
    return;
  }
  if (s.PadDigit == 0) {
    BackToCommand(s);
    return;
  }

  const int32_t c = s.BattleCursor;
  s.MessageLines[0] = TargetHeading(form, c, enemies.PartyCommand[static_cast<std::size_t>(c)]);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t e = choices[static_cast<std::size_t>(i)];
    s.MessageLines[static_cast<std::size_t>(i + 1)] =
        ChoiceLine(i + 1, enemies.Name[static_cast<std::size_t>(e)]);
  }
  s.MessageLines[static_cast<std::size_t>(count + 1)] = battle_text::CancelChoice;
  ShowBesideView(form, count + 2);
}

void ChooseHealTarget(TForm1& form) {
  TGameState& s = form.State;
  if (s.PadDigit == 0) {
    BackToCommand(s);
    return;
  }
  // A dead worker cannot be named: the digit counts as a key that means nothing.
  if (s.PadDigit >= 1 && s.PadDigit <= 3 && !IsDead(form, s.PadDigit - 1)) {
    TargetChosen(form, s.PadDigit - 1);
    return;
  }

  const TPlayer& workers = *form.Workers;
  s.MessageLines[0] = TargetHeading(form, s.BattleCursor, ToInt(TBattleCommand::Heal));
  for (int32_t k = 0; k < 3; ++k) {
    s.MessageLines[static_cast<std::size_t>(k + 1)] =
        IsDead(form, k) ? JoinText({battle_text::DeadChoice, workers.NameText(k)})
                        : ChoiceLine(k + 1, workers.NameText(k));
  }
  s.MessageLines[4] = battle_text::CancelChoice;
  ShowBesideView(form, 5);
}

void Victory(TForm1& form) {
  TGameState& s = form.State;
  TPlayer& workers = *form.Workers;
  const TNowEnemys& enemies = *form.Enemies;
  SetPhase(s, TBattlePhase::Won);
  form.BattleLog->emplace_back(battle_text::Won);
  form.StopWave(Theme);

  bool anyLevelled = false;
  for (int32_t k = 0; k < 3; ++k) {
    if (IsDead(form, k)) continue;
    // One award per defeated enemy, each made whatever the other gave.
    bool levelled = false;
    for (std::size_t e = 0; e < 2; ++e) {
      if (enemies.State[e] != TEnemyState::Defeated) continue;
      const bool gained = workers.GainBattleExp(form.Rng, k, enemies.Level[e]);
      levelled = levelled || gained;
    }
    if (levelled) {
      form.BattleLog->push_back(JoinText({workers.NameText(k), battle_text::LevelledUp}));
      anyLevelled = true;
    }
  }
  if (anyLevelled) form.PlayWave("Level");
}

// One actor per frame; a side is beaten as soon as the lines of its fatal blow have been read.
void PlayRound(TForm1& form) {
  TGameState& s = form.State;
  if (form.Workers->AllDead()) {
    SetPhase(s, TBattlePhase::WipedOut);
    form.BattleLog->emplace_back(battle_text::WipedOut);
    form.StopWave(Theme);
    return;
  }
  if (form.Enemies->AllDown()) {
    Victory(form);
    return;
  }
  if (s.BattleCursor > LastTurn) {
    s.BattleCursor = 0;
    SetPhase(s, TBattlePhase::Commands);
    return;
  }
  const int32_t actor = form.Enemies->TurnOrder[static_cast<std::size_t>(s.BattleCursor)].Actor;
  if (actor < ActorEnemy0) {
    form.PartyAct(actor);
  } else {
    form.EnemyAct(actor - ActorEnemy0);
  }
  ++s.BattleCursor;
}

}  // namespace

void TForm1::BattleStep() {
  TGameState& s = State;
  DrawCorridorView();
  if (s.BattlePhase != ToInt(TBattlePhase::Opening)) DrawEnemyPanel();

  if (!BattleLog->empty()) {
    PageLog(*this);
    return;
  }

  switch (static_cast<TBattlePhase>(s.BattlePhase)) {
    case TBattlePhase::Opening:
      OpeningLine(*this);
      break;
    case TBattlePhase::Commands:
      EnterCommand(*this);
      break;
    case TBattlePhase::AttackTarget:
      ChooseAttackTarget(*this);
      break;
    case TBattlePhase::HealTarget:
      ChooseHealTarget(*this);
      break;
    case TBattlePhase::Round:
      PlayRound(*this);
      break;
    case TBattlePhase::Won:
      s.BattlePhase = 0;
      Workers->ReviveAll();
      s.ExamineCell = true;
      break;
    case TBattlePhase::Escaped:
      // Walking moves the party to the warp's destination next frame.
      s.BattlePhase = 0;
      Workers->ReviveAll();
      s.ExamineCell = true;
      StopWave(Theme);
      break;
    case TBattlePhase::WipedOut:
      s.BattlePhase = 0;
      s.InGame = false;
      s.TitleTick = 0;
      SaveProgress();
      break;
    default:
      break;
  }
}

}  // namespace quorvanel
