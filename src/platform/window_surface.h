#pragma once

#include <SDL.h>

#include "platform/frame_gate.h"
#include "shell/platform_io.h"
#include "view/canvas.h"

namespace quorvanel {

// The game's 600 x 400 canvas shown through the window's own framebuffer: each frame is
// converted into the window surface and pushed to the screen, no renderer in between. A frame
// equal to the one on screen is not pushed again.
class TWindowSurface : public TSurface {
 public:
  explicit TWindowSurface(SDL_Window* window);

  // False while the window is hidden or minimised, or its framebuffer cannot be had.
  bool CanDraw() override;
  TCanvas& Canvas() override { return Back; }
  void Present() override;

  // The window's contents were lost (exposed, shown or restored): the next frame goes out even
  // if it is unchanged.
  void Invalidate() { Gate.Invalidate(); }

 private:
  SDL_Window* Window;
  SDL_Surface* Target = nullptr;
  // The framebuffer the last frame went to; a new one holds nothing of it.
  SDL_Surface* SentTo = nullptr;
  TCanvas Back;
  TFrameGate Gate;
};

}  // namespace quorvanel
