#include "view/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/utf8.h"
#include "party/enemies.h"
#include "party/player.h"
#include "party/worker_names.h"
#include "shell/briefings.h"
#include "shell/help_text.h"
#include "shell/title.h"
#include "view/canvas.h"
#include "view/font_table.h"
#include "view/language.h"
#include "view/position_panel.h"
#include "view/translation.h"

namespace quorvanel {
namespace {

std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> codes;
  for (std::size_t pos = 0; pos < text.size();) codes.push_back(NextCodePoint(text, pos));
  return codes;
}

std::string CodeName(char32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

// The bounding box of a glyph's set pixels; Count 0 for a blank glyph.
struct TInk {
  int Top = GlyphHeight;
  int Bottom = -1;
  int Left = 16;
  int Right = -1;
  int Count = 0;
};

TInk InkOf(const TGlyph& glyph) {
  TInk ink;
  for (int row = 0; row < GlyphHeight; ++row) {
    for (int col = 0; col < 16; ++col) {
      if ((glyph.Rows[row] & (0x8000u >> col)) == 0) continue;
      ink.Top = std::min(ink.Top, row);
      ink.Bottom = std::max(ink.Bottom, row);
      ink.Left = std::min(ink.Left, col);
      ink.Right = std::max(ink.Right, col);
      ++ink.Count;
    }
  }
  return ink;
}

const TGlyph& Glyph(char32_t code) {
  const TGlyph* glyph = FindGlyph(code);
  if (glyph == nullptr) ADD_FAILURE() << "no glyph for " << CodeName(code);
  return glyph != nullptr ? *glyph : MissingGlyph(code);
}

// The literal parts of a table's text, between its slots ("{name}", "{1}", ...).
std::vector<std::string> LiteralParts(std::string_view text) {
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
    if (close == std::string_view::npos) {
      parts.back() += text[i];
      continue;
    }
    parts.emplace_back();
    i = close;
  }
  return parts;
}

// Every text the game draws, from the game's own tables: each language's table holds the game's
// texts as their sources (the language test sees that no frame shows a text without one) and
// their forms in the language; besides them the help page, the names, the compass and the
// title. The slots of a table's texts are filled with names and numbers, which are here too;
// every ASCII character has its glyph in any case (see the half-width test).
std::vector<std::string> AllGameTexts() {
  std::vector<std::string> texts;
  for (const TLanguageInfo& language : Languages) {
    for (const TTextPair& entry : TextTable(language.Language)) {
      for (std::string& part : LiteralParts(entry.Source)) texts.push_back(std::move(part));
      for (std::string& part : LiteralParts(entry.Text)) texts.push_back(std::move(part));
    }
    for (const int32_t floor : {2, 5, 10, 20, 100}) {
      for (const THelpLine& line : HelpPage(language.Language, floor)) {
        texts.push_back(line.Label);
        texts.push_back(line.Text);
      }
    }
  }
  for (const auto& briefing : Briefings)
    texts.insert(texts.end(), briefing.begin(), briefing.end());
  const TPlayer player;
  for (const std::string& name : player.ClassNames) texts.push_back(name);
  for (const auto& name : WorkerNames) texts.emplace_back(std::string_view(name));
  for (const TGroupRow& row : GroupTable) {
    for (const TGroupChoice& choice : row.Choices) {
      for (const TGroupSlot& slot : {choice.First, choice.Second}) {
        if (slot.Name != nullptr) texts.emplace_back(slot.Name);
      }
    }
  }
  for (const auto& rows : CompassRows) texts.insert(texts.end(), rows.begin(), rows.end());
  for (std::string_view text : {TitleSubtitle, TitleStartPrompt, TitleCredit, TitleWebAddress}) {
    texts.emplace_back(text);
  }
  texts.push_back(TitleHeadline(TitleLength));
  // The digits and signs numbers are written with.
  texts.emplace_back("0123456789%:/-()@");
  return texts;
}

TEST(FontTest, EveryCharacterOfTheGameTextsHasAGlyph) {
  std::map<char32_t, std::string> missing;  // code point -> first text that uses it
  for (const std::string& text : AllGameTexts()) {
    for (const char32_t code : CodePoints(text)) {
      if (FindGlyph(code) == nullptr) missing.emplace(code, text);
    }
  }
  std::string report;
  for (const auto& [code, text] : missing) report += CodeName(code) + " in \"" + text + "\"\n";
  EXPECT_TRUE(missing.empty()) << "characters without a glyph:\n" << report;
}

TEST(FontTest, EveryShiftJisKanaIsFullWidth) {
  // Rows 4 and 5 of JIS X 0208: hiragana U+3041..U+3093 and katakana U+30A1..U+30F6.
  const std::pair<char32_t, char32_t> ranges[] = {{0x3041, 0x3093}, {0x30A1, 0x30F6}};
  for (const auto& [first, last] : ranges) {
    for (char32_t code = first; code <= last; ++code) {
      const TGlyph* glyph = FindGlyph(code);
      ASSERT_NE(glyph, nullptr) << CodeName(code);
      EXPECT_EQ(glyph->Width, FullWidth) << CodeName(code);
      EXPECT_GT(InkOf(*glyph).Count, 0) << CodeName(code);
    }
  }
}

TEST(FontTest, HalfWidthCharactersAreHalfAsWideAsFullWidthOnes) {
  ASSERT_EQ(FullWidth, 2 * HalfWidth);
  for (char32_t code = 0x20; code <= 0x7E; ++code) {
    EXPECT_EQ(Glyph(code).Width, HalfWidth) << CodeName(code);
  }
  for (char32_t code = 0xFF61; code <= 0xFF9F; ++code) {
    EXPECT_EQ(Glyph(code).Width, HalfWidth) << CodeName(code);
  }
  for (const char32_t code : CodePoints("漢字　Ｎ●▼～↑→、。！？：”珍々堂ーＡａ０")) {
    EXPECT_EQ(Glyph(code).Width, FullWidth) << CodeName(code);
  }
}

TEST(FontTest, OnlyTheSpacesAreBlank) {
  EXPECT_EQ(InkOf(Glyph(U' ')).Count, 0);
  EXPECT_EQ(InkOf(Glyph(U'\u3000')).Count, 0);
  std::string blank;
  for (std::size_t i = 0; i < FontGlyphCount; ++i) {
    const TGlyph& glyph = FontGlyphs[i];
    if (InkOf(glyph).Count == 0 && glyph.Code != U' ' && glyph.Code != U'\u3000') {
      blank += CodeName(glyph.Code) + " ";
    }
  }
  EXPECT_TRUE(blank.empty()) << "blank glyphs: " << blank;
}

TEST(FontTest, TableIsSortedUniqueAndEveryGlyphFitsItsCell) {
  // ASCII and every character of JIS X 0208 at the least.
  EXPECT_GE(FontGlyphCount, 95u + 6879u);
  for (std::size_t i = 0; i < FontGlyphCount; ++i) {
    const TGlyph& glyph = FontGlyphs[i];
    if (i > 0) {
      ASSERT_LT(FontGlyphs[i - 1].Code, glyph.Code) << "at " << CodeName(glyph.Code);
    }
    ASSERT_TRUE(glyph.Width == HalfWidth || glyph.Width == FullWidth) << CodeName(glyph.Code);
    EXPECT_EQ(FindGlyph(glyph.Code), &glyph);
    const TInk ink = InkOf(glyph);
    if (ink.Count > 0) {
      EXPECT_LT(ink.Right, glyph.Width) << CodeName(glyph.Code);
    }
  }
}

TEST(FontTest, TwinCodePointsShareOneGlyph) {
  // The same character as CP932 and as the JIS tables (or Latin-1) write it.
  const std::pair<char32_t, char32_t> twins[] = {
      {0x301C, 0xFF5E}, {0x2016, 0x2225}, {0x2212, 0xFF0D}, {0x2014, 0x2015},
      {0x00A2, 0xFFE0}, {0x00A3, 0xFFE1}, {0x00AC, 0xFFE2},
  };
  for (const auto& [a, b] : twins) {
    const TGlyph& first = Glyph(a);
    const TGlyph& second = Glyph(b);
    EXPECT_EQ(first.Width, second.Width) << CodeName(a) << " " << CodeName(b);
    EXPECT_TRUE(std::equal(std::begin(first.Rows), std::end(first.Rows), std::begin(second.Rows)))
        << CodeName(a) << " " << CodeName(b);
  }
}

TEST(FontTest, GlyphsHaveTheShapesOfTheirCharacters) {
  // Strokes whose place in the cell is known: a misread encoding or a shifted mapping would put
  // other characters' glyphs at these code points.
  enum class TShape { Horizontal, Vertical, Low, High };
  struct TCase {
    char32_t Code;
    TShape Shape;
  };
  const TCase cases[] = {
      {U'-', TShape::Horizontal},    {U'_', TShape::Low},
      {U'|', TShape::Vertical},      {U'一', TShape::Horizontal},
      {U'ー', TShape::Horizontal},   {U'｜', TShape::Vertical},
      {U'＿', TShape::Low},          {U'￣', TShape::High},
      {U'‾', TShape::High},          {U'\u2500', TShape::Horizontal},
      {U'\u2502', TShape::Vertical},
  };
  for (const TCase& c : cases) {
    const TInk ink = InkOf(Glyph(c.Code));
    ASSERT_GT(ink.Count, 0) << CodeName(c.Code);
    switch (c.Shape) {
      case TShape::Horizontal:
        EXPECT_LE(ink.Bottom - ink.Top, 1) << CodeName(c.Code);
        EXPECT_GE(ink.Right - ink.Left, Glyph(c.Code).Width / 2) << CodeName(c.Code);
        EXPECT_TRUE(ink.Top > 2 && ink.Bottom < GlyphHeight - 3) << CodeName(c.Code);
        break;
      case TShape::Vertical:
        EXPECT_LE(ink.Right - ink.Left, 1) << CodeName(c.Code);
        EXPECT_GE(ink.Bottom - ink.Top, GlyphHeight / 2) << CodeName(c.Code);
        break;
      case TShape::Low:
        EXPECT_GE(ink.Top, GlyphHeight - 4) << CodeName(c.Code);
        break;
      case TShape::High:
        EXPECT_LE(ink.Bottom, 3) << CodeName(c.Code);
        break;
    }
  }
}

TEST(FontTest, AsciiKeepsBackslashAndTilde) {
  // A JIS X 0201 roman face would put yen and overline here.
  const TInk backslash = InkOf(Glyph(U'\\'));
  const TGlyph& b = Glyph(U'\\');
  // A falling diagonal: ink at the top left and the bottom right.
  EXPECT_NE(b.Rows[backslash.Top] & (0x8000u >> backslash.Left), 0);
  EXPECT_NE(b.Rows[backslash.Bottom] & (0x8000u >> backslash.Right), 0);
  EXPECT_GT(backslash.Bottom - backslash.Top, 6);
  const TInk tilde = InkOf(Glyph(U'~'));
  EXPECT_LE(tilde.Bottom - tilde.Top, 3);
  EXPECT_GE(tilde.Top, 1);
  EXPECT_FALSE(std::equal(std::begin(b.Rows), std::end(b.Rows), std::begin(Glyph(U'¥').Rows)));
}

TEST(FontTest, BothFacesShareOneBaseline) {
  // Capitals stand on the baseline whichever face draws them, and descenders go below it.
  const int baseline = InkOf(Glyph(U'H')).Bottom;
  for (const char32_t code : CodePoints("AEHMXＡＥＨＭＸ")) {
    EXPECT_EQ(InkOf(Glyph(code)).Bottom, baseline) << CodeName(code);
  }
  EXPECT_GT(InkOf(Glyph(U'g')).Bottom, baseline);
  EXPECT_GT(InkOf(Glyph(U'ｇ')).Bottom, baseline);
}

TEST(FontTest, CaptionWidthAddsUpItsCharacters) {
  const TCanvas canvas(1, 1);
  // Seventeen ASCII letters and two full-width tildes.
  EXPECT_EQ(canvas.TextWidth("Quorvanel～Elmbrask～"), 17 * 7 + 2 * 14);
  EXPECT_EQ(canvas.TextWidth("Q u o r　v a n e l"), 16 * 7 + 14);
  EXPECT_EQ(canvas.TextWidth("地下 3階 X:0/Y:9"), 3 * 14 + 10 * 7);
  EXPECT_EQ(canvas.TextWidth(""), 0);
}

TEST(FontTest, WaveDashDrawsLikeTheFullWidthTilde) {
  TCanvas wave(20, 20);
  TCanvas tilde(20, 20);
  for (TCanvas* canvas : {&wave, &tilde}) {
    canvas->FillColor = Colors::Navy;
    canvas->Font.Color = Colors::Yellow;
  }
  wave.TextOut(2, 3, "〜");
  tilde.TextOut(2, 3, "～");
  EXPECT_EQ(wave.TextWidth("〜"), 14);
  EXPECT_TRUE(std::equal(wave.Pixels(), wave.Pixels() + 20 * 20 * 3, tilde.Pixels()));
  int yellow = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) yellow += tilde.Pixel(x, y) == Colors::Yellow ? 1 : 0;
  }
  EXPECT_GT(yellow, 4);
}

