/*
 * Draws the position panel from a simulated game and checks it pixel by pixel. The fixture tests
 * change the maze or the game state, build a scene from it, draw that on the simulator's surface
 * and either compare the text box with one drawn from plain coordinates or probe single pixels of
 * the map. The last test needs no game: it paints random maps whole, clipped and by their changes,
 * and demands the same picture each time. Map squares are 20 pixels wide, starting at (350, 90),
 * and the probes are worked out from that.
 */
#include "view/position_panel.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string_view>

#include "sim_runner.h"
#include "test_support.h"
#include "view/framed_box.h"

namespace quorvanel {
namespace {

// Keeps a simulated game whose maze the tests write to directly. Drawing goes through
// PositionScene each time, so a change to the maze has to be made before that call to be seen.
class PositionPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Known values for the text lines: floor 1 and target floor 2, with the party in the top-left
    // cell. Tests that don't touch the position rely on this, such as the compass test expecting
    // "X:0/Y:9".
    Maze().Floor = 1;
    Maze().PosX = 0;
    Maze().PosY = 0;
    Sim.Game.State.TargetFloor = 2;
  }

  TMazeInfo& Maze() { return Sim.Game.Maze; }
  // Looks up the floor the maze is on at the moment of the call, so the floor must be set before a
  // cell is fetched. The result is a reference, and writing to it changes the maze itself.
  TMazeCell& Cell(int32_t x, int32_t y) { return Maze().CellAt(Maze().Floor, x, y); }
  TColor At(int32_t x, int32_t y) { return Sim.Surface.Canvas().Pixel(x, y); }

  // Declared before Sim because Sim is built from its path; members are built in this order and
  // destroyed in reverse, so the directory also outlives the simulator.
  testing::TTempDir Dir;
  TSimRunner Sim{TSimOptions{1, Dir.Path, {}}};
};

// The upper box as it should look: its frame and these texts in white at their places.
struct TPlacedText {
  // Top-left point of the text in screen pixels, not relative to the box.
  int32_t X;
  int32_t Y;
  std::string_view Text;
};

bool UpperBoxShows(const TCanvas& surface, std::initializer_list<TPlacedText> texts) {
  // A fresh canvas holds only the frame and the given texts, so anything extra on the real
  // surface, such as an unexpected compass, fails the comparison as surely as something missing.
  TCanvas want(600, 400);
  DrawFramedBox(want, 300, 0, 600, 80);
  want.Font.Color = Colors::White;
  for (const TPlacedText& t : texts) want.TextOut(t.X, t.Y, t.Text);
  for (int32_t y = 0; y < 80; ++y) {
    for (int32_t x = 300; x < 600; ++x) {
      if (surface.Pixel(x, y) != want.Pixel(x, y)) return false;
    }
  }
  return true;
}

TEST_F(PositionPanelTest, PositionAndTargetLines) {
  struct Case {
    uint8_t Floor;
    uint8_t PosX;
    uint8_t PosY;
    int32_t Target;
    std::string_view Position;
    std::string_view TargetLine;
  };
  // The shown Y is 9 minus the stored one: PosY 9 gives 0, 0 gives 9 and 6 gives 3. X and the
  // floor are shown as stored, with one, two and three digits covered.
  for (const Case& c : {Case{100, 9, 9, 100, "地下 100階 X:9/Y:0", "地下 100階"},
                        Case{3, 0, 0, 5, "地下 3階 X:0/Y:9", "地下 5階"},
                        Case{20, 4, 6, 20, "地下 20階 X:4/Y:3", "地下 20階"}}) {
    SCOPED_TRACE(c.Position);
    Maze().Floor = c.Floor;
    Maze().PosX = c.PosX;
    Maze().PosY = c.PosY;
    Maze().Facing = static_cast<TFacing>(7);  // no compass, so the box holds the four lines only
    Sim.Game.State.TargetFloor = c.Target;
    DrawPositionPanel(Sim.Surface.Canvas(), Sim.Game.PositionScene(Sim.Session.Language));
    EXPECT_TRUE(UpperBoxShows(Sim.Surface.Canvas(), {{304, 4, "現在位置"},
                                                     {304, 24, c.Position},
                                                     {304, 44, "目標地点"},
                                                     {304, 64, c.TargetLine}}));
    // The same lines one pixel off do not match: the comparison sees the placement.
    EXPECT_FALSE(UpperBoxShows(Sim.Surface.Canvas(), {{304, 4, "現在位置"},
                                                      {305, 24, c.Position},
                                                      {304, 44, "目標地点"},
                                                      {304, 64, c.TargetLine}}));
  }
}

