/*
 * Checks the panel with the three party members, the walking menu and the morale line. The
 * fixture's Reset sets up a known party that matches MemberRows, and Expected redraws the panel
 * from plain numbers on a blank canvas for comparison with the real one. Other tests probe colours
 * and hit highlights directly. The last two work on the scene between game and drawing: repainting
 * only a changed band must equal a full repaint, and the scene the game hands out must follow each
 * value it shows.
 */
#include "view/status_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sim_runner.h"
#include "test_support.h"
#include "view/framed_box.h"

namespace quorvanel {
namespace {

// One line of a member's box: the label stands at the left and the value is pushed to the right
// edge.
struct TRow {
  std::string_view Label;
  std::string_view Value;
};

// What the three members below show, row by row; the first four rows are the walking rows.
// clang-format off
const std::array<std::array<TRow, 9>, 3> MemberRows = {{
  {{{"1", "ケン"},   {"CLASS", "剣客"},     {"HP/MAX", "100/100"}, {"STATUS", "GOOD"},
    {"レベル", "3"}, {"経験値", "40/100"},  {"攻撃力", "150"},     {"守備力", "90"}, {"素早さ", "70"}}},
  {{{"2", "ジョー"}, {"CLASS", "ガンナー"}, {"HP/MAX", "80/90"},   {"STATUS", "GOOD"},
    {"レベル", "1"}, {"経験値", "0/100"},   {"攻撃力", "200"},     {"守備力", "45"}, {"素早さ", "40"}}},
  {{{"3", "マリ"},   {"CLASS", "回復術士"}, {"HP/MAX", "60/60"},   {"STATUS", "SHOCK"},
    {"レベル", "12"}, {"経験値", "99/100"}, {"攻撃力", "60"},      {"守備力", "100"}, {"素早さ", "99"}}},
}};
// clang-format on

constexpr std::array<std::string_view, 3> MenuTexts = {"(0) キャンプ", "(1) けやぶる",
                                                       "(2) 調べる"};

// The game is shared by all cases of a test, so loops call Reset at the start of each round. Reset
// restores the party, the morale and the background, but not the camp menu or the battle phase;
// tests that change those set them again themselves.
class StatusPanelTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }

  // A fresh party and a surface painted navy, a colour the panel never draws.
  void Reset() {
    std::array<THuman, 3>& m = Sim.Game.Workers.Members;
    // In order after the name: class, level, experience, hit points, their maximum, attack,
    // defence and speed. These must agree with MemberRows, where the same member reads level 3,
    // 40/100, 100/100, 150, 90 and 70.
    m[0] = {"ケン", 1, 3, 40, 100, 100, 150, 90, 70, TWorkerStatus::Good, THitMark::None};
    m[1] = {"ジョー", 2, 1, 0, 80, 90, 200, 45, 40, TWorkerStatus::Good, THitMark::None};
    m[2] = {"マリ", 3, 12, 99, 60, 60, 60, 100, 99, TWorkerStatus::Shock, THitMark::None};
    Sim.Game.State.Motivation = 50;
    TCanvas& surface = Sim.Surface.Canvas();
    surface.PenColor = Colors::Navy;
    surface.FillColor = Colors::Navy;
    surface.Rectangle(0, 0, 600, 400);
  }

  THuman& Member(int32_t i) { return Sim.Game.Workers.Members[static_cast<std::size_t>(i)]; }
  TColor At(int32_t x, int32_t y) { return Sim.Surface.Canvas().Pixel(x, y); }

  testing::TTempDir Dir;
  // Built from Dir's path, so it must stay declared after Dir.
  TSimRunner Sim{TSimOptions{1, Dir.Path, {}}};
};

// What a drawn panel should look like. The defaults are the walking layout with the party from
// Reset, so a test names only what differs, in the order of the fields as designated initialisers
// require.
struct TExpectedPanel {
  int32_t Top = 300;
  std::size_t Rows = 4;
  bool Menu = true;
  std::array<TColor, 3> MemberColors = {Colors::White, Colors::White, Colors::White};
  std::string_view Motivation = "50%";
  TColor MotivationColor = Colors::White;
};

