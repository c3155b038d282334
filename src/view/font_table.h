#pragma once

#include <cstddef>

#include "view/font.h"

namespace quorvanel {

// The glyph table generated at build time from the bitmap font, sorted by code point.
extern const TGlyph FontGlyphs[];
extern const std::size_t FontGlyphCount;

}  // namespace quorvanel
