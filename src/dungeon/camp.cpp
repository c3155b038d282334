#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "dungeon/camp_abilities.h"
#include "shell/game.h"
#include "view/screen_layout.h"

namespace quorvanel {

namespace {

using TCampAction = void (TGame::*)();

constexpr TCampAction ActionOf(TCampAbility ability) {
  switch (ability) {
    case TCampAbility::FullHeal:
      return &TGame::CampHeal;
    case TCampAbility::Dynamite:
      return &TGame::UseDynamite;
    case TCampAbility::Warp:
      return &TGame::StartWarp;
  }
  return nullptr;
}

constexpr std::string_view CampTitle = "キャンプ：";
constexpr std::string_view CancelLine = "(0) キャンセル";

}  // namespace

void TGame::CampHeal() {
  Workers.HealAll();
  PlayWave(TWave::Kaihuku);
}

void TGame::UseDynamite() {
  Workers.DamageAllTenth(false);
  Maze.Blast();
  PlayWave(TWave::Happa);
}

void TGame::StartWarp() {
  Maze.PickWarpTarget(Rng);
  State.WarpPending = true;
}

void TGame::CampStep() {
  TGameState& s = State;
  if (s.CampMenu != 1) return;

  // Action[n] is the ability on line n; entry 0 stays empty, as do numbers nobody offers.
  std::array<TCampAction, CampOffers.size() + 1> actions{};
  std::size_t n = 0;
  s.MessageLines[0] = CampTitle;
  for (const TCampOffer& offer : CampOffers) {
    // A worker's class counts whatever its status: a dead healer still offers the heal.
    if (!Workers.HasClass(offer.OfferedBy) || s.Motivation <= 0) continue;
    ++n;
    actions[n] = ActionOf(offer.Ability);
    std::string line(1, '(');
    line += std::to_string(n);
    line += ") ";
    line += offer.Text;
    s.MessageLines[n] = std::move(line);
  }
  s.MessageLines[n + 1] = CancelLine;
  ShowMessageWindow(static_cast<int32_t>(n + 2), false);

  if (s.PadDigit >= 1 && s.PadDigit <= static_cast<int32_t>(CampOffers.size())) {
    if (const TCampAction action = actions[static_cast<std::size_t>(s.PadDigit)]) {
      // The menu closes at once; the window is not shown in this frame.
      s.CampMenu = 0;
      (this->*action)();
    } else {
      s.MessageSlot = ToInt(TMessageSlot::TopLeft);
    }
  } else {
    if (s.PadDigit == 0) s.CampMenu = 0;
    s.MessageSlot = ToInt(TMessageSlot::TopLeft);
  }
}

}  // namespace quorvanel