// The panel drawn from the layout's own numbers on a scratch canvas.
TCanvas Expected(const TExpectedPanel& e) {
  TCanvas want(600, 400);
  // Four boxes of 150 pixels side by side fill the 600 pixel width: three for the members and the
  // last, from 450, for the menu and the morale.
  for (int32_t box = 0; box < 4; ++box) DrawFramedBox(want, 150 * box, e.Top, 150 * box + 150, 400);
  for (int32_t i = 0; i < 3; ++i) {
    want.Font.Color = e.MemberColors[static_cast<std::size_t>(i)];
    for (std::size_t r = 0; r < e.Rows; ++r) {
      const TRow& row = MemberRows[static_cast<std::size_t>(i)][r];
      // Rows are 20 pixels apart. Four rows from a top of 300 and nine from 200 both put the last
      // one at 364, just above the morale line.
      const int32_t y = e.Top + 4 + 20 * static_cast<int32_t>(r);
      want.TextOut(150 * i + 4, y, row.Label);
      // Ends four pixels short of the box's right edge. In the first box a value 50 pixels wide
      // starts at 150 - 4 - 50 = 96.
      want.TextOut(150 * (i + 1) - 4 - want.TextWidth(row.Value), y, row.Value);
    }
  }
  want.Font.Color = Colors::White;
  if (e.Menu) {
    for (int32_t k = 0; k < 3; ++k) {
      want.TextOut(454, e.Top + 4 + 20 * k, MenuTexts[static_cast<std::size_t>(k)]);
    }
  }
  want.Font.Color = e.MotivationColor;
  // At a fixed height instead of one counted from the top, since the line stays in place when the
  // camp panel grows upwards.
  want.TextOut(454, 384, "やる気:");
  want.TextOut(596 - want.TextWidth(e.Motivation), 384, e.Motivation);
  return want;
}

// Compares the area only, with right and bottom excluded, so a test can ignore parts of the panel
// that its expected picture doesn't describe.
bool Shows(const TCanvas& surface, const TCanvas& want, TRect area) {
  for (int32_t y = area.Top; y < area.Bottom; ++y) {
    for (int32_t x = area.Left; x < area.Right; ++x) {
      if (surface.Pixel(x, y) != want.Pixel(x, y)) return false;
    }
  }
  return true;
}

TEST_F(StatusPanelTest, LayoutInWalkingBattleAndCamp) {
  struct Case {
    int32_t CampMenu;
    int32_t BattlePhase;
    int32_t Top;
    std::size_t Rows;
    bool Menu;
  };
  // A positive camp menu gives the tall panel with nine rows. A battle hides the menu but keeps
  // the walking height, and a negative camp value counts as walking.
  for (const Case& c :
       {Case{0, 0, 300, 4, true}, Case{0, 1, 300, 4, false}, Case{0, 5, 300, 4, false},
        Case{1, 0, 200, 9, false}, Case{4, 0, 200, 9, false}, Case{-1, 0, 300, 4, true}}) {
    SCOPED_TRACE(::testing::Message() << "camp " << c.CampMenu << " battle " << c.BattlePhase);
    Reset();
    Sim.Game.State.CampMenu = c.CampMenu;
    Sim.Game.State.BattlePhase = c.BattlePhase;
    DrawStatusPanel(Sim.Surface.Canvas(), Sim.Game.StatusScene(Sim.Session.Language));
    const TCanvas& surface = Sim.Surface.Canvas();
    const TRect panel = {0, c.Top, 600, 400};
    EXPECT_TRUE(Shows(surface, Expected({.Top = c.Top, .Rows = c.Rows, .Menu = c.Menu}), panel));
    // Toggling the menu lines changes the picture, so their presence is really seen.
    EXPECT_FALSE(Shows(surface, Expected({.Top = c.Top, .Rows = c.Rows, .Menu = !c.Menu}), panel));
    // One row above the panel the navy from Reset must survive, so the short panel can't paint as
    // far up as the camp panel does.
    for (const int32_t x : {0, 149, 150, 300, 599}) EXPECT_EQ(At(x, c.Top - 1), Colors::Navy);
    EXPECT_EQ(surface.Font.Size, 10);
    EXPECT_TRUE(surface.Font.Bold);
  }
}

