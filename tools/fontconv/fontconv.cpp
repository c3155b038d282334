// Converts the Shinonome 14-pixel bitmap fonts into the glyph table compiled into the game.
//
//   quorvanel-fontconv <half-width face> <JIS X 0201 face> <JIS X 0208 face> <output.cpp>
//
// The half-width face gives ASCII, the JIS X 0201 face the half-width katakana and its yen and
// overline, the JIS X 0208 face every full-width character, mapped to Unicode the way Windows'
// Shift-JIS code page (CP932) maps it, so that texts written for that code page find their
// glyphs. Every glyph lands in a 14-pixel cell on one shared baseline.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "view/font.h"

namespace quorvanel {
namespace {

using TRows = std::array<uint16_t, GlyphHeight>;

struct TCellGlyph {
  uint8_t Width = 0;
  TRows Rows{};
};

using TGlyphMap = std::map<char32_t, TCellGlyph>;

[[noreturn]] void Fail(const std::string& message) {
  throw std::runtime_error(message);
}

std::string Hex(unsigned long value) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%04lX", value);
  return text.data();
}

struct TLibraryDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
using TLibrary = std::unique_ptr<FT_LibraryRec_, TLibraryDeleter>;

struct TFaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using TFaceHandle = std::unique_ptr<FT_FaceRec_, TFaceDeleter>;

// One opened bitmap face with its first (only) strike selected.
struct TFace {
  std::string Path;
  TFaceHandle Handle;
  std::string Registry;  // e.g. "JISX0208.1990"
  std::string Encoding;  // e.g. "0"
  int Ascent = 0;
  int Descent = 0;
};

TFace OpenFace(FT_Library library, const std::string& path) {
  FT_Face raw = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &raw) != 0) Fail(path + ": cannot be opened as a font");
  TFace face{path, TFaceHandle(raw), "", "", 0, 0};
  if (raw->num_fixed_sizes < 1 || FT_Select_Size(raw, 0) != 0) Fail(path + ": not a bitmap font");
  if (raw->num_charmaps < 1 || FT_Set_Charmap(raw, raw->charmaps[0]) != 0) {
    Fail(path + ": has no character map");
  }
  const char* encoding = nullptr;
  const char* registry = nullptr;
  if (FT_Get_BDF_Charset_ID(raw, &encoding, &registry) != 0 || registry == nullptr) {
    Fail(path + ": names no character set");
  }
  face.Registry = registry;
  face.Encoding = encoding != nullptr ? encoding : "";
  // Strike metrics are whole pixels in 26.6 fixed point.
  face.Ascent = static_cast<int>(raw->size->metrics.ascender / 64);
  face.Descent = static_cast<int>(-raw->size->metrics.descender / 64);
  return face;
}

void RequireRegistry(const TFace& face, std::string_view prefix) {
  if (face.Registry.rfind(prefix, 0) != 0) {
    Fail(face.Path + ": expected a " + std::string(prefix) + " font, found " + face.Registry);
  }
}

// The face's glyph for a character code of its own encoding, placed in a cell of the given
// width whose baseline is `baseline` rows from the top. A pixel outside the cell is an error
// rather than silently lost.
std::optional<TCellGlyph> Rasterize(const TFace& face, FT_ULong charCode, int width, int baseline) {
  FT_Face raw = face.Handle.get();
  const FT_UInt index = FT_Get_Char_Index(raw, charCode);
  if (index == 0) return std::nullopt;
  if (FT_Load_Glyph(raw, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) {
    Fail(face.Path + ": glyph " + Hex(charCode) + " cannot be loaded");
  }
  FT_GlyphSlot slot = raw->glyph;
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) {
    Fail(face.Path + ": glyph " + Hex(charCode) + " cannot be rendered");
  }
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO || (bitmap.rows > 0 && bitmap.pitch <= 0)) {
    Fail(face.Path + ": glyph " + Hex(charCode) + " is not a top-down one-bit bitmap");
  }
  TCellGlyph glyph;
  glyph.Width = static_cast<uint8_t>(width);
  for (unsigned int row = 0; row < bitmap.rows; ++row) {
    const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (unsigned int col = 0; col < bitmap.width; ++col) {
      if ((line[col / 8] & (0x80u >> (col % 8))) == 0) continue;
      const int x = slot->bitmap_left + static_cast<int>(col);
      const int y = baseline - slot->bitmap_top + static_cast<int>(row);
      if (x < 0 || x >= width || y < 0 || y >= GlyphHeight) {
        Fail(face.Path + ": glyph " + Hex(charCode) + " does not fit its " + std::to_string(width) +
             "x" + std::to_string(GlyphHeight) + " cell");
      }
      glyph.Rows[static_cast<std::size_t>(y)] |= static_cast<uint16_t>(0x8000u >> x);
    }
  }
  return glyph;
}

