#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "sim_runner.h"
#include "test_support.h"

namespace quorvanel {
namespace {

// Title, briefing, a party of three swordsmen, then a few steps and turns, with the narration's
// keys between ticks.
constexpr std::string_view Script =
    "tick 130\ntap 5\ntick 10\ntap 1\ntick 10\ntap 1\ntick 10\ntap 1\ntick 10\ntap 1\ntick 10\n"
    "tap 1\ntick 10\ntap right\ntick 10\ntap up\ntick 10\ntap f4\ntap left\ntick 10\ntap f3\ntick "
    "10\n";

struct TRun {
  std::string Dump;
  std::vector<uint8_t> Pixels;
  std::string Narration;
};

TRun RunScript(TLanguage language, bool narrate) {
  testing::TTempDir dir;
  std::ostringstream narration;
  TSimOptions options;
  options.Seed = 7;
  options.OutDir = dir.Path;
  options.Language = language;
  if (narrate) options.Narration = &narration;
  TSimRunner runner(options);
  std::istringstream script{std::string(Script)};
  std::ostringstream errors;
  EXPECT_TRUE(runner.RunScript(script, errors)) << errors.str();
  runner.FlushNarration();
  const TCanvas& frame = runner.Surface.LastFrame();
  const std::size_t bytes = static_cast<std::size_t>(frame.Width()) * frame.Height() * 3;
  return {runner.Dump(), {frame.Pixels(), frame.Pixels() + bytes}, narration.str()};
}

// Seed 7 in English, narrated into `narration`, its files in `dir`.
TSimOptions NarratedInEnglish(const testing::TTempDir& dir, std::ostream& narration) {
  TSimOptions options;
  options.Seed = 7;
  options.OutDir = dir.Path;
  options.Language = TLanguage::English;
  options.Narration = &narration;
  return options;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(NarrationRunnerTest, NarratingChangesNoDumpNoCueAndNoPixel) {
  for (TLanguage language : {TLanguage::Japanese, TLanguage::English}) {
    const TRun quiet = RunScript(language, false);
    const TRun told = RunScript(language, true);
    EXPECT_EQ(quiet.Dump, told.Dump);
    EXPECT_EQ(quiet.Pixels, told.Pixels);
    EXPECT_TRUE(quiet.Narration.empty());
    EXPECT_FALSE(told.Narration.empty());
  }
}

TEST(NarrationRunnerTest, EachLineIsATickATabAndTheTicksLinesJoined) {
  const std::vector<std::string> lines = Lines(RunScript(TLanguage::English, true).Narration);
  ASSERT_FALSE(lines.empty());
  int64_t last = -1;
  for (const std::string& line : lines) {
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const int64_t tick = std::stoll(line.substr(0, tab));
    EXPECT_GT(tick, last) << "one line per tick, in order: " << line;
    last = tick;
    EXPECT_GT(line.size(), tab + 1) << line;
  }
  const std::string text = RunScript(TLanguage::English, true).Narration;
  EXPECT_NE(text.find("Worker 1: choose a class. 1 Swordsman"), std::string::npos) << text;
  EXPECT_NE(text.find("Walking: arrows step and turn. 0 Camp, 1 Kick, 2 Examine."),
            std::string::npos)
      << text;
  // F4 between ticks: the whole status, after one step (Morale 99%).
  EXPECT_NE(text.find("HP 50 of 50. | Morale 99%. | Floor 1, X 1 Y 0"), std::string::npos) << text;
  // F3 says again what was said last, the turn's description, on a line of its own tick.
  ASSERT_GE(lines.size(), 2u);
  const auto said = [](const std::string& line) { return line.substr(line.find('\t') + 1); };
  EXPECT_EQ(said(lines.back()), said(lines[lines.size() - 2])) << text;
  EXPECT_NE(said(lines.back()).find("facing north"), std::string::npos) << text;
}

// The help is read out when it opens and again in the new language under F2; on closing, what
// was said last before it is said again, so a listener knows where the game waits.
TEST(NarrationRunnerTest, TheHelpIsReadOutAndClosingItSaysWhereTheGameWaits) {
  testing::TTempDir dir;
  std::ostringstream narration;
  TSimRunner runner(NarratedInEnglish(dir, narration));
  std::istringstream script{std::string("tick 130\n")};
  std::ostringstream errors;
  ASSERT_TRUE(runner.RunScript(script, errors)) << errors.str();
  // The runner took the tick's lines for its file; the repeat key says them again.
  runner.Session.GameKey(TGameKey::Repeat, true);
  runner.Session.GameKey(TGameKey::Repeat, false);
  const std::vector<std::string> before = LineTexts(runner.Session.TakeNarration());
  ASSERT_FALSE(before.empty());
  ASSERT_NE(before.front(), "Nothing said yet.");

  ASSERT_TRUE(runner.Session.GameKey(TGameKey::Help, true));
  runner.Session.GameKey(TGameKey::Help, false);
  const std::vector<TNarratedLine> help = runner.Session.TakeNarration();
  ASSERT_FALSE(help.empty());
  EXPECT_EQ(help.front().Text, "Help: F1 or Esc closes it.");
  EXPECT_TRUE(InterruptsQueue(help));
  const std::vector<std::string> texts = LineTexts(help);
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "F3 F4 F5: narration: say it again, the whole status, speech on or off."),
            texts.end());

