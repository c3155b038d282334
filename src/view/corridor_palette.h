#pragma once

#include <array>
#include <cstddef>

#include "core/field_list.h"
#include "core/kinds.h"
#include "view/colors.h"

namespace quorvanel {

// The ten colours of the corridor view for one layout.
struct TPalette {
  TColor LineColor;
  TColor WallColor;
  TColor DoorColor;
  TColor DoorLineColor;
  TColor FloorColor;
  TColor CeilingColor;
  TColor HoleColor;
  TColor HoleLineColor;
  TColor GoalColor;
  TColor GoalLineColor;

  bool operator==(const TPalette&) const = default;
};

// The palette's colours in field order.
template <RecordOrConst<TPalette> TPal, typename TVisit>
constexpr void ForEachField(TPal& p, TVisit&& visit) {
  visit("LineColor", p.LineColor);
  visit("WallColor", p.WallColor);
  visit("DoorColor", p.DoorColor);
  visit("DoorLineColor", p.DoorLineColor);
  visit("FloorColor", p.FloorColor);
  visit("CeilingColor", p.CeilingColor);
  visit("HoleColor", p.HoleColor);
  visit("HoleLineColor", p.HoleLineColor);
  visit("GoalColor", p.GoalColor);
  visit("GoalLineColor", p.GoalLineColor);
}

// Indexed by colour scheme: rooms (and a new game), maze with dark quarters, plain maze, plaza.
inline constexpr std::array<TPalette, 4> PaletteTable = {{
    {Colors::Purple, Colors::White, Colors::White, Colors::Purple, Colors::Grey, Colors::Grey,
     Colors::Black, Colors::White, Colors::SkyBlue, Colors::White},
    {Colors::Red, Colors::SkyBlue, Colors::SkyBlue, Colors::Red, Colors::Navy, Colors::Blue,
     Colors::Black, Colors::White, Colors::SkyBlue, Colors::White},
    {Colors::Maroon, Colors::Silver, Colors::Silver, Colors::Maroon, Colors::Green, Colors::SkyBlue,
     Colors::Black, Colors::White, Colors::SkyBlue, Colors::White},
    {Colors::Yellow, Colors::Silver, Colors::Silver, Colors::Yellow, Colors::Lime, Colors::Lime,
     Colors::Black, Colors::White, Colors::SkyBlue, Colors::White},
}};

// Before the first floor is built there are no colours yet: everything is black.
inline constexpr TPalette NoPalette{};

constexpr const TPalette& PaletteOf(TColourScheme scheme) {
  const std::size_t index = IndexOf(scheme);
  return index < PaletteTable.size() ? PaletteTable[index] : NoPalette;
}

}  // namespace quorvanel
