#pragma once

#include <array>

#include "core/field_list.h"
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

// Scheme 0 rooms (and a new game), 1 maze with dark quarters, 2 plain maze, 3 open plaza.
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

}  // namespace quorvanel
