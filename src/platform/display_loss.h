#pragma once

#include <SDL.h>

namespace quorvanel {

// Should the X server go away under the running game (it is stopped, the session ends), the
// game ends at once with status 1 and one line on stderr that says why, instead of Xlib's own
// words. Nothing is saved: it is the same as closing the window.
void ExitOnLostDisplay(SDL_Window* window);

}  // namespace quorvanel
