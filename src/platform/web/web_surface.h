#pragma once

#include <cstdint>
#include <vector>

#include "shell/platform_io.h"
#include "view/canvas.h"

namespace quorvanel {

// The game's 600 x 400 canvas shown on the page's <canvas>: of each presented frame only the
// rectangle the game painted since the last is widened to RGBA and put on it, and a frame it
// painted nothing of is not put at all; the page's style scales it up with sharp pixels.
class TWebSurface : public TSurface {
 public:
  TWebSurface();

  // False while the page is hidden (another tab, a minimised window).
  bool CanDraw() override;
  TCanvas& Canvas() override { return Back; }
  void NoteDrawn(const TRect& area) override;
  void Present() override;

  // While held, what is presented waits, and is put on the canvas once, on release: the browser
  // shows the canvas only when it draws the page, so of the frames presented in between only the
  // last could ever be seen.
  void Hold() { Held = true; }
  void Release() {
    Held = false;
    Present();
  }

 private:
  TCanvas Back;
  bool Held = false;
  std::vector<uint8_t> Rgba;
  // What was painted since the canvas was last put; empty when Right <= Left.
  TRect Drawn{0, 0, 0, 0};
};

}  // namespace quorvanel
