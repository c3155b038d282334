#include "platform/game_loop.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

#include "files/player_folders.h"
#include "files/screenshot.h"
#include "platform/frame_clock.h"
#include "platform/game_window.h"
#include "platform/scan_map.h"
#include "platform/settings_file.h"
#include "platform/window_notice.h"
#include "view/narration_texts.h"

namespace quorvanel {
namespace {

static_assert(SDL_SCANCODE_1 == 30 && SDL_SCANCODE_0 == 39 && SDL_SCANCODE_RIGHT == 79 &&
                  SDL_SCANCODE_UP == 82 && SDL_SCANCODE_KP_1 == 89 && SDL_SCANCODE_KP_0 == 98 &&
                  SDL_SCANCODE_A == 4 && SDL_SCANCODE_LCTRL == 224,
              "SDL scancodes are the USB HID usages the key names are written in");

int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void TGameLoop::Run(const std::function<void()>& startDevices) {
  Focused = (SDL_GetWindowFlags(Window) & SDL_WINDOW_INPUT_FOCUS) != 0;
  if (Link.Replay == nullptr) {
    Pad.SetFocused(Focused);
    Link.Note(TRecordedKind::Focus, Focused ? 1 : 0);
  }
  TFrameClock clock(NowMicros(), TickMicros);
  // A notice from before the start counts its time from the first frame.
  if (NoticeUntil) NoticeUntil = NowMicros() + NoticeMicros;
  Tick();
  Ticked = true;
  startDevices();
  while (Running) {
    if (Session.HelpOpen()) {
      // Nothing runs under the help; a second's wait between checks costs next to nothing.
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, 1000) != 0) {
        Handle(event);
        while (Running && SDL_PollEvent(&event) != 0) Handle(event);
      }
      // What an expose or fullscreen took from the window is sent again.
      if (Surface.CanDraw()) Surface.Present();
      // The game goes on a whole tick after the help, as from a fresh start.
      if (!Session.HelpOpen()) clock = TFrameClock(NowMicros(), TickMicros);
      continue;
    }
    const int64_t now = NowMicros();
    ExpireNotice(now);
    if (!ReplayOver() && clock.Due(now)) {
      Tick();
      clock.Advance(now);
      continue;
    }
    SDL_Event event;
    // A finished replay only waits for the window to be closed, a still game for an event (a
    // tick a second all the same, which finds it still again).
    const bool still = Still != nullptr && Still->Still();
    const int wait = NoticeWait(now, ReplayOver() || still ? 1000 : clock.WaitMillis(now));
    if (SDL_WaitEventTimeout(&event, wait) == 0) continue;
    if (Still != nullptr) Still->Forget();
    Handle(event);
    while (Running && SDL_PollEvent(&event) != 0) Handle(event);
  }
}

// One frame; in a replay the recorded events before it first.
void TGameLoop::Tick() {
  if (Link.Replay != nullptr) {
    Link.Replay->Apply(Session.Ticks, Session.Game, Pad, Session.Language);
  }
  if (ReplayOver()) return;
  if (Still != nullptr) Still->Before(Session.Game);
  Session.Tick();
  PassNarration(true);
  if (Still != nullptr) Still->After(Session.Game);
}

void TGameLoop::Narrate(bool speech, bool captions, bool speechKey,
                        std::function<std::unique_ptr<TSpeaker>()> makeSpeaker) {
  Speaking = speech;
  Captioning = captions;
  SpeechKey = speechKey;
  MakeSpeaker = std::move(makeSpeaker);
  Session.Narrating = Speaking || Captioning;
}

TSpeaker& TGameLoop::Voice() {
  if (!Speaker) Speaker = MakeSpeaker();
  return *Speaker;
}

void TGameLoop::PassNarration(bool tick) {
  if (!Session.Narrating) return;
  const std::vector<TNarratedLine> lines = Session.TakeNarration();
  if (lines.empty()) return;
  if (Speaking && tick) {
    Voice().SayTick(lines, Session.Language, Session.Ticks);
  } else if (Speaking) {
    Voice().Say(lines, Session.Language);
  }
  if (Captioning) {
    if (const auto caption = CaptionOf(lines)) ShowCaption(*caption);
  }
}

void TGameLoop::SwitchSpeech() {
  Speaking = !Speaking;
  // Said in full: "off" is the last word the voice says, and what "on" brings follows it.
  Voice().Announce(
      NarrationText(Session.Language, Speaking ? TNarration::SpeechOn : TNarration::SpeechOff, {}),
      Session.Language);
  // Told where the game stands now, not what changed since the voice last spoke.
  if (Speaking) Session.RestartNarration();
  Session.Narrating = Speaking || Captioning;
  if (!SettingsPath) return;
  if (const auto problem = SaveSpeech(*SettingsPath, Speaking)) {
    std::cerr << "cannot keep the speech setting in " << SettingsPath->string() << ": " << *problem
              << "\n";
  }
}

void TGameLoop::ShowCaption(const std::string& caption) {
  Surface.ShowNotice(caption);
  NoticeUntil = NowMicros() + CaptionMicros;
  if (Ticked) Refresh();
}

void TGameLoop::Notify(const std::string& message) {
  std::cerr << message << "\n";
  ShowNotice(message);
}

