#pragma once

#include <cstdint>
#include <vector>

#include "shell/platform_io.h"
#include "view/canvas.h"

namespace quorvanel {

// The game's 600 x 400 canvas shown on the page's <canvas>: each presented frame is widened to
// RGBA and put on it whole; the page's style scales it up with sharp pixels.
class TWebSurface : public TSurface {
 public:
  TWebSurface();

  // False while the page is hidden (another tab, a minimised window).
  bool CanDraw() override;
  TCanvas& Canvas() override { return Back; }
  void Present() override;

 private:
  TCanvas Back;
  std::vector<uint8_t> Rgba;
};

}  // namespace quorvanel