// The compass is five rows of text starting at X 500, 15 pixels apart, while the position lines
// are 20 apart. Letters and the centre disc stay put; only the arrow moves.
TEST_F(PositionPanelTest, CompassRowsFollowTheFacing) {
  using TRows = std::array<std::string_view, 5>;
  struct Case {
    uint8_t Facing;
    TRows Rows;
  };
  for (const Case& c : {
           // Facings 0 to 3 are north, south, east and west in that order. For 4 and 255 the rows
           // are empty: a value outside the four must draw no compass and leave the position lines
           // as they were.
           Case{0, {"　　Ｎ　　", "　　↑　　", "Ｗ　●　Ｅ", "　　　　　", "　　Ｓ　　"}},
           Case{1, {"　　Ｎ　　", "　　　　　", "Ｗ　●　Ｅ", "　　↓　　", "　　Ｓ　　"}},
           Case{2, {"　　Ｎ　　", "　　　　　", "Ｗ　●→Ｅ", "　　　　　", "　　Ｓ　　"}},
           Case{3, {"　　Ｎ　　", "　　　　　", "Ｗ←●　Ｅ", "　　　　　", "　　Ｓ　　"}},
           Case{4, {"", "", "", "", ""}},
           Case{255, {"", "", "", "", ""}},
       }) {
    SCOPED_TRACE(int{c.Facing});
    Maze().Facing = static_cast<TFacing>(c.Facing);
    DrawPositionPanel(Sim.Surface.Canvas(), Sim.Game.PositionScene(Sim.Session.Language));
    EXPECT_TRUE(UpperBoxShows(Sim.Surface.Canvas(), {{304, 4, "現在位置"},
                                                     {304, 24, "地下 1階 X:0/Y:9"},
                                                     {304, 44, "目標地点"},
                                                     {304, 64, "地下 2階"},
                                                     {500, 4, c.Rows[0]},
                                                     {500, 19, c.Rows[1]},
                                                     {500, 34, c.Rows[2]},
                                                     {500, 49, c.Rows[3]},
                                                     {500, 64, c.Rows[4]}}));
  }
}

TEST_F(PositionPanelTest, MapCellsByState) {
  struct Case {
    uint8_t Seen;
    uint8_t Mapped;
    uint8_t Dark;
    TColor Pen;
    TColor Fill;
    bool Walls;
  };
  for (const Case& c : {
           // Seen decides the fill. An unseen cell stays grey even when it is dark, and being
           // mapped only adds its walls. Once seen, a cell shows its walls with or without the
           // map, and a darkness of 1 or 2 turns it black instead of green.
           Case{0, 0, 0, Colors::Silver, Colors::Grey, false},
           Case{0, 0, 1, Colors::Silver, Colors::Grey, false},
           Case{0, 1, 0, Colors::Silver, Colors::Grey, true},
           Case{0, 1, 1, Colors::Silver, Colors::Grey, true},
           Case{1, 0, 1, Colors::Black, Colors::Black, true},
           Case{1, 1, 2, Colors::Black, Colors::Black, true},
           Case{1, 0, 0, Colors::Green, Colors::Green, true},
           Case{1, 1, 0, Colors::Green, Colors::Green, true},
       }) {
    SCOPED_TRACE(::testing::Message() << "seen " << int{c.Seen} << " mapped " << int{c.Mapped}
                                      << " dark " << int{c.Dark});
    // Cell (3, 6) walled on the north and west, open on the south and east.
    TMazeCell& cell = Cell(3, 6);
    // Assigning a whole new cell clears what the maze or the previous case left there, so only the
    // two named sides are walled. The cases share one surface, so each draw must also cover the
    // one before.
    cell = TMazeCell{.WallN = TSide::Wall, .WallW = TSide::Wall};
    cell.Seen = c.Seen;
    cell.Mapped = c.Mapped;
    cell.Dark = c.Dark;
    DrawPositionPanel(Sim.Surface.Canvas(), Sim.Game.PositionScene(Sim.Session.Language));
    // For cell (3, 6) the corner is (410, 210), and the square covers X 410 to 429 and Y 210 to
    // 229. The fixture's party stands in (0, 0), away from these probes.
    const int32_t x = 350 + 20 * 3;
    const int32_t y = 90 + 20 * 6;
    // A hidden wall looks the same as an open side, in the outline colour. For an unmapped, unseen
    // cell the north and west edges are therefore silver, not white.
    const TColor wall = c.Walls ? Colors::White : c.Pen;
    EXPECT_EQ(At(x + 10, y + 10), c.Fill);
    EXPECT_EQ(At(x + 1, y + 1), c.Fill);
    EXPECT_EQ(At(x + 10, y), wall);
    EXPECT_EQ(At(x, y + 10), wall);
    // The south and east sides are open, so they keep the outline colour in each case. They lie at
    // offset 19, the last row and column of the square.
    EXPECT_EQ(At(x + 10, y + 19), c.Pen);
    EXPECT_EQ(At(x + 19, y + 10), c.Pen);
    // The square ends where the next begins: (2, 6) and (3, 7) are unseen and unmapped.
    EXPECT_EQ(At(x - 1, y + 10), Colors::Silver);
    EXPECT_EQ(At(x - 2, y + 10), Colors::Grey);
    EXPECT_EQ(At(x + 10, y + 20), Colors::Silver);
    EXPECT_EQ(At(x + 10, y + 21), Colors::Grey);
  }
}

