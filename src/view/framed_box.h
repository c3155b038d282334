#pragma once

#include <cstdint>

#include "view/canvas.h"

namespace quorvanel {

// A black box with an etched frame filling (left, top)-(right, bottom): white outside and grey
// inside along the top and left, the other way round along the right and bottom. Every panel is
// built from it; it leaves the pen grey and the fill black, which the panels rely on.
void DrawFramedBox(TCanvas& canvas, int32_t left, int32_t top, int32_t right, int32_t bottom);

inline void DrawFramedBox(TCanvas& canvas, const TRect& r) {
  DrawFramedBox(canvas, r.Left, r.Top, r.Right, r.Bottom);
}

}  // namespace quorvanel
