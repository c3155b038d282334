#include "view/corridor_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string_view>

#include "sim_runner.h"
#include "test_support.h"
#include "view/corridor_palette.h"
#include "view/framed_box.h"
#include "view/screen_layout.h"

namespace quorvanel {
namespace {

// Ten colours no scheme shares, so every pixel says which palette field painted it.
constexpr TPalette TestPalette = {
    .LineColor = 0x101010,
    .WallColor = 0x202020,
    .DoorColor = 0x303030,
    .DoorLineColor = 0x404040,
    .FloorColor = 0x505050,
    .CeilingColor = 0x606060,
    .HoleColor = 0x707070,
    .HoleLineColor = 0x909090,
    .GoalColor = 0xA0A0A0,
    .GoalLineColor = 0xB0B0B0,
};

// The party in the middle of floor 1, every side open, nothing dark.
class CorridorViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Maze().Floor = 1;
    Maze().PosX = 4;
    Maze().PosY = 4;
    Maze().Facing = TFacing::North;
  }

  // The game's scene with the test's colours in place of the floor's.
  TCorridorScene Scene() {
    TCorridorScene scene = Sim.Game.CorridorScene();
    scene.Palette = TestPalette;
    return scene;
  }

  TMazeInfo& Maze() { return Sim.Game.Maze; }
  TMazeCell& Cell(int32_t x, int32_t y) { return Maze().CellAt(1, x, y); }
  TMazeCell& Own() { return Cell(4, 4); }
  // Facing north: depth d straight ahead is d rows up, lateral l to the left is l columns west.
  TMazeCell& Ahead(int32_t depth, int32_t left = 0) { return Cell(4 - left, 4 - depth); }
  TCanvas& Surface() { return Sim.Surface.Canvas(); }
  TColor At(int32_t x, int32_t y) { return Surface().Pixel(x, y); }

  testing::TTempDir Dir;
  TSimRunner Sim{TSimOptions{1, Dir.Path, {}}};
};

TEST_F(CorridorViewTest, EmptyCorridorShowsFloorCeilingAndTheEtchedFrame) {
  DrawCorridorView(Sim.Surface.Canvas(), Scene());
  EXPECT_EQ(At(150, 285), TestPalette.FloorColor);
  EXPECT_EQ(At(150, 15), TestPalette.CeilingColor);
  EXPECT_EQ(At(150, 270), TestPalette.LineColor);   // the own tile's far edge
  EXPECT_EQ(At(150, 190), TestPalette.FloorColor);  // the farthest row's tile
  EXPECT_EQ(At(150, 150), Colors::Black);           // beyond the farthest row
  EXPECT_EQ(At(0, 150), Colors::White);
  EXPECT_EQ(At(298, 150), Colors::White);
  EXPECT_EQ(At(150, 0), Colors::White);
  EXPECT_EQ(At(150, 298), Colors::White);
  EXPECT_EQ(At(1, 150), Colors::Grey);
  EXPECT_EQ(At(299, 150), Colors::Grey);
  EXPECT_EQ(At(150, 1), Colors::Grey);
  EXPECT_EQ(At(150, 299), Colors::Grey);
  EXPECT_EQ(Surface().Font.Color, Colors::White);
}

TEST_F(CorridorViewTest, TheSceneTakesTheColoursOfTheFloorsScheme) {
  std::set<TColor> floors;
  for (const TColourScheme scheme : {TColourScheme::Rooms, TColourScheme::DarkMaze,
                                     TColourScheme::PlainMaze, TColourScheme::Plaza}) {
    SCOPED_TRACE(static_cast<int>(scheme));
    Maze().ColourScheme = scheme;
    const TCorridorScene scene = Sim.Game.CorridorScene();
    EXPECT_EQ(scene.Palette, PaletteOf(scheme));
    DrawCorridorView(Sim.Surface.Canvas(), scene);
    EXPECT_EQ(At(150, 285), PaletteOf(scheme).FloorColor);
    EXPECT_EQ(At(150, 270), PaletteOf(scheme).LineColor);
    floors.insert(At(150, 285));
  }
  // Each scheme's floor has a colour of its own, so no scheme can pass for another.
  EXPECT_EQ(floors.size(), 4u);
}

