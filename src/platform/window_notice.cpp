#include "platform/window_notice.h"

#include <algorithm>

#include "core/utf8.h"
#include "view/font.h"

namespace quorvanel {

namespace {

constexpr std::string_view CutMark = "...";

int CodeWidth(char32_t code) {
  return GlyphFor(code).Width;
}

// The last line of a message that goes on past it: as much as fits with the mark after it.
std::string EndCut(std::string_view line, int width) {
  const int room = width - CodeWidth('.') * static_cast<int>(CutMark.size());
  std::size_t keep = 0;
  int used = 0;
  for (std::size_t pos = 0; pos < line.size();) {
    used += CodeWidth(NextCodePoint(line, pos));
    if (used > room) break;
    keep = pos;
  }
  return std::string(line.substr(0, keep)) + std::string(CutMark);
}

}  // namespace

std::vector<std::string> WrapNotice(std::string_view message, int width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    while (start < message.size() && message[start] == ' ') ++start;
    if (start >= message.size()) return lines;
    // The longest run from start that fits, and the last place in it where a line may end
    // (end) and the next begin (next).
    std::size_t pos = start;
    std::size_t end = start;
    std::size_t next = start;
    bool overflow = false;
    int used = 0;
    while (pos < message.size()) {
      const std::size_t at = pos;
      const char32_t code = NextCodePoint(message, pos);
      used += CodeWidth(code);
      if (used > width) {
        overflow = true;
        if (code == U' ') {
          // A space past the edge ends the line as well as one inside it.
          end = at;
          next = pos;
        } else if (next == start) {
          // No place to break: between characters, and at least one character a line.
          end = next = at > start ? at : pos;
        }
        break;
      }
      if (code == U' ') {
        end = at;
        next = pos;
      } else if (code == U'/') {
        end = next = pos;
      }
    }
    if (!overflow) end = next = message.size();
    if (next < message.size() && static_cast<int>(lines.size()) + 1 == NoticeMaxLines) {
      lines.push_back(EndCut(message.substr(start), width));
      return lines;
    }
    while (end > start && message[end - 1] == ' ') --end;
    lines.emplace_back(message.substr(start, end - start));
    start = next;
  }
}

TCanvas DrawNoticeBand(std::string_view message, int width) {
  const std::vector<std::string> lines = WrapNotice(message, width - 2 * NoticeMargin);
  const int count = std::max<int>(1, static_cast<int>(lines.size()));
  TCanvas band(width, 1 + 2 * NoticeMargin + count * GlyphHeight);
  band.PenColor = Colors::Navy;
  band.FillColor = Colors::Navy;
  band.Rectangle(0, 0, band.Width(), band.Height());
  band.PenColor = Colors::Silver;
  band.MoveTo(0, 0);
  band.LineTo(band.Width(), 0);
  band.Font.Color = Colors::White;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    band.TextOut(NoticeMargin, 1 + NoticeMargin + static_cast<int>(i) * GlyphHeight, lines[i]);
  }
  return band;
}

}  // namespace quorvanel
