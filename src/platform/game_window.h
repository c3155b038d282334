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

// Takes the window between its own size and the whole screen, where the frame is scaled whole
// and centred on black.
class TFullscreenSwitch {
 public:
  explicit TFullscreenSwitch(SDL_Window* window) : Window(window) {}

  void Toggle();

 private:
  SDL_Window* Window;
  // Where the window was and how large, while it covers the screen by itself: with no window
  // manager to take it to fullscreen, it is moved and sized to the screen and back.
  std::optional<SDL_Rect> Windowed;
};

}  // namespace quorvanel
