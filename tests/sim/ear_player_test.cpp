// A player who only listens: it hears the narration, line by line, and answers with keys. It never
// sees the state, the pixels or the map; its map of the floor is what it heard. If it cannot
// finish the first mission, the narration does not tell enough.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <queue>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "sim_runner.h"
#include "test_support.h"

namespace quorvanel {
namespace {

// What the player listens for, in each language.
struct TEarWords {
  std::string Place;                   // floor, x, y, facing, ahead, left, right
  std::array<std::string, 4> Facings;  // north, south, east, west, as heard
  std::array<std::string, 3> Sides;    // wall, door, open
  std::string Title;
  std::string More;
  std::string ChooseClass;
  std::string PartyOk;
  std::string StartFight;
  std::string Command;
  std::string Target;
  std::string Stairs;
  std::string GoDown;
  std::string SearchSpot;
  std::string EndMission;
  std::string Camp;
  std::string FullHeal;
  std::string HitPoints;  // name, hp, max
  std::string Accomplished;
  std::string GameOver;
  std::string BattleBegins;
};

const TEarWords English = {
    R"(Floor (\d+), X (\d+) Y (\d+), facing (\w+)\. Ahead (\w+), left (\w+), right (\w+)\.)",
    {"north", "south", "east", "west"},
    {"wall", "door", "open"},
    "Press any digit to start.",
    "Press a digit for more.",
    "choose a class.",
    "Are these guys OK?",
    "Press a digit to start the fight.",
    "1 Attack, 2 Defend",
    "Attack>",
    "Stairs down are here.",
    "1 Go down",
    "1 Search it",
    "Press a digit to end the mission.",
    "Camp:",
    "1 Full heal",
    R"((\w+): HP (\d+) of (\d+)\.)",
    "Mission accomplished!",
    "The game is over",
    "A battle begins!",
};

const TEarWords Japanese = {
    "地下(\\d+)階、X(\\d+) "
    "Y(\\d+)、(北|南|東|西)向き。前は(壁|扉|通路)、左は(壁|扉|通路)、右は(壁|扉|"
    "通路)。",
    {"北", "南", "東", "西"},
    {"壁", "扉", "通路"},
    "数字キーで始まる。",
    "数字キーで次へ。",
    "人目の選択。",
    "コイツラでオゥケィ？",
    "数字キーで戦闘を始める。",
    "1 攻撃、2 防御",
    "攻撃>",
    "ここに下り階段がある。",
    "1 下る",
    "1 調べる",
    "数字キーで任務を終える。",
    "キャンプ：",
    "1 全回復",
    "(.+)のHP (\\d+)/(\\d+)。",
    "任務完了！",
    "ゲーム終了",
    "戦闘が始まる！",
};

enum class TSideHeard : uint8_t { Unknown, Wall, Door, Open };

// North, south, east, west: the steps they make and the facings to their left and right.
constexpr std::array<int, 4> StepX = {0, 0, 1, -1};
constexpr std::array<int, 4> StepY = {1, -1, 0, 0};
constexpr std::array<int, 4> LeftOf = {3, 2, 0, 1};
constexpr std::array<int, 4> RightOf = {2, 3, 1, 0};
constexpr std::array<int, 4> BackOf = {1, 0, 3, 2};

struct TCellHeard {
  std::array<TSideHeard, 4> Sides{};
  bool Visited = false;
};

class TEarPlayer {
 public:
  explicit TEarPlayer(const TEarWords& words)
      : Words(words), PlaceLine(words.Place), HitPointLine(words.HitPoints) {}

  // One tick's lines; the key to press now, if any.
  std::optional<std::string> Hear(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) Listen(line);
    if (!lines.empty()) {
      Quiet = 0;
      return std::nullopt;
    }
    ++Quiet;
    // Let the game settle after what it said; press again if a key went unheard.
    if (Quiet == SettleTicks || (Quiet > SettleTicks && Quiet % RetryTicks == 0)) return Act();
    return std::nullopt;
  }

  bool Accomplished = false;
  int Games = 0;

  // The floor as heard, for a failure's message: each cell's sides N S E W (? unheard).
  std::string MapHeard() const {
    std::string text = "floor " + std::to_string(Floor) + " at " + std::to_string(X) + "," +
                       std::to_string(Y) + "\n";
    for (const auto& [place, cell] : Map) {
      text += std::to_string(place.first) + "," + std::to_string(place.second) +
              (cell.Visited ? " " : " (not visited) ");
      for (TSideHeard side : cell.Sides) text += "?WDO"[static_cast<int>(side)];
      text += "\n";
    }
    return text;
  }

 private:
  static constexpr int SettleTicks = 4;
  static constexpr int RetryTicks = 25;

  enum class TContext : uint8_t {
    None,
    Title,
    More,
    ChooseClass,
    PartyOk,
    StartFight,
    Command,
    Target,
    Stairs,
    Search,
    Goal,
    Camp,
    Walking
  };

  bool Has(const std::string& line, const std::string& words) const {
    return line.find(words) != std::string::npos;
  }

