// Cost of handing a finished frame to the window: the conversion into the window's framebuffer,
// unscaled and enlarged, against the frame itself (frame_bench). SDL's invisible driver stands
// in for the screen, so the copy into the framebuffer is measured and not the X server.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <stdexcept>
#include <string>

#include "platform/game_window.h"
#include "platform/window_surface.h"

namespace quorvanel {
namespace {

void BM_PresentFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string whyNot;
  SDL_Window* window = OpenGameWindow(static_cast<int>(state.range(0)), whyNot);
  if (window == nullptr) throw std::runtime_error("no window: " + whyNot);
  {
    TWindowSurface surface(window);
    // A frame with every byte different from its neighbours, so nothing compresses or repeats.
    TCanvas& canvas = surface.Canvas();
    for (int i = 0; i < canvas.Width() * canvas.Height() * 3; ++i) {
      canvas.Pixels()[i] = static_cast<uint8_t>(i * 7);
    }
    surface.NoteDrawn(canvas.ClipRect());
    if (!surface.CanDraw()) throw std::runtime_error("the window cannot be drawn");
    const bool allChange = state.range(1) != 0;
    const int bytes = canvas.Width() * canvas.Height() * 3;
    for (auto _ : state) {
      surface.CanDraw();
      surface.Present();
      // The next frame: every row of it new, as when walking, or one pixel, as on a menu.
      if (allChange) {
        state.PauseTiming();
        for (int i = 0; i < bytes; i += 3) canvas.Pixels()[i] ^= 1;
        surface.NoteDrawn(canvas.ClipRect());
        state.ResumeTiming();
      } else {
        canvas.Pixels()[0] ^= 1;
        surface.NoteDrawn({0, 0, 1, 1});
      }
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
}
BENCHMARK(BM_PresentFrame)
    ->ArgsProduct({{1, 2, 3, 4}, {1, 0}})
    ->ArgNames({"scale", "all_rows_new"});

}  // namespace
}  // namespace quorvanel
