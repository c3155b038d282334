#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/game_session.h"
#include "platform/game_window.h"
#include "platform/speaker.h"
#include "platform/still_game.h"
#include "platform/window_surface.h"
#include "session/session.h"
#include "shell/key_pad.h"

namespace quorvanel {

// The window's ticks and events: a tick every TickMicros, the keys to the session (or, in a
// replay, the recorded ones), focus, fullscreen, screenshots and the help, until the window is
// closed. While the help is open no tick runs and the loop only waits for events.
class TGameLoop : public TSessionEvents {
 public:
  TGameLoop(SDL_Window* window, TKeyPad& pad, TWindowSurface& surface, TSession& session,
            TRecordLink& link)
      : Window(window),
        Pad(pad),
        Surface(surface),
        Session(session),
        Link(link),
        Fullscreen(window) {
    Session.Events = this;
  }
  ~TGameLoop() override { Session.Events = nullptr; }
  TGameLoop(const TGameLoop&) = delete;
  TGameLoop& operator=(const TGameLoop&) = delete;

  // The first tick runs at once, so that its frame shows as soon as the window does; what
  // would hold that frame up (sound, controllers) is started by startDevices right after it,
  // and the ticks go on from the first one's time.
  void Run(const std::function<void()>& startDevices);

  // Tells the player something the game's screen does not: on standard error, where a desktop
  // session's journal keeps it, and for NoticeMicros over the bottom of the window.
  void Notify(const std::string& message);
  // The same for a message already on standard error.
  void ShowNotice(const std::string& message);
  // Where a switch of the language or of the speech is kept (none: not kept).
  void KeepLanguageIn(std::optional<std::filesystem::path> settingsPath) {
    SettingsPath = std::move(settingsPath);
  }
  // While the game stands still the loop waits for events instead of ticking.
  void WatchStillness(TStillGame& still) { Still = &still; }
  // The narration spoken and captioned from the first tick on. speechKey: F5 switches the
  // speech (off: keys.conf gave F5 to the pad). makeSpeaker gives the voice when first needed.
  void Narrate(bool speech, bool captions, bool speechKey,
               std::function<std::unique_ptr<TSpeaker>()> makeSpeaker);

  // The session's keys and switches go into the recording; the language into the settings.
  void PadKeyChanged(int code, bool down) override;
  void LanguageSwitched(TLanguage language) override;

 private:
  void Tick();
  bool ReplayOver();
  void Handle(const SDL_Event& event);
  void HandleWindow(const SDL_WindowEvent& event);
  bool HandleWindowKey(const SDL_KeyboardEvent& event);
  bool HandleGameKey(const SDL_KeyboardEvent& event);
  void TakeScreenshot();
  // Puts the frame on screen again between ticks, for a notice that comes or goes while none
  // runs (a finished replay, a frame the recording could not draw).
  void Refresh();
  void ExpireNotice(int64_t now);
  // How long the loop may wait for an event, in milliseconds, at most wait.
  int NoticeWait(int64_t now, int wait) const;
  void HandleKey(const SDL_KeyboardEvent& event);
  bool HandleSpeechKey(const SDL_KeyboardEvent& event);
  // The lines the session narrated since it was last asked (after a tick, or a key): to the
  // voice and the captions.
  void PassNarration(bool tick);
  void SwitchSpeech();
  TSpeaker& Voice();
  void ShowCaption(const std::string& caption);

  SDL_Window* Window;
  TKeyPad& Pad;
  TWindowSurface& Surface;
  TSession& Session;
  TRecordLink& Link;
  TFullscreenSwitch Fullscreen;
  TStillGame* Still = nullptr;
  bool Running = true;
  bool Focused = false;
  bool ReplayEndTold = false;
  bool Ticked = false;
  // When the notice shown goes.
  std::optional<int64_t> NoticeUntil;
  std::optional<std::filesystem::path> SettingsPath;
  bool Speaking = false;
  bool Captioning = false;
  bool SpeechKey = false;
  std::function<std::unique_ptr<TSpeaker>()> MakeSpeaker;
  std::unique_ptr<TSpeaker> Speaker;
};

}  // namespace quorvanel