void Add(TGlyphMap& glyphs, char32_t code, const TCellGlyph& glyph, const std::string& from) {
  if (!glyphs.emplace(code, glyph).second) {
    Fail(from + ": a second glyph for U+" + Hex(code));
  }
}

// CP932 through glibc's iconv: a JIS X 0208 row and cell become Shift-JIS bytes, and those one
// Unicode code point.
class TCp932 {
 public:
  TCp932() : Handle(iconv_open("UTF-32LE", "CP932")) {
    if (Handle == reinterpret_cast<iconv_t>(-1)) Fail("iconv cannot convert from CP932");
  }
  TCp932(const TCp932&) = delete;
  TCp932& operator=(const TCp932&) = delete;
  ~TCp932() { iconv_close(Handle); }

  // The code point of JIS X 0208 code `jis` (row byte high, cell byte low), if CP932 has one.
  std::optional<char32_t> FromJis(unsigned int jis) {
    const unsigned int j1 = jis >> 8;
    const unsigned int j2 = jis & 0xFF;
    if (j1 < 0x21 || j1 > 0x7E || j2 < 0x21 || j2 > 0x7E) return std::nullopt;
    const unsigned int s1 = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
    const unsigned int s2 = (j1 & 1) != 0 ? j2 + (j2 >= 0x60 ? 0x20 : 0x1F) : j2 + 0x7E;
    std::array<char, 2> in{static_cast<char>(s1), static_cast<char>(s2)};
    std::array<unsigned char, 8> out{};
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = reinterpret_cast<char*>(out.data());
    std::size_t outLeft = out.size();
    iconv(Handle, nullptr, nullptr, nullptr, nullptr);  // no state carried over
    if (iconv(Handle, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0 || out.size() - outLeft != 4) {
      return std::nullopt;
    }
    return static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) |
                                 (static_cast<uint32_t>(out[3]) << 24));
  }

 private:
  iconv_t Handle;
};

void ConvertHalfWidth(const TFace& face, int baseline, TGlyphMap& glyphs) {
  // Also taken from a JIS X 0201 roman face, whose 0x5C and 0x7E are yen and overline: the
  // game's texts are ASCII, so they stay backslash and tilde here.
  for (FT_ULong code = 0x20; code <= 0x7E; ++code) {
    const auto glyph = Rasterize(face, code, HalfWidth, baseline);
    if (!glyph) Fail(face.Path + ": no glyph for ASCII " + Hex(code));
    Add(glyphs, static_cast<char32_t>(code), *glyph, face.Path);
  }
}

void ConvertKana(const TFace& face, int baseline, TGlyphMap& glyphs) {
  RequireRegistry(face, "JISX0201");
  for (FT_ULong code = 0xA1; code <= 0xDF; ++code) {
    const auto glyph = Rasterize(face, code, HalfWidth, baseline);
    if (glyph) Add(glyphs, static_cast<char32_t>(0xFF61 + (code - 0xA1)), *glyph, face.Path);
  }
  // The two roman places where JIS X 0201 differs from ASCII give their own characters.
  const std::array<std::pair<FT_ULong, char32_t>, 2> roman = {{{0x5C, 0xA5}, {0x7E, 0x203E}}};
  for (const auto& [code, unicode] : roman) {
    const auto glyph = Rasterize(face, code, HalfWidth, baseline);
    if (glyph) Add(glyphs, unicode, *glyph, face.Path);
  }
}

void ConvertFullWidth(const TFace& face, int baseline, TGlyphMap& glyphs) {
  RequireRegistry(face, "JISX0208");
  TCp932 cp932;
  FT_Face raw = face.Handle.get();
  FT_UInt index = 0;
  for (FT_ULong code = FT_Get_First_Char(raw, &index); index != 0;
       code = FT_Get_Next_Char(raw, code, &index)) {
    const auto unicode = cp932.FromJis(static_cast<unsigned int>(code));
    if (!unicode) {
      std::cerr << face.Path << ": JIS " << Hex(code) << " has no CP932 character, skipped\n";
      continue;
    }
    const auto glyph = Rasterize(face, code, FullWidth, baseline);
    if (glyph) Add(glyphs, *unicode, *glyph, face.Path);
  }
}