TEST_F(CorridorViewTest, FrontSideOfTheOwnCellByKind) {
  struct Case {
    TSide Kind;
    TColor Centre;     // (150,150), inside the door panel
    TColor PanelEdge;  // (35,150), the panel's outline
    TColor Rim;        // (32,150), between the face's and the panel's outline
    TColor FaceEdge;   // (30,150), the face's outline
  };
  const TPalette& p = TestPalette;
  for (const Case& c : {
           Case{TSide::Open, Colors::Black, Colors::Black, Colors::Black, Colors::Black},
           Case{TSide::Wall, p.WallColor, p.WallColor, p.WallColor, p.LineColor},
           Case{TSide::Door, p.DoorColor, p.DoorLineColor, p.WallColor, p.LineColor},
           Case{static_cast<TSide>(3), p.WallColor, p.WallColor, p.WallColor, p.LineColor},
       }) {
    SCOPED_TRACE(static_cast<int>(c.Kind));
    Own().WallN = c.Kind;
    DrawCorridorView(Sim.Surface.Canvas(), Scene());
    EXPECT_EQ(At(150, 150), c.Centre);
    EXPECT_EQ(At(35, 150), c.PanelEdge);
    EXPECT_EQ(At(32, 150), c.Rim);
    EXPECT_EQ(At(30, 150), c.FaceEdge);
  }
}

TEST_F(CorridorViewTest, WallAheadCoversEverythingFarther) {
  Ahead(1).WallN = TSide::Door;
  Ahead(1).Feature = TFeature::Goal;
  Ahead(2, 1).WallE = TSide::Wall;
  Ahead(3).Feature = TFeature::StairsDown;
  Own().WallN = TSide::Wall;
  DrawCorridorView(Sim.Surface.Canvas(), Scene());
  for (int32_t y = 31; y < 270; ++y) {
    for (int32_t x = 31; x < 270; ++x) ASSERT_EQ(At(x, y), TestPalette.WallColor) << x << "," << y;
  }
  for (int32_t i = 30; i <= 270; ++i) {
    EXPECT_EQ(At(i, 30), TestPalette.LineColor) << i;
    EXPECT_EQ(At(30, i), TestPalette.LineColor) << i;
    EXPECT_EQ(At(270, i), TestPalette.LineColor) << i;
    EXPECT_EQ(At(i, 270), TestPalette.LineColor) << i;
  }
}

TEST_F(CorridorViewTest, DoorAheadShowsItsPanel) {
  Own().WallN = TSide::Door;
  DrawCorridorView(Sim.Surface.Canvas(), Scene());
  for (int32_t i = 35; i <= 265; ++i) {
    EXPECT_EQ(At(i, 35), TestPalette.DoorLineColor) << i;
    EXPECT_EQ(At(35, i), TestPalette.DoorLineColor) << i;
    EXPECT_EQ(At(265, i), TestPalette.DoorLineColor) << i;
    EXPECT_EQ(At(i, 265), TestPalette.DoorLineColor) << i;
  }
  EXPECT_EQ(At(36, 36), TestPalette.DoorColor);
  EXPECT_EQ(At(264, 264), TestPalette.DoorColor);
  EXPECT_EQ(At(34, 150), TestPalette.WallColor);
  EXPECT_EQ(At(266, 150), TestPalette.WallColor);
}