TEST_F(PositionPanelTest, WallLinesAndDoorTicks) {
  // Each pixel as an offset from the square's corner.
  struct Side {
    TFacing Facing;
    TPoint EdgeStart;  // the edge runs 20 pixels from here
    TPoint EdgeStep;
    TPoint TickStart;  // a door's tick runs 4 pixels from here, one pixel inside the edge
    TPoint Opposite;   // the middle of the opposite edge, which keeps the silver outline
  };
  for (const Side& s : {Side{TFacing::North, {0, 0}, {1, 0}, {8, 1}, {10, 19}},
                        Side{TFacing::South, {0, 19}, {1, 0}, {8, 18}, {10, 0}},
                        Side{TFacing::East, {19, 0}, {0, 1}, {18, 8}, {0, 10}},
                        Side{TFacing::West, {0, 0}, {0, 1}, {1, 8}, {19, 10}}}) {
    // The third kind is a value other than wall or door. It must still draw the white edge, but
    // without the tick.
    for (const TSide kind : {TSide::Wall, TSide::Door, static_cast<TSide>(3)}) {
      SCOPED_TRACE(::testing::Message()
                   << "side " << static_cast<int>(s.Facing) << " kind " << static_cast<int>(kind));
      TMazeCell& cell = Cell(5, 2);
      cell = TMazeCell{};
      // Mapped but not seen: the side is drawn while the fill stays grey and the outline silver,
      // so white edge, white tick and untouched edge can all be told apart.
      cell.Mapped = 1;
      SideRef(cell, s.Facing) = kind;
      DrawPositionPanel(Sim.Surface.Canvas(), Sim.Game.PositionScene(Sim.Session.Language));
      const int32_t x = 350 + 20 * 5;
      const int32_t y = 90 + 20 * 2;
      for (int32_t i = 0; i < 20; ++i) {
        EXPECT_EQ(At(x + s.EdgeStart.X + i * s.EdgeStep.X, y + s.EdgeStart.Y + i * s.EdgeStep.Y),
                  Colors::White)
            << i;
      }
      const TColor tick = kind == TSide::Door ? Colors::White : Colors::Grey;
      // Starts one pixel early and ends one late, to catch a tick that is too long or shifted. For
      // a north door in cell (5, 2), whose corner is (450, 130), pixels 458 to 461 on row 131 are
      // white and 457 and 462 are grey.
      for (int32_t i = -1; i <= 4; ++i) {
        const bool onTick = i >= 0 && i < 4;
        EXPECT_EQ(At(x + s.TickStart.X + i * s.EdgeStep.X, y + s.TickStart.Y + i * s.EdgeStep.Y),
                  onTick ? tick : Colors::Grey)
            << i;
      }
      EXPECT_EQ(At(x + s.Opposite.X, y + s.Opposite.Y), Colors::Silver);
    }
  }
}

