// Cost of one frame: the logic and the painting into the 600 x 400 canvas, both painting every
// part of the frame (the "whole" benchmarks: what any frame would cost without comparing it to
// the last) and painting what changed, as the game does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dungeon/maze_info.h"
#include "sim_runner.h"
#include "view/corridor_view.h"
#include "view/message_window.h"
#include "view/position_panel.h"
#include "view/status_panel.h"

namespace quorvanel {
namespace {

std::filesystem::path BenchDir() {
  const auto dir = std::filesystem::temp_directory_path() / "quorvanel-bench";
  std::filesystem::create_directories(dir);
  return dir;
}

// A party of a healer, a blaster and a warper out on floor 1, facing north from the
// arrival corner with the corridor ahead.
void FormParty(TSimRunner& sim) {
  std::istringstream script(
      "tick\ntap 5\ntick 2\ntap 0\ntick 2\ntap 3\ntick 2\ntap 5\ntick 2\ntap 6\ntick 2\n"
      "tap 1\ntick 2\n");
  std::ostringstream errors;
  if (!sim.RunScript(script, errors) || !sim.Game.State.PartyReady) {
    throw std::runtime_error("cannot game the bench party: " + errors.str());
  }
}

// The floor every frame is measured against: one copy of a whole 600 x 400 surface.
void BM_FullSurfaceCopy(benchmark::State& state) {
  TCanvas from(600, 400);
  TCanvas to(600, 400);
  for (auto _ : state) {
    std::memcpy(to.Pixels(), from.Pixels(), 600 * 400 * 3);
    benchmark::DoNotOptimize(to.Pixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullSurfaceCopy);

// Walking without input: the corridor view, the position panel with the map, the status panel.
void BM_WalkingFrameWhole(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  FormParty(sim);
  sim.Session.Painter.PaintWholeFrames = true;
  for (auto _ : state) {
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_WalkingFrameWhole);

// The camp menu open: view, map, the tall status panel with every stat, the menu window copied.
void BM_CampFrameWhole(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  FormParty(sim);
  sim.Game.State.CampMenu = 1;
  sim.Session.Painter.PaintWholeFrames = true;
  for (auto _ : state) {
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_CampFrameWhole);

// The stairs prompt: view, map and status panel with the three-line window rendered and copied.
void BM_PromptFrameWhole(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  FormParty(sim);
  sim.Game.State.EventPrompt = 2;
  sim.Session.Painter.PaintWholeFrames = true;
  for (auto _ : state) {
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_PromptFrameWhole);

// A battle against two enemies: the view with both name strips and pictures, the blank right box.
void StartBattle(TSimRunner& sim, int32_t floor) {
  FormParty(sim);
  TNowEnemys& enemies = sim.Game.Enemies;
  // Group draw 1 of floors 1-2 is the pair of thugs.
  for (uint32_t seed = 1;; ++seed) {
    sim.Game.Rng.Seed = seed;
    enemies.Generate(sim.Game.Rng, floor);
    if (enemies.State[1] == TEnemyState::Active) break;
  }
  sim.Game.State.BattlePhase = 2;
}

// A page of 19 log lines and its "▼" over the battle.
void BM_BattlePageFrameWhole(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  StartBattle(sim, 1);
  sim.Game.State.BattlePhase = 5;
  for (int i = 0; i < 25; ++i) {
    sim.Game.BattleLog.push_back("暴漢Aに" + std::to_string(10 + i) + "ダメージ");
  }
  sim.Session.Painter.PaintWholeFrames = true;
  for (auto _ : state) {
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_BattlePageFrameWhole);

// Both enemies on show, one of them under its hit highlight, with the command menu.
void BM_BattleHitFrameWhole(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  StartBattle(sim, 1);
  sim.Session.Painter.PaintWholeFrames = true;
  for (auto _ : state) {
    sim.Game.Enemies.HitMark[1] = THitMark::Hit;
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_BattleHitFrameWhole);

// The settled title screen: two framed boxes, five centred texts, four pictures.
void BM_TitleFrameWhole(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  for (int i = 0; i < 125; ++i) sim.Tick();
  sim.Session.Painter.PaintWholeFrames = true;
  for (auto _ : state) {
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_TitleFrameWhole);

void BM_MessageWindowTwentyLines(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  for (std::size_t i = 0; i < MessageLineCount; ++i) {
    sim.Game.State.MessageLines[i] = "ここって治安が悪いねぇ。。。" + std::to_string(i);
  }
  for (auto _ : state) {
    RenderMessageWindow(sim.Session.Painter.MessageImage, sim.Game.State.MessageLines,
                        MessageLineCount, true);
    benchmark::DoNotOptimize(sim.Session.Painter.MessageImage.Pixels());
  }
}
BENCHMARK(BM_MessageWindowTwentyLines);

// Standing in the corridor with nothing pressed: the frame is the one on the surface.
void BM_StandingFrame(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  FormParty(sim);
  sim.Tick();
  for (auto _ : state) {
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_StandingFrame);

// The settled title: nothing moves any more.
void BM_SettledTitleFrame(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  for (int i = 0; i < 125; ++i) sim.Tick();
  for (auto _ : state) {
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_SettledTitleFrame);

// A turn every frame, to the east and back: the view and the compass change, the map and the
// status panel do not. The facing is set as walking leaves it after a turn.
void BM_TurnFrame(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  FormParty(sim);
  TMazeInfo& maze = sim.Game.Maze;
  for (auto _ : state) {
    maze.Facing = maze.NewFacing = maze.Facing == TFacing::North ? TFacing::East : TFacing::North;
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_TurnFrame);

// A step every frame, one cell north and back: the view, the position, the map's disc and the
// motivation change. The place is set as walking leaves it after a step.
void BM_StepFrame(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  FormParty(sim);
  TMazeInfo& maze = sim.Game.Maze;
  const uint8_t from = maze.PosY;
  for (auto _ : state) {
    maze.PosY = maze.PosY == from ? static_cast<uint8_t>(from - 1) : from;
    maze.DestY = maze.PosY;
    sim.Game.State.Motivation = sim.Game.State.Motivation > 1 ? sim.Game.State.Motivation - 1 : 100;
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_StepFrame);

// A battle frame whose enemy highlight comes and goes: the enemies, and the menu beside them,
// painted again each frame over the unchanged corridor view.
void BM_BattleHitChangingFrame(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  StartBattle(sim, 1);
  bool hit = true;
  for (auto _ : state) {
    sim.Game.Enemies.HitMark[1] = hit ? THitMark::Hit : THitMark::None;
    hit = !hit;
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_BattleHitChangingFrame);

// Pages of 19 log lines turning each frame: the window beside the view changes.
void BM_BattlePageTurnFrame(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  StartBattle(sim, 1);
  sim.Game.State.BattlePhase = 5;
  int frame = 0;
  for (auto _ : state) {
    if (sim.Game.BattleLog.size() < 40) {
      for (int i = 0; i < 19; ++i) {
        sim.Game.BattleLog.push_back("暴漢Aに" + std::to_string(10 + i + frame) + "ダメージ");
      }
    }
    // Every other frame a digit turns the page; ten digits in turn, as one digit seen in the
    // last seven frames is not taken again.
    if (frame % 2 == 0 && sim.RunLine("tap " + std::to_string(frame / 2 % 10))) {
      state.SkipWithError("the key script failed");
    }
    ++frame;
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_BattlePageTurnFrame);

// The camp menu opening, then closing, frame after frame: the tall status panel with every stat
// and the menu over the view, then the walking panels again (range 0 times the opening frames,
// 1 the closing ones; each pair is run and the other frame's cost left out).
void BM_CampFrameChange(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  FormParty(sim);
  const bool opening = state.range(0) == 0;
  for (auto _ : state) {
    state.PauseTiming();
    sim.Game.State.CampMenu = opening ? 0 : 1;
    sim.Tick();
    sim.Game.State.CampMenu = opening ? 1 : 0;
    state.ResumeTiming();
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_CampFrameChange)->Arg(0)->Arg(1);

// The frames the game paints once in a while, each taken where the recorded fifth mission first
// paints one: the game is put back to the tick before and that tick's frame painted (untimed),
// then the frame itself is timed.
struct TFrameKind {
  const char* Name;
  // Whether the tick from `before` to `after` makes a frame of this kind.
  std::function<bool(const TSimSnapshot& before, const TGame& after)> Is;
};

bool Moved(const TSimSnapshot& before, const TGame& after) {
  return std::abs(before.Maze.PosX - after.Maze.PosX) +
             std::abs(before.Maze.PosY - after.Maze.PosY) >
         1;
}

bool OnStairs(const TSimSnapshot& before) {
  const TMazeInfo& maze = before.Maze;
  return maze.Floor > 0 &&
         maze.CellAt(maze.Floor, maze.PosX, maze.PosY).Feature == TFeature::StairsDown;
}

const std::vector<TFrameKind>& FrameKinds() {
  static const std::vector<TFrameKind> kinds = {
      {"arrival down the stairs",
       [](const TSimSnapshot& b, const TGame& a) {
         return b.Maze.Floor > 0 && a.Maze.Floor > b.Maze.Floor && OnStairs(b);
       }},
      {"a fall to the floor below",
       [](const TSimSnapshot& b, const TGame& a) {
         return b.Maze.Floor > 0 && a.Maze.Floor > b.Maze.Floor && !OnStairs(b);
       }},
      {"a warp on the floor",
       [](const TSimSnapshot& b, const TGame& a) {
         return b.State.PartyReady && a.State.PartyReady && a.Maze.Floor == b.Maze.Floor &&
                b.State.BattlePhase == 0 && Moved(b, a);
       }},
      {"the battle's start",
       [](const TSimSnapshot& b, const TGame& a) {
         return b.State.BattlePhase == 0 && a.State.BattlePhase > 0;
       }},
      {"the battle's end",
       [](const TSimSnapshot& b, const TGame& a) {
         return b.State.BattlePhase > 0 && a.State.BattlePhase == 0 && a.State.InGame;
       }},
      {"a worker chosen in the formation",
       [](const TSimSnapshot& b, const TGame& a) {
         return a.State.InGame && !a.State.PartyReady && b.State.InGame &&
                a.State.FormationStage != b.State.FormationStage;
       }},
  };
  return kinds;
}

// The game just before the tick before the frame, and the pad just before the frame's tick.
struct TFramePlace {
  TSimSnapshot BeforeLast;
  TKeyPad PadForFrame;
};

std::optional<TFramePlace> FindFrame(const TFrameKind& kind) {
  const std::filesystem::path progress = BenchDir() / "mission5.dat";
  {
    // Four missions done, as the recording was made: 101 unmapped floors, mission 4, the tag.
    std::ofstream file(progress, std::ios::binary | std::ios::trunc);
    const std::string floors(101, '\0');
    file.write(floors.data(), static_cast<std::streamsize>(floors.size()));
    const char record[8] = {4, 0, 0, 0, 100, 0, 0, 0};
    file.write(record, sizeof record);
  }
  TSimOptions options{2, BenchDir(), progress};
  TSimRunner sim(options);
  std::ifstream script(std::string(QUORVANEL_SOURCE_DIR) +
                       "/tests/shell/missions/mission5-seed2.txt");
  std::optional<TSimSnapshot> beforeLast;
  bool armed = false;
  std::string line;
  while (std::getline(script, line)) {
    int count = 0;
    if (line == "tick") {
      count = 1;
    } else if (line.starts_with("tick ")) {
      count = std::stoi(line.substr(5));
    } else {
      if (sim.RunLine(line)) return std::nullopt;
      continue;
    }
    for (int i = 0; i < count; ++i) {
      const TSimSnapshot before = sim.Snapshot();
      const int64_t painted = sim.Surface.Painted;
      sim.Tick();
      // The frame is the first one painted from the tick that makes the change on.
      armed = armed || kind.Is(before, sim.Game);
      if (armed && beforeLast && sim.Surface.Painted > painted) {
        return TFramePlace{*beforeLast, before.Pad};
      }
      beforeLast = before;
    }
  }
  return std::nullopt;
}

void BM_FrameKind(benchmark::State& state) {
  const TFrameKind& kind = FrameKinds()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(kind.Name);
  const std::optional<TFramePlace> place = FindFrame(kind);
  if (!place) {
    state.SkipWithError("the recorded mission has no such frame");
    return;
  }
  TSimRunner sim({2, BenchDir(), BenchDir() / "bench.dat"});
  for (auto _ : state) {
    state.PauseTiming();
    sim.Restore(place->BeforeLast);
    sim.Tick();
    sim.Pad = place->PadForFrame;
    state.ResumeTiming();
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_FrameKind)->DenseRange(0, 5);

// Replays the recorded fifth mission from its progress and hands `take` the runner every tenth
// tick the party is in the dungeon.
template <typename TTake>
void ForEachViewOfTheMission(TTake take) {
  const std::filesystem::path progress = BenchDir() / "mission5.dat";
  {
    std::ofstream file(progress, std::ios::binary | std::ios::trunc);
    const std::string floors(101, '\0');
    file.write(floors.data(), static_cast<std::streamsize>(floors.size()));
    const char record[8] = {4, 0, 0, 0, 100, 0, 0, 0};
    file.write(record, sizeof record);
  }
  TSimRunner sim({2, BenchDir(), progress, true});
  std::ifstream script(std::string(QUORVANEL_SOURCE_DIR) +
                       "/tests/shell/missions/mission5-seed2.txt");
  std::string line;
  int64_t tick = 0;
  while (std::getline(script, line)) {
    const int count = line == "tick"              ? 1
                      : line.starts_with("tick ") ? std::stoi(line.substr(5))
                                                  : 0;
    if (count == 0 && sim.RunLine(line)) break;
    for (int i = 0; i < count; ++i) {
      sim.Tick();
      if (++tick % 10 == 0 && sim.Game.State.InGame && sim.Game.State.PartyReady) {
        take(sim);
      }
    }
  }
}

// The corridor view alone, over the views of the recorded fifth mission (every tenth tick with
// the party in the dungeon): range 0 paints every cell, 1 leaves out those nearer walls hide.
void BM_CorridorViewOfTheMission(benchmark::State& state) {
  std::vector<TCorridorScene> scenes;
  ForEachViewOfTheMission([&](TSimRunner& sim) { scenes.push_back(sim.Game.CorridorScene()); });
  const bool everyCell = state.range(0) == 0;
  TCanvas canvas(600, 400);
  std::size_t next = 0;
  for (auto _ : state) {
    const TCorridorScene& scene = scenes[next];
    next = (next + 1) % scenes.size();
    if (everyCell) {
      DrawCorridorViewEveryCell(canvas, scene);
    } else {
      DrawCorridorView(canvas, scene);
    }
    benchmark::DoNotOptimize(canvas.Pixels());
  }
}
BENCHMARK(BM_CorridorViewOfTheMission)->Arg(0)->Arg(1);

// The panels painted whole, over the scenes of the recorded fifth mission (every tenth tick in
// the dungeon): range 0 the floor map, 1 the position panel's upper box and compass, 2 the
// status panel.
void BM_PanelOfTheMission(benchmark::State& state) {
  std::vector<TPositionScene> positions;
  std::vector<TStatusScene> statuses;
  ForEachViewOfTheMission([&](TSimRunner& sim) {
    positions.push_back(sim.Game.PositionScene(TLanguage::Japanese));
    statuses.push_back(sim.Game.StatusScene(TLanguage::Japanese));
  });
  const int64_t panel = state.range(0);
  state.SetLabel(panel == 0 ? "floor map" : panel == 1 ? "position text" : "status panel");
  TCanvas canvas(600, 400);
  std::size_t next = 0;
  for (auto _ : state) {
    canvas.ResetFont();
    if (panel == 0) {
      DrawFloorMap(canvas, positions[next].Map);
    } else if (panel == 1) {
      DrawPositionText(canvas, positions[next].Text);
      DrawCompass(canvas, positions[next].Text.Facing);
    } else {
      DrawStatusPanel(canvas, statuses[next]);
    }
    next = (next + 1) % positions.size();
    benchmark::DoNotOptimize(canvas.Pixels());
  }
}
BENCHMARK(BM_PanelOfTheMission)->DenseRange(0, 2);

}  // namespace
}  // namespace quorvanel
