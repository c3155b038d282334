#pragma once

#include <cstdint>
#include <vector>

#include "rules/game_state.h"
#include "shell/platform_io.h"
#include "view/help_page.h"
#include "view/language.h"

namespace quorvanel {

// The help page, drawn over the frame on the surface, which it keeps and puts back pixel for
// pixel when it closes. Like the language it is a setting of whoever shows the game, not a part
// of the state.
// The page the help shows over `state`: before a game the next mission's goal, in one the goal
// it was sent for.
std::vector<THelpLine> HelpPageOver(const TGameState& state, TLanguage language);

class THelpOverlay {
 public:
  explicit THelpOverlay(TSurface& surface) : Surface(surface) {}

  bool IsOpen() const { return !Under.empty(); }
  // Opens it over what the surface shows now, in `language`, naming the mission `state` is on or
  // will be sent on next.
  void Open(const TGameState& state, TLanguage language);
  // Draws the open help again, in the language now set.
  void Redraw(const TGameState& state, TLanguage language);
  // Puts the frame under it back; false when the surface changed size under it, so the next
  // frame must be painted whole.
  bool Close();

 private:
  void Draw(const TGameState& state, TLanguage language);

  TSurface& Surface;
  // The surface's pixels under the open help; empty while it is closed.
  std::vector<uint8_t> Under;
};

}  // namespace quorvanel
