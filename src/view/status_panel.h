#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/kinds.h"
#include "view/canvas.h"

namespace quorvanel {

// A member's column: name, class, HP/MAX and status (walking), then level, experience,
// attack, defence and speed (camp only).
inline constexpr std::size_t MemberRowCount = 9;
inline constexpr std::size_t WalkingMemberRows = 4;

struct TMemberLines {
  std::array<std::string, MemberRowCount> Values;
  TColor Color = Colors::White;
  THitMark Mark = THitMark::None;

  bool operator==(const TMemberLines&) const = default;
};

// What the status panel shows: the three members, the walking choices unless a battle is on,
// and the party's motivation; in camp the panel stands taller.
struct TStatusScene {
  std::array<TMemberLines, 3> Members;
  bool InCamp = false;
  bool ShowMenu = false;
  int32_t Motivation = 0;

  bool operator==(const TStatusScene&) const = default;
};

// Paints the panel from its top edge (300, or 200 in camp) to the screen's bottom, whole.
void DrawStatusPanel(TCanvas& canvas, const TStatusScene& scene);

}  // namespace quorvanel
