// The game in English: every text the frames show and every name, class and command the tables
// hold has its English form, the rules play the same
// game whatever the language, and a switch at any frame paints what a whole painting gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "autoplayer.h"
#include "party/battle_rules.h"
#include "party/battle_terms.h"
#include "party/enemies.h"
#include "party/player.h"
#include "party/worker_names.h"
#include "shell/briefings.h"
#include "shell/help_text.h"
#include "sim/random_script.h"
#include "sim_runner.h"
#include "test_support.h"
#include "view/position_panel.h"
#include "view/status_panel.h"
#include "view/texts_en.h"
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

// The texts of a frame that say something in the game's language, part by part: the message
// window's lines, the enemies' names, the position panel's lines and the status panel's labels
// and values, as the painter is handed them. The title shows the game's name, the same in every
// language; the compass and the corridor view's notices are signs.
std::vector<std::string> FrameTexts(const TFrame& frame) {
  std::vector<std::string> texts;
  if (frame.Message) {
    texts.insert(texts.end(), frame.Message->Lines.begin(), frame.Message->Lines.end());
  }
  if (frame.Enemies) {
    for (const TEnemyFigure& enemy : frame.Enemies->Enemies) texts.push_back(enemy.Name);
  }
  if (frame.Position) {
    for (const std::string& line : PositionTextLines(frame.Position->Text)) texts.push_back(line);
  }
  if (frame.Status) {
    for (const std::string& text : StatusPanelTexts(*frame.Status)) texts.push_back(text);
  }
  return texts;
}

// The texts of each frame a session hands its painter, by the frame's number; a frame the same
// as the one before it shows nothing new and is left out.
class TFrameTexts : public TSessionEvents {
 public:
  void FrameTaken(const TFrame& frame) override {
    ++Taken;
    if (Last && *Last == frame) return;
    Last = frame;
    Frames.emplace_back(Taken, FrameTexts(frame));
  }
  std::vector<std::pair<int64_t, std::vector<std::string>>> Frames;

 private:
  int64_t Taken = 0;
  std::optional<TFrame> Last;
};

// One game played twice in step, in Japanese and in English: the rules play the same game
// whatever the language, so the two runs show the same frames but for their texts.
class TGameInBothLanguages {
 public:
  TGameInBothLanguages(uint32_t seed, int32_t missionNo)
      : Japanese({seed, Folder("ja"), {}}), English(EnglishOptions(seed, Folder("en"))) {
    for (TSimRunner* sim : {&Japanese, &English}) sim->Game.State.Progress.MissionNo = missionNo;
    Japanese.Session.Events = &JapaneseFrames;
    English.Session.Events = &EnglishFrames;
  }
  TGameInBothLanguages(const TGameInBothLanguages&) = delete;
  TGameInBothLanguages& operator=(const TGameInBothLanguages&) = delete;
  ~TGameInBothLanguages() {
    Japanese.Session.Events = nullptr;
    English.Session.Events = nullptr;
  }

  // Adds each Japanese text the frames since the last look showed; each English frame must show
  // the English of the Japanese frame's texts, one for one. A pair of texts is checked once.
  void Look(std::set<std::string>& texts) {
    ASSERT_EQ(Japanese.Ticks, English.Ticks);
    ASSERT_EQ(JapaneseFrames.Frames.size(), EnglishFrames.Frames.size());
    for (std::size_t f = 0; f < JapaneseFrames.Frames.size(); ++f) {
      const auto& [number, japanese] = JapaneseFrames.Frames[f];
      const auto& [englishNumber, english] = EnglishFrames.Frames[f];
      ASSERT_EQ(number, englishNumber) << "a frame changed in one language only";
      ASSERT_EQ(japanese.size(), english.size());
      for (std::size_t i = 0; i < japanese.size(); ++i) {
        if (!Checked.emplace(japanese[i], english[i]).second) continue;
        ASSERT_EQ(english[i], Translate(TLanguage::English, japanese[i])) << japanese[i];
        texts.insert(japanese[i]);
      }
    }
    JapaneseFrames.Frames.clear();
    EnglishFrames.Frames.clear();
  }

 private:
  testing::TTempDir Dir;

  std::filesystem::path Folder(const char* side) const {
    std::filesystem::create_directories(Dir.Path / side);
    return Dir.Path / side;
  }
  static TSimOptions EnglishOptions(uint32_t seed, const std::filesystem::path& folder) {
    TSimOptions options{seed, folder, {}};
    options.Language = TLanguage::English;
    return options;
  }

