#include "view/framed_box.h"

namespace quorvanel {

void DrawFramedBox(TCanvas& canvas, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // The grey outer rectangle survives only as the right column and the bottom row: drawn as
  // those two lines, every pixel comes out the same without filling the box twice.
  canvas.PenColor = Colors::Grey;
  if (right - left >= 2 && bottom - top >= 2) {
    canvas.MoveTo(right - 1, top);
    canvas.LineTo(right - 1, bottom);
    canvas.MoveTo(left, bottom - 1);
    canvas.LineTo(right - 1, bottom - 1);
  } else {
    canvas.Rectangle(left, top, right, bottom);
  }
  canvas.PenColor = Colors::White;
  canvas.FillColor = Colors::Black;
  canvas.Rectangle(left, top, right - 1, bottom - 1);
  canvas.PenColor = Colors::Grey;
  canvas.MoveTo(left + 1, bottom - 3);
  canvas.LineTo(left + 1, top + 1);
  canvas.LineTo(right - 2, top + 1);
}

}  // namespace quorvanel