TEST_F(PositionPanelTest, MapSpansFromTheFirstToTheLastCell) {
  Cell(0, 0).Seen = 1;
  Cell(9, 9).Seen = 1;
  Cell(9, 0).Seen = 1;
  Cell(9, 0).Dark = 1;
  // Moves the party to the middle, so its disc isn't in any of the corner squares probed here.
  Maze().PosX = 4;
  Maze().PosY = 4;
  DrawPositionPanel(Sim.Surface.Canvas(), Sim.Game.PositionScene(Sim.Session.Language));
  // Ten squares of 20 pixels cover X 350 to 549 and Y 90 to 289. Each corner is probed just inside
  // and just outside, so a map shifted or scaled by one pixel fails.
  EXPECT_EQ(At(350, 90), Colors::Green);
  EXPECT_EQ(At(349, 90), Colors::Black);
  EXPECT_EQ(At(350, 89), Colors::Black);
  EXPECT_EQ(At(549, 289), Colors::Green);
  EXPECT_EQ(At(550, 289), Colors::Black);
  EXPECT_EQ(At(549, 290), Colors::Black);
  // X runs to the right: the dark cell is the top-right square.
  EXPECT_EQ(At(540, 100), Colors::Black);
  EXPECT_EQ(At(540, 80 + 1), Colors::Grey);  // the map box's inner frame line
  EXPECT_EQ(At(360, 280), Colors::Grey);     // (0, 9): unseen
}

TEST_F(PositionPanelTest, PartyIsARedDiscInItsSquare) {
  Maze().PosX = 2;
  Maze().PosY = 7;
  // Makes the ground green, which separates it from both the white rim and the red inside of the
  // disc. The square's corner is (390, 230), so the disc sits two pixels in from it.
  Cell(2, 7).Seen = 1;
  DrawPositionPanel(Sim.Surface.Canvas(), Sim.Game.PositionScene(Sim.Session.Language));
  // The disc's box is (392,232)-(408,248).
  EXPECT_EQ(At(400, 240), Colors::Red);
  EXPECT_EQ(At(392, 240), Colors::White);
  EXPECT_EQ(At(407, 240), Colors::White);
  EXPECT_EQ(At(400, 232), Colors::White);
  EXPECT_EQ(At(400, 247), Colors::White);
  EXPECT_EQ(At(391, 240), Colors::Green);
  EXPECT_EQ(At(408, 240), Colors::Green);
  // The corner of the disc's box shows ground, which a filled square would not. The right and
  // bottom limits are exclusive, hence the rim at 407 and 247 and green at 408.
  EXPECT_EQ(At(392, 232), Colors::Green);
}

TEST_F(PositionPanelTest, BuiltFloorShowsEverySeenCellAndMappedWall) {
  // Generates a real maze in place of hand-made cells. The extra seen cell and the revealed floor
  // come afterwards, so that seen, unseen and mapped cells meet in one picture.
  Maze().NewGame(Sim.Game.Rng, false);
  Maze().MarkSeen();
  Cell(5, 5).Seen = 1;
  Maze().RevealFloor(1);
  DrawPositionPanel(Sim.Surface.Canvas(), Sim.Game.PositionScene(Sim.Session.Language));
  for (int32_t cx = 0; cx < 10; ++cx) {
    for (int32_t cy = 0; cy < 10; ++cy) {
      SCOPED_TRACE(::testing::Message() << cx << "," << cy);
      const TMazeCell& cell = Cell(cx, cy);
      const int32_t x = 350 + 20 * cx;
      const int32_t y = 90 + 20 * cy;
      // The disc covers the middle of the party's square, so only that probe is skipped. Its edges
      // are still checked, because the disc stays two pixels clear of them.
      if (cx != Maze().PosX || cy != Maze().PosY) {
        const TColor fill = cell.Seen == 0   ? Colors::Grey
                            : cell.Dark != 0 ? Colors::Black
                                             : Colors::Green;
        EXPECT_EQ(At(x + 10, y + 10), fill);
      }
      // With the floor revealed, a wall or door must be white whether or not its cell was seen; an
      // open side takes the colour of the cell's own outline.
      const auto edge = [](TSide kind, TColor pen) {
        return kind == TSide::Open ? pen : Colors::White;
      };
      const TColor pen = cell.Seen == 0   ? Colors::Silver
                         : cell.Dark != 0 ? Colors::Black
                                          : Colors::Green;
      // Probed four pixels along each side and not at a corner, where two sides share a pixel and
      // one could hide the other.
      EXPECT_EQ(At(x + 4, y), edge(cell.WallN, pen));
      EXPECT_EQ(At(x + 4, y + 19), edge(cell.WallS, pen));
      EXPECT_EQ(At(x + 19, y + 4), edge(cell.WallE, pen));
      EXPECT_EQ(At(x, y + 4), edge(cell.WallW, pen));
    }
  }
}

