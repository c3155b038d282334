#pragma once

#include <cstdint>

namespace quorvanel {

// The game's one font: a 14-pixel bitmap gothic face, half-width glyphs 7 pixels wide and
// full-width ones 14, compiled into the program from a table generated at build time.
inline constexpr int GlyphHeight = 14;
inline constexpr int HalfWidth = 7;
inline constexpr int FullWidth = 14;

struct TGlyph {
  char32_t Code;
  uint8_t Width;
  // One row per pixel line, the leftmost pixel in bit 15.
  uint16_t Rows[GlyphHeight];
};

// The glyph of a code point, or nullptr when the font has none.
const TGlyph* FindGlyph(char32_t code);

// What a character without a glyph draws as: a visible hollow box, half-width for the
// half-width ranges and full-width elsewhere.
const TGlyph& MissingGlyph(char32_t code);

// FindGlyph, falling back to MissingGlyph.
inline const TGlyph& GlyphFor(char32_t code) {
  const TGlyph* glyph = FindGlyph(code);
  return glyph != nullptr ? *glyph : MissingGlyph(code);
}

}  // namespace quorvanel
