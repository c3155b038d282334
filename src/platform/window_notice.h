#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "view/canvas.h"

namespace quorvanel {

// How long the window shows a notice (a screenshot saved, key bindings refused) over its frame.
inline constexpr int64_t NoticeMicros = 2'000'000;
// How long a caption stays up when no other comes: long enough to read three lines of it.
inline constexpr int64_t CaptionMicros = 4'000'000;

// The most lines a notice takes; what does not fit ends the last line in "...", the whole
// message being on standard error anyway.
inline constexpr int NoticeMaxLines = 3;
// Between the band's edge and its text, in frame pixels.
inline constexpr int NoticeMargin = 4;

// The message in lines of the game's font at most width pixels wide: broken after a space (which
// is dropped) or a slash where one is on the line, else between characters.
std::vector<std::string> WrapNotice(std::string_view message, int width);

// The band a notice is drawn on, width pixels wide and as high as its lines need: white text on
// navy under a silver rule, so that it is not taken for a part of the game's screen.
TCanvas DrawNoticeBand(std::string_view message, int width);

}  // namespace quorvanel
