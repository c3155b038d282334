// The game in its window: SDL video, keyboard and controller, SDL_mixer sound, a 50 ms tick.
#include <SDL.h>
#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "files/game_dump.h"
#include "files/progress_store.h"
#include "files/recording.h"
#include "files/screenshot.h"
#include "platform/deferred_sound.h"
#include "platform/display_loss.h"
#include "platform/frame_clock.h"
#include "platform/game_options.h"
#include "platform/game_window.h"
#include "platform/mixer_sound.h"
#include "platform/scan_map.h"
#include "platform/sdl_pad.h"
#include "platform/window_surface.h"
#include "shell/game.h"
#include "shell/key_bindings.h"
#include "shell/player_folders.h"
#include "shell/progress_place.h"

namespace quorvanel {
namespace {

constexpr int64_t TickMicros = 50'000;

static_assert(SDL_SCANCODE_1 == 30 && SDL_SCANCODE_0 == 39 && SDL_SCANCODE_RIGHT == 79 &&
                  SDL_SCANCODE_UP == 82 && SDL_SCANCODE_KP_1 == 89 && SDL_SCANCODE_KP_0 == 98 &&
                  SDL_SCANCODE_A == 4 && SDL_SCANCODE_LCTRL == 224,
              "SDL scancodes are the USB HID usages the key names are written in");

int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// What ties a game to a recording being written or replayed: the frames run so far, and where
// the outside events go or come from.
struct TSession {
  int64_t Ticks = 0;
  TRecordingWriter* Recorder = nullptr;
  TReplayCursor* Replay = nullptr;

  void Note(TRecordedKind kind, int value, const TKeyPad::TController& controller = {}) {
    if (Recorder != nullptr) Recorder->Write({Ticks, kind, value, controller});
  }
};

// The window's surface as the game sees it: in a replay drawable when the recorded game could
// draw, whatever the window says, and in a recording noting each change.
class TSessionSurface : public TSurface {
 public:
  TSessionSurface(TWindowSurface& window, TSession& session) : Window(window), Session(session) {}

  bool CanDraw() override {
    WindowCanDraw = Window.CanDraw();
    if (Session.Replay != nullptr) return Session.Replay->Drawable();
    if (WindowCanDraw != Last) {
      Last = WindowCanDraw;
      Session.Note(TRecordedKind::Drawable, WindowCanDraw ? 1 : 0);
    }
    return WindowCanDraw;
  }
  TCanvas& Canvas() override { return Window.Canvas(); }
  void Present() override {
    if (WindowCanDraw) Window.Present();
  }

 private:
  TWindowSurface& Window;
  TSession& Session;
  bool WindowCanDraw = false;
  bool Last = true;
};

// The SDL pad, noting in a recording each change of the controller as the game reads it.
class TSessionPad : public TSdlPad {
 public:
  explicit TSessionPad(TSession& session) : Session(session) {}

  void PollController() override {
    TSdlPad::PollController();
    if (ControllerState() == Last) return;
    Last = ControllerState();
    Session.Note(TRecordedKind::Controller, 0, Last);
  }

 private:
  TSession& Session;
  TController Last;
};

// Passes the cues on and keeps them for the dump, stamped as the headless runner stamps them.
class TCueTee : public TSoundPlayer {
 public:
  // Without keep the cues only pass: a game can run for hours.
  TCueTee(TSoundPlayer& sound, const TSession& session, bool keep)
      : Sound(sound), Session(session), Keep(keep) {}
  void Play(TWave wave) override {
    if (Keep) Cues.push_back({Session.Ticks + 1, true, std::string(WaveName(wave))});
    Sound.Play(wave);
  }
  void Stop(TWave wave) override {
    if (Keep) Cues.push_back({Session.Ticks + 1, false, std::string(WaveName(wave))});
    Sound.Stop(wave);
  }

  std::vector<TCue> Cues;

 private:
  TSoundPlayer& Sound;
  const TSession& Session;
  bool Keep;
};

std::optional<std::filesystem::path> PlayerDataFolder() {
  return DataFolder(getenv("XDG_DATA_HOME"), getenv("HOME"));
}

// The player's key bindings over the defaults; each line that cannot be used is named on
// stderr.
TPadKeys PlayerKeys() {
  TPadKeys keys = DefaultPadKeys();
  const auto folder = ConfigFolder(getenv("XDG_CONFIG_HOME"), getenv("HOME"));
  if (!folder) return keys;
  const std::filesystem::path path = *folder / "keys.conf";
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return keys;
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  if (!file) {
    std::cerr << "cannot read the key bindings in " << path.string() << "; using the defaults\n";
    return keys;
  }
  std::vector<std::string> problems;
  ApplyKeyBindings(text.str(), path.string(), keys, problems);
  for (const std::string& problem : problems) std::cerr << problem << "\n";
  return keys;
}

class TGameLoop {
 public:
  TGameLoop(SDL_Window* window, TKeyPad& pad, TWindowSurface& surface, TGame& game,
            TSession& session)
      : Window(window), Pad(pad), Surface(surface), Game(game), Session(session) {}

