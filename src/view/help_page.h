#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "view/canvas.h"
#include "view/font.h"
#include "view/screen_layout.h"

namespace quorvanel {

// One line of the help page: a key or a class in the left column and what it does beside it. A
// heading stands out in its own colour, a little apart from the line above.
struct THelpLine {
  std::string Label;
  std::string Text;
  bool Heading = false;

  bool operator==(const THelpLine&) const = default;
};

// The page covers the whole screen: over a paused game nothing of the frame needs to show, and
// the frame under it is kept and put back whole.
inline constexpr TRect HelpRect = ScreenRect;
inline constexpr int32_t HelpLabelLeft = 8;
// The left column holds the widest class name with room to spare, in either script.
inline constexpr int32_t HelpTextLeft = 100;
inline constexpr int32_t HelpTextRight = ScreenWidth - 8;
inline constexpr int32_t HelpTop = 6;
inline constexpr int32_t HelpBottom = ScreenHeight - 6;
inline constexpr int32_t HelpLinePitch = 15;
inline constexpr int32_t HelpHeadingGap = 5;
// A label ends at least half a character before its text begins.
inline constexpr int32_t HelpLabelWidth = HelpTextLeft - HalfWidth - HelpLabelLeft;
inline constexpr int32_t HelpTextWidth = HelpTextRight - HelpTextLeft;

// The top of line `index` of the page; its glyphs reach GlyphHeight below it.
int32_t HelpLineTop(std::span<const THelpLine> lines, std::size_t index);

// Paints the page over the whole of HelpRect, whatever lay there.
void DrawHelpPage(TCanvas& canvas, std::span<const THelpLine> lines);

}  // namespace quorvanel
