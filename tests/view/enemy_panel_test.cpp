/*
 * Compares what the enemy panel paints with frames assembled on a second canvas, pixel for pixel.
 * A test puts the two enemy slots into given states and hit marks with Reset, paints the panel
 * with Draw, and holds the surface against Expected through FirstDifference, which names the first
 * wrong pixel. The expected frames rest on fixed coordinates, one set for a centred enemy and one
 * for each half. Draw clears the marks once it has painted, so a second Draw gives the following
 * frame. Reset overwrites kinds, levels, floor and font colour, so a test that wants its own
 * values sets them after Reset.
 */
#include "view/enemy_panel.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "sim_runner.h"
#include "test_support.h"
#include "view/corridor_view.h"
#include "view/framed_box.h"

namespace quorvanel {
namespace {

constexpr TEnemyState Absent = TEnemyState::Absent;
constexpr TEnemyState Active = TEnemyState::Active;
constexpr TEnemyState Shocked = TEnemyState::Shocked;
constexpr TEnemyState Defeated = TEnemyState::Defeated;
constexpr THitMark NoMark = THitMark::None;
constexpr THitMark HitMark = THitMark::Hit;
constexpr THitMark ShockMark = THitMark::Shocked;

// Where one enemy should stand, in screen coordinates.
struct TPlace {
  TRect Strip;
  TPoint NameAt;
  // The column where the level text ends. The text starts at this column less its own width, so
  // "Lv3" and "Lv12" end at the same place.
  int32_t LevelEnd;
  // The top left corner of a picture 140 wide and 150 high. In the 300 wide view it is centred at
  // (300 - 140) / 2 = 80, in a half 150 wide at (150 - 140) / 2 = 5.
  TPoint PictureAt;
};

// clang-format off
//                          Strip              Name at    Level end  Picture at
constexpr TPlace Centre =  {{0,   0, 300, 35}, {79,  4},  221,       {80,  100}};
constexpr TPlace LeftHalf = {{0,  0, 150, 35}, {4,   4},  146,       {5,   100}};
// The left half moved 150 to the right: name 4 to 154, level end 146 to 296, picture 5 to 155.
constexpr TPlace RightHalf = {{150, 0, 300, 35}, {154, 4}, 296,      {155, 100}};
// clang-format on

// One slot as the panel should show it.
struct TShown {
  // Index into Names, Levels, the marks and the pictures. It is kept apart from the place because
  // slot 1 can stand in the centre.
  std::size_t Slot;
  TPlace Place;
};

// The group below: two kinds with different pictures, levels of one and two digits.
constexpr std::array<std::string_view, 2> Names = {"暴漢A", "テロリストB"};
constexpr std::array<int32_t, 2> Levels = {3, 12};
constexpr std::array<int32_t, 2> Kinds = {KindThug, KindTerrorist};
// What the kinds above look like on floor 3, where Reset puts the party. Floor 0 takes other
// pictures.
constexpr std::array<TPicture, 2> PlainPictures = {TPicture::Enemy1, TPicture::Enemy3};

class EnemyPanelTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset({Active, Active}, {NoMark, NoMark}); }

  // The group above in the given states and marks, on a surface painted navy (a colour the
  // panel never draws) with the white font colour the corridor view leaves.
  void Reset(std::array<TEnemyState, 2> states, std::array<THitMark, 2> marks) {
    Sim.Game.Maze.Floor = 3;
    TNowEnemys& e = Enemies();
    // Both slots get a name, level and kind even when their state is Absent, so a panel that
    // ignored the state would draw something the expected frame lacks.
    for (std::size_t i = 0; i < 2; ++i) {
      e.Name[i] = std::string(Names[i]);
      e.Level[i] = Levels[i];
      e.Kind[i] = Kinds[i];
    }
    e.State = states;
    e.HitMark = marks;
    Repaint();
  }

  // Between frames the corridor view paints over the last one; navy stands in for it.
  void Repaint() {
    TCanvas& surface = Surface();
    surface.PenColor = Colors::Navy;
    surface.FillColor = Colors::Navy;
    // Pen and fill have the same colour, so the rectangle's outline does not show as a border.
    surface.Rectangle(0, 0, 600, 400);
    surface.Font.Color = Colors::White;
  }

