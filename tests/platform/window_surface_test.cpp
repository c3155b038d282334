#include "platform/window_surface.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/game_window.h"
#include "test_support.h"

namespace quorvanel {
namespace {

// A game window on SDL's invisible driver, whose framebuffer is plain memory to look at.
class WindowSurfaceTest : public ::testing::Test {
 protected:
  void Open(int scale) {
    testing::SetEnvironment("SDL_VIDEODRIVER", "dummy");
    std::string whyNot;
    Window = OpenGameWindow(scale, whyNot);
    testing::UnsetEnvironment("SDL_VIDEODRIVER");
    ASSERT_NE(Window, nullptr) << whyNot;
    Surface.emplace(Window);
  }
  void TearDown() override {
    Surface.reset();
    if (Window != nullptr) SDL_DestroyWindow(Window);
    SDL_Quit();
  }

  void Paint(int seed) {
    TCanvas& canvas = Surface->Canvas();
    for (int i = 0; i < canvas.Width() * canvas.Height() * 3; ++i) {
      canvas.Pixels()[i] = static_cast<uint8_t>((i * 31 + seed * 7) >> 2);
    }
    Surface->NoteDrawn(canvas.ClipRect());
  }
  void Show() {
    ASSERT_TRUE(Surface->CanDraw());
    Surface->Present();
  }

  // Whether the framebuffer holds the canvas scaled whole at (x, y) and black elsewhere.
  ::testing::AssertionResult Holds(int scale, int x0, int y0) {
    SDL_Surface* target = SDL_GetWindowSurface(Window);
    const TCanvas& canvas = Surface->Canvas();
    for (int y = 0; y < target->h; ++y) {
      for (int x = 0; x < target->w; ++x) {
        const uint8_t* at = static_cast<const uint8_t*>(target->pixels) + y * target->pitch +
                            x * target->format->BytesPerPixel;
        uint32_t value = 0;
        std::memcpy(&value, at, target->format->BytesPerPixel);
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;
        SDL_GetRGB(value, target->format, &r, &g, &b);
        const int fx = (x - x0) / scale;
        const int fy = (y - y0) / scale;
        const bool inside = x >= x0 && y >= y0 && fx < canvas.Width() && fy < canvas.Height();
        const uint8_t* want = inside ? canvas.Pixels() + (fy * canvas.Width() + fx) * 3 : nullptr;
        const uint8_t black[3] = {0, 0, 0};
        if (want == nullptr) want = black;
        if (r != want[0] || g != want[1] || b != want[2]) {
          return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " is " << int{r}
                                               << " " << int{g} << " " << int{b};
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  SDL_Window* Window = nullptr;
  std::optional<TWindowSurface> Surface;
};

TEST_F(WindowSurfaceTest, TheDocumentedWindowGetsTheFrameAsItIs) {
  Open(1);
  Paint(1);
  Show();
  EXPECT_TRUE(Holds(1, 0, 0));
}

TEST_F(WindowSurfaceTest, EveryFrameShowsWholeWhenOnlyPartsOfItChange) {
  for (const int scale : {1, 3}) {
    SCOPED_TRACE(scale);
    Open(scale);
    Paint(1);
    Show();
    EXPECT_TRUE(Holds(scale, 0, 0));
    // A few rows here and there, the first and the last among them, each told as painted, and
    // one told of where nothing changed.
    TCanvas& canvas = Surface->Canvas();
    for (int row : {0, 1, 57, 200, 201, 202, 399}) {
      canvas.Pixels()[(row * canvas.Width() + 17) * 3] ^= 0x5A;
      Surface->NoteDrawn({0, row, 600, row + 1});
    }
    Surface->NoteDrawn({0, 300, 600, 310});
    Show();
    EXPECT_TRUE(Holds(scale, 0, 0));
    // Nothing painted: the frame on screen stands.
    Show();
    EXPECT_TRUE(Holds(scale, 0, 0));
    Paint(2);
    Show();
    EXPECT_TRUE(Holds(scale, 0, 0));
    TearDown();
    Window = nullptr;
  }
}

TEST_F(WindowSurfaceTest, ALargerSurfaceGetsTheFrameCentredOnBlack) {
  Open(1);
  Paint(1);
  Show();
  // As fullscreen does: a new framebuffer of another size.
  SDL_SetWindowSize(Window, 1400, 900);
  Show();
  EXPECT_TRUE(Holds(2, 100, 50));
  // Whatever the window shows is lost, e.g. when it was covered: all of it comes back.
  SDL_Surface* target = SDL_GetWindowSurface(Window);
  SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 9, 9, 9));
  Surface->Invalidate();
  Show();
  EXPECT_TRUE(Holds(2, 100, 50));
}

}  // namespace
}  // namespace quorvanel