TEST_F(StatusPanelTest, MemberColourFollowsHPAndStatus) {
  struct Case {
    int32_t HP;
    int32_t MaxHP;
    TWorkerStatus Status;
    TColor Color;
  };
  // Yellow starts below a quarter of the maximum: 24 of 100 is yellow, 25 is white, and 1 of 5 is
  // yellow. Death is red whatever the hit points, and 0 of 0 stays white instead of counting as
  // low.
  for (const Case& c : {Case{24, 100, TWorkerStatus::Good, Colors::Yellow},
                        Case{25, 100, TWorkerStatus::Good, Colors::White},
                        Case{100, 100, TWorkerStatus::Dead, Colors::Red},
                        Case{0, 100, TWorkerStatus::Dead, Colors::Red},
                        Case{1, 5, TWorkerStatus::Shock, Colors::Yellow},
                        Case{0, 0, TWorkerStatus::Good, Colors::White}}) {
    SCOPED_TRACE(::testing::Message()
                 << c.HP << "/" << c.MaxHP << " status " << static_cast<int>(c.Status));
    Reset();
    Member(1).HP = c.HP;
    Member(1).MaxHP = c.MaxHP;
    Member(1).Status = c.Status;
    DrawStatusPanel(Sim.Surface.Canvas(), Sim.Game.StatusScene(Sim.Session.Language));
    // Which text colours appear inside each member's box.
    for (int32_t i = 0; i < 3; ++i) {
      // Collects each colour other than the black background found inside the frame, two pixels in
      // from the box's edges. Finding exactly one means the whole box, labels included, is in the
      // member's colour.
      std::vector<TColor> seen;
      for (int32_t y = 302; y < 398; ++y) {
        for (int32_t x = 150 * i + 2; x < 150 * i + 148; ++x) {
          const TColor p = At(x, y);
          if (p != Colors::Black && std::find(seen.begin(), seen.end(), p) == seen.end()) {
            seen.push_back(p);
          }
        }
      }
      // Only the second member was changed, so the boxes on either side must stay white.
      EXPECT_EQ(seen, std::vector<TColor>{i == 1 ? c.Color : Colors::White}) << "member " << i;
    }
  }
}

TEST_F(StatusPanelTest, MotivationColourAndAlignment) {
  struct Case {
    int32_t Motivation;
    std::string_view Text;
    TColor Color;
  };
  // Both sides of each limit: 21 is white and 20 yellow, 1 is yellow and 0 red. A negative value
  // is shown with its sign, in red.
  for (const Case& c : {Case{100, "100%", Colors::White}, Case{21, "21%", Colors::White},
                        Case{20, "20%", Colors::Yellow}, Case{1, "1%", Colors::Yellow},
                        Case{0, "0%", Colors::Red}, Case{-5, "-5%", Colors::Red}}) {
    SCOPED_TRACE(c.Motivation);
    for (const int32_t campMenu : {0, 1}) {
      Reset();
      Sim.Game.State.Motivation = c.Motivation;
      Sim.Game.State.CampMenu = campMenu;
      DrawStatusPanel(Sim.Surface.Canvas(), Sim.Game.StatusScene(Sim.Session.Language));
      // The u suffixes matter: choosing between plain int values at run time and storing the
      // result in the unsigned Rows field inside braces would be a narrowing conversion, which
      // doesn't compile.
      const TCanvas want = Expected({.Top = campMenu > 0 ? 200 : 300,
                                     .Rows = campMenu > 0 ? 9u : 4u,
                                     .Menu = campMenu == 0,
                                     .Motivation = c.Text,
                                     .MotivationColor = c.Color});
      // Only the bottom strip of the last box is compared, which is where the morale line sits in
      // both layouts.
      EXPECT_TRUE(Shows(Sim.Surface.Canvas(), want, {450, 380, 600, 400})) << "camp " << campMenu;
    }
  }
}

// A marked member's box is filled with a solid colour, red for a hit and yellow for a shock, which
// covers the text. The cases mix marks so that each box is shown to follow its own member.
TEST_F(StatusPanelTest, HitHighlightsShowOnceThenClear) {
  struct Case {
    int32_t CampMenu;
    std::array<THitMark, 3> Marks;
  };
  const THitMark none = THitMark::None, hit = THitMark::Hit, shocked = THitMark::Shocked;
  for (const Case& c : {Case{0, {hit, none, shocked}}, Case{1, {hit, none, shocked}},
                        Case{0, {shocked, hit, hit}}, Case{2, {none, shocked, none}}}) {
    SCOPED_TRACE(::testing::Message() << "camp " << c.CampMenu);
    Reset();
    Sim.Game.State.CampMenu = c.CampMenu;
    for (int32_t i = 0; i < 3; ++i) Member(i).HitMark = c.Marks[static_cast<std::size_t>(i)];
    DrawStatusPanel(Sim.Surface.Canvas(), Sim.Game.StatusScene(Sim.Session.Language));
    for (int32_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const THitMark mark = c.Marks[static_cast<std::size_t>(i)];
      const int32_t left = 150 * i;
      if (mark == none) {
        // A spot below the last row of text, where an unmarked box shows plain background in both
        // layouts.
        EXPECT_EQ(At(left + 100, 390), Colors::Black);
        continue;
      }
      const TColor color = mark == hit ? Colors::Red : Colors::Yellow;
      int32_t covered = 0;
      for (int32_t y = 302; y < 398; ++y) {
        for (int32_t x = left + 2; x < left + 148; ++x) covered += At(x, y) == color;
      }
      // Every pixel inside the frame must have the colour: 146 columns by 96 rows, 14,016 in all.
      // Text left showing through would lower the count.
      EXPECT_EQ(covered, 146 * 96);
      // These four probes lie just outside the filled area. The area is the same in camp, so
      // although the panel then begins at 200, row 301 must not be coloured.
      EXPECT_NE(At(left + 1, 302), color);
      EXPECT_NE(At(left + 148, 302), color);
      EXPECT_NE(At(left + 2, 301), color);
      EXPECT_NE(At(left + 2, 398), color);
    }
    // Drawing only reads: the marks stay for the step after the frame to clear.
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(Sim.Game.Workers.HitMarkOf(i), c.Marks[static_cast<std::size_t>(i)]);
    }
  }
}