void TGameLoop::ShowNotice(const std::string& message) {
  Surface.ShowNotice(message);
  NoticeUntil = NowMicros() + NoticeMicros;
  if (Ticked) Refresh();
}

void TGameLoop::Refresh() {
  if (Surface.CanDraw()) Surface.Present();
}

void TGameLoop::ExpireNotice(int64_t now) {
  if (!NoticeUntil || now < *NoticeUntil) return;
  NoticeUntil.reset();
  Surface.ClearNotice();
  Refresh();
}

int TGameLoop::NoticeWait(int64_t now, int wait) const {
  if (!NoticeUntil) return wait;
  const int64_t left = (*NoticeUntil - now + 999) / 1000;
  return static_cast<int>(std::clamp<int64_t>(left, 0, wait));
}

bool TGameLoop::ReplayOver() {
  if (Link.Replay == nullptr || !Link.Replay->Finished(Session.Ticks)) return false;
  if (!ReplayEndTold) {
    std::cerr << "the replay ended after " << Session.Ticks << " ticks\n";
    ReplayEndTold = true;
  }
  return true;
}

void TGameLoop::Handle(const SDL_Event& event) {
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

void TGameLoop::HandleWindow(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      Running = false;
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The picture on screen may be gone; the next frame is sent whole.
      Surface.Invalidate();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Focused = true;
      if (Link.Replay != nullptr) break;
      Pad.SetFocused(true);
      Link.Note(TRecordedKind::Focus, 1);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The releases of keys held now will go to another window.
      Focused = false;
      if (Link.Replay != nullptr) break;
      Pad.ReleaseKeys();
      Pad.SetFocused(false);
      Link.Note(TRecordedKind::Focus, 0);
      break;
    default:
      break;
  }
}

// Fullscreen and screenshots belong to the window, not to the game.
bool TGameLoop::HandleWindowKey(const SDL_KeyboardEvent& event) {
  const SDL_Scancode key = event.keysym.scancode;
  const bool altEnter =
      (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) && (event.keysym.mod & KMOD_ALT);
  if (key != SDL_SCANCODE_F11 && key != SDL_SCANCODE_F12 &&
      !(altEnter && event.type == SDL_KEYDOWN)) {
    return false;
  }
  if (event.type != SDL_KEYDOWN || event.repeat != 0) return true;
  if (key == SDL_SCANCODE_F12) {
    TakeScreenshot();
  } else {
    Fullscreen.Toggle();
  }
  return true;
}

void TGameLoop::PadKeyChanged(int code, bool down) {
  // Noted after the sample: a controller change that sample found comes first.
  Link.Note(down ? TRecordedKind::KeyDown : TRecordedKind::KeyUp, code);
}

void TGameLoop::LanguageSwitched(TLanguage language) {
  Link.Note(TRecordedKind::Language, LanguageIndex(language));
  if (!SettingsPath) return;
  if (const auto problem = SaveLanguage(*SettingsPath, language)) {
    std::cerr << "cannot keep the language in " << SettingsPath->string() << ": " << *problem
              << "\n";
  }
}

void TGameLoop::TakeScreenshot() {
  const auto folder = PlayerDataFolder();
  if (!folder) {
    Notify(
        "cannot save a screenshot: no data folder (neither XDG_DATA_HOME nor a home folder is "
        "known)");
    return;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  std::ostringstream said;
  SaveScreenshot(Surface.Canvas(), *folder / "screenshots", local, said);
  std::string message = said.str();
  while (!message.empty() && message.back() == '\n') message.pop_back();
  Notify(message);
}

// F5 is the window's, in a replay too, unless keys.conf gave it to the pad.
bool TGameLoop::HandleSpeechKey(const SDL_KeyboardEvent& event) {
  if (event.keysym.scancode != SDL_SCANCODE_F5 || !SpeechKey) return false;
  if (event.type == SDL_KEYDOWN && event.repeat == 0) SwitchSpeech();
  return true;
}

// F1, F2 and Esc are the session's, in a replay too, unless keys.conf gave F1 or F2 to the pad;
// F3 and F4 are while the session narrates.
bool TGameLoop::HandleGameKey(const SDL_KeyboardEvent& event) {
  TGameKey key = TGameKey::Close;
  switch (event.keysym.scancode) {
    case SDL_SCANCODE_F1:
      key = TGameKey::Help;
      break;
    case SDL_SCANCODE_F2:
      key = TGameKey::Language;
      break;
    case SDL_SCANCODE_F3:
      key = TGameKey::Repeat;
      break;
    case SDL_SCANCODE_F4:
      key = TGameKey::Status;
      break;
    case SDL_SCANCODE_ESCAPE:
      break;
    default:
      return false;
  }
  if (!Session.GameKey(key, event.type == SDL_KEYDOWN, event.repeat != 0)) return false;
  // What the repeat and status keys asked for is said at once.
  PassNarration(false);
  if (Surface.CanDraw()) Surface.Present();
  return true;
}

void TGameLoop::HandleKey(const SDL_KeyboardEvent& event) {
  if (!Focused) return;
  if (HandleWindowKey(event)) return;
  if (HandleSpeechKey(event)) return;
  if (HandleGameKey(event)) return;
  // A replay plays the recorded keys only.
  Session.PadKey(PadScanCode(event.keysym.scancode), event.type == SDL_KEYDOWN);
}

}  // namespace quorvanel
