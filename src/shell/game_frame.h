#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/c_macros_off.h"
#include "rules/game_state.h"
#include "rules/world.h"
#include "view/corridor_view.h"
#include "view/enemy_panel.h"
#include "view/position_panel.h"
#include "view/status_panel.h"

namespace quorvanel {

// The title as one tick shows it: how much of the headline is spelt out, and whether the
// subtitle and the start prompt are up.
struct TTitleScene {
  std::size_t Letters = 0;
  bool Prompt = false;

  bool operator==(const TTitleScene&) const = default;
};

// The message window as a frame shows it: its lines at the corner its slot names.
struct TMessageScene {
  // The lines the window shows, no more.
  std::vector<std::string> Lines;
  TMessageRequest Request;
  int32_t Slot = 0;

  bool operator==(const TMessageScene&) const = default;
};

// Everything one tick draws, each part as it stood when the rules looked at it. The frame painter
// paints them from its table of parts (shell/frame_painter.cpp), in the order the slots stand
// here; a part that is absent leaves what the surface holds.
struct TFrame {
  std::optional<TTitleScene> Title;
  // The formation's one framed box over the whole screen.
  bool ScreenBox = false;
  std::optional<TCorridorScene> Corridor;
  std::optional<TEnemyScene> Enemies;
  std::optional<TPositionScene> Position;
  std::optional<TStatusScene> Status;
  std::optional<TMessageScene> Message;

  bool operator==(const TFrame&) const = default;
};

// Whether painting the frame leaves nothing of the frames before it: its parts then cover the
// whole screen, each painting its own region opaquely, later parts over earlier ones.
constexpr bool CoversScreen(const TFrame& frame) {
  if (frame.Title || frame.ScreenBox) return true;
  // The corridor view's square, the right-hand box beside it, and the status panel below both.
  return frame.Corridor && (frame.Position || frame.Enemies) && frame.Status;
}

}  // namespace quorvanel

#include "core/c_macros_restore.h"
