/*
 * Finds glyphs by binary search in the sorted table, and builds at compile time the two hollow
 * boxes drawn for characters it lacks.
 */
#include "view/font.h"

#include <algorithm>

#include "view/font_table.h"

namespace quorvanel {

namespace {

constexpr TGlyph MakeBox(uint8_t width) {
  TGlyph box{0, width, {}};
  const int inner = width - 2;  // one column of space on each side of the box
  // Bit 15 stays clear as the left space. Width 7 gives inner 5, so 0x1F shifted left by 10 fills
  // bits 14 to 10, and the sides keep bits 14 and 10 alone.
  const auto full = static_cast<uint16_t>(((1u << inner) - 1u) << (16 - 1 - inner));
  const auto sides = static_cast<uint16_t>((1u << (16 - 2)) | (1u << (16 - 1 - inner)));
  for (int row = 1; row < GlyphHeight - 1; ++row) {
    box.Rows[row] = (row == 1 || row == GlyphHeight - 2) ? full : sides;
  }
  return box;
}

constexpr TGlyph HalfBox = MakeBox(HalfWidth);
constexpr TGlyph FullBox = MakeBox(FullWidth);

bool IsHalfWidth(char32_t code) {
  return code < 0x100 || (code >= 0xFF61 && code <= 0xFF9F);
}

}  // namespace

const TGlyph* FindGlyph(char32_t code) {
  const TGlyph* end = FontGlyphs + FontGlyphCount;
  const TGlyph* it = std::lower_bound(
      FontGlyphs, end, code, [](const TGlyph& glyph, char32_t c) { return glyph.Code < c; });
  return it != end && it->Code == code ? it : nullptr;
}

const TGlyph& MissingGlyph(char32_t code) {
  return IsHalfWidth(code) ? HalfBox : FullBox;
}

}  // namespace quorvanel
