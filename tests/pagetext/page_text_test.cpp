#include "page_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "view/font.h"

namespace quorvanel {
namespace {

std::string ReadSource(const std::string& path) {
  std::ifstream file(std::string(QUORVANEL_SOURCE_DIR) + "/" + path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  return {std::istreambuf_iterator<char>(file), {}};
}

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The picture holds each line exactly as the game's canvas draws it, one line pitch apart, on
// the page's colour, and is just large enough for the widest line.
TEST(PageTextTest, LinesAreDrawnInTheGamesFontOneUnderTheOther) {
  const TPageTextStyle style;
  TCanvas picture;
  std::string error;
  ASSERT_TRUE(DrawPageText("# 遊び方\n日本語 ok\r\n\n1 2\n\n\n", style, picture, error)) << error;

  const int32_t pitch = GlyphHeight + style.LineGap;
  const int32_t widest = 3 * FullWidth + 3 * HalfWidth;
  EXPECT_EQ(picture.Width(), widest + 2 * style.Margin);
  // Four lines: the blank ones at the end are dropped, the one between kept.
  EXPECT_EQ(picture.Height(), 4 * pitch - style.LineGap + 2 * style.Margin);

  TCanvas expected(picture.Width(), picture.Height());
  expected.PenColor = expected.FillColor = style.Paper;
  expected.Rectangle(0, 0, expected.Width(), expected.Height());
  expected.Font.Color = style.Heading;
  expected.TextOut(style.Margin, style.Margin, "遊び方");
  expected.Font.Color = style.Ink;
  expected.TextOut(style.Margin, style.Margin + pitch, "日本語 ok");
  expected.TextOut(style.Margin, style.Margin + 2 * pitch, "");
  expected.TextOut(style.Margin, style.Margin + 3 * pitch, "1 2");
  int32_t differing = 0;
  int32_t inked = 0;
  for (int32_t y = 0; y < picture.Height(); ++y) {
    for (int32_t x = 0; x < picture.Width(); ++x) {
      differing += picture.Pixel(x, y) != expected.Pixel(x, y);
      inked += picture.Pixel(x, y) != style.Paper;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(inked, 200);
}

// What would show wrongly on the page is refused, naming the line: a character the font lacks
// (it would be a hollow box), a broken byte, a line wider than the page takes, no text at all.
TEST(PageTextTest, WhatWouldShowWronglyIsRefusedWithItsLine) {
  struct TCase {
    std::string Text;
    std::string Error;
  };
  const TCase cases[] = {
      {"ok\n\xF0\x9F\x98\x80", "line 2: the font has no glyph for U+1F600"},
      {"a\tb", "line 1: the font has no glyph for U+0009"},
      {"\n\nab\xFF", "line 3: a byte that is not UTF-8 at byte 3"},
      {std::string(55, 'x'), "line 1: 385 pixels wide, more than 378"},
      {Repeated("あ", 28), "line 1: 392 pixels wide, more than 378"},
      {"\n\n", "no text to draw"},
      {"", "no text to draw"},
  };
  for (const TCase& c : cases) {
    TCanvas picture;
    std::string error;
    EXPECT_FALSE(DrawPageText(c.Text, {}, picture, error)) << c.Error;
    EXPECT_EQ(error, c.Error);
  }
  // The widest line allowed is drawn.
  TCanvas picture;
  std::string error;
  EXPECT_TRUE(DrawPageText(std::string(54, 'x'), {}, picture, error)) << error;
}

// The page's own texts draw without a missing glyph or a cut line, so its build cannot fail on
// them, nor the page show a box.
TEST(PageTextTest, ThePagesJapaneseTextsDraw) {
  for (const char* path : {"src/platform/web/help_ja.txt", "src/platform/web/language_ja.txt"}) {
    TCanvas picture;
    std::string error;
    EXPECT_TRUE(DrawPageText(ReadSource(path), {}, picture, error)) << path << ": " << error;
  }
}

}  // namespace
}  // namespace quorvanel
