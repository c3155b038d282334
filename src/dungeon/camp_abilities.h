#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "party/player.h"

namespace quorvanel {

// What the camp can do; each is offered by one class (CampOffers).
enum class TCampAbility : uint8_t { FullHeal, Dynamite, Warp };

struct TCampOffer {
  TClass OfferedBy;
  std::string_view Text;
  TCampAbility Ability;
};

// The abilities in the order the camp menu lists them: the class that offers it, the menu text
// after "(n) ", the ability.
inline constexpr std::array<TCampOffer, 3> CampOffers = {{
    {TClass::Healer, "全回復", TCampAbility::FullHeal},
    {TClass::Blaster, "ダイナマイト", TCampAbility::Dynamite},
    {TClass::Warper, "ワープ", TCampAbility::Warp},
}};

}  // namespace quorvanel
