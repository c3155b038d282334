#include "soak.h"

#include <array>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "sim_runner.h"

namespace quorvanel {

namespace {

// A battle fought by random keys ends long before this; one that does not has a loop.
constexpr int64_t LongestBattle = 20000;

// The soak's own dice, apart from the game's generator.
struct TDice {
  uint32_t State;
  uint32_t Next(uint32_t n) {
    State = State * 1664525u + 1013904223u;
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
    if (s.BattlePhase == 0 && w.Status == TWorkerStatus::Dead) {
      return w.Name + " is dead outside a battle";
    }
  }
  return std::nullopt;
}

}  // namespace

TSoakReport Soak(uint32_t seed, int64_t ticks) {
  TSoakReport report;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quorvanel-soak-" + std::to_string(seed));
  std::filesystem::create_directories(dir);
  // The rules are checked, not the pictures: frames are painted only if a shot asks.
  TSimRunner sim({seed, dir, dir / "soak.dat", true});
  TDice dice{seed ^ 0x9E3779B9u};
  int64_t battleTicks = 0;
  bool inGame = false;
  std::string held;
  int64_t release = 0;

  const auto fail = [&](const std::string& what) {
    std::ostringstream text;
    text << "seed " << seed << ", tick " << sim.Ticks << ": " << what;
    report.Failure = text.str();
  };

  while (report.Ticks < ticks && !report.Failure) {
    if (!held.empty() && sim.Ticks >= release) {
      sim.RunLine("up " + held);
      held.clear();
    }
    if (held.empty() && dice.Next(3) == 0) {
      const std::string key(Keys[dice.Next(Keys.size())]);
      if (dice.Next(4) == 0) {
        sim.RunLine("down " + key);
        held = key;
        release = sim.Ticks + 1 + dice.Next(12);
      } else {
        sim.RunLine("tap " + key);
      }
    }
    const bool wasInBattle = sim.Game.State.BattlePhase > 0;
    sim.Tick();
    ++report.Ticks;
    const TGameState& s = sim.Game.State;

    if (s.InGame && !inGame) ++report.Games;
    if (!s.InGame && inGame && s.Progress.MissionNo > 0) report.Goals = s.Progress.MissionNo;
    inGame = s.InGame;
    if (s.BattlePhase > 0) {
      if (!wasInBattle) ++report.Battles;
      if (++battleTicks > LongestBattle) {
        const std::string what = "a battle has gone on for " + std::to_string(battleTicks) +
                                 " ticks (" + BattleSummary(sim.Game) + ")";
        if (IsForeignerStalemate(sim.Game)) {
          report.Stalemate =
              "seed " + std::to_string(seed) + ", tick " + std::to_string(sim.Ticks) + ": " + what;
          break;
        }
        fail(what);
      }
    } else {
      battleTicks = 0;
    }
    if (s.InGame && s.PartyReady) {
      report.DeepestFloor = std::max<int32_t>(report.DeepestFloor, sim.Game.Maze.Floor);
    }
    if (const auto broken = BrokenRule(sim.Game)) fail(*broken);
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return report;
}

}  // namespace quorvanel