// The map paints every pixel of its box, whatever lay there and nothing outside it; inside a
// clip it paints what it paints whole and nothing else; and brought from one map to another by
// its changed cells it shows what painting the other whole shows. Over random maps, with sides
// and marks of every kind.
TEST(FloorMapPaintingTest, MapCoversItsBoxAndItsPartsPaintTheWholeMap) {
  // A fixed seed makes each run use the same maps, so a failing round number can be repeated.
  // Taking the remainder also avoids the library's distributions, whose results may differ between
  // implementations.
  std::mt19937 random(5);
  const auto pick = [&](uint32_t n) { return static_cast<int32_t>(random() % n); };
  const auto randomMap = [&] {
    TFloorMap map;
    // From 0 to 10, compared with a pick of 0 to 9 for each cell: 0 leaves the whole map unseen,
    // 10 shows all of it and 5 about half.
    const int32_t known = pick(11);
    for (auto& column : map.Cells) {
      for (TMazeCell& cell : column) {
        for (TSide* side : {&cell.WallN, &cell.WallS, &cell.WallE, &cell.WallW}) {
          *side = static_cast<TSide>(pick(3));
        }
        cell.Seen = pick(10) < known ? 1 : 0;
        cell.Mapped = static_cast<uint8_t>(pick(2));
        // About one cell in four is dark, with a value of 1 or 2, so both are exercised.
        cell.Dark = static_cast<uint8_t>(pick(4) == 0 ? 1 + pick(2) : 0);
        cell.Feature = static_cast<TFeature>(pick(5));
      }
    }
    map.PosX = pick(FloorSize);
    map.PosY = pick(FloorSize);
    return map;
  };
  const auto filled = [](TColor color) {
    TCanvas canvas(600, 400);
    canvas.PenColor = color;
    canvas.FillColor = color;
    canvas.Rectangle(0, 0, 600, 400);
    return canvas;
  };
  const auto inside = [](const TRect& r, int32_t x, int32_t y) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
  };
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    const TFloorMap map = randomMap();
    // A different colour from the navy under the reference picture. If the map left a pixel of its
    // box unpainted, the two would show their own background there and disagree.
    const TColor under = static_cast<TColor>(random() & 0xFFFFFF);
    TCanvas whole = filled(Colors::Navy);
    DrawFloorMap(whole, map);
    TCanvas overOther = filled(under);
    DrawFloorMap(overOther, map);
    // The right and bottom are picked apart from the left and top, so the clip can be empty or
    // turned round, for example left 500 and right 350. No pixel counts as inside then, and the
    // map must paint nothing.
    const TRect clip = {300 + pick(300), 80 + pick(220), 300 + pick(301), 80 + pick(221)};
    TCanvas clipped = filled(under);
    clipped.SetClip(clip);
    DrawFloorMap(clipped, map);
    clipped.ResetClip();
    // Made independently of the new map, so cells, marks and the party's place can all differ. The
    // old disc has to vanish as well as the new one appear.
    const TFloorMap before = randomMap();
    TCanvas changed = filled(under);
    DrawFloorMap(changed, before);
    DrawFloorMapChanges(changed, before, map);
    for (int32_t y = 0; y < 400; ++y) {
      for (int32_t x = 0; x < 600; ++x) {
        const bool inMap = inside(MapRect, x, y);
        const TColor want = whole.Pixel(x, y);
        // ASSERT ends the test at the first wrong pixel; with 240,000 pixels in a round, carrying
        // on could flood the log.
        ASSERT_EQ(overOther.Pixel(x, y), inMap ? want : under) << x << "," << y;
        ASSERT_EQ(clipped.Pixel(x, y), inside(clip, x, y) ? want : under) << x << "," << y;
        ASSERT_EQ(changed.Pixel(x, y), inMap ? want : under) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace quorvanel
