// Cost of one frame: the logic and the painting into the 600 x 400 canvas, both painting every
// part of the frame (the "whole" benchmarks: what any frame would cost without comparing it to
// the last) and painting what changed, as the game does.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dungeon/maze_info.h"
#include "sim_runner.h"
#include "view/message_window.h"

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

}  // namespace
}  // namespace quorvanel
