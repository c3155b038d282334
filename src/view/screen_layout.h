#pragma once

#include <array>
#include <cstdint>

#include "core/kinds.h"
#include "core/message_slot.h"
#include "view/canvas.h"

namespace quorvanel {

// The one drawing surface, the window's client area.
inline constexpr int32_t ScreenWidth = 600;
inline constexpr int32_t ScreenHeight = 400;

// The regions every screen is built from; each drawing's own coordinates stay in its table.
// clang-format off
//                                         Left  Top  Right  Bottom
inline constexpr TRect ScreenRect          {0,    0,   600,   400};
inline constexpr TRect CorridorViewRect    {0,    0,   300,   300};
inline constexpr TRect PositionTextRect    {300,  0,   600,   80};
inline constexpr TRect MapRect             {300,  80,  600,   300};
// The right-hand box in battle, where the enemy panel's messages are shown.
inline constexpr TRect EnemyPanelRect      {300,  0,   600,   300};
inline constexpr TRect TitleUpperRect      {0,    0,   600,   340};
inline constexpr TRect TitleLowerRect      {0,    340, 600,   400};
// The box in the middle of the corridor view that "DARK!!" and "OOPS!!" share.
inline constexpr TRect ViewNoticeRect      {120,  140, 180,   160};
// clang-format on

// The floor map in the map box: cell (X, Y) is the square of this size whose top-left corner
// lies X and Y cells right of and below the origin.
inline constexpr TPoint MapOrigin = {350, 90};
inline constexpr int32_t MapCellSize = 20;

// The status panel: four boxes of this width reaching the screen's bottom, from the top edge
// that walking or the open camp menu gives.
inline constexpr int32_t StatusBoxWidth = 150;
inline constexpr int32_t StatusPanelTop = 300;
inline constexpr int32_t CampStatusPanelTop = 200;

// The message window image: 300 wide, 15 pixels a line plus 5; shown with its top-left corner
// at the corner its slot names.
inline constexpr int32_t MessageImageWidth = 300;
inline constexpr int32_t MessageImageStartHeight = 80;
constexpr int32_t MessageImageHeight(int32_t lineCount) {
  return 15 * lineCount + 5;
}

// The corners of TopLeft, ViewMiddle and BesideView, in that order.
inline constexpr std::array<TPoint, 3> MessageSlotCorners = {{{0, 0}, {0, 140}, {300, 0}}};

constexpr bool MessageSlotShown(int32_t slot) {
  return slot >= ToInt(TMessageSlot::TopLeft) && slot <= ToInt(TMessageSlot::BesideView);
}

constexpr TPoint MessageSlotCorner(int32_t slot) {
  return MessageSlotCorners[static_cast<std::size_t>(slot - ToInt(TMessageSlot::TopLeft))];
}

}  // namespace quorvanel