TEST_F(CorridorViewTest, FeatureMarkersInTheOwnCell) {
  struct Case {
    TFeature Feature;
    TColor FloorInside;    // (150,285)
    TColor FloorEdge;      // (150,275), the marker's far edge
    TColor CeilingInside;  // (150,15)
    TColor CeilingEdge;    // (150,25), the mirrored marker's edge
  };
  const TPalette& p = TestPalette;
  for (const Case& c : {
           Case{TFeature::None, p.FloorColor, p.FloorColor, p.CeilingColor, p.CeilingColor},
           Case{TFeature::Arrival, p.FloorColor, p.FloorColor, p.HoleColor, p.HoleLineColor},
           Case{TFeature::StairsDown, p.HoleColor, p.HoleLineColor, p.CeilingColor, p.CeilingColor},
           Case{TFeature::SearchSpot, p.FloorColor, p.FloorColor, p.CeilingColor, p.CeilingColor},
           Case{TFeature::Goal, p.GoalColor, p.GoalLineColor, p.CeilingColor, p.CeilingColor},
           Case{static_cast<TFeature>(5), p.FloorColor, p.FloorColor, p.CeilingColor,
                p.CeilingColor},
       }) {
    SCOPED_TRACE(static_cast<int>(c.Feature));
    Own().Feature = c.Feature;
    DrawCorridorView(Sim.Surface.Canvas(), Scene());
    EXPECT_EQ(At(150, 285), c.FloorInside);
    EXPECT_EQ(At(150, 275), c.FloorEdge);
    EXPECT_EQ(At(150, 15), c.CeilingInside);
    EXPECT_EQ(At(150, 25), c.CeilingEdge);
    // The marker's slanted ends: (5,300) to (30,275) on the floor, (5,0) to (30,25) above.
    EXPECT_EQ(At(20, 290), c.FloorInside);
    EXPECT_EQ(At(20, 9), c.CeilingInside);
  }
}

TEST_F(CorridorViewTest, EachSlotShowsItsCellsFrontWall) {
  struct Case {
    int32_t Depth;
    int32_t Left;
    TPoint Inside;
    TPoint Beside;  // just beyond the face, where the open corridor stays black
  };
  for (const Case& c : {
           Case{3, 2, {3, 150}, {61, 150}},
           Case{3, 1, {61, 150}, {59, 150}},
           Case{3, 0, {121, 121}, {119, 150}},
           Case{3, -1, {239, 150}, {241, 150}},
           Case{3, -2, {296, 150}, {238, 150}},
           Case{2, 1, {50, 150}, {101, 150}},
           Case{2, 0, {101, 101}, {99, 150}},
           Case{2, -1, {250, 150}, {199, 150}},
           Case{1, 1, {35, 150}, {71, 150}},
           Case{1, 0, {71, 71}, {69, 150}},
           Case{1, -1, {265, 150}, {229, 150}},
       }) {
    SCOPED_TRACE(::testing::Message() << "depth " << c.Depth << ", left " << c.Left);
    Ahead(c.Depth, c.Left).WallN = TSide::Wall;
    DrawCorridorView(Sim.Surface.Canvas(), Scene());
    EXPECT_EQ(At(c.Inside.X, c.Inside.Y), TestPalette.WallColor);
    EXPECT_EQ(At(c.Beside.X, c.Beside.Y), Colors::Black);
    Ahead(c.Depth, c.Left).WallN = TSide::Open;
  }
}

TEST_F(CorridorViewTest, NearerCellsCoverFartherOnes) {
  // Slot 3's left wall lies over slot 2's door panel; the centre cell of a row is drawn last.
  Ahead(3).WallW = TSide::Wall;
  Ahead(3, 1).WallN = TSide::Door;
  DrawCorridorView(Sim.Surface.Canvas(), Scene());
  EXPECT_EQ(At(110, 150), TestPalette.WallColor);
  EXPECT_EQ(At(90, 150), TestPalette.DoorColor);
  // The cell ahead's left wall covers slot 6's front wall where they overlap.
  Ahead(1).WallW = TSide::Wall;
  Ahead(2, 1).WallN = TSide::Door;
  DrawCorridorView(Sim.Surface.Canvas(), Scene());
  EXPECT_EQ(At(50, 150), TestPalette.WallColor);
  EXPECT_EQ(At(80, 150), TestPalette.DoorColor);
}