  void Listen(const std::string& line) {
    std::smatch match;
    if (Has(line, Words.Accomplished)) Accomplished = true;
    if (Has(line, Words.GameOver)) Context = TContext::None;
    if (std::regex_search(line, match, HitPointLine)) {
      Hurt[match[1].str()] = {std::stoi(match[2].str()), std::stoi(match[3].str())};
      TryCamp = true;
    }
    if (std::regex_search(line, match, PlaceLine)) {
      HearPlace(match, line);
      Context = TContext::Walking;
      return;
    }
    // A menu or a message; the last one heard is the one to answer.
    const std::array<std::pair<const std::string*, TContext>, 12> contexts = {{
        {&Words.Title, TContext::Title},
        {&Words.ChooseClass, TContext::ChooseClass},
        {&Words.PartyOk, TContext::PartyOk},
        {&Words.StartFight, TContext::StartFight},
        {&Words.Target, TContext::Target},
        {&Words.Command, TContext::Command},
        {&Words.GoDown, TContext::Stairs},
        {&Words.SearchSpot, TContext::Search},
        {&Words.EndMission, TContext::Goal},
        {&Words.Camp, TContext::Camp},
        {&Words.More, TContext::More},
        {&Words.BattleBegins, TContext::StartFight},
    }};
    for (const auto& [words, context] : contexts) {
      if (Has(line, *words)) {
        Context = context;
        if (context == TContext::Title) Workers = 0;
        if (context == TContext::Camp) CampCanHeal = Has(line, Words.FullHeal);
        return;
      }
    }
  }

  int FacingOf(const std::string& word) const {
    for (int f = 0; f < 4; ++f) {
      if (Words.Facings[static_cast<std::size_t>(f)] == word) return f;
    }
    ADD_FAILURE() << "a facing never heard of: " << word;
    return 0;
  }

  TSideHeard SideOf(const std::string& word) const {
    if (word == Words.Sides[0]) return TSideHeard::Wall;
    if (word == Words.Sides[1]) return TSideHeard::Door;
    if (word == Words.Sides[2]) return TSideHeard::Open;
    ADD_FAILURE() << "a side never heard of: " << word;
    return TSideHeard::Unknown;
  }

  void HearPlace(const std::smatch& match, const std::string& line) {
    const int floor = std::stoi(match[1].str());
    if (floor != Floor) {
      Map.clear();
      Floor = floor;
    }
    X = std::stoi(match[2].str());
    Y = std::stoi(match[3].str());
    Facing = FacingOf(match[4].str());
    TCellHeard& cell = Map[{X, Y}];
    cell.Visited = true;
    cell.Sides[static_cast<std::size_t>(Facing)] = SideOf(match[5].str());
    cell.Sides[static_cast<std::size_t>(LeftOf[static_cast<std::size_t>(Facing)])] =
        SideOf(match[6].str());
    cell.Sides[static_cast<std::size_t>(RightOf[static_cast<std::size_t>(Facing)])] =
        SideOf(match[7].str());
    // A side is the same side seen from the cell beyond it.
    for (int f = 0; f < 4; ++f) {
      const TSideHeard side = cell.Sides[static_cast<std::size_t>(f)];
      if (side == TSideHeard::Unknown) continue;
      const int nx = X + StepX[static_cast<std::size_t>(f)];
      const int ny = Y + StepY[static_cast<std::size_t>(f)];
      if (nx < 0 || ny < 0 || nx > 9 || ny > 9) continue;
      Map[{nx, ny}].Sides[static_cast<std::size_t>(BackOf[static_cast<std::size_t>(f)])] = side;
    }
    StairsHere = Has(line, Words.Stairs);
  }

  bool NeedsHealing() const {
    for (const auto& [name, hp] : Hurt) {
      // The camp's heal does not raise the fallen.
      if (hp.first > 0 && 2 * hp.first < hp.second) return true;
    }
    return false;
  }

  std::string Act() {
    switch (Context) {
      case TContext::None:
      case TContext::Title:
      case TContext::More:
      case TContext::StartFight:
      case TContext::Command:
      case TContext::Target:
      case TContext::Stairs:
      case TContext::Goal:
        return "1";
      case TContext::ChooseClass:
        // Two swordsmen and a healer.
        return ++Workers == 3 ? "3" : "1";
      case TContext::PartyOk:
        // A new game: a new party on new floors.
        ++Games;
        Workers = 0;
        Hurt.clear();
        Map.clear();
        Floor = 0;
        return "1";
      case TContext::Search:
        return "0";
      case TContext::Camp:
        return CampCanHeal && NeedsHealing() ? "1" : "0";
      case TContext::Walking:
        return Walk();
    }
    return "1";
  }

  TSideHeard Side(int x, int y, int facing) {
    return Map[{x, y}].Sides[static_cast<std::size_t>(facing)];
  }

