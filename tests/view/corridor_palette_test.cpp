#include "view/corridor_palette.h"

#include <gtest/gtest.h>

#include <array>

namespace quorvanel {
namespace {

std::array<TColor, 10> Colours(const TPalette& p) {
  return {p.LineColor,    p.WallColor, p.DoorColor,     p.DoorLineColor, p.FloorColor,
          p.CeilingColor, p.HoleColor, p.HoleLineColor, p.GoalColor,     p.GoalLineColor};
}

TEST(CorridorPaletteTest, EachSchemesColours) {
  struct Case {
    TColourScheme Scheme;
    std::array<TColor, 10> Colours;  // Line, Wall, Door, DoorLine, Floor, Ceiling, Hole,
                                     // HoleLine, Goal, GoalLine
  };
  const std::array<Case, 4> cases = {{
      {TColourScheme::Rooms,
       {0x800080, 0xFFFFFF, 0xFFFFFF, 0x800080, 0x808080, 0x808080, 0x000000, 0xFFFFFF, 0xA6CAF0,
        0xFFFFFF}},
      {TColourScheme::DarkMaze,
       {0xFF0000, 0xA6CAF0, 0xA6CAF0, 0xFF0000, 0x000080, 0x0000FF, 0x000000, 0xFFFFFF, 0xA6CAF0,
        0xFFFFFF}},
      {TColourScheme::PlainMaze,
       {0x800000, 0xC0C0C0, 0xC0C0C0, 0x800000, 0x008000, 0xA6CAF0, 0x000000, 0xFFFFFF, 0xA6CAF0,
        0xFFFFFF}},
      {TColourScheme::Plaza,
       {0xFFFF00, 0xC0C0C0, 0xC0C0C0, 0xFFFF00, 0x00FF00, 0x00FF00, 0x000000, 0xFFFFFF, 0xA6CAF0,
        0xFFFFFF}},
  }};
  for (const Case& c : cases) {
    EXPECT_EQ(Colours(PaletteOf(c.Scheme)), c.Colours) << static_cast<int>(c.Scheme);
  }
}

TEST(CorridorPaletteTest, WithoutASchemeEverythingIsBlack) {
  const std::array<TColor, 10> black{};
  EXPECT_EQ(Colours(PaletteOf(TColourScheme::None)), black);
  // Nor does a number no scheme has read past the table.
  for (const int number : {5, 7, 255}) {
    EXPECT_EQ(Colours(PaletteOf(static_cast<TColourScheme>(number))), black) << number;
  }
}

}  // namespace
}  // namespace quorvanel