// Repainting only the band of the members that changed, over the picture of the scene before,
// gives the picture of the new scene painted whole.
TEST(StatusMembersBandTest, PaintingTheBandOverTheOldPictureGivesTheNewOne) {
  TStatusScene base;
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t row = 0; row < MemberRowCount; ++row) {
      // Built by hand from the value column alone, without a game, so each case below changes
      // exactly the fields it names.
      base.Members[i].Values[row] = std::string(MemberRows[i][row].Value);
    }
  }
  // Change is a plain function pointer, which is enough because these lambdas capture nothing.
  struct TCase {
    const char* Name;
    bool InCamp;
    void (*Change)(TStatusScene&);
  };
  const std::array<TCase, 7> cases = {{
      {"hit points down", false, [](TStatusScene& s) { s.Members[1].Values[2] = "7/90"; }},
      {"a shorter name", false, [](TStatusScene& s) { s.Members[0].Values[0] = "A"; }},
      {"dead, in red", false,
       [](TStatusScene& s) {
         s.Members[2].Color = Colors::Red;
         s.Members[2].Values[3] = "DEAD";
       }},
      {"a hit highlight", false, [](TStatusScene& s) { s.Members[0].Mark = THitMark::Hit; }},
      {"two members apart", false,
       [](TStatusScene& s) {
         // The changed members have an untouched one between them, and a band is a single
         // rectangle. It has to reach from the first to the third box and must still be smaller
         // than all three, so it has to save on height.
         s.Members[0].Values[1] = "X";
         s.Members[2].Values[2] = "1/60";
       }},
      {"a camp row", true, [](TStatusScene& s) { s.Members[1].Values[8] = "1234"; }},
      {"a row the walking panel hides", false,
       [](TStatusScene& s) { s.Members[1].Values[8] = "1"; }},
  }};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TStatusScene before = base;
    before.InCamp = c.InCamp;
    TStatusScene after = before;
    c.Change(after);
    TCanvas whole(ScreenWidth, ScreenHeight);
    DrawStatusMembers(whole, after);
    TCanvas banded(ScreenWidth, ScreenHeight);
    // The old picture lies underneath. If the band misses a changed pixel, such as the tail of a
    // longer name now cut to "A", the old one stays visible and the comparison fails.
    DrawStatusMembers(banded, before);
    const std::optional<TRect> band = StatusMembersBand(after, before);
    if (band) {
      // The full drawing runs again and the clip limits what it touches. The clip must be lifted
      // afterwards, or it would still be in force for later drawing.
      banded.SetClip(*band);
      DrawStatusMembers(banded, after);
      banded.ResetClip();
      // Less than the three boxes whole.
      EXPECT_LT((band->Right - band->Left) * (band->Bottom - band->Top),
                MenuBoxLeft * (ScreenHeight - StatusPanelTop));
    } else {
      // No band means the caller must paint the members whole, so this path has to end in the same
      // picture too.
      DrawStatusMembers(banded, after);
    }
    // Compares the raw pixels of the whole screen, three bytes each, so stray paint outside the
    // members' boxes is caught as well. Starting the product with a size_t keeps it from being
    // worked out in int.
    EXPECT_TRUE(std::equal(whole.Pixels(),
                           whole.Pixels() + std::size_t{3} * ScreenWidth * ScreenHeight,
                           banded.Pixels()));
  }
  TStatusScene other = base;
  other.InCamp = true;
  // Entering camp changes the panel's height and its rows, so no part of the old picture can be
  // kept and no band is given.
  EXPECT_EQ(StatusMembersBand(other, base), std::nullopt);
}

