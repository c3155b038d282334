#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/asset_ids.h"
#include "core/message_slot.h"
#include "dungeon/camp_abilities.h"
#include "dungeon/dungeon_steps.h"
#include "rules/world.h"

namespace quorvanel {

namespace {

using TCampAction = void (*)(TWorld&);

constexpr TCampAction ActionOf(TCampAbility ability) {
  switch (ability) {
    case TCampAbility::FullHeal:
      return &CampHeal;
    case TCampAbility::Dynamite:
      return &UseDynamite;
    case TCampAbility::Warp:
      return &StartWarp;
  }
  return nullptr;
}

constexpr std::string_view CampTitle = "キャンプ：";
constexpr std::string_view CancelLine = "(0) キャンセル";

}  // namespace

void CampHeal(TWorld& world) {
  world.Workers.HealAll();
  world.PlayWave(TWave::Kaihuku);
}

void UseDynamite(TWorld& world) {
  world.Workers.DamageAllTenth(false);
  world.Maze.Blast();
  world.PlayWave(TWave::Happa);
}

void StartWarp(TWorld& world) {
  world.Maze.PickWarpTarget(world.Rng);
  world.State.WarpPending = true;
}

void CampStep(TWorld& world) {
  TGameState& s = world.State;
  if (s.CampMenu != 1) return;

  // Action[n] is the ability on line n; entry 0 stays empty, as do numbers nobody offers.
  std::array<TCampAction, CampOffers.size() + 1> actions{};
  std::size_t n = 0;
  s.MessageLines[0] = CampTitle;
  for (const TCampOffer& offer : CampOffers) {
    // A worker's class counts whatever its status: a dead healer still offers the heal.
    if (!world.Workers.HasClass(offer.OfferedBy) || s.Motivation <= 0) continue;
    ++n;
    actions[n] = ActionOf(offer.Ability);
    std::string line(1, '(');
    line += std::to_string(n);
    line += ") ";
    line += offer.Text;
    s.MessageLines[n] = std::move(line);
  }
  s.MessageLines[n + 1] = CancelLine;
  world.ShowMessageWindow(static_cast<int32_t>(n + 2), false);

  if (s.PadDigit >= 1 && s.PadDigit <= static_cast<int32_t>(CampOffers.size())) {
    if (const TCampAction action = actions[static_cast<std::size_t>(s.PadDigit)]) {
      // The menu closes at once; the window is not shown in this frame.
      s.CampMenu = 0;
      action(world);
    } else {
      s.MessageSlot = ToInt(TMessageSlot::TopLeft);
    }
  } else {
    if (s.PadDigit == 0) s.CampMenu = 0;
    s.MessageSlot = ToInt(TMessageSlot::TopLeft);
  }
}

}  // namespace quorvanel