  // The first tick runs at once, so that its frame shows as soon as the window does; what
  // would hold that frame up (sound, controllers) is started by startDevices right after it,
  // and the ticks go on from the first one's time.
  template <typename TStartDevices>
  void Run(TStartDevices startDevices) {
    Focused = (SDL_GetWindowFlags(Window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    if (Session.Replay == nullptr) {
      Pad.SetFocused(Focused);
      Session.Note(TRecordedKind::Focus, Focused ? 1 : 0);
    }
    TFrameClock clock(NowMicros(), TickMicros);
    Tick();
    startDevices();
    while (Running) {
      const int64_t now = NowMicros();
      if (!ReplayOver() && clock.Due(now)) {
        Tick();
        clock.Advance(now);
        continue;
      }
      SDL_Event event;
      // A finished replay only waits for the window to be closed.
      const int wait = ReplayOver() ? 1000 : clock.WaitMillis(now);
      if (SDL_WaitEventTimeout(&event, wait) == 0) continue;
      Handle(event);
      while (Running && SDL_PollEvent(&event) != 0) Handle(event);
    }
  }

 private:
  // One frame; in a replay the recorded events before it first.
  void Tick() {
    if (Session.Replay != nullptr) Session.Replay->Apply(Session.Ticks, Game, Pad);
    if (ReplayOver()) return;
    Game.Tick();
    ++Session.Ticks;
  }

  bool ReplayOver() {
    if (Session.Replay == nullptr || !Session.Replay->Finished(Session.Ticks)) return false;
    if (!ReplayEndTold) {
      std::cerr << "the replay ended after " << Session.Ticks << " ticks\n";
      ReplayEndTold = true;
    }
    return true;
  }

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
        // The picture on screen may be gone; the next frame is sent whole.
        Surface.Invalidate();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        Focused = true;
        if (Session.Replay != nullptr) break;
        Pad.SetFocused(true);
        Session.Note(TRecordedKind::Focus, 1);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        // The releases of keys held now will go to another window.
        Focused = false;
        if (Session.Replay != nullptr) break;
        Pad.ReleaseKeys();
        Pad.SetFocused(false);
        Session.Note(TRecordedKind::Focus, 0);
        break;
      default:
        break;
    }
  }

  // Fullscreen and screenshots belong to the window, not to the game.
  bool HandleWindowKey(const SDL_KeyboardEvent& event) {
    const SDL_Scancode key = event.keysym.scancode;
    const bool altEnter = (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) &&
                          (event.keysym.mod & KMOD_ALT);
    if (key != SDL_SCANCODE_F11 && key != SDL_SCANCODE_F12 &&
        !(altEnter && event.type == SDL_KEYDOWN)) {
      return false;
    }
    if (event.type != SDL_KEYDOWN || event.repeat != 0) return true;
    if (key == SDL_SCANCODE_F12) {
      TakeScreenshot();
    } else {
      ToggleFullscreen(Window);
    }
    return true;
  }