// Pairs of code points that stand for the same character in different conversions of Japanese
// text (CP932 against the JIS tables, full-width against Latin-1 signs). Whichever the font has
// lends its glyph to the other.
constexpr std::array<std::pair<char32_t, char32_t>, 8> Twins = {{
    {0x301C, 0xFF5E},  // wave dash / full-width tilde
    {0x2016, 0x2225},  // double vertical line / parallel to
    {0x2212, 0xFF0D},  // minus sign / full-width hyphen-minus
    {0x2014, 0x2015},  // em dash / horizontal bar
    {0x00A2, 0xFFE0},  // cent sign
    {0x00A3, 0xFFE1},  // pound sign
    {0x00AC, 0xFFE2},  // not sign
    {0x00A6, 0xFFE4},  // broken bar
}};

int AddTwins(TGlyphMap& glyphs) {
  int added = 0;
  for (const auto& [a, b] : Twins) {
    const auto itA = glyphs.find(a);
    const auto itB = glyphs.find(b);
    if (itA != glyphs.end() && itB == glyphs.end()) {
      glyphs.emplace(b, itA->second);
      ++added;
    } else if (itB != glyphs.end() && itA == glyphs.end()) {
      glyphs.emplace(a, itB->second);
      ++added;
    }
  }
  return added;
}

void WriteTable(const std::filesystem::path& path, const TGlyphMap& glyphs) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) Fail(temporary.string() + ": cannot be written");
    out << "// Generated by quorvanel-fontconv from the Shinonome bitmap fonts. Do not edit.\n"
           "#include \"view/font_table.h\"\n\n"
           "namespace quorvanel {\n\n"
           "const TGlyph FontGlyphs[] = {\n";
    for (const auto& [code, glyph] : glyphs) {
      out << "    {0x" << Hex(code) << ", " << int{glyph.Width} << ", {";
      for (std::size_t row = 0; row < glyph.Rows.size(); ++row) {
        out << (row == 0 ? "" : ", ") << "0x" << Hex(glyph.Rows[row]);
      }
      out << "}},\n";
    }
    out << "};\n\n"
           "const std::size_t FontGlyphCount = sizeof(FontGlyphs) / sizeof(FontGlyphs[0]);\n\n"
           "}  // namespace quorvanel\n";
    if (!out.flush()) Fail(temporary.string() + ": cannot be written");
  }
  std::filesystem::rename(temporary, path);
}

int Run(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: " << (argc > 0 ? argv[0] : "quorvanel-fontconv")
              << " <half-width face> <JIS X 0201 face> <JIS X 0208 face> <output.cpp>\n";
    return 2;
  }
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) Fail("FreeType cannot be initialised");
  const TLibrary library(rawLibrary);
  const std::vector<TFace> faces = [&] {
    std::vector<TFace> opened;
    for (int i = 1; i <= 3; ++i) opened.push_back(OpenFace(library.get(), argv[i]));
    return opened;
  }();
  // One baseline for all faces, low enough for the tallest ascent; every descent must still fit.
  int baseline = 0;
  for (const TFace& face : faces) baseline = std::max(baseline, face.Ascent);
  for (const TFace& face : faces) {
    if (baseline + face.Descent > GlyphHeight) {
      Fail(face.Path + ": ascent and descent do not fit a " + std::to_string(GlyphHeight) +
           "-pixel cell on the shared baseline");
    }
  }

  TGlyphMap glyphs;
  ConvertHalfWidth(faces[0], baseline, glyphs);
  ConvertKana(faces[1], baseline, glyphs);
  ConvertFullWidth(faces[2], baseline, glyphs);
  const int twins = AddTwins(glyphs);
  WriteTable(argv[4], glyphs);
  std::cout << "quorvanel-fontconv: " << glyphs.size() << " glyphs (" << twins
            << " lent to twin code points), baseline " << baseline << "\n";
  return 0;
}

}  // namespace
}  // namespace quorvanel

int main(int argc, char** argv) {
  try {
    return quorvanel::Run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "quorvanel-fontconv: " << error.what() << "\n";
    return 1;
  }
}
