#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "view/canvas.h"
#include "view/colors.h"

namespace quorvanel {

// How a text for the web page is drawn: the page's own colours, so that the picture sits on it
// as if it were text, and the widest line it may have (the page shows it at a whole-number scale,
// so a narrow phone takes a picture only so wide).
struct TPageTextStyle {
  TColor Paper = 0x000000;
  TColor Ink = 0xC0C0C0;
  // Lines that start with "# " are headings, drawn without the mark.
  TColor Heading = 0xFFCC66;
  int32_t Margin = 2;
  int32_t LineGap = 4;
  int32_t MaxWidth = 378;
};

// Draws UTF-8 text line by line in the game's font onto a picture just large enough for it.
// A character the font has no glyph for would show as a hollow box, and a line wider than the
// style allows would be cut: either is an error, said in `error` with the line it is on, and
// false is returned.
bool DrawPageText(std::string_view text, const TPageTextStyle& style, TCanvas& picture,
                  std::string& error);

}  // namespace quorvanel
