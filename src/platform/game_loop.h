#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/game_session.h"
#include "platform/game_window.h"
#include "platform/still_game.h"
#include "platform/window_surface.h"
#include "shell/game.h"
#include "shell/help_keys.h"
#include "shell/key_pad.h"

namespace quorvanel {

// The window's ticks and events: a tick every TickMicros, the keys to the pad (or, in a
// replay, the recorded ones), focus, fullscreen, screenshots and the help, until the window is
// closed. While the help is open no tick runs and the loop only waits for events.
class TGameLoop {
 public:
  TGameLoop(SDL_Window* window, TKeyPad& pad, TWindowSurface& surface, TGame& game,
            TSession& session)
      : Window(window),
        Pad(pad),
        Surface(surface),
        Game(game),
        Session(session),
        Fullscreen(window) {}

  // The first tick runs at once, so that its frame shows as soon as the window does; what
  // would hold that frame up (sound, controllers) is started by startDevices right after it,
  // and the ticks go on from the first one's time.
  void Run(const std::function<void()>& startDevices);

  // Tells the player something the game's screen does not: on standard error, where a desktop
  // session's journal keeps it, and for NoticeMicros over the bottom of the window.
  void Notify(const std::string& message);
  // The same for a message already on standard error.
  void ShowNotice(const std::string& message);
  // F2 switches the language from the next frame on, noted in a recording and kept in the
  // settings file (none: not kept); without this F2 goes to the pad like any other key.
  void SwitchLanguageOnF2(std::optional<std::filesystem::path> settingsPath) {
    LanguageKey = true;
    SettingsPath = std::move(settingsPath);
  }
  // F1 goes to the pad like any other key, not to the help (keys.conf gave it to an entry).
  void GiveF1ToThePad() { HelpKey = false; }
  // While the game stands still the loop waits for events instead of ticking.
  void WatchStillness(TStillGame& still) { Still = &still; }

 private:
  void Tick();
  bool ReplayOver();
  void Handle(const SDL_Event& event);
  void HandleWindow(const SDL_WindowEvent& event);
  bool HandleWindowKey(const SDL_KeyboardEvent& event);
  bool HandleHelpKey(const SDL_KeyboardEvent& event);
  void TakeScreenshot();
  // Puts the frame on screen again between ticks, for a notice that comes or goes while none
  // runs (a finished replay, a frame the recording could not draw).
  void Refresh();
  void ExpireNotice(int64_t now);
  // How long the loop may wait for an event, in milliseconds, at most wait.
  int NoticeWait(int64_t now, int wait) const;
  void SwitchLanguage();
  void HandleKey(const SDL_KeyboardEvent& event);

  SDL_Window* Window;
  TKeyPad& Pad;
  TWindowSurface& Surface;
  TGame& Game;
  TSession& Session;
  TFullscreenSwitch Fullscreen;
  TStillGame* Still = nullptr;
  bool Running = true;
  bool Focused = false;
  bool ReplayEndTold = false;
  bool Ticked = false;
  // When the notice shown goes.
  std::optional<int64_t> NoticeUntil;
  bool LanguageKey = false;
  std::optional<std::filesystem::path> SettingsPath;
  bool HelpKey = true;
  THelpKeys HelpKeys;
};

}  // namespace quorvanel
