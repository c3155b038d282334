/*
 * Checks how a notice is broken into lines and how its band is painted. The first test feeds
 * messages and pixel widths to WrapNotice and compares the lines with a table. The second draws a
 * band, wraps the same message again to learn which lines it should hold, and then sorts the
 * pixels into rule, text or background. Both measure text with the canvas's own TextWidth, so the
 * limits are in pixels, not characters.
 */
#include "platform/window_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/colors.h"
#include "view/font.h"

namespace quorvanel {
namespace {

// Measuring needs a canvas object but draws nothing on it, so the smallest one will do.
int Width(std::string_view text) {
  return TCanvas(1, 1).TextWidth(text);
}

struct TWrapCase {
  const char* Name;
  std::string Message;
  // In pixels: 49 holds seven half-width glyphs but three full-width ones.
  int Width;
  std::vector<std::string> Lines;
};

TEST(WindowNotice, WrapsAtSpacesAndSlashesAndCutsWhatNeedsMoreLines) {
  // Up to its last slash the full message is 63 glyphs, 441 pixels. The file name makes it 92
  // glyphs, 644 pixels, which is over 592, so the break falls after that slash.
  const std::string path =
      "/home/p/.local/share/quorvanel/screenshots/quorvanel-20261218-201530.png";
  const TWrapCase cases[] = {
      {"fits", "screenshot saved", 600, {"screenshot saved"}},
      // Seven half-width glyphs of 7 pixels make 49.
      {"at a space, which goes", "aaaaaa bbbbbb", 49, {"aaaaaa", "bbbbbb"}},
      {"at the last space that fits", "aa bb cc dd", 49, {"aa bb", "cc dd"}},
      {"a space just past the edge", "aaaaaaa bbb", 49, {"aaaaaaa", "bbb"}},
      {"spaces in a row start no line", "aaaaaa    bbb", 49, {"aaaaaa", "bbb"}},
      {"after a slash, which stays", "/tmp/x/quorvanel.png", 70, {"/tmp/x/", "quorvanel.", "png"}},
      {"between characters where nothing else can",
       "abcdefghijklmnop",
       49,
       {"abcdefg", "hijklmn", "op"}},
      // Full-width glyphs are 14 pixels.
      {"full-width", "設定が読めません", 56, {"設定が読", "めません"}},
      {"a glyph wider than the line goes alone", "設定", 10, {"設", "定"}},
      {"more than three lines end in dots",
       "aaaa bbbb cccc dddd eeee",
       35,
       {"aaaa", "bbbb", "cc..."}},
      {"the screenshot line",
       "screenshot saved to " + path,
       592,
       {"screenshot saved to /home/p/.local/share/quorvanel/screenshots/",
        "quorvanel-20261218-201530.png"}},
      {"nothing", "", 100, {}},
  };
  for (const TWrapCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<std::string> lines = WrapNotice(c.Message, c.Width);
    EXPECT_EQ(lines, c.Lines);
    EXPECT_LE(static_cast<int>(lines.size()), NoticeMaxLines);
    for (const std::string& line : lines) {
      // Only a glyph alone on its line may be wider than the line.
      if (line != "設" && line != "定") {
        EXPECT_LE(Width(line), c.Width) << line;
      }
    }
  }
}

// The band: a silver rule, then navy with white text only where its lines are.
TEST(WindowNotice, TheBandHoldsEachLineInsideItsMargins) {
  for (const std::string& message :
       {std::string("screenshot saved to /tmp/q.png"),
        std::string("/c/quorvanel/keys.conf:3: unknown key 'leftt' in 'left = q leftt'; keeping "
                    "left = left none (more on standard error) and some more words to need a "
                    "third line of the band, and more than that to need a fourth")}) {
    SCOPED_TRACE(message);
    const TCanvas band = DrawNoticeBand(message, 600);
    // The margin is taken off both sides. A band wrapped to another width could differ in its
    // number of lines, and so in height.
    const std::vector<std::string> lines = WrapNotice(message, 600 - 2 * NoticeMargin);
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(band.Width(), 600);
    ASSERT_EQ(band.Height(), 1 + 2 * NoticeMargin + static_cast<int>(lines.size()) * GlyphHeight);
    std::vector<int> inkOfLine(lines.size(), 0);
    for (int y = 0; y < band.Height(); ++y) {
      for (int x = 0; x < band.Width(); ++x) {
        const TColor pixel = band.Pixel(x, y);
        if (y == 0) {
          ASSERT_EQ(pixel, Colors::Silver) << x;
          continue;
        }
        const int line = (y - 1 - NoticeMargin) / GlyphHeight;
        const bool inText = y >= 1 + NoticeMargin && line < static_cast<int>(lines.size()) &&
                            x >= NoticeMargin && x < NoticeMargin + Width(lines[line]);
        // White outside a line's own width falls through to the navy check and fails there.
        if (pixel == Colors::White && inText) {
          ++inkOfLine[line];
        } else {
          ASSERT_EQ(pixel, Colors::Navy) << x << ", " << y;
        }
      }
    }
    // Navy is accepted inside the text area too, so without this count a band with no text would
    // pass.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_GT(inkOfLine[i], 0) << lines[i];
  }
}

}  // namespace
}  // namespace quorvanel