TEST(FontTest, CharacterWithoutGlyphDrawsAVisibleBox) {
  struct TCase {
    std::string_view Text;
    char32_t Code;
    int Width;
  };
  const TCase cases[] = {
      {"\xF0\x9F\x98\x80", 0x1F600, FullWidth},  // an emoji
      {"\xE4\xB8\x82", 0x4E02, FullWidth},       // a CJK ideograph outside JIS X 0208
      {"\xF0\xAA\x9B\x96", 0x2A6D6, FullWidth},  // CJK extension B
      {"\xC3\xA9", 0xE9, HalfWidth},             // Latin-1, no Shift-JIS character
      {"\xFF", 0xFFFD, FullWidth},               // a malformed byte
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(CodeName(c.Code));
    EXPECT_EQ(FindGlyph(c.Code), nullptr);
    TCanvas canvas(30, 20);
    canvas.FillColor = Colors::Black;
    canvas.Font.Color = Colors::White;
    EXPECT_EQ(canvas.TextWidth(c.Text), c.Width);
    canvas.TextOut(5, 3, c.Text);
    int white = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 30; ++x) {
        if (canvas.Pixel(x, y) != Colors::White) continue;
        ++white;
        EXPECT_TRUE(x >= 5 && x < 5 + c.Width && y >= 3 && y < 3 + GlyphHeight) << x << "," << y;
      }
    }
    // At least the outline of a box as tall as a capital.
    EXPECT_GE(white, 2 * 8 + 2 * (c.Width - 4));
    // The text after it is drawn one advance further on.
    EXPECT_EQ(canvas.TextWidth(std::string(c.Text) + "A"), c.Width + HalfWidth);
  }
}

