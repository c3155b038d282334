// Cost of one frame: the logic and the full redraw into the 600 x 400 canvas.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "sim_runner.h"

namespace quorvanel {
namespace {

std::filesystem::path BenchDir() {
  const auto dir = std::filesystem::temp_directory_path() / "quorvanel-bench";
  std::filesystem::create_directories(dir);
  return dir;
}

// The settled title screen: two framed boxes, five centred texts, four pictures.
void BM_TitleFrame(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  for (int i = 0; i < 125; ++i) sim.Tick();
  for (auto _ : state) {
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame.Pixels());
  }
}
BENCHMARK(BM_TitleFrame);

// A frame on top of the message window redrawn with all twenty lines of mixed text.
void BM_FrameWithFullMessageWindow(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  for (int i = 0; i < 125; ++i) sim.Tick();
  for (std::size_t i = 0; i < MessageLineCount; ++i) {
    sim.Form.State.MessageLines[i] = "暴漢Aに" + std::to_string(10 + i) + "ダメージ (1) 攻撃 Lv12";
  }
  for (auto _ : state) {
    sim.Form.ShowMessageWindow(MessageLineCount, false);
    sim.Tick();
    benchmark::DoNotOptimize(sim.Surface.LastFrame.Pixels());
  }
}
BENCHMARK(BM_FrameWithFullMessageWindow);

void BM_MessageWindowTwentyLines(benchmark::State& state) {
  TSimRunner sim({1, BenchDir(), BenchDir() / "bench.dat"});
  for (std::size_t i = 0; i < MessageLineCount; ++i) {
    sim.Form.State.MessageLines[i] = "ここって治安が悪いねぇ。。。" + std::to_string(i);
  }
  for (auto _ : state) {
    sim.Form.ShowMessageWindow(MessageLineCount, true);
    benchmark::DoNotOptimize(sim.Form.DXDIB1.Pixels());
  }
}
BENCHMARK(BM_MessageWindowTwentyLines);

}  // namespace
}  // namespace quorvanel
