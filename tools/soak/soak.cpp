/*
 * Plays the headless game with random key presses and checks its state and its narrated text after
 * each tick, up to the first failure. Soak makes a temporary folder, builds a TSimRunner on it
 * and, if a descent is given, replays that script first, keeping a snapshot at each new deepest
 * floor. The random loop then releases or presses a key, runs one tick, updates the counts and
 * calls the checks; with a descent, a finished game is followed by one started from those
 * snapshots. A failure is stored in the report, which both loops test in order to stop.
 */
#include "soak.h"

#include <stdlib.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "core/system_files.h"
#include "core/system_text.h"
#include "sim_runner.h"
#include "view/narration.h"
#include "view/translation.h"

namespace quorvanel {

namespace {

// A battle fought by random keys ends long before this; one that does not has a loop.
constexpr int64_t LongestBattle = 20000;

// The soak's own dice, apart from the game's generator.
struct TDice {
  uint32_t State;
  uint32_t Next(uint32_t n) {
    State = State * 1664525u + 1013904223u;
    // The high half of the product scales State to 0..n-1 without a division: State 0x80000000
    // with n 3 gives 1.
    return static_cast<uint32_t>((uint64_t{State} * n) >> 32);
  }
};

// Digits more often than arrows, and the walking and menu digits most of all.
constexpr std::array<std::string_view, 16> Keys = {
    "0", "1", "1", "1", "2", "2", "3", "4", "5", "9", "up", "up", "up", "left", "right", "down"};

// Where a battle stands, for a report.
std::string BattleSummary(const TGame& game) {
  std::ostringstream text;
  const TGameState& s = game.State;
  text << "phase " << s.BattlePhase << ", cursor " << s.BattleCursor << ", "
       << game.BattleLog.size() << " lines waiting; enemies";
  const TNowEnemys& e = game.Enemies;
  for (std::size_t i = 0; i < 2; ++i) {
    text << " " << e.Name[i] << " kind " << e.Kind[i] << " state " << int{ToInt(e.State[i])}
         << " HP " << e.HP[i] << "/" << e.MaxHP[i] << " attack " << e.Attack[i] << " defence "
         << e.Defence[i] << ";";
  }
  text << " workers";
  for (const THuman& w : game.Workers.Members) {
    text << " class " << w.ClassNo << " HP " << w.HP << "/" << w.MaxHP << " attack " << w.Attack
         << " defence " << w.Defence << " status " << int{ToInt(w.Status)} << ";";
  }
  return text.str();
}

// True when exactly one enemy still fights, it is a foreigner, and exactly one worker is not dead.
// Soak then ends the run as a stalemate instead of a failure.
bool IsForeignerStalemate(const TGame& game) {
  const TNowEnemys& e = game.Enemies;
  int fighting = 0;
  bool foreigner = false;
  for (std::size_t i = 0; i < 2; ++i) {
    if (e.State[i] != TEnemyState::Active && e.State[i] != TEnemyState::Shocked) continue;
    ++fighting;
    foreigner = e.Kind[i] == KindForeigner;
  }
  int living = 0;
  for (const THuman& w : game.Workers.Members) living += w.Status != TWorkerStatus::Dead;
  return fighting == 1 && foreigner && living == 1;
}

// The view of a Japanese tick in another language: the texts the frame would show in it.
TNarrationView ViewIn(const TNarrationView& japanese, TLanguage language) {
  TNarrationView view = japanese;
  view.Language = language;
  for (std::string& line : view.MessageLines) line = Translate(language, line);
  for (TNarratedWorker& worker : view.Workers) {
    worker.Name = Translate(language, worker.Name);
    worker.Class = Translate(language, worker.Class);
  }
  return view;
}

// Returns the first broken rule it meets, or nothing. Outside the dungeon, or before the party is
// ready, the maze and the workers are not checked.
std::optional<std::string> BrokenRule(const TGame& game) {
  const TGameState& s = game.State;
  if (!s.InGame || !s.PartyReady) return std::nullopt;
  const TMazeInfo& maze = game.Maze;
  if (maze.PosX > 9 || maze.PosY > 9) return "the party stands off the floor";
  if (maze.DestX < 0 || maze.DestX > 9 || maze.DestY < 0 || maze.DestY > 9) {
    return "the party is headed off the floor";
  }
  if (maze.Floor < 1 || maze.Floor > s.TargetFloor) {
    return "floor " + std::to_string(maze.Floor) + " is past the target " +
           std::to_string(s.TargetFloor);
  }
  for (const THuman& w : game.Workers.Members) {
    if (w.Exp < 0 || w.Exp > 99) return w.Name + " holds " + std::to_string(w.Exp) + " experience";
    if (w.HP < 0 || w.HP > w.MaxHP) {
      return w.Name + " has " + std::to_string(w.HP) + " of " + std::to_string(w.MaxHP) + " HP";
    }
    // A dead worker is allowed while the battle lasts; once the phase is back to 0 none may be
    // left in the party.
    if (s.BattlePhase == 0 && w.Status == TWorkerStatus::Dead) {
      return w.Name + " is dead outside a battle";
    }
  }
  return std::nullopt;
}

// Index of the last band whose start is not above the floor: 9 gives 0, 10 gives 1, and 50 or more
// gives 2.
int32_t FloorBand(int32_t floor) {
  int32_t band = 0;
  while (band + 1 < static_cast<int32_t>(FloorBandStarts.size()) &&
         floor >= FloorBandStarts[static_cast<std::size_t>(band + 1)]) {
    ++band;
  }
  return band;
}

// "tick N" as the runner reads it, so that the descent is checked tick by tick too.
std::optional<int64_t> TickCount(std::string_view line) {
  if (line == "tick") return 1;
  if (line.substr(0, 5) != "tick ") return std::nullopt;
  const std::string_view digits = line.substr(5);
  int64_t n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // A count out of range or with text after it gives nothing; the descent then hands the line to
  // the runner's own parser, which judges it.
  if (error != std::errc{} || end != digits.data() + digits.size() || n < 1 || n > MaxScriptTicks) {
    return std::nullopt;
  }
  return n;
}

}  // namespace

TSoakReport Soak(uint32_t seed, int64_t ticks) {
  TSoakOptions options;
  options.Seed = seed;
  options.Ticks = ticks;
  return Soak(options);
}

std::optional<std::string> BrokenNarration(const std::string& line, TLanguage language) {
  const auto quoted = [&line] { return " in '" + line + "'"; };
  bool words = false;
  for (char c : line) {
    // The cast is needed because std::isalnum is undefined for negative char values. Each byte of
    // a non-ASCII UTF-8 character is 0x80 or more, so Japanese counts as words, while a line of
    // ASCII punctuation alone does not.
    if (std::isalnum(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0x80) {
      words = true;
    }
  }
  if (!words) return "an empty narration" + quoted();
  if (line.find('{') != std::string::npos) return "a slot left in the narration" + quoted();
  if (language == TLanguage::English) {
    for (char c : line) {
      // Kana and kanji start with these bytes; the quotes and the page mark do not.
      const auto byte = static_cast<unsigned char>(c);
      // UTF-8 continuation bytes end at 0xBF, so only a lead byte can fall in this range, which
      // covers U+3000 to U+FFFF.
      if (byte >= 0xE3 && byte <= 0xEF) return "Japanese in the English narration" + quoted();
    }
  }
  return std::nullopt;
}

TSoakReport Soak(const TSoakOptions& options) {
  TSoakReport report;
  const uint32_t seed = options.Seed;
  // A folder of this run's own: another soak of the same seed may be running beside it.
  std::error_code error;
  const std::filesystem::path parent =
      options.TempDir.empty() ? std::filesystem::temp_directory_path(error) : options.TempDir;
  const std::optional<std::filesystem::path> made =
      error ? std::nullopt : MakeTempFolder(parent, "quorvanel-soak-");
  if (!made) {
    // errno is read before the message is put together, since later calls may change it.
    const std::string reason = error ? error.message() : std::strerror(errno);
    report.Failure = "cannot create a folder in " + Utf8OfPath(parent) + ": " + reason;
    return report;
  }
  const std::filesystem::path dir = *made;
  const bool deep = !options.Descent.empty();
  // The rules are checked, not the pictures: frames are painted only if a shot asks.
  TSimRunner sim({deep ? options.DescentSeed : seed, dir, dir / "soak.dat", true});
  // Nor the cues: counted, never kept, so the soak's memory does not grow with its length.
  sim.Sound.Keep = false;
  // Every tick is narrated in Japanese by the session and in English from the same view.
  sim.Session.Narrating = true;
  std::optional<TNarrationView> englishBefore;
  std::array<int32_t, 3> englishHeard{};
  TDice dice{seed ^ 0x9E3779B9u};
  int64_t battleTicks = 0;
  bool inGame = false;
  int32_t missionAtStart = 0;
  std::string held;
  // The tick count at which the held key goes up; it means something only while held is not empty.
  int64_t release = 0;

  // Only records the failure; the loops see it and stop. sim.Ticks counts the descent's ticks too,
  // so after a descent the tick named is not the number of random-key ticks.
  const auto fail = [&](const std::string& what) {
    std::ostringstream text;
    text << "seed " << seed << ", tick " << sim.Ticks << ": " << what;
    report.Failure = text.str();
  };

  // The runner was given no narration stream, so its own TakeNarration returns early and leaves
  // the session's lines to be taken here.
  const auto BrokenNarrations = [&]() -> std::optional<std::string> {
    for (const TNarratedLine& line : sim.Session.TakeNarration()) {
      if (auto broken = BrokenNarration(line.Text, TLanguage::Japanese)) return broken;
    }
    const std::optional<TNarrationView>& japanese = sim.Session.NarratedTick();
    if (!japanese) return std::nullopt;
    TNarrationView english = ViewIn(*japanese, TLanguage::English);
    // Narrate is given the view before this one through a pointer into englishBefore, so that is
    // replaced only after the call.
    const std::vector<TNarratedLine> lines =
        Narrate(englishBefore ? &*englishBefore : nullptr, english, englishHeard);
    englishBefore = std::move(english);
    for (const TNarratedLine& line : lines) {
      if (auto broken = BrokenNarration(line.Text, TLanguage::English)) return broken;
    }
    for (const TNarratedLine& line : NarrateStatus(*englishBefore)) {
      if (auto broken = BrokenNarration(line.Text, TLanguage::English)) return broken;
    }
    for (const TNarratedLine& line : NarrateStatus(*japanese)) {
      if (auto broken = BrokenNarration(line.Text, TLanguage::Japanese)) return broken;
    }
    return std::nullopt;
  };

  // The descent, played once; its floors are where the soak's games start.
  // Where the game and the pad stood on the first tick of each floor of the descent.
  std::vector<TSimSnapshot> starts;
  if (deep) {
    // One less than the mission to be played: mission 5 is reached by setting 4.
    sim.Game.State.Progress.MissionNo = options.DescentMission - 1;
    std::ifstream file(options.Descent);
    if (!file) fail("cannot read the descent " + options.Descent.string());
    std::string line;
    int64_t lineNo = 0;
    int32_t lastFloor = 0;
    while (!report.Failure && std::getline(file, line)) {
      ++lineNo;
      const std::optional<int64_t> count = TickCount(line);
      if (!count) {
        if (const auto wrong = sim.RunLine(line)) {
          fail("the descent's line " + std::to_string(lineNo) + ": " + *wrong);
        }
        continue;
      }
      for (int64_t i = 0; i < *count && !report.Failure; ++i) {
        sim.Tick();
        ++report.DescentTicks;
        const TGame& game = sim.Game;
        // Each floor is kept once, on the way down: floors 1, 2, 1, 2, 3 give three snapshots.
        if (game.State.InGame && game.State.PartyReady && game.Maze.Floor > lastFloor) {
          lastFloor = game.Maze.Floor;
          starts.push_back(sim.Snapshot());
        }
        if (const auto broken = BrokenRule(game)) fail(*broken);
        if (const auto broken = BrokenNarrations()) fail(*broken);
      }
    }
    // startDeep draws an index into starts, so an empty list must end the run here.
    if (!report.Failure && starts.empty()) fail("the descent never reaches the dungeon");
  }
  // Back onto a floor of the descent, with draws of this run's own from there on.
  const auto startDeep = [&] {
    sim.Restore(starts[dice.Next(static_cast<uint32_t>(starts.size()))]);
    TGame& game = sim.Game;
    // Has to follow Restore, which puts back the snapshot's generator; otherwise games from one
    // floor would all begin with the same draws.
    game.Rng.Seed = dice.Next(UINT32_MAX) ^ seed;
    // No "up" is sent, as Restore has replaced the pad along with the press it held.
    held.clear();
    battleTicks = 0;
    ++report.Games;
    // The game is counted above; with this set, the loop does not count it again after its first
    // tick.
    inGame = true;
    missionAtStart = game.State.Progress.MissionNo;
  };

  std::size_t nextMark = 0;
  while (report.Ticks < options.Ticks && !report.Failure) {
    for (; nextMark < options.Marks.size() && options.Marks[nextMark] <= report.Ticks; ++nextMark) {
      if (options.AtMark) options.AtMark(options.Marks[nextMark]);
    }
    // If the descent ends inside a game, the random keys play that one on first.
    if (deep && !sim.Game.State.InGame) startDeep();
    if (!held.empty() && sim.Ticks >= release) {
      sim.RunLine("up " + held);
      held.clear();
    }
    if (held.empty() && dice.Next(3) == 0) {
      const std::string key(Keys[dice.Next(Keys.size())]);
      if (dice.Next(4) == 0) {
        sim.RunLine("down " + key);
        held = key;
        // Held for 1 to 12 ticks: pressed at tick 100 with a draw of 0, the key goes up once tick
        // 101 has run.
        release = sim.Ticks + 1 + dice.Next(12);
      } else {
        sim.RunLine("tap " + key);
      }
    }
    const bool wasInBattle = sim.Game.State.BattlePhase > 0;
    // Counted before the tick, since the tick itself may change the screen.
    ++report.TicksByScreen[ScreenIndex(ActiveScreen(sim.Game.State))];
    sim.Tick();
    ++report.Ticks;
    const TGameState& s = sim.Game.State;

    if (s.InGame && !inGame) {
      ++report.Games;
      missionAtStart = s.Progress.MissionNo;
    }
    // A game that ends with a higher mission number than it began with has reached its goal; other
    // endings add nothing.
    if (!s.InGame && inGame && s.Progress.MissionNo > missionAtStart) ++report.Goals;
    inGame = s.InGame;
    if (s.BattlePhase > 0) {
      if (!wasInBattle) ++report.Battles;
      if (++battleTicks > LongestBattle) {
        const std::string what = "a battle has gone on for " + std::to_string(battleTicks) +
                                 " ticks (" + BattleSummary(sim.Game) + ")";
        if (IsForeignerStalemate(sim.Game)) {
          report.Stalemate =
              "seed " + std::to_string(seed) + ", tick " + std::to_string(sim.Ticks) + ": " + what;
          // Failure stays unset, so main does not count this seed as failed.
          break;
        }
        fail(what);
      }
    } else {
      battleTicks = 0;
    }
    if (s.InGame && s.PartyReady) {
      const int32_t floor = sim.Game.Maze.Floor;
      report.DeepestFloor = std::max(report.DeepestFloor, floor);
      ++report.TicksByBand[static_cast<std::size_t>(FloorBand(floor))];
    }
    if (const auto broken = BrokenRule(sim.Game)) fail(*broken);
    if (const auto broken = BrokenNarrations()) fail(*broken);
  }
  // The loop above reports a mark only before a further tick, so one equal to the final count is
  // reported here. Marks past an early end are not called.
  for (; nextMark < options.Marks.size() && options.Marks[nextMark] <= report.Ticks; ++nextMark) {
    if (options.AtMark) options.AtMark(options.Marks[nextMark]);
  }
  // The error code form does not throw for a file system error, so a folder that cannot be removed
  // leaves the report as it is.
  std::filesystem::remove_all(dir, error);
  return report;
}

}  // namespace quorvanel