  void TakeScreenshot() {
    const auto folder = PlayerDataFolder();
    if (!folder) {
      std::cerr << "cannot save a screenshot: neither XDG_DATA_HOME nor HOME is set\n";
      return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    SaveScreenshot(Surface.Canvas(), *folder / "screenshots", local, std::cerr);
  }

  void HandleKey(const SDL_KeyboardEvent& event) {
    if (!Focused) return;
    if (HandleWindowKey(event)) return;
    // A replay plays the recorded keys only.
    if (Session.Replay != nullptr) return;
    const int code = PadScanCode(event.keysym.scancode);
    if (event.type == SDL_KEYDOWN) {
      if (code != 0) Pad.KeyDown(code);
      Game.KeyChanged();
      // Noted after the sample: a controller change that sample found comes first.
      Session.Note(TRecordedKind::KeyDown, code);
    } else {
      if (code != 0) Pad.KeyUp(code);
      Game.KeyChanged();
      Session.Note(TRecordedKind::KeyUp, code);
    }
  }

  SDL_Window* Window;
  TKeyPad& Pad;
  TWindowSurface& Surface;
  TGame& Game;
  TSession& Session;
  bool Running = true;
  bool Focused = false;
  bool ReplayEndTold = false;
};

// A folder of the game's own for a replay's progress file, so that replaying a game that ends
// never touches the player's progress; removed again at the end.
class TScratchFolder {
 public:
  TScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvanel-replay-XXXXXX");
    if (mkdtemp(pattern.data()) != nullptr) Path = pattern;
  }
  ~TScratchFolder() {
    std::error_code error;
    if (!Path.empty()) std::filesystem::remove_all(Path, error);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  std::filesystem::path Path;
};

int RunGame(const TGameOptions& options) {
  TRecording replayed;
  if (options.Replay) {
    std::ifstream file(*options.Replay, std::ios::binary);
    if (!file) {
      std::cerr << "quorvanel: cannot read " << options.Replay->string() << "\n";
      return 1;
    }
    if (const auto problem = ReadRecording(file, replayed)) {
      std::cerr << "quorvanel: cannot replay " << options.Replay->string() << ": " << *problem
                << "\n";
      return 1;
    }
  }
  std::ofstream recordFile;
  if (options.Record) {
    recordFile.open(*options.Record, std::ios::binary | std::ios::trunc);
    if (!recordFile) {
      std::cerr << "quorvanel: cannot write " << options.Record->string() << "\n";
      return 1;
    }
  }

  std::string whyNot;
  SDL_Window* window = OpenGameWindow(options.Scale, whyNot);
  if (window == nullptr) {
    std::cerr << "cannot open a window: " << whyNot << "\n";
    return 1;
  }
  ExitOnLostDisplay(window);
  int status = 0;
  {
    TSession session;
    // Declared first so that it outlives the stand-in that forwards the game's cues to it.
    std::optional<TMixerSound> mixer;
    TDeferredSound deferred;
    TCueTee sound(deferred, session, options.Dump.has_value());
    std::optional<TScratchFolder> scratch;
    std::optional<TReplayCursor> replay;
    std::optional<TRecordingWriter> recorder;
    // The controller is part of the recording: a replay does not read one.
    TKeyPad replayPad;
    TSessionPad livePad(session);
    TKeyPad& pad = options.Replay ? replayPad : static_cast<TKeyPad&>(livePad);
    TWindowSurface windowSurface(window);
    TSessionSurface surface(windowSurface, session);
    std::filesystem::path progressPath;
    if (options.Replay) {
      scratch.emplace();
      progressPath = scratch->Path / "quorvanel.dat";
    } else {
      progressPath = ProgressPathOfThisGame();
      MakeProgressFolder(progressPath);
    }
    TFileProgressStore store(progressPath, std::cerr);
    TGame game(pad, sound, surface, store,
               options.Replay ? std::optional<uint32_t>(replayed.Seed) : std::nullopt);
    if (options.Replay) {
      replay.emplace(replayed);
      replay->Begin(game, pad);
      session.Replay = &*replay;
    } else {
      const TPadKeys keys = PlayerKeys();
      AssignPadKeys(keys, pad);
      if (options.Record) {
        TRecording start;
        start.GameVersion = GameVersion();
        start.Seed = game.Rng.Seed;
        start.Progress = game.State.Progress;
        start.Keys = keys;
        recorder.emplace(recordFile, start);
        session.Recorder = &*recorder;
      }
    }
    TGameLoop loop(window, pad, windowSurface, game, session);
    loop.Run([&] {
      mixer.emplace(std::cerr);
      deferred.Attach(*mixer);
      // A replay plays the recorded controller, not one plugged in.
      if (!options.Replay) livePad.StartController();
    });
    if (recorder) {
      recorder->End(session.Ticks);
      if (!recorder->Good()) {
        std::cerr << "quorvanel: the recording " << options.Record->string()
                  << " could not be written whole\n";
        status = 1;
      }
    }
    if (options.Dump) {
      std::ofstream dump(*options.Dump, std::ios::binary | std::ios::trunc);
      dump << DumpGame(game, session.Ticks, sound.Cues) << "\n";
      if (!dump) {
        std::cerr << "quorvanel: cannot write " << options.Dump->string() << "\n";
        status = 1;
      }
    }
    // Closing the window ends the game where it stands: nothing is saved.
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace
}  // namespace quorvanel

int main(int argc, char** argv) {
  using namespace quorvanel;
  TGameOptions options;
  if (const auto problem = ParseGameOptions(argc, argv, options)) {
    std::cerr << "quorvanel: " << *problem << "\n" << GameUsage << "Try 'quorvanel --help'.\n";
    return 2;
  }
  if (options.Help) {
    std::cout << GameUsage << GameHelp;
    return std::cout.flush() ? 0 : 1;
  }
  if (options.Version) {
    std::cout << "Quorvanel " << GameVersion() << "\n";
    return std::cout.flush() ? 0 : 1;
  }
  return RunGame(options);
}