TEST(FontTest, TextOutFillsExactlyTheCellBoxAndInksTheGlyphPixels) {
  const std::string_view text = "Lv12 暴漢Ａ　g|";
  TCanvas canvas(140, 24);
  canvas.FillColor = Colors::Navy;
  canvas.Font.Color = Colors::Lime;
  const int width = canvas.TextWidth(text);
  ASSERT_EQ(width, 5 * 7 + 4 * 14 + 2 * 7);
  canvas.TextOut(4, 5, text);
  int inked = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 140; ++x) {
      const TColor pixel = canvas.Pixel(x, y);
      if (x >= 4 && x < 4 + width && y >= 5 && y < 5 + GlyphHeight) {
        EXPECT_TRUE(pixel == Colors::Navy || pixel == Colors::Lime) << x << "," << y;
        inked += pixel == Colors::Lime ? 1 : 0;
      } else {
        EXPECT_EQ(pixel, Colors::Black) << x << "," << y;
      }
    }
  }
  int expected = 0;
  for (const char32_t code : CodePoints(text)) {
    for (const uint16_t row : Glyph(code).Rows) expected += std::popcount(row);
  }
  EXPECT_EQ(inked, expected);
}

TEST(FontTest, LinesFifteenPixelsApartNeverTouch) {
  // Glyphs reaching the top and the bottom row of the cell, and every game text.
  std::vector<std::string> texts = AllGameTexts();
  texts.emplace_back("gjpqy|ぎ『』【】");
  TCanvas canvas(620, 40);
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    canvas.SetSize(620, 40);
    canvas.FillColor = Colors::Navy;
    canvas.Font.Color = Colors::White;
    canvas.TextOut(0, 0, text);
    const TCanvas first = canvas;
    canvas.FillColor = Colors::Maroon;
    canvas.Font.Color = Colors::Yellow;
    canvas.TextOut(0, 15, text);
    for (int x = 0; x < 620; ++x) {
      for (int y = 0; y < 15; ++y)
        ASSERT_EQ(canvas.Pixel(x, y), first.Pixel(x, y)) << x << "," << y;
      ASSERT_EQ(canvas.Pixel(x, 14), Colors::Black) << x;
    }
  }
  // The cell is used to its last row, so the gap above is what keeps the lines apart.
  bool topRow = false;
  bool bottomRow = false;
  for (std::size_t i = 0; i < FontGlyphCount; ++i) {
    topRow = topRow || FontGlyphs[i].Rows[0] != 0;
    bottomRow = bottomRow || FontGlyphs[i].Rows[GlyphHeight - 1] != 0;
  }
  EXPECT_TRUE(topRow);
  EXPECT_TRUE(bottomRow);
}

}  // namespace
}  // namespace quorvanel
