#include "platform/window_surface.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/game_window.h"
#include "platform/window_notice.h"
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
    return Holds(Surface->Canvas(), scale, x0, y0);
  }
  // The same with a picture of the canvas's size in its place.
  ::testing::AssertionResult Holds(const TCanvas& canvas, int scale, int x0, int y0) {
    SDL_Surface* target = SDL_GetWindowSurface(Window);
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

// The canvas as it is with the band of that notice over its bottom rows.
TCanvas WithNotice(const TCanvas& frame, std::string_view message) {
  TCanvas want(frame.Width(), frame.Height());
  want.Draw(0, 0, frame);
  const TCanvas band = DrawNoticeBand(message, frame.Width());
  want.Draw(0, frame.Height() - band.Height(), band);
  return want;
}

bool SamePixels(const TCanvas& a, const TCanvas& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.Pixels(), b.Pixels(),
                     static_cast<std::size_t>(a.Width()) * a.Height() * 3) == 0;
}

TEST_F(WindowSurfaceTest, ANoticeCoversTheWindowAloneAndLeavesTheFrameAsItWas) {
  const std::string message =
      "screenshot saved to /home/p/.local/share/quorvanel/screenshots/"
      "quorvanel-20261218-201530.png";
  for (const int scale : {1, 3}) {
    SCOPED_TRACE(scale);
    Open(scale);
    Paint(1);
    Show();
    TCanvas frame(600, 400);
    frame.Draw(0, 0, Surface->Canvas());

    Surface->ShowNotice(message);
    EXPECT_TRUE(Surface->ShowsNotice());
    Show();
    EXPECT_TRUE(Holds(WithNotice(frame, message), scale, 0, 0));
    // The game's canvas, which screenshots are taken of, never holds it.
    EXPECT_TRUE(SamePixels(Surface->Canvas(), frame));

    // The game paints on under it: above the band the window follows, the band stays on top.
    TCanvas& canvas = Surface->Canvas();
    for (int row : {10, 380, 399}) {
      canvas.Pixels()[(row * canvas.Width() + 5) * 3] ^= 0x5A;
      Surface->NoteDrawn({0, row, 600, row + 1});
    }
    Show();
    frame.Draw(0, 0, Surface->Canvas());
    EXPECT_TRUE(Holds(WithNotice(frame, message), scale, 0, 0));

    // Gone without the game painting anything: the rows it covered are the frame's again.
    Surface->ClearNotice();
    EXPECT_FALSE(Surface->ShowsNotice());
    Show();
    EXPECT_TRUE(Holds(scale, 0, 0));
    EXPECT_TRUE(SamePixels(Surface->Canvas(), frame));
    TearDown();
    Window = nullptr;
  }
}

TEST_F(WindowSurfaceTest, ALowerNoticeGivesBackTheRowsOnlyTheOneBeforeCovered) {
  Open(1);
  Paint(3);
  Show();
  const std::string tall(400, 'x');
  Surface->ShowNotice(tall);
  Show();
  EXPECT_TRUE(Holds(WithNotice(Surface->Canvas(), tall), 1, 0, 0));
  Surface->ShowNotice("short");
  Show();
  EXPECT_TRUE(Holds(WithNotice(Surface->Canvas(), "short"), 1, 0, 0));
}

TEST_F(WindowSurfaceTest, ANoticeOnALargerSurfaceLiesOverTheCentredFrame) {
  Open(1);
  Paint(1);
  SDL_SetWindowSize(Window, 1400, 900);
  Surface->ShowNotice("cannot read the key bindings in /c/keys.conf: Is a directory");
  Show();
  EXPECT_TRUE(Holds(
      WithNotice(Surface->Canvas(), "cannot read the key bindings in /c/keys.conf: Is a directory"),
      2, 100, 50));
  // Lost contents come back with it.
  SDL_Surface* target = SDL_GetWindowSurface(Window);
  SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 9, 9, 9));
  Surface->Invalidate();
  Show();
  EXPECT_TRUE(Holds(
      WithNotice(Surface->Canvas(), "cannot read the key bindings in /c/keys.conf: Is a directory"),
      2, 100, 50));
  Surface->ClearNotice();
  Show();
  EXPECT_TRUE(Holds(2, 100, 50));
}

}  // namespace
}  // namespace quorvanel