  TFrameTexts JapaneseFrames;
  TFrameTexts EnglishFrames;
  std::set<std::pair<std::string, std::string>> Checked;

 public:
  TSimRunner Japanese;
  TSimRunner English;
};

// Whole games in both languages, frame by frame: every text a frame shows has its English form,
// and the English frame shows it. An English text taken out of the table, or a part of the screen
// that shows a text without its language, shows here.
TEST(LanguageTest, EveryTextTheFramesShowHasAnEnglishForm) {
  std::set<std::string> texts;
  // The first four missions won by the auto-player with every class between them, the recorded
  // fifth mission, and random keys.
  struct TPlayed {
    uint32_t Seed;
    int32_t Mission;
    std::array<int32_t, 3> Classes;
  };
  for (const TPlayed& played :
       {TPlayed{24, 1, {1, 1, 3}}, TPlayed{3, 2, {1, 1, 3}}, TPlayed{22, 3, {1, 1, 3}},
        TPlayed{2, 4, {1, 1, 3}}, TPlayed{24, 1, {4, 5, 3}}, TPlayed{7, 1, {2, 7, 6}}}) {
    SCOPED_TRACE(played.Seed);
    TGameInBothLanguages game(played.Seed, played.Mission - 1);
    TAutoPlayer japanese(game.Japanese, played.Classes);
    TAutoPlayer english(game.English, played.Classes);
    bool started = false;
    while (game.Japanese.Ticks < 100000 && !(started && !game.Japanese.Game.State.InGame)) {
      japanese.Step();
      english.Step();
      started = started || game.Japanese.Game.State.InGame;
      game.Look(texts);
    }
  }
  std::vector<std::vector<std::string>> scripts = {
      ScriptLines("tests/shell/missions/mission5-seed2.txt")};
  for (uint32_t seed = 0; seed < 10; ++seed) scripts.push_back(testing::RandomScript(seed, 1500));
  for (std::size_t k = 0; k < scripts.size(); ++k) {
    SCOPED_TRACE(k);
    TGameInBothLanguages game(k == 0 ? 2 : static_cast<uint32_t>(k - 1),
                              k == 0 ? 4 : static_cast<int32_t>((k - 1) % 5));
    for (const std::string& line : scripts[k]) {
      ASSERT_EQ(game.Japanese.RunLine(line), std::nullopt) << line;
      ASSERT_EQ(game.English.RunLine(line), std::nullopt) << line;
      game.Look(texts);
    }
  }

  for (const std::string& text : texts) {
    if (IsAscii(text)) continue;
    EXPECT_TRUE(HasTranslation(TLanguage::English, text)) << text;
    const std::string english = Translate(TLanguage::English, text);
    // Nothing of the Japanese is left in the English, the page mark aside.
    std::string rest = english;
    for (std::size_t at; (at = rest.find("▼")) != std::string::npos;) rest.erase(at, 3);
    EXPECT_TRUE(IsAscii(rest)) << text << " -> " << english;
  }

  // Every whole text of the table but the help page's, which is no frame, was shown: the games
  // reached every window, and the table holds no text the game no longer shows. A heal on a
  // fallen worker is one a player hardly ever tries and the auto-player never does; the battle's
  // own tests show its line.
  std::set<const TTextPair*> shown;
  for (const std::string& text : texts) shown.insert(TextEntry(TLanguage::English, text));
  std::set<const TTextPair*> onHelpPage;
  for (int32_t floor = 1; floor <= 100; ++floor) {
    for (const THelpLine& line : HelpLines(floor)) {
      onHelpPage.insert(TextEntry(TLanguage::English, line.Label));
      onHelpPage.insert(TextEntry(TLanguage::English, line.Text));
    }
  }
  for (const TTextPair& entry : EnglishTexts) {
    if (entry.Kind != TTextKind::Line || onHelpPage.contains(&entry)) continue;
    if (entry.Source.ends_with(battle_text::NoEffect)) continue;
    EXPECT_TRUE(shown.contains(&entry)) << "never shown: " << entry.Source;
  }
}

// The frames show the names a game happens to draw; the tables hold every one a game may show, and
// the briefings, classes and commands besides.
TEST(LanguageTest, EveryTextOfTheTablesTheTextsAreMadeFromHasAnEnglishForm) {
  std::set<std::string> texts;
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
  for (const std::string& text : texts) {
    if (IsAscii(text)) continue;
    EXPECT_TRUE(HasTranslation(TLanguage::English, text)) << text;
    EXPECT_TRUE(IsAscii(Translate(TLanguage::English, text)) || text == "▼") << text;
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
