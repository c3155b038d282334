// The help over a paused game, driven as the runner drives it: a script that opens and closes
// the help anywhere ends as the same script without it, the frame after closing included, and
// the open help shows the page of the game's state in the language set.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "party/battle_terms.h"
#include "rules/missions.h"
#include "shell/help_text.h"
#include "sim_runner.h"
#include "test_support.h"
#include "view/help_page.h"

namespace quorvanel {
namespace {

namespace fs = std::filesystem;

// Floor 1 from its arrival corner, the party formed; as the golden frames' dungeon script.
constexpr std::string_view ToWalking =
    "seed 3\ntick 2\ntap 5\ntick 3\ntap 1\ntick 3\ntap 1\ntick 3\ntap 3\ntick 3\ntap 5\ntick 3\n"
    "tap 1\ntick 3\n";
// A step whose encounter roll meets a gang, then its opening line taken.
constexpr std::string_view ToBattle = "seed 31\ntap up\ntick 2\ntap 5\ntick 3\n";

std::vector<std::string> Lines(std::string_view script) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(script)};
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool SamePixels(const TCanvas& a, const TCanvas& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(
             a.Pixels(), b.Pixels(),
             static_cast<std::size_t>(a.Width()) * static_cast<std::size_t>(a.Height()) * 3) == 0;
}

// The outputs of a script: its last shot and dump, as the runner writes them.
struct TEnd {
  std::string Closed;
  std::string Shot;
  std::string Dump;
};

TEnd RunScript(const std::string& script, bool paintForShotsOnly, TScreen screen) {
  testing::TTempDir dir;
  TSimRunner sim({1, dir.Path, {}, paintForShotsOnly});
  for (const std::string& line : Lines(script)) {
    if (line == "# check") {
      // The script is where its case says, or the case shows nothing.
      EXPECT_EQ(ActiveScreen(sim.Game.State), screen);
      continue;
    }
    const auto error = sim.RunLine(line);
    EXPECT_EQ(error, std::nullopt) << line;
  }
  EXPECT_FALSE(sim.Session.HelpOpen());
  return {ReadAll(dir.Path / "closed.png"), ReadAll(dir.Path / "end.png"),
          ReadAll(dir.Path / "end.json")};
}

TEST(HelpOverlayTest, AScriptThatOpensTheHelpEndsAsTheSameScriptWithout) {
  // After the help: a few frames, a digit, a step, so that the frames painted over the put-back
  // one are checked too.
  constexpr std::string_view After = "tick 5\ntap 1\ntick 4\ntap up\ntick 3\nshot end\ndump end\n";
  const struct {
    const char* Name;
    std::string Before;
    TScreen Screen;
    // The lines with the help, and what is left of them without it.
    std::string Help;
    std::string Without;
  } cases[] = {
      {"title, closed by esc", "tick 20\n", TScreen::Title, "tap f1\ntick 40\nshot open\ntap esc\n",
       ""},
      {"title, a digit under the help", "tick 20\n", TScreen::Title,
       "tap f1\ntap 5\ntick 3\ntap kp2\ntap f1\n", ""},
      {"briefing, the language switched there and back", "tick 2\ntap 5\ntick 3\n",
       TScreen::Formation, "tap f1\ntick 3\ntap f2\ntick 2\ntap f2\ntap f1\n", ""},
      {"walking, frames lost under the help", std::string(ToWalking), TScreen::Walking,
       "tap f1\nlost 7\ntick 2\ntap up\ntap esc\n", ""},
      {"walking, a step held over the help", std::string(ToWalking) + "down up\ntick 1\n",
       TScreen::Walking, "tap f1\ntick 6\nup up\ntick 3\ntap f1\n", "up up\n"},
      {"walking, a key pressed under the help and held after it", std::string(ToWalking),
       TScreen::Walking, "tap f1\ndown left\ntap esc\nup left\n", "up left\n"},
      {"camp", std::string(ToWalking) + "tap 0\ntick 3\n", TScreen::Camp,
       "tap f1\ntick 9\ntap 1\ntap esc\n", ""},
      {"battle", std::string(ToWalking) + std::string(ToBattle), TScreen::Battle,
       "tick\ntap f1\ntick 12\ntap 1\ntap f2\ntap f2\ntap esc\n", "tick\n"},
  };
  for (const auto& c : cases) {
    for (const bool paintForShotsOnly : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (paintForShotsOnly ? ", painting for shots" : ""));
      const std::string head = c.Before + "# check\n";
      const TEnd with = RunScript(head + c.Help + "shot closed\n" + std::string(After),
                                  paintForShotsOnly, c.Screen);
      const TEnd without = RunScript(head + c.Without + "shot closed\n" + std::string(After),
                                     paintForShotsOnly, c.Screen);
      ASSERT_FALSE(without.Dump.empty());
      EXPECT_TRUE(with.Dump == without.Dump) << "the dumps differ";
      EXPECT_TRUE(with.Closed == without.Closed) << "the frame right after the help differs";
      EXPECT_TRUE(with.Shot == without.Shot) << "the last frame differs";
    }
  }
}

TEST(HelpOverlayTest, TheOpenHelpStandsStillAndShowsThePageOfTheGame) {
  const struct {
    const char* Name;
    std::string Script;
    int32_t MissionNo;
    int32_t Floor;
  } cases[] = {
      // Before a game the next mission's goal; in one the goal it was sent for.
      {"title of the fourth mission", "tick 20\n", 3, 20},
      {"title past the last", "tick 20\n", 7, 100},
      {"walking", std::string(ToWalking), 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    testing::TTempDir dir;
    TSimRunner sim({1, dir.Path, {}});
    sim.Game.State.Progress.MissionNo = c.MissionNo;
    for (const std::string& line : Lines(c.Script)) ASSERT_EQ(sim.RunLine(line), std::nullopt);
    const std::string dump = sim.Dump();
    const int64_t ticks = sim.Ticks;
    const std::size_t cues = sim.Sound.Cues.size();

    for (const TLanguage language : {TLanguage::Japanese, TLanguage::English}) {
      ASSERT_EQ(sim.RunLine(sim.Session.HelpOpen() ? "tap f2" : "tap f1"), std::nullopt);
      ASSERT_TRUE(sim.Session.HelpOpen());
      ASSERT_EQ(sim.Session.Language, language);
      ASSERT_EQ(sim.RunLine("tick 25"), std::nullopt);
      ASSERT_EQ(sim.RunLine("tap 1"), std::nullopt);
      TCanvas page(ScreenWidth, ScreenHeight);
      DrawHelpPage(page, HelpPage(language, c.Floor));
      EXPECT_TRUE(SamePixels(sim.Surface.LastFrame(), page));
    }
    EXPECT_EQ(sim.Ticks, ticks);
    EXPECT_EQ(sim.Sound.Cues.size(), cues);
    ASSERT_EQ(sim.RunLine("tap esc"), std::nullopt);
    ASSERT_EQ(sim.RunLine("tap f2"), std::nullopt);
    // Nothing of the rules moved: the dump differs only in what the language writes.
    EXPECT_EQ(sim.Dump().substr(0, 200), dump.substr(0, 200));
  }
}

}  // namespace
}  // namespace quorvanel