TEST_F(CorridorViewTest, TurningTakesTheOwnCellsFacesFromOtherSides) {
  Own().WallN = TSide::Wall;
  Own().WallS = TSide::Door;
  Own().WallE = TSide::Open;
  Own().WallW = TSide::Wall;
  const auto colorOf = [](TSide kind) {
    return kind == TSide::Wall   ? TestPalette.WallColor
           : kind == TSide::Door ? TestPalette.DoorColor
                                 : Colors::Black;
  };
  struct Case {
    TFacing Facing;
    TSide Front;
    TSide Left;
    TSide Right;
  };
  const TSide open = TSide::Open, wall = TSide::Wall, door = TSide::Door;
  for (const Case& c :
       {Case{TFacing::North, wall, wall, open}, Case{TFacing::South, door, open, wall},
        Case{TFacing::East, open, wall, door}, Case{TFacing::West, wall, door, wall}}) {
    SCOPED_TRACE(static_cast<int>(c.Facing));
    Maze().Facing = c.Facing;
    DrawCorridorView(Sim.Surface.Canvas(), Scene());
    EXPECT_EQ(At(150, 150), colorOf(c.Front));
    EXPECT_EQ(At(15, 150), colorOf(c.Left));
    EXPECT_EQ(At(285, 150), colorOf(c.Right));
  }
}

TEST_F(CorridorViewTest, DarkCellAheadHidesItsSquare) {
  Ahead(1).Dark = 1;
  Ahead(1).Feature = TFeature::StairsDown;
  Ahead(2).WallN = TSide::Door;
  Ahead(2).Feature = TFeature::Goal;
  Ahead(1, 1).WallN = TSide::Wall;
  Own().Feature = TFeature::Goal;
  DrawCorridorView(Sim.Surface.Canvas(), Scene());
  // Row 30 is the own ceiling tile's outline, drawn after the dark cell.
  for (int32_t y = 31; y < 270; ++y) {
    for (int32_t x = 30; x < 270; ++x) ASSERT_EQ(At(x, y), Colors::Black) << x << "," << y;
  }
  EXPECT_EQ(At(150, 30), TestPalette.LineColor);
  EXPECT_EQ(At(150, 285), TestPalette.GoalColor);
  EXPECT_EQ(At(150, 15), TestPalette.CeilingColor);
  EXPECT_EQ(At(15, 150), TestPalette.WallColor);  // slot 9's front wall, beside the dark cell
}

// The notice box with its text, drawn alone on a scratch canvas.
TCanvas Notice(std::string_view text) {
  TCanvas want(600, 400);
  DrawFramedBox(want, 120, 140, 180, 160);
  want.Font.Color = Colors::White;
  want.TextOut(130, 144, text);
  return want;
}

bool BoxShows(const TCanvas& surface, const TCanvas& want) {
  for (int32_t y = 140; y < 160; ++y) {
    for (int32_t x = 120; x < 180; ++x) {
      if (surface.Pixel(x, y) != want.Pixel(x, y)) return false;
    }
  }
  return true;
}

TEST_F(CorridorViewTest, NoticesOfTheOwnCell) {
  struct Case {
    uint8_t OwnDark;
    uint8_t AheadDark;
    bool Oops;
    std::string_view Text;  // empty: no notice
  };
  for (const Case& c :
       {Case{0, 0, false, ""}, Case{0, 1, false, ""}, Case{1, 0, false, "DARK!!"},
        Case{2, 0, false, ""}, Case{0, 0, true, "OOPS!!"}, Case{1, 0, true, "OOPS!!"}}) {
    SCOPED_TRACE(::testing::Message() << int{c.OwnDark} << int{c.AheadDark} << c.Oops);
    Own().Dark = c.OwnDark;
    Ahead(1).Dark = c.AheadDark;
    Sim.Game.State.OopsNotice = c.Oops;
    DrawCorridorView(Sim.Surface.Canvas(), Scene());
    EXPECT_EQ(BoxShows(Surface(), Notice("DARK!!")), c.Text == "DARK!!");
    EXPECT_EQ(BoxShows(Surface(), Notice("OOPS!!")), c.Text == "OOPS!!");
    if (c.Text.empty()) {
      EXPECT_NE(At(120, 140), Colors::White);
    }
  }
}

