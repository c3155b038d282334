// The game in its window: SDL video, keyboard and controller, SDL_mixer sound, a 50 ms tick.
#include <SDL.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <string>

#include "platform/deferred_sound.h"
#include "platform/display_loss.h"
#include "platform/frame_clock.h"
#include "platform/game_window.h"
#include "platform/mixer_sound.h"
#include "platform/scan_map.h"
#include "platform/sdl_pad.h"
#include "platform/window_surface.h"
#include "shell/form.h"
#include "shell/progress_place.h"

namespace quorvanel {
namespace {

constexpr int64_t TickMicros = 50'000;

static_assert(SDL_SCANCODE_1 == 30 && SDL_SCANCODE_0 == 39 && SDL_SCANCODE_RIGHT == 79 &&
                  SDL_SCANCODE_UP == 82 && SDL_SCANCODE_KP_1 == 89 && SDL_SCANCODE_KP_0 == 98,
              "SDL scancodes are the USB HID usages the scan map is written in");

int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

class TGameLoop {
 public:
  TGameLoop(SDL_Window* window, TSdlPad& pad, TWindowSurface& surface, TForm1& form)
      : Window(window), Pad(pad), Surface(surface), Form(form) {}

  // The first tick runs at once, so that its frame shows as soon as the window does; what
  // would hold that frame up (sound, controllers) is started by startDevices right after it,
  // and the ticks go on from the first one's time.
  template <typename TStartDevices>
  void Run(TStartDevices startDevices) {
    Focused = (SDL_GetWindowFlags(Window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    Pad.SetFocused(Focused);
    TFrameClock clock(NowMicros(), TickMicros);
    Form.Timer1Timer();
    startDevices();
    while (Running) {
      const int64_t now = NowMicros();
      if (clock.Due(now)) {
        Form.Timer1Timer();
        clock.Advance(now);
        continue;
      }
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, clock.WaitMillis(now)) == 0) continue;
      Handle(event);
      while (Running && SDL_PollEvent(&event) != 0) Handle(event);
    }
  }

 private:
  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        Running = false;
        break;
      case SDL_WINDOWEVENT:
        HandleWindow(event.window);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        HandleKey(event.key);
        break;
      default:
        break;
    }
  }

  void HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_CLOSE:
        Running = false;
        break;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The frame on screen may be gone; the next tick sends it again even if unchanged.
        Surface.Invalidate();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        Focused = true;
        Pad.SetFocused(true);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        // The releases of keys held now will go to another window.
        Focused = false;
        Pad.ReleaseKeys();
        Pad.SetFocused(false);
        break;
      default:
        break;
    }
  }

  void HandleKey(const SDL_KeyboardEvent& event) {
    if (!Focused) return;
    const int code = PadScanCode(event.keysym.scancode);
    if (event.type == SDL_KEYDOWN) {
      if (code != 0) Pad.KeyDown(code);
      Form.FormKeyDown();
    } else {
      if (code != 0) Pad.KeyUp(code);
      Form.FormKeyUp();
    }
  }

  SDL_Window* Window;
  TSdlPad& Pad;
  TWindowSurface& Surface;
  TForm1& Form;
  bool Running = true;
  bool Focused = false;
};

int RunGame() {
  std::string whyNot;
  SDL_Window* window = OpenGameWindow(whyNot);
  if (window == nullptr) {
    std::cerr << "cannot open a window: " << whyNot << "\n";
    return 1;
  }
  ExitOnLostDisplay(window);
  const std::filesystem::path progressPath = ProgressPathOfThisGame();
  MakeProgressFolder(progressPath);
  {
    // Declared first so that it outlives the stand-in that forwards the game's cues to it.
    std::optional<TMixerSound> mixer;
    TDeferredSound sound;
    TSdlPad pad;
    TWindowSurface surface(window);
    TForm1 form(pad, sound, surface, progressPath);
    form.FormCreate();
    TGameLoop loop(window, pad, surface, form);
    loop.Run([&] {
      mixer.emplace(std::cerr);
      sound.Attach(*mixer);
      pad.StartController();
    });
    // Closing the window ends the game where it stands: nothing is saved.
    form.FormDestroy();
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace
}  // namespace quorvanel

int main() {
  return quorvanel::RunGame();
}
