// Cost of one frame: the logic and the full redraw into the 600 x 400 canvas.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "sim_runner.h"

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
void BM_WalkingFrame(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  FormParty(sim);
  for (auto _ : state) {
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_WalkingFrame);

// The camp menu open: view, map, the tall status panel with every stat, the menu window copied.
void BM_CampFrame(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  FormParty(sim);
  sim.Game.State.CampMenu = 1;
  for (auto _ : state) {
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_CampFrame);

// The stairs prompt: view, map and status panel with the three-line window rendered and copied.
void BM_PromptFrame(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  FormParty(sim);
  sim.Game.State.EventPrompt = 2;
  for (auto _ : state) {
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_PromptFrame);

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
void BM_BattlePageFrame(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  StartBattle(sim, 1);
  sim.Game.State.BattlePhase = 5;
  for (int i = 0; i < 25; ++i) {
    sim.Game.BattleLog.push_back("暴漢Aに" + std::to_string(10 + i) + "ダメージ");
  }
  for (auto _ : state) {
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_BattlePageFrame);

// Both enemies on show, one of them under its hit highlight, with the command menu.
void BM_BattleHitFrame(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  StartBattle(sim, 1);
  for (auto _ : state) {
    sim.Game.Enemies.HitMark[1] = THitMark::Hit;
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_BattleHitFrame);

// The settled title screen: two framed boxes, five centred texts, four pictures.
void BM_TitleFrame(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  for (int i = 0; i < 125; ++i) sim.Tick();
  for (auto _ : state) {
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_TitleFrame);

// A frame on top of the message window redrawn with all twenty lines of mixed text.
void BM_FrameWithFullMessageWindow(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  for (int i = 0; i < 125; ++i) sim.Tick();
  for (std::size_t i = 0; i < MessageLineCount; ++i) {
    sim.Game.State.MessageLines[i] = "暴漢Aに" + std::to_string(10 + i) + "ダメージ (1) 攻撃 Lv12";
  }
  for (auto _ : state) {
    sim.Game.ShowMessageWindow(MessageLineCount, false);
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame().Pixels());
  }
}
BENCHMARK(BM_FrameWithFullMessageWindow);

void BM_MessageWindowTwentyLines(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  for (std::size_t i = 0; i < MessageLineCount; ++i) {
    sim.Game.State.MessageLines[i] = "ここって治安が悪いねぇ。。。" + std::to_string(i);
  }
  for (auto _ : state) {
    sim.Game.ShowMessageWindow(MessageLineCount, true);
    benchmark::DoNotOptimize(sim.Game.MessageImage.Pixels());
  }
}
BENCHMARK(BM_MessageWindowTwentyLines);

}  // namespace
}  // namespace quorvanel