TEST_F(CorridorViewTest, StandingInTheDarkBlackensTheWholeView) {
  Own().Dark = 1;
  Own().WallN = TSide::Door;
  Own().Feature = TFeature::StairsDown;
  Ahead(1).WallW = TSide::Wall;
  DrawCorridorView(Sim.Surface.Canvas(), Scene());
  EXPECT_TRUE(BoxShows(Surface(), Notice("DARK!!")));
  for (int32_t y = 2; y < 298; ++y) {
    for (int32_t x = 2; x < 298; ++x) {
      if (x >= 120 && x < 180 && y >= 140 && y < 160) continue;
      ASSERT_EQ(At(x, y), Colors::Black) << x << "," << y;
    }
  }
}

TEST_F(CorridorViewTest, EdgeOfTheFloorShowsTheCellsAcrossIt) {
  Maze().PosY = 0;
  Cell(4, 9).WallN = TSide::Wall;  // one step north of row 0
  DrawCorridorView(Sim.Surface.Canvas(), Scene());
  EXPECT_EQ(At(150, 150), TestPalette.WallColor);
  EXPECT_EQ(At(70, 150), TestPalette.LineColor);
}

TEST_F(CorridorViewTest, ShapesASlotHasNoRowForDrawNothing) {
  Cell(4 + 1, 4 - 3).WallW = TSide::Wall;  // slot 4's left side: its face would lie outside
  Own().WallN = Own().WallS = Own().WallE = Own().WallW = TSide::Wall;
  TCanvas& surface = Surface();
  surface.FillColor = Colors::Navy;
  surface.Rectangle(0, 0, 600, 400);
  DrawViewCell(Sim.Surface.Canvas(), Scene(), 4, true, false);
  EXPECT_EQ(At(210, 150), Colors::Navy);  // slot 4's front face is open and so stays bare
  EXPECT_EQ(At(210, 190), TestPalette.FloorColor);
  DrawViewCell(Sim.Surface.Canvas(), Scene(), 15, true,
               true);  // the own cell, with no row in any table
  EXPECT_EQ(At(150, 150), Colors::Navy);
  EXPECT_EQ(At(150, 285), Colors::Navy);
}

// The view leaves out the cells nearer walls and darkness hide: over random scenes, mostly walls
// and doors so that much is hidden, and over the scenes the random games and the recorded descent
// show, its picture is the one with every cell painted, pixel for pixel.
TEST(CorridorViewCellsTest, LeavingOutHiddenCellsChangesNoPixel) {
  std::mt19937 random(7);
  const auto pick = [&](uint32_t n) { return random() % n; };
  TCanvas fast(ScreenWidth, ScreenHeight);
  TCanvas every(ScreenWidth, ScreenHeight);
  int differing = 0;
  for (int round = 0; round < 20000 && differing < 5; ++round) {
    TCorridorScene scene;
    scene.Facing = AllFacings[pick(4)];
    scene.Palette = PaletteTable[pick(PaletteTable.size())];
    // From nearly all open to nearly all closed, and now and then dark cells.
    const uint32_t closed = pick(11);
    const uint32_t dark = pick(3) == 0 ? pick(5) : 0;
    for (TMazeCell& cell : scene.Cells) {
      for (TSide* side : {&cell.WallN, &cell.WallS, &cell.WallE, &cell.WallW}) {
        *side = pick(10) < closed ? (pick(3) == 0 ? TSide::Door : TSide::Wall) : TSide::Open;
      }
      cell.Dark = pick(10) < dark ? 1 : 0;
      cell.Feature = static_cast<TFeature>(pick(5));
    }
    scene.DarkHere = pick(20) == 0;
    scene.Oops = pick(20) == 0;
    // Whatever was there before must not matter either.
    const TColor under = random() & 0xFFFFFF;
    for (TCanvas* canvas : {&fast, &every}) {
      canvas->FillColor = under;
      canvas->PenColor = under;
      canvas->Rectangle(0, 0, ScreenWidth, ScreenHeight);
    }
    DrawCorridorView(fast, scene);
    DrawCorridorViewEveryCell(every, scene);
    if (!std::equal(fast.Pixels(), fast.Pixels() + std::size_t{3} * ScreenWidth * ScreenHeight,
                    every.Pixels())) {
      ++differing;
      ADD_FAILURE() << "round " << round << " differs";
    }
  }
}

}  // namespace
}  // namespace quorvanel
