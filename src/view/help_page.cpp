/*
 * Lays the help lines out from the top in two columns and paints them over a framed box, headings
 * in yellow.
 */
#include "view/help_page.h"

#include "view/framed_box.h"

namespace quorvanel {

// A heading's gap counts for the heading itself and all lines after it. With a heading second, the
// tops run 6, 26, 41. An index past the end stops after the last line.
int32_t HelpLineTop(std::span<const THelpLine> lines, std::size_t index) {
  int32_t top = HelpTop;
  for (std::size_t i = 0; i <= index && i < lines.size(); ++i) {
    // The first line needs no gap above it, even as a heading.
    if (i > 0 && lines[i].Heading) top += HelpHeadingGap;
    if (i < index) top += HelpLinePitch;
  }
  return top;
}

void DrawHelpPage(TCanvas& canvas, std::span<const THelpLine> lines) {
  DrawFramedBox(canvas, HelpRect);
  canvas.FillColor = Colors::Black;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const THelpLine& line = lines[i];
    const int32_t top = HelpLineTop(lines, i);
    canvas.Font.Color = line.Heading ? Colors::Yellow : Colors::SkyBlue;
    canvas.TextOut(HelpLabelLeft, top, line.Label);
    canvas.Font.Color = line.Heading ? Colors::Yellow : Colors::White;
    canvas.TextOut(HelpTextLeft, top, line.Text);
  }
}

}  // namespace quorvanel