  // The panel as a battle frame shows it; the frame's step then clears the marks it showed.
  void Draw() {
    DrawEnemyPanel(Surface(), Sim.Game.EnemyScene(Sim.Session.Language));
    // This has to follow the drawing. With the marks cleared first, the highlight would be
    // missing, and an enemy defeated by this very blow would not show at all.
    Enemies().ClearHitMarks();
  }

  TNowEnemys& Enemies() { return Sim.Game.Enemies; }
  TCanvas& Surface() { return Sim.Surface.Canvas(); }
  TColor At(int32_t x, int32_t y) { return Surface().Pixel(x, y); }

  // A picture that is not found fails the test but still yields a canvas, so the comparison goes
  // on without following a null pointer. ASSERT_NE cannot be used here, as it needs a function
  // that returns void.
  const TCanvas& Picture(TPicture id) {
    const TCanvas* picture = Sim.Game.FindPicture(id);
    EXPECT_NE(picture, nullptr) << PictureName(id);
    return picture != nullptr ? *picture : Missing;
  }

  // The frame the panel should leave, built on a scratch canvas from the places above: the
  // navy surface, the blank right box and each shown enemy with the highlight of its mark.
  TCanvas Expected(const std::vector<TShown>& shown, std::array<THitMark, 2> marks,
                   TColor textColor = Colors::White,
                   std::array<TPicture, 2> pictures = PlainPictures) {
    TCanvas want(600, 400);
    want.PenColor = Colors::Navy;
    want.FillColor = Colors::Navy;
    want.Rectangle(0, 0, 600, 400);
    // Drawn before the loop and outside it, so the box is expected even when no enemy is shown.
    DrawFramedBox(want, 300, 0, 600, 300);
    want.Font.Color = textColor;
    for (const TShown& s : shown) {
      const TPlace& p = s.Place;
      DrawFramedBox(want, p.Strip);
      want.TextOut(p.NameAt.X, p.NameAt.Y, Names[s.Slot]);
      const std::string level = "Lv" + std::to_string(Levels[s.Slot]);
      want.TextOut(p.LevelEnd - want.TextWidth(level), 19, level);
      want.Draw(p.PictureAt.X, p.PictureAt.Y, Picture(pictures[s.Slot]));
      // Without a mark the picture just drawn stays visible.
      if (marks[s.Slot] == NoMark) continue;
      const TColor color = marks[s.Slot] == HitMark ? Colors::Red : Colors::Yellow;
      want.PenColor = color;
      want.FillColor = color;
      // Comes after the picture and covers it whole: at the centre it fills columns 80 to 219 and
      // rows 100 to 249.
      want.Rectangle(p.PictureAt.X, p.PictureAt.Y, p.PictureAt.X + 140, p.PictureAt.Y + 150);
    }
    return want;
  }

  // Must stay declared before Sim, which takes Dir.Path when it is constructed. Members are
  // destroyed in reverse order, so the directory also outlives the simulation.
  testing::TTempDir Dir;
  TSimRunner Sim{TSimOptions{1, Dir.Path, {}}};
  TCanvas Missing;
};

// The first pixel of the area where the two canvases differ, or nothing.
std::optional<std::string> FirstDifference(const TCanvas& got, const TCanvas& want,
                                           TRect area = {0, 0, 600, 400}) {
  // Right and Bottom are exclusive, so the area {80, 100, 220, 250} compares exactly the 140 by
  // 150 pixels of a centred picture.
  for (int32_t y = area.Top; y < area.Bottom; ++y) {
    for (int32_t x = area.Left; x < area.Right; ++x) {
      if (got.Pixel(x, y) == want.Pixel(x, y)) continue;
      std::ostringstream where;
      where << "(" << x << "," << y << ") is " << std::hex << got.Pixel(x, y) << ", wanted "
            << want.Pixel(x, y);
      return where.str();
    }
  }
  // Callers compare the result with nullopt, so a failure prints the position and both colours.
  return std::nullopt;
}

