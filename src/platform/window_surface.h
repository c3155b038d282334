#pragma once

#include <SDL.h>

#include "shell/platform_io.h"
#include "view/canvas.h"

namespace quorvanel {

// The game's 600 x 400 canvas shown through the window's own framebuffer: each frame is
// converted into the window surface and pushed to the screen, no renderer in between.
class TWindowSurface : public TSurface {
 public:
  explicit TWindowSurface(SDL_Window* window);

  // False while the window is hidden or minimised, or its framebuffer cannot be had.
  bool CanDraw() override;
  TCanvas& Canvas() override { return Back; }
  void Present() override;

 private:
  SDL_Window* Window;
  SDL_Surface* Target = nullptr;
  TCanvas Back;
};

}  // namespace quorvanel
