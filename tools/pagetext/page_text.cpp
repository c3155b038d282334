/*
 * Turns a text into a picture in three passes: it splits the text into lines, measures every line
 * against the font and the style's widest line, then sizes the picture and draws. Everything that
 * can be refused is refused before the picture is touched, so a false return leaves it as it was.
 * The lines are views into the caller's text, not copies.
 */
#include "page_text.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/utf8.h"
#include "view/font.h"

namespace quorvanel {
namespace {

struct TLine {
  std::string_view Text;
  bool Heading = false;
};

std::string CodePointName(char32_t code) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  return name;
}

}  // namespace

bool DrawPageText(std::string_view text, const TPageTextStyle& style, TCanvas& picture,
                  std::string& error) {
  std::vector<TLine> lines;
  // A line end at the very end of the text adds no empty line: for "a\n" the next start is 2, the
  // size of the text.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    TLine line{text.substr(start, end - start)};
    if (!line.Text.empty() && line.Text.back() == '\r') line.Text.remove_suffix(1);
    if (line.Text.starts_with("# ")) {
      line.Text.remove_prefix(2);
      line.Heading = true;
    }
    lines.push_back(line);
    start = end + 1;
  }
  // The blank lines after the last one would only make the picture taller.
  while (!lines.empty() && lines.back().Text.empty()) lines.pop_back();
  if (lines.empty()) {
    error = "no text to draw";
    return false;
  }

  int32_t width = 0;
  for (std::size_t number = 0; number < lines.size(); ++number) {
    const std::string_view line = lines[number].Text;
    const std::string where = "line " + std::to_string(number + 1) + ": ";
    int32_t lineWidth = 0;
    for (std::size_t pos = 0; pos < line.size();) {
      const std::size_t at = pos;
      const char32_t code = NextCodePoint(line, pos);
      const TGlyph* glyph = FindGlyph(code);
      if (glyph == nullptr) {
        // A decoded U+FFFD that took one byte stands for a broken byte; a real U+FFFD in the text
        // takes three and is reported as a missing glyph.
        error = where + (code == U'\uFFFD' && pos == at + 1
                             ? "a byte that is not UTF-8 at byte " + std::to_string(at + 1)
                             : "the font has no glyph for " + CodePointName(code));
        return false;
      }
      lineWidth += glyph->Width;
    }
    if (lineWidth > style.MaxWidth) {
      error = where + std::to_string(lineWidth) + " pixels wide, more than " +
              std::to_string(style.MaxWidth);
      return false;
    }
    width = std::max(width, lineWidth);
  }

  const int32_t pitch = GlyphHeight + style.LineGap;
  const auto count = static_cast<int32_t>(lines.size());
  // The gap goes between lines only, so one is taken off: with 14-pixel glyphs, a gap of 4 and a
  // margin of 2, three lines need 3 * 18 - 4 + 4 = 54 rows.
  picture.SetSize(width + 2 * style.Margin, count * pitch - style.LineGap + 2 * style.Margin);
  picture.ResetFont();
  picture.PenColor = style.Paper;
  picture.FillColor = style.Paper;
  picture.Rectangle(0, 0, picture.Width(), picture.Height());
  for (int32_t number = 0; number < count; ++number) {
    const TLine& line = lines[static_cast<std::size_t>(number)];
    // Set for every line, so a heading's colour does not run on into the text below it.
    picture.Font.Color = line.Heading ? style.Heading : style.Ink;
    picture.TextOut(style.Margin, style.Margin + number * pitch, line.Text);
  }
  return true;
}

}  // namespace quorvanel