// A defeated enemy whose mark is gone counts as gone. The panel then leaves everything left of
// column 300 as it found it.
TEST_F(EnemyPanelTest, NobodyLeftShowsOnlyTheBlankRightBox) {
  struct Case {
    std::array<TEnemyState, 2> States;
  };
  for (const Case& c :
       {Case{{Defeated, Absent}}, Case{{Defeated, Defeated}}, Case{{Absent, Defeated}}}) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<int>(c.States[0]) << " " << static_cast<int>(c.States[1]));
    Reset(c.States, {NoMark, NoMark});
    Draw();
    EXPECT_EQ(FirstDifference(Surface(), Expected({}, {NoMark, NoMark})), std::nullopt);
    // Expected draws the box with DrawFramedBox, so these points pin the frame's look without that
    // helper: white outside and grey within at the top left, the other way round at the bottom
    // right.
    EXPECT_EQ(At(300, 0), Colors::White);
    EXPECT_EQ(At(301, 1), Colors::Grey);
    EXPECT_EQ(At(599, 299), Colors::Grey);
    EXPECT_EQ(At(598, 298), Colors::White);
    EXPECT_EQ(At(450, 150), Colors::Black);
    EXPECT_EQ(At(150, 150), Colors::Navy);
  }
}

// An enemy shows while it is active or shocked, or when it is defeated and still has its mark. The
// place depends on the other slot: if that is absent the enemy is centred, but if it is merely
// defeated the survivor keeps its half, so nobody jumps sideways during a fight.
TEST_F(EnemyPanelTest, LayoutFollowsWhoIsStillThere) {
  struct Case {
    std::string_view What;
    std::array<TEnemyState, 2> States;
    std::array<THitMark, 2> Marks;
    std::vector<TShown> Shown;
  };
  const std::vector<Case> cases = {
      {"one enemy, centred", {Active, Absent}, {NoMark, NoMark}, {{0, Centre}}},
      {"one shocked enemy", {Shocked, Absent}, {NoMark, NoMark}, {{0, Centre}}},
      {"two side by side", {Active, Active}, {NoMark, NoMark}, {{0, LeftHalf}, {1, RightHalf}}},
      {"two, one shocked", {Shocked, Active}, {NoMark, NoMark}, {{0, LeftHalf}, {1, RightHalf}}},
      {"slot 0 down: slot 1 keeps its half",
       {Defeated, Active},
       {NoMark, NoMark},
       {{1, RightHalf}}},
      {"slot 1 down: slot 0 keeps its half", {Active, Defeated}, {NoMark, NoMark}, {{0, LeftHalf}}},
      {"slot 0 absent: slot 1 centred", {Absent, Active}, {NoMark, NoMark}, {{1, Centre}}},
      {"slot 0 absent, slot 1 shocked", {Absent, Shocked}, {NoMark, NoMark}, {{1, Centre}}},
      {"slot 0 absent, slot 1 just defeated",
       {Absent, Defeated},
       {NoMark, ShockMark},
       {{1, Centre}}},
      {"lone enemy just defeated", {Defeated, Absent}, {HitMark, NoMark}, {{0, Centre}}},
      {"slot 1 just defeated beside slot 0",
       {Active, Defeated},
       {NoMark, HitMark},
       {{0, LeftHalf}, {1, RightHalf}}},
      {"both just defeated",
       {Defeated, Defeated},
       {HitMark, HitMark},
       {{0, LeftHalf}, {1, RightHalf}}},
      {"one defeated earlier, one just now",
       {Defeated, Defeated},
       {NoMark, ShockMark},
       {{1, RightHalf}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Reset(c.States, c.Marks);
    Draw();
    // The marks go into the expected frame too, so the highlights are compared along with the
    // layout.
    EXPECT_EQ(FirstDifference(Surface(), Expected(c.Shown, c.Marks)), std::nullopt);
  }
}

TEST_F(EnemyPanelTest, PictureIsCopiedWholeAtItsCorner) {
  struct Case {
    std::array<TEnemyState, 2> States;
    std::size_t Slot;
    TPoint Corner;
  };
  for (const Case& c :
       {Case{{Active, Absent}, 0, {80, 100}}, Case{{Absent, Active}, 1, {80, 100}},
        Case{{Active, Active}, 0, {5, 100}}, Case{{Active, Active}, 1, {155, 100}}}) {
    SCOPED_TRACE(::testing::Message() << "slot " << c.Slot << " at " << c.Corner.X);
    Reset(c.States, {NoMark, NoMark});
    Draw();
    const TCanvas& picture = Picture(PlainPictures[c.Slot]);
    // The loops below read 140 by 150 pixels of the picture, so a different size ends the test
    // here.
    ASSERT_EQ(picture.Width(), 140);
    ASSERT_EQ(picture.Height(), 150);
    int32_t differing = 0;
    for (int32_t y = 0; y < 150; ++y) {
      for (int32_t x = 0; x < 140; ++x) {
        // Adds 1 for each wrong pixel. A misplaced picture thus gives one failure with a count
        // instead of up to 21000 messages.
        differing += At(c.Corner.X + x, c.Corner.Y + y) != picture.Pixel(x, y);
      }
    }
    EXPECT_EQ(differing, 0);
    // Nothing of it spills past its corner.
    EXPECT_EQ(At(c.Corner.X - 1, c.Corner.Y), Colors::Navy);
    EXPECT_EQ(At(c.Corner.X, c.Corner.Y - 1), Colors::Navy);
    // One column past the last, then one row past it. For the corner (5,100) the picture ends at
    // (144,249), so (145,249) and (144,250) must still be navy.
    EXPECT_EQ(At(c.Corner.X + 140, c.Corner.Y + 149), Colors::Navy);
    EXPECT_EQ(At(c.Corner.X + 139, c.Corner.Y + 150), Colors::Navy);
  }
}

TEST_F(EnemyPanelTest, PicturesFollowTheKindFromThePlainSetBelowGround) {
  struct Case {
    int32_t Kind;
    uint8_t Floor;
    TPicture Picture;
  };
  // If the two sets looked alike, the floor 0 case for this kind would pass with the wrong
  // picture.
  ASSERT_NE(
      FirstDifference(Picture(TPicture::Enemy1), Picture(TPicture::Enemy1a), {0, 0, 140, 150}),
      std::nullopt);
  for (const Case& c :
       {Case{KindThug, 1, TPicture::Enemy1}, Case{KindForeigner, 5, TPicture::Enemy2},
        Case{KindTerrorist, 50, TPicture::Enemy3}, Case{KindRevolutionary, 100, TPicture::Enemy4},
        Case{KindThug, 0, TPicture::Enemy1a}, Case{KindRevolutionary, 0, TPicture::Enemy4a}}) {
    SCOPED_TRACE(PictureName(c.Picture));
    Reset({Active, Absent}, {NoMark, NoMark});
    // Set after Reset, which writes the group's own kinds and floor 3.
    Enemies().Kind[0] = c.Kind;
    Sim.Game.Maze.Floor = c.Floor;
    Draw();
    TCanvas want(600, 400);
    want.Draw(80, 100, Picture(c.Picture));
    // The scratch canvas holds nothing but the picture, so only the picture's rectangle is
    // compared.
    EXPECT_EQ(FirstDifference(Surface(), want, {80, 100, 220, 250}), std::nullopt);
  }
}

TEST_F(EnemyPanelTest, LevelTextEndsAtItsPlace) {
  struct Case {
    std::array<TEnemyState, 2> States;
    std::size_t Slot;
    TRect Strip;
    int32_t End;
  };
  // One, two and three digits, with the values on both sides of each change in length.
  for (const int32_t level : {1, 9, 10, 99, 100}) {
    for (const Case& c : {Case{{Active, Absent}, 0, {0, 0, 300, 35}, 221},
                          Case{{Active, Active}, 0, {0, 0, 150, 35}, 146},
                          Case{{Active, Active}, 1, {150, 0, 300, 35}, 296}}) {
      SCOPED_TRACE(::testing::Message() << "level " << level << " ending at " << c.End);
      Reset(c.States, {NoMark, NoMark});
      Enemies().Level[c.Slot] = level;
      Draw();
      const std::string text = "Lv" + std::to_string(level);
      // The level's band of the strip, inside its frame, as the text alone would paint it.
      const TRect band = {c.Strip.Left + 2, 19, c.Strip.Right - 2, 32};
      const auto rendered = [&](int32_t x) {
        TCanvas want(600, 400);
        want.FillColor = Colors::Black;
        want.Font.Color = Colors::White;
        want.TextOut(x, 19, text);
        return want;
      };
      // The scratch canvas only serves to measure the text. For a text w pixels wide the centred
      // start is 221 - w, so going from Lv9 to Lv10 moves the left end and leaves the right one.
      const int32_t x = c.End - rendered(0).TextWidth(text);
      EXPECT_EQ(FirstDifference(Surface(), rendered(x), band), std::nullopt);
      // One pixel off would show, so the comparison really pins the alignment.
      EXPECT_NE(FirstDifference(Surface(), rendered(x + 1), band), std::nullopt);
    }
  }
}

TEST_F(EnemyPanelTest, HighlightCoversThePictureInTheMarksColour) {
  struct Case {
    std::array<TEnemyState, 2> States;
    std::array<THitMark, 2> Marks;
    std::size_t Slot;
    TRect Highlight;
    TColor Color;
  };
  // The colour follows the mark and not the state: in the second case the enemy is active, yet its
  // shock mark gives yellow.
  const std::vector<Case> cases = {
      {{Active, Absent}, {HitMark, NoMark}, 0, {80, 100, 220, 250}, Colors::Red},
      {{Active, Absent}, {ShockMark, NoMark}, 0, {80, 100, 220, 250}, Colors::Yellow},
      {{Absent, Shocked}, {NoMark, ShockMark}, 1, {80, 100, 220, 250}, Colors::Yellow},
      {{Active, Active}, {HitMark, NoMark}, 0, {5, 100, 145, 250}, Colors::Red},
      {{Active, Active}, {NoMark, HitMark}, 1, {155, 100, 295, 250}, Colors::Red},
      {{Shocked, Active}, {ShockMark, HitMark}, 0, {5, 100, 145, 250}, Colors::Yellow},
      {{Shocked, Active}, {ShockMark, HitMark}, 1, {155, 100, 295, 250}, Colors::Red},
      {{Active, Shocked}, {HitMark, ShockMark}, 1, {155, 100, 295, 250}, Colors::Yellow},
  };
  for (const Case& c : cases) {
    const TRect& r = c.Highlight;
    SCOPED_TRACE(::testing::Message()
                 << "slot " << c.Slot << " at " << r.Left << " colour " << std::hex << c.Color);
    Reset(c.States, c.Marks);
    Draw();
    int32_t covered = 0;
    for (int32_t y = r.Top; y < r.Bottom; ++y) {
      for (int32_t x = r.Left; x < r.Right; ++x) covered += At(x, y) == c.Color;
    }
    EXPECT_EQ(covered, 140 * 150);
    // Points just outside the rectangle at its corners. Right and Bottom are themselves outside,
    // as the highlight ends one pixel before them.
    for (const TPoint p :
         {TPoint{r.Left - 1, r.Top}, TPoint{r.Right, r.Top}, TPoint{r.Left, r.Top - 1},
          TPoint{r.Left, r.Bottom}, TPoint{r.Right - 1, r.Bottom}, TPoint{r.Right, r.Bottom - 1}}) {
      EXPECT_EQ(At(p.X, p.Y), Colors::Navy) << p.X << "," << p.Y;
    }
    // The next frame shows the picture again.
    Draw();
    // Nothing was repainted between the two draws, so the picture itself has to cover the coloured
    // rectangle.
    TCanvas want(600, 400);
    want.Draw(r.Left, r.Top, Picture(PlainPictures[c.Slot]));
    EXPECT_EQ(FirstDifference(Surface(), want, r), std::nullopt);
  }
}

TEST_F(EnemyPanelTest, DefeatedEnemyShowsItsLastBlowThenGoes) {
  struct Case {
    std::string_view What;
    std::array<TEnemyState, 2> States;
    std::array<THitMark, 2> Marks;
    std::vector<TShown> First;
    // The states are the same as in the first frame and only the marks are gone, which is enough
    // to remove the defeated enemy.
    std::vector<TShown> Next;
  };
  const std::vector<Case> cases = {
      {"lone enemy", {Defeated, Absent}, {HitMark, NoMark}, {{0, Centre}}, {}},
      {"slot 0 of two",
       {Defeated, Active},
       {HitMark, NoMark},
       {{0, LeftHalf}, {1, RightHalf}},
       {{1, RightHalf}}},
      {"slot 1 of two",
       {Active, Defeated},
       {NoMark, HitMark},
       {{0, LeftHalf}, {1, RightHalf}},
       {{0, LeftHalf}}},
      {"lone slot 1", {Absent, Defeated}, {NoMark, HitMark}, {{1, Centre}}, {}},
      {"shocked to the end",
       {Defeated, Shocked},
       {ShockMark, NoMark},
       {{0, LeftHalf}, {1, RightHalf}},
       {{1, RightHalf}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Reset(c.States, c.Marks);
    Draw();
    EXPECT_EQ(FirstDifference(Surface(), Expected(c.First, c.Marks)), std::nullopt) << "first";
    // The panel does not paint over the place of an enemy it no longer shows, so without this the
    // first frame's picture would remain and fail the comparison.
    Repaint();
    Draw();
    EXPECT_EQ(FirstDifference(Surface(), Expected(c.Next, {NoMark, NoMark})), std::nullopt)
        << "next";
  }
}

TEST_F(EnemyPanelTest, DrawingLeavesTheMarksAsTheyWere) {
  Reset({Active, Active}, {HitMark, ShockMark});
  // Calls the panel directly, because the fixture's Draw clears the marks itself.
  DrawEnemyPanel(Surface(), Sim.Game.EnemyScene(Sim.Session.Language));
  EXPECT_EQ(Enemies().HitMarkOf(0), HitMark);
  EXPECT_EQ(Enemies().HitMarkOf(1), ShockMark);
}

TEST_F(EnemyPanelTest, TextsAreWhiteWhateverColourTheCanvasHad) {
  Reset({Active, Active}, {NoMark, NoMark});
  // Has to come after Reset, which sets the font to white. The panel must now choose the colour on
  // its own.
  Surface().Font.Color = Colors::Lime;
  Draw();
  const std::vector<TShown> both = {{0, LeftHalf}, {1, RightHalf}};
  EXPECT_EQ(FirstDifference(Surface(), Expected(both, {NoMark, NoMark}, Colors::White)),
            std::nullopt);
}

TEST_F(EnemyPanelTest, NamesAreWhiteAfterTheCorridorView) {
  Reset({Active, Active}, {NoMark, NoMark});
  Surface().Font.Color = Colors::Lime;
  // The real view takes the place of the navy surface here, so any of it showing through the
  // strips would be caught as well.
  DrawCorridorView(Surface(), Sim.Game.CorridorScene());
  Draw();
  bool sawWhite = false;
  for (int32_t y = 2; y < 33; ++y) {
    for (int32_t x = 2; x < 298; ++x) {
      // The strips meet at column 150 and each has a frame two pixels wide, so columns 148 to 151
      // hold borders, not text.
      if (x == 148 || x == 149 || x == 150 || x == 151) continue;  // where the strips meet
      const TColor p = At(x, y);
      ASSERT_TRUE(p == Colors::Black || p == Colors::White) << x << "," << y;
      sawWhite = sawWhite || p == Colors::White;
    }
  }
  // Strips with no text at all would pass the loop, being black throughout.
  EXPECT_TRUE(sawWhite);
}

}  // namespace
}  // namespace quorvanel
