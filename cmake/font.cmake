# The glyph table of the embedded font, converted at build time from Debian's bitmap font.
# Until the converter exists the table is empty and every character draws as a box.
set(QUORVANEL_FONT_SOURCE ${PROJECT_BINARY_DIR}/generated/font_glyphs.cpp)
file(WRITE ${QUORVANEL_FONT_SOURCE}.tmp
  "#include \"view/font_table.h\"\nnamespace quorvanel {\nconst TGlyph FontGlyphs[1] = {};\nconst std::size_t FontGlyphCount = 0;\n}  // namespace quorvanel\n")
file(COPY_FILE ${QUORVANEL_FONT_SOURCE}.tmp ${QUORVANEL_FONT_SOURCE} ONLY_IF_DIFFERENT)
list(APPEND QUORVANEL_GENERATED_SOURCES ${QUORVANEL_FONT_SOURCE})
