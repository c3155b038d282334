#pragma once

#include <SDL.h>

namespace quorvanel {

// Whether something on the desktop takes the window to fullscreen when SDL asks it: on X11 a
// window manager that says (by EWMH) it runs and knows _NET_WM_STATE_FULLSCREEN; elsewhere the
// system itself. On a bare X server SDL's fullscreen only enlarges the window's framebuffer,
// the window staying where and as large as it was.
bool DesktopTakesFullscreen(SDL_Window* window);

}  // namespace quorvanel
