#include "view/corridor_palette.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/random.h"
#include "dungeon/maze_info.h"

namespace quorvanel {
namespace {

// The colours by name, as the palette's field list gives them.
std::vector<std::pair<std::string, TColor>> Colours(const TPalette& palette) {
  std::vector<std::pair<std::string, TColor>> colours;
  ForEachField(palette,
               [&](std::string_view name, TColor colour) { colours.emplace_back(name, colour); });
  return colours;
}

constexpr std::array<TColourScheme, 4> Schemes = {TColourScheme::Rooms, TColourScheme::DarkMaze,
                                                  TColourScheme::PlainMaze, TColourScheme::Plaza};

// The schemes' exact colours reach every dump (the ten colours by name) and the golden frames;
// here is what the view's drawing needs of any palette: outlines that show on what they outline,
// nothing lit that looks like darkness (a dark cell and the pit are black), a door that is a wall
// but for its mark, a goal and a pit that stand out on the floor, and only the screen's colours.
TEST(CorridorPaletteTest, EverySchemeGivesTheViewWhatItsDrawingNeeds) {
  const std::set<TColor> named = {Colors::Black,  Colors::White,  Colors::Grey,   Colors::Silver,
                                  Colors::Red,    Colors::Yellow, Colors::Green,  Colors::Lime,
                                  Colors::Blue,   Colors::Navy,   Colors::Maroon, Colors::Purple,
                                  Colors::SkyBlue};
  for (const TColourScheme scheme : Schemes) {
    SCOPED_TRACE(static_cast<int>(scheme));
    const TPalette& p = PaletteOf(scheme);
    EXPECT_EQ(&p, &PaletteTable[IndexOf(scheme)]);
    for (const auto& [name, colour] : Colours(p)) EXPECT_TRUE(named.contains(colour)) << name;
    for (const TColor lit : {p.WallColor, p.FloorColor, p.CeilingColor, p.GoalColor}) {
      EXPECT_NE(lit, Colors::Black);
    }
    EXPECT_NE(p.LineColor, p.WallColor);
    EXPECT_NE(p.LineColor, p.FloorColor);
    EXPECT_NE(p.LineColor, p.CeilingColor);
    EXPECT_EQ(p.DoorColor, p.WallColor);
    EXPECT_EQ(p.DoorLineColor, p.LineColor);
    EXPECT_EQ(p.HoleColor, Colors::Black);
    EXPECT_NE(p.HoleLineColor, p.HoleColor);
    EXPECT_NE(p.GoalColor, p.FloorColor);
    EXPECT_NE(p.GoalLineColor, p.GoalColor);
  }
}

// Each scheme looks like no other, and the table holds one palette for each, no more.
TEST(CorridorPaletteTest, EachSchemeHasAPaletteOfItsOwn) {
  ASSERT_EQ(PaletteTable.size(), Schemes.size());
  for (std::size_t a = 0; a < Schemes.size(); ++a) {
    for (std::size_t b = a + 1; b < Schemes.size(); ++b) {
      EXPECT_NE(PaletteOf(Schemes[a]), PaletteOf(Schemes[b])) << a << " " << b;
    }
  }
  EXPECT_EQ(IndexOf(TColourScheme::None), PaletteTable.size());
}

// Floors of every kind are built in play: whole dungeons, floor after floor, show every scheme,
// and a new game starts on the rooms' colours.
TEST(CorridorPaletteTest, EverySchemeIsReachedByTheFloorsBuilt) {
  std::set<TColourScheme> reached;
  for (uint32_t seed = 1; seed <= 8 && reached.size() < Schemes.size(); ++seed) {
    TRandom rng(seed);
    const auto maze = std::make_unique<TMazeInfo>();
    maze->NewGame(rng, false);
    EXPECT_EQ(maze->ColourScheme, TColourScheme::Rooms);
    for (int32_t floor = 2; floor <= 100; ++floor) {
      maze->Descend(rng, false, 100);
      reached.insert(maze->ColourScheme);
    }
  }
  EXPECT_EQ(reached, std::set<TColourScheme>(Schemes.begin(), Schemes.end()));
}

TEST(CorridorPaletteTest, WithoutASchemeEverythingIsBlack) {
  for (const auto& [name, colour] : Colours(PaletteOf(TColourScheme::None))) {
    EXPECT_EQ(colour, Colors::Black) << name;
  }
  // Nor does a number no scheme has read past the table.
  for (const int number : {5, 7, 255}) {
    EXPECT_EQ(PaletteOf(static_cast<TColourScheme>(number)), NoPalette) << number;
  }
  EXPECT_EQ(NoPalette, TPalette{});
}

}  // namespace
}  // namespace quorvanel