// The game builds the scene again only when something it reads changed: from one tick to the
// next, each value the camp's panel shows follows its source.
TEST_F(StatusPanelTest, SceneFollowsEveryValueItShowsFromOneTickToTheNext) {
  // One value and a check that it arrived in the scene. These are std::function because some of
  // the checks capture the value helper, which a plain function pointer couldn't hold.
  struct TCase {
    const char* What;
    std::function<void(TGame&)> Change;
    std::function<bool(const TStatusScene&)> Shows;
  };
  const auto value = [](const TStatusScene& scene, std::size_t member, std::size_t row) {
    return scene.Members[member].Values[row];
  };
  // Each new value differs from what Reset gives, so a stale scene can't pass. The hit points case
  // also checks the colour: 7 of 60 is under a quarter, so the member must turn yellow along with
  // the text.
  const std::vector<TCase> cases = {
      {"name", [](TGame& g) { g.Workers.Members[0].Name = "ボブ"; },
       [&](const TStatusScene& s) { return value(s, 0, 0) == "ボブ"; }},
      {"class", [](TGame& g) { g.Workers.Members[1].ClassNo = 1; },
       [&](const TStatusScene& s) { return value(s, 1, 1) == "剣客"; }},
      {"HP", [](TGame& g) { g.Workers.Members[2].HP = 7; },
       [&](const TStatusScene& s) {
         return value(s, 2, 2) == "7/60" && s.Members[2].Color == Colors::Yellow;
       }},
      {"max HP", [](TGame& g) { g.Workers.Members[0].MaxHP = 120; },
       [&](const TStatusScene& s) { return value(s, 0, 2) == "100/120"; }},
      {"status", [](TGame& g) { g.Workers.Members[0].Status = TWorkerStatus::Dead; },
       [&](const TStatusScene& s) {
         return value(s, 0, 3) == "DEAD" && s.Members[0].Color == Colors::Red;
       }},
      {"level", [](TGame& g) { g.Workers.Members[1].Level = 2; },
       [&](const TStatusScene& s) { return value(s, 1, 4) == "2"; }},
      {"experience", [](TGame& g) { g.Workers.Members[1].Exp = 5; },
       [&](const TStatusScene& s) { return value(s, 1, 5) == "5/100"; }},
      {"attack", [](TGame& g) { g.Workers.Members[2].Attack = 61; },
       [&](const TStatusScene& s) { return value(s, 2, 6) == "61"; }},
      {"defence", [](TGame& g) { g.Workers.Members[2].Defence = 101; },
       [&](const TStatusScene& s) { return value(s, 2, 7) == "101"; }},
      {"speed", [](TGame& g) { g.Workers.Members[2].Speed = 98; },
       [&](const TStatusScene& s) { return value(s, 2, 8) == "98"; }},
      {"hit mark", [](TGame& g) { g.Workers.Members[1].HitMark = THitMark::Hit; },
       [](const TStatusScene& s) { return s.Members[1].Mark == THitMark::Hit; }},
      {"motivation", [](TGame& g) { g.State.Motivation = 10; },
       [](const TStatusScene& s) { return s.Motivation == 10; }},
      {"camp menu closed", [](TGame& g) { g.State.CampMenu = 0; },
       [&](const TStatusScene& s) { return !s.InCamp && value(s, 0, 4).empty(); }},
      {"battle", [](TGame& g) { g.State.BattlePhase = 2; },
       [](const TStatusScene& s) { return !s.ShowMenu; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Reset();
    // Camp shows all nine rows, so each of the values can be seen. Both fields are set in each
    // round because Reset leaves them alone and some cases change them.
    Sim.Game.State.CampMenu = 1;
    Sim.Game.State.BattlePhase = 0;
    // This first call gives the game a scene it could hand out again. Without it the second call
    // would have nothing stale to return and the test would prove little.
    const TStatusScene before = Sim.Game.StatusScene(TLanguage::Japanese);
    // Makes sure the check fails before the change; otherwise it could pass afterwards without the
    // change having reached the scene.
    EXPECT_FALSE(c.Shows(before));
    c.Change(Sim.Game);
    EXPECT_TRUE(c.Shows(Sim.Game.StatusScene(TLanguage::Japanese)));
  }
  Reset();
  // Two calls in a row with nothing changed in the game but the language asked for. The second
  // must be built anew, with the class name translated.
  const TStatusScene japanese = Sim.Game.StatusScene(TLanguage::Japanese);
  const TStatusScene english = Sim.Game.StatusScene(TLanguage::English);
  EXPECT_EQ(english.Language, TLanguage::English);
  EXPECT_NE(english.Members[0].Values[1], japanese.Members[0].Values[1]);
}

}  // namespace
}  // namespace quorvanel
