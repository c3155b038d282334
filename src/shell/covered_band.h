#pragma once

#include <optional>
#include <vector>

#include "shell/game_frame.h"
#include "view/canvas.h"

namespace quorvanel {

// What the camp's tall status panel covers of the view and the map (rows 200-300, and the view's
// spill row below them, which the walking panel paints over again), kept from the frame the
// panel came in: the frame it goes in puts the pixels back instead of painting those parts
// again, when their scenes are the kept frame's. A part's pixels are a function of its scene
// alone, so the kept pixels stay good for as long as the scenes are the same.
class TCoveredBand {
 public:
  // Just before the status panel is painted whole, the parts before it painted: keeps the band
  // when the panel is the camp's and the frame painted last showed neither it nor a message
  // window, so that the band holds only those parts.
  void Keep(const TCanvas& canvas, const TFrame& frame, const std::optional<TFrame>& painted);
  // Puts the kept pixels back inside `area` if that lies within the band and the frame shows
  // the kept scenes with the walking panel below; false when the part must be painted.
  bool Restore(TCanvas& canvas, const TFrame& frame, const TRect& area) const;
  // Whether the kept pixels are good for the frame: Restore then puts back any area inside the
  // band.
  bool Holds(const TFrame& frame) const;

 private:
  std::optional<TFrame> Kept;
  std::vector<uint8_t> Pixels;
};

}  // namespace quorvanel
