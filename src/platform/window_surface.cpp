#include "platform/window_surface.h"

#include <algorithm>

#include "view/screen_layout.h"

namespace quorvanel {

namespace {
constexpr int RgbBytes = 3;
}  // namespace

TWindowSurface::TWindowSurface(SDL_Window* window)
    : Window(window), Back(ScreenWidth, ScreenHeight) {}

bool TWindowSurface::CanDraw() {
  const Uint32 flags = SDL_GetWindowFlags(Window);
  if ((flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0) {
    // Whatever the window showed is gone once it is back.
    Gate.Invalidate();
    return false;
  }
  // The framebuffer is re-created after a size change; asking again each frame picks that up.
  Target = SDL_GetWindowSurface(Window);
  if (Target != SentTo) Gate.Invalidate();
  return Target != nullptr;
}

void TWindowSurface::Present() {
  if (Target == nullptr || !Gate.NeedsSending(Back)) return;
  const int width = std::min(Target->w, Back.Width());
  const int height = std::min(Target->h, Back.Height());
  // A window manager that forces another size gets the frame in the top-left corner on black.
  if (Target->w != Back.Width() || Target->h != Back.Height()) SDL_FillRect(Target, nullptr, 0);
  if (SDL_MUSTLOCK(Target) && SDL_LockSurface(Target) != 0) {
    Target = nullptr;
    return;
  }
  const int converted = SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB24, Back.Pixels(),
                                          Back.Width() * RgbBytes, Target->format->format,
                                          Target->pixels, Target->pitch);
  if (SDL_MUSTLOCK(Target)) SDL_UnlockSurface(Target);
  if (converted != 0 || SDL_UpdateWindowSurface(Window) != 0) {
    Target = nullptr;
    SentTo = nullptr;
    Gate.Invalidate();
    return;
  }
  SentTo = Target;
  Gate.Sent(Back);
}

}  // namespace quorvanel