  // The way to the nearest cell not yet seen whole, through the sides heard passable; the first
  // facing to take, or -1 where nothing is left to learn.
  int FirstStepToUnknown() {
    std::map<std::pair<int, int>, int> firstStep;
    std::queue<std::pair<int, int>> queue;
    firstStep[{X, Y}] = -1;
    queue.push({X, Y});
    while (!queue.empty()) {
      const auto [x, y] = queue.front();
      queue.pop();
      const TCellHeard& cell = Map[{x, y}];
      const bool unfinished = !cell.Visited || std::find(cell.Sides.begin(), cell.Sides.end(),
                                                         TSideHeard::Unknown) != cell.Sides.end();
      if (unfinished && (x != X || y != Y)) return firstStep[{x, y}];
      for (int f = 0; f < 4; ++f) {
        const TSideHeard side = cell.Sides[static_cast<std::size_t>(f)];
        if (side != TSideHeard::Open && side != TSideHeard::Door) continue;
        const std::pair<int, int> next = {x + StepX[static_cast<std::size_t>(f)],
                                          y + StepY[static_cast<std::size_t>(f)]};
        if (next.first < 0 || next.second < 0 || next.first > 9 || next.second > 9) continue;
        if (firstStep.contains(next)) continue;
        firstStep[next] = firstStep[{x, y}] == -1 ? f : firstStep[{x, y}];
        queue.push(next);
      }
    }
    return -1;
  }

  std::string Walk() {
    if (NeedsHealing() && TryCamp) {
      TryCamp = false;
      return "0";
    }
    if (StairsHere) return "2";  // Examine opens the stairs' prompt again.
    TCellHeard& cell = Map[{X, Y}];
    // First learn this cell's sides: turn to the unheard one.
    for (int f = 0; f < 4; ++f) {
      if (cell.Sides[static_cast<std::size_t>(f)] != TSideHeard::Unknown) continue;
      return TurnToward(f);
    }
    const int way = FirstStepToUnknown();
    if (way < 0) {
      // Everything heard and no way on: kick at a door-less wall makes no sense; wander.
      return "right";
    }
    if (way != Facing) return TurnToward(way);
    return Side(X, Y, Facing) == TSideHeard::Door ? "1" : "up";
  }

  std::string TurnToward(int facing) const {
    if (facing == LeftOf[static_cast<std::size_t>(Facing)]) return "left";
    if (facing == RightOf[static_cast<std::size_t>(Facing)]) return "right";
    return "down";
  }

  const TEarWords& Words;
  const std::regex PlaceLine;
  const std::regex HitPointLine;
  TContext Context = TContext::None;
  int Quiet = 0;
  int Workers = 0;
  int Floor = 0;
  int X = 0;
  int Y = 0;
  int Facing = 0;
  bool StairsHere = false;
  bool CampCanHeal = false;
  // Hit points were heard since the camp was last tried.
  bool TryCamp = false;
  std::map<std::pair<int, int>, TCellHeard> Map;
  std::map<std::string, std::pair<int, int>> Hurt;
};

// Splits the narration file's new text into this tick's lines.
std::vector<std::string> NewLines(const std::string& file, std::size_t& read) {
  std::vector<std::string> lines;
  while (read < file.size()) {
    const std::size_t end = file.find('\n', read);
    if (end == std::string::npos) break;
    const std::string line = file.substr(read, end - read);
    read = end + 1;
    std::string said = line.substr(line.find('\t') + 1);
    for (std::size_t bar; (bar = said.find(" | ")) != std::string::npos;) {
      lines.push_back(said.substr(0, bar));
      said.erase(0, bar + 3);
    }
    lines.push_back(said);
  }
  return lines;
}

constexpr int64_t TickBudget = 40000;

TEST(EarPlayerTest, PlaysTheFirstMissionToItsGoalByEarAlone) {
  for (TLanguage language : {TLanguage::English, TLanguage::Japanese}) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " in " + std::string(LanguageCode(language)));
      testing::TTempDir dir;
      std::ostringstream narration;
      TSimOptions options;
      options.Seed = seed;
      options.OutDir = dir.Path;
      options.PaintForShotsOnly = true;
      options.Language = language;
      options.Narration = &narration;
      TSimRunner runner(options);
      TEarPlayer player(language == TLanguage::English ? English : Japanese);
      std::size_t read = 0;
      std::vector<std::string> heard;
      while (!player.Accomplished && runner.Ticks < TickBudget) {
        runner.Tick();
        // What was said after the tick before is only written once this tick has said something.
        runner.FlushNarration();
        const std::vector<std::string> lines = NewLines(narration.str(), read);
        heard.insert(heard.end(), lines.begin(), lines.end());
        if (const auto key = player.Hear(lines)) {
          ASSERT_EQ(runner.RunLine("tap " + *key), std::nullopt);
        }
      }
      std::string last;
      for (std::size_t i = heard.size() > 30 ? heard.size() - 30 : 0; i < heard.size(); ++i) {
        last += heard[i] + "\n";
      }
      EXPECT_TRUE(player.Accomplished)
          << "after " << runner.Ticks << " ticks and " << player.Games << " games; last heard:\n"
          << last << player.MapHeard();
    }
  }
}

}  // namespace
}  // namespace quorvanel
