// The game in English: every text the rules make has its English form, the rules play the same
// game whatever the language, and a switch at any frame paints what a whole painting gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "autoplayer.h"
#include "party/battle_rules.h"
#include "party/enemies.h"
#include "party/player.h"
#include "party/worker_names.h"
#include "shell/briefings.h"
#include "sim/random_script.h"
#include "sim_runner.h"
#include "test_support.h"
#include "view/translation.h"

namespace quorvanel {
namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

std::vector<std::string> ScriptLines(const std::string& relative, std::size_t most = SIZE_MAX) {
  std::ifstream file(std::string(QUORVANEL_SOURCE_DIR) + "/" + relative);
  std::vector<std::string> lines;
  for (std::string line; lines.size() < most && std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Every text a game shows: the message lines, the log, the names and classes of the models.
void Collect(const TGame& game, std::set<std::string>& texts) {
  for (const std::string& line : game.State.MessageLines) texts.insert(line);
  for (const std::string& line : game.BattleLog) texts.insert(line);
  for (int32_t k = 0; k < 3; ++k) {
    texts.insert(game.Workers.NameText(k));
    texts.insert(game.Workers.ClassText(k));
  }
  for (const std::string& name : game.Enemies.Name) texts.insert(name);
}

TEST(LanguageTest, EveryTextTheGameMakesHasAnEnglishForm) {
  std::set<std::string> texts;
  // The tables the texts are made from.
  for (const auto& briefing : Briefings) texts.insert(briefing.begin(), briefing.end());
  for (const TClassInfo& info : ClassTable) texts.insert(info.Name);
  for (const char* name : WorkerNames) texts.insert(name);
  for (const TGroupRow& row : GroupTable) {
    for (const TGroupChoice& choice : row.Choices) {
      for (const TGroupSlot* slot : {&choice.First, &choice.Second}) {
        if (slot->Name != nullptr) texts.insert(slot->Name);
      }
    }
  }
  for (int32_t code = 0; code < 8; ++code) texts.insert(CommandName(code));

  // Whole games: the first four missions won by the auto-player with every class between them,
  // the recorded fifth mission, and random keys.
  struct TPlayed {
    uint32_t Seed;
    int32_t Mission;
    std::array<int32_t, 3> Classes;
  };
  for (const TPlayed& played :
       {TPlayed{24, 1, {1, 1, 3}}, TPlayed{3, 2, {1, 1, 3}}, TPlayed{22, 3, {1, 1, 3}},
        TPlayed{2, 4, {1, 1, 3}}, TPlayed{24, 1, {4, 5, 3}}, TPlayed{7, 1, {2, 7, 6}}}) {
    testing::TTempDir dir;
    TSimRunner sim({played.Seed, dir.Path, {}});
    sim.Game.State.Progress.MissionNo = played.Mission - 1;
    TAutoPlayer player(sim, played.Classes);
    bool started = false;
    while (sim.Ticks < 100000 && !(started && !sim.Game.State.InGame)) {
      player.Step();
      started = started || sim.Game.State.InGame;
      Collect(sim.Game, texts);
    }
  }
  {
    testing::TTempDir dir;
    TSimRunner sim({2, dir.Path, {}});
    sim.Game.State.Progress.MissionNo = 4;
    for (const std::string& line : ScriptLines("tests/shell/missions/mission5-seed2.txt")) {
      ASSERT_EQ(sim.RunLine(line), std::nullopt) << line;
      Collect(sim.Game, texts);
    }
  }
  for (uint32_t game = 0; game < 10; ++game) {
    testing::TTempDir dir;
    TSimRunner sim({game, dir.Path, {}});
    sim.Game.State.Progress.MissionNo = static_cast<int32_t>(game % 5);
    for (const std::string& line : testing::RandomScript(game, 1500)) {
      ASSERT_EQ(sim.RunLine(line), std::nullopt) << line;
      Collect(sim.Game, texts);
    }
  }

  const std::set<std::string> mustBeSeen = {"全滅した", "戦闘に勝利した", "”お弁当”を手に入れた",
                                            "”鉄の金庫”を手に入れた", "キャンプ："};
  for (const std::string& text : mustBeSeen) EXPECT_TRUE(texts.contains(text)) << text;
  for (const std::string& text : texts) {
    if (IsAscii(text)) continue;
    EXPECT_TRUE(HasTranslation(TLanguage::English, text)) << text;
    const std::string english = Translate(TLanguage::English, text);
    // Nothing of the Japanese is left in the English, the page mark aside.
    std::string rest = english;
    for (std::size_t at; (at = rest.find("▼")) != std::string::npos;) rest.erase(at, 3);
    EXPECT_TRUE(IsAscii(rest)) << text << " -> " << english;
  }
}

// A dump's string values through the table, as JSON writes them: keys stay, values are mapped.
std::string MappedToEnglish(const std::string& dump) {
  const std::regex String(R"re("((?:[^"\\]|\\.)*)"(\s*:)?)re");
  std::string out;
  std::size_t last = 0;
  for (auto it = std::sregex_iterator(dump.begin(), dump.end(), String);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& match = *it;
    out += dump.substr(last, static_cast<std::size_t>(match.position(0)) - last);
    last = static_cast<std::size_t>(match.position(0) + match.length(0));
    if (match[2].matched) {
      out += match.str(0);
      continue;
    }
    // The game's Japanese texts hold no character JSON escapes; the English ones may hold '"'.
    std::string english;
    for (const char c : Translate(TLanguage::English, match.str(1))) {
      if (c == '"' || c == '\\') english += '\\';
      english += c;
    }
    out += "\"" + english + "\"";
  }
  return out + dump.substr(last);
}

TEST(LanguageTest, TheSameScriptDumpsTheSameGameInBothLanguagesButItsTexts) {
  testing::TTempDir dir;
  std::vector<std::vector<std::string>> scripts = {
      ScriptLines("tests/shell/missions/mission5-seed2.txt", 2500)};
  for (uint32_t game = 0; game < 4; ++game) scripts.push_back(testing::RandomScript(game, 800));
  int32_t differed = 0;
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    SCOPED_TRACE(i);
    for (const char* side : {"ja", "en"}) {
      std::filesystem::create_directories(dir.Path / (side + std::to_string(i)));
    }
    TSimRunner japanese({2, dir.Path / ("ja" + std::to_string(i)), {}});
    TSimOptions options{2, dir.Path / ("en" + std::to_string(i)), {}};
    options.Language = TLanguage::English;
    TSimRunner english(options);
    japanese.Game.State.Progress.MissionNo = i == 0 ? 4 : static_cast<int32_t>(i);
    english.Game.State.Progress.MissionNo = japanese.Game.State.Progress.MissionNo;
    for (std::size_t n = 0; n < scripts[i].size(); ++n) {
      ASSERT_EQ(japanese.RunLine(scripts[i][n]), std::nullopt);
      ASSERT_EQ(english.RunLine(scripts[i][n]), std::nullopt);
      if (n % 97 != 0 && n + 1 != scripts[i].size()) continue;
      const std::string ja = japanese.Dump();
      const std::string en = english.Dump();
      ASSERT_EQ(MappedToEnglish(ja), en) << "after line " << n;
      differed += ja != en;
    }
  }
  // The texts were there to map: the comparison is not of two Japanese dumps.
  EXPECT_GT(differed, 0);
}

bool SamePixels(const TCanvas& a, const TCanvas& b) {
  return std::memcmp(
             a.Pixels(), b.Pixels(),
             static_cast<std::size_t>(a.Width()) * static_cast<std::size_t>(a.Height()) * 3) == 0;
}

// F2 anywhere: painted by changes, each frame is the whole painting's; back in Japanese, once the
// parts of the screen have been painted again (a part a frame leaves out keeps its picture until
// a later frame paints it, which is the next one or the one after), it is the frame of a game
// that never left Japanese; and it is the same game throughout.
TEST(LanguageTest, SwitchingAtAnyFramePaintsWhatAWholePaintingGives) {
  for (uint32_t game = 0; game < 8; ++game) {
    SCOPED_TRACE(game);
    testing::TTempDir dir;
    std::vector<std::string> script =
        game == 0 ? ScriptLines("tests/shell/missions/mission5-seed2.txt", 2500)
                  : testing::RandomScript(game, 900);
    for (const char* side : {"switching", "whole", "stays"}) {
      std::filesystem::create_directories(dir.Path / side);
    }
    TSimRunner switching({2, dir.Path / "switching", {}});
    TSimRunner whole({2, dir.Path / "whole", {}});
    TSimRunner stays({2, dir.Path / "stays", {}});
    whole.Session.Painter.PaintWholeFrames = true;
    for (TSimRunner* sim : {&switching, &whole, &stays}) {
      sim->Game.State.Progress.MissionNo = game == 0 ? 4 : static_cast<int32_t>(game % 5);
    }
    std::mt19937 random(game);
    int64_t switchedAt = 0;
    int32_t comparedInJapanese = 0;
    for (const std::string& line : script) {
      if (random() % 23 == 0) {
        ASSERT_EQ(switching.RunLine("tap f2"), std::nullopt);
        ASSERT_EQ(whole.RunLine("tap f2"), std::nullopt);
        switchedAt = switching.Ticks;
      }
      for (TSimRunner* sim : {&switching, &whole, &stays}) {
        ASSERT_EQ(sim->RunLine(line), std::nullopt) << line;
      }
      if (!line.starts_with("tick")) continue;
      ASSERT_TRUE(SamePixels(switching.Surface.LastFrame(), whole.Surface.LastFrame())) << line;
      if (switching.Session.Language == TLanguage::Japanese && switching.Ticks - switchedAt >= 2) {
        ASSERT_TRUE(SamePixels(switching.Surface.LastFrame(), stays.Surface.LastFrame()))
            << line << " at tick " << switching.Ticks << ", switched at " << switchedAt;
        ++comparedInJapanese;
      }
    }
    EXPECT_GT(comparedInJapanese, 0);
    switching.Session.Language = TLanguage::Japanese;
    EXPECT_EQ(switching.Dump(), stays.Dump());
  }
}

}  // namespace
}  // namespace quorvanel
