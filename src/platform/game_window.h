#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "view/screen_layout.h"

namespace quorvanel {

inline constexpr const char* AppName = "Quorvanel";
inline constexpr const char* WindowCaption = "Quorvanel～Elmbrask～";

// Starts SDL's video and opens the game's fixed-size window, shown, at a whole-number scale of
// the frame (by default the largest that fits the desktop); nullptr and the reason in whyNot
// when there is no display to open it on.
SDL_Window* OpenGameWindow(std::optional<int> scale, std::string& whyNot);

// Between the window and the whole screen (the frame scaled whole and centred on black).
void ToggleFullscreen(SDL_Window* window);

}  // namespace quorvanel
