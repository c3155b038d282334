#pragma once

#include <SDL.h>

#include <string>

#include "view/screen_layout.h"

namespace quorvanel {

inline constexpr const char* AppName = "Quorvanel";
inline constexpr const char* WindowCaption = "Quorvanel～Elmbrask～";

// Starts SDL's video and opens the game's fixed-size window, shown; nullptr and the reason in
// whyNot when there is no display to open it on.
SDL_Window* OpenGameWindow(std::string& whyNot);

}  // namespace quorvanel