  runner.Session.GameKey(TGameKey::Language, true);
  runner.Session.GameKey(TGameKey::Language, false);
  const std::vector<TNarratedLine> japanese = runner.Session.TakeNarration();
  ASSERT_FALSE(japanese.empty());
  EXPECT_EQ(japanese.front().Text, "ヘルプ：F1かEscで閉じる。");

  runner.Session.GameKey(TGameKey::Close, true);
  runner.Session.GameKey(TGameKey::Close, false);
  EXPECT_EQ(LineTexts(runner.Session.TakeNarration()), before);
}

// Unheard, the narration's keys are nobody's: they go on to the pad as any other key would.
TEST(NarrationRunnerTest, TheNarrationsKeysAreTheSessionsOnlyWhileItNarrates) {
  for (bool narrate : {false, true}) {
    testing::TTempDir dir;
    std::ostringstream narration;
    TSimOptions options;
    options.OutDir = dir.Path;
    if (narrate) options.Narration = &narration;
    TSimRunner runner(options);
    for (TGameKey key : {TGameKey::Repeat, TGameKey::Status}) {
      EXPECT_EQ(runner.Session.GameKey(key, true), narrate);
      EXPECT_EQ(runner.Session.GameKey(key, false), narrate);
    }
    const std::vector<std::string> said = LineTexts(runner.Session.TakeNarration());
    if (narrate) {
      EXPECT_EQ(said, (std::vector<std::string>{"まだ何も読み上げていない。",
                                                "パーティーはまだいない。"}));
    } else {
      EXPECT_TRUE(said.empty());
    }
  }
}

// A listener that joins late (speech switched on in the window) hears where the game stands, as
// on a first tick, and nothing that was waiting for the one before.
TEST(NarrationRunnerTest, ARestartedNarrationTellsTheWholeScreenAgain) {
  testing::TTempDir dir;
  std::ostringstream narration;
  TSimRunner runner(NarratedInEnglish(dir, narration));
  // The lines the script's ticks said, as the runner wrote them.
  const auto run = [&](const std::string& script) {
    const std::size_t before = narration.str().size();
    std::istringstream in(script);
    std::ostringstream errors;
    EXPECT_TRUE(runner.RunScript(in, errors)) << errors.str();
    runner.FlushNarration();
    std::vector<std::string> said;
    for (const std::string& line : Lines(narration.str().substr(before))) {
      std::string text = line.substr(line.find('\t') + 1);
      for (std::size_t bar; (bar = text.find(" | ")) != std::string::npos;) {
        said.push_back(text.substr(0, bar));
        text.erase(0, bar + 3);
      }
      said.push_back(text);
    }
    return said;
  };
  run("tick 130\ntap 5\ntick 10\ntap 1\ntick 10\ntap 1\ntick 10\ntap 1\ntick 10\ntap 1\n"
      "tick 10\ntap 1\ntick 10\n");
  // Standing still says nothing more.
  EXPECT_TRUE(run("tick 5\n").empty());

  EXPECT_TRUE(runner.Session.GameKey(TGameKey::Status, true));
  runner.Session.RestartNarration();
  EXPECT_TRUE(runner.Session.TakeNarration().empty()) << "the status asked before was kept";
  const std::vector<std::string> again = run("tick 1\n");
  ASSERT_GE(again.size(), 2u);
  EXPECT_TRUE(again[0].starts_with("Floor 1, X ")) << again[0];
  EXPECT_TRUE(again.back().starts_with("Walking: arrows step and turn.")) << again.back();
}

}  // namespace
}  // namespace quorvanel
