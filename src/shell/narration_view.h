#pragma once

#include "shell/game.h"
#include "shell/game_frame.h"
#include "view/language.h"
#include "view/narration.h"

namespace quorvanel {

// What the narration reads of a tick: the texts of the frame it gave and what the dump shows of
// the state after it. Read only; built only where somebody listens.
TNarrationView NarrationView(const TGame& game, const TFrame& frame, TLanguage language);

}  // namespace quorvanel
