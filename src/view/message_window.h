#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "view/canvas.h"

namespace quorvanel {

// Where a message line of this width starts in the window image: 4 pixels in, or centred on
// x = 154 with the halving rounded down for odd and even widths alike.
constexpr int32_t MessageLineLeft(int32_t width, bool centred) {
  return (centred ? 150 - width / 2 : 0) + 4;
}

// Renders lines 0..lineCount-1 into the message window image, each centred or left-aligned;
// the image takes the height of that many lines.
void RenderMessageWindow(TCanvas& image, std::span<const std::string> lines, int32_t lineCount,
                         bool centred);

// Copies the image onto the surface at the corner the slot (a TMessageSlot's number) names; any
// other slot shows nothing.
void CopyMessageWindow(TCanvas& surface, const TCanvas& image, int32_t slot);

}  // namespace quorvanel
