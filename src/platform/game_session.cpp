#include "platform/game_session.h"

#include <SDL.h>
#include <stdlib.h>

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "files/progress_store.h"
#include "platform/deferred_sound.h"
#include "platform/display_loss.h"
#include "platform/game_loop.h"
#include "platform/game_window.h"
#include "platform/mixer_sound.h"
#include "shell/game.h"
#include "shell/key_bindings.h"
#include "shell/player_folders.h"
#include "shell/progress_place.h"

namespace quorvanel {

bool TSessionSurface::CanDraw() {
  WindowCanDraw = Window.CanDraw();
  if (Session.Replay != nullptr) return Session.Replay->Drawable();
  if (WindowCanDraw != Last) {
    Last = WindowCanDraw;
    Session.Note(TRecordedKind::Drawable, WindowCanDraw ? 1 : 0);
  }
  return WindowCanDraw;
}

void TSessionPad::PollController() {
  TSdlPad::PollController();
  if (ControllerState() == Last) return;
  Last = ControllerState();
  Session.Note(TRecordedKind::Controller, 0, Last);
}

void TCueTee::Play(TWave wave) {
  if (Keep) Cues.push_back({Session.Ticks + 1, true, std::string(WaveName(wave))});
  Sound.Play(wave);
}

void TCueTee::Stop(TWave wave) {
  if (Keep) Cues.push_back({Session.Ticks + 1, false, std::string(WaveName(wave))});
  Sound.Stop(wave);
}

TScratchFolder::TScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvanel-replay-XXXXXX");
  if (mkdtemp(pattern.data()) != nullptr) Path = pattern;
}

TScratchFolder::~TScratchFolder() {
  std::error_code error;
  if (!Path.empty()) std::filesystem::remove_all(Path, error);
}

namespace {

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

// The recorded game to play again, read whole; false once the reason is told.
bool ReadReplay(const std::filesystem::path& path, TRecording& replayed) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::cerr << "quorvanel: cannot read " << path.string() << "\n";
    return false;
  }
  if (const auto problem = ReadRecording(file, replayed)) {
    std::cerr << "quorvanel: cannot replay " << path.string() << ": " << *problem << "\n";
    return false;
  }
  return true;
}

// The game as it ended, as the runner dumps it; false once the failure is told.
bool WriteDump(const std::filesystem::path& path, const TGame& game, int64_t ticks,
               std::span<const TCue> cues) {
  std::ofstream dump(path, std::ios::binary | std::ios::trunc);
  dump << DumpGame(game, ticks, cues) << "\n";
  if (!dump) {
    std::cerr << "quorvanel: cannot write " << path.string() << "\n";
    return false;
  }
  return true;
}

// One game in an open window, to the window's close; the exit status.
int PlayInWindow(SDL_Window* window, const TGameOptions& options, const TRecording& replayed,
                 std::ofstream& recordFile) {
  int status = 0;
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
  // A second game on the same record plays, but only the first one keeps what it did.
  if (!options.Replay) store.HoldForThisGame();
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
  if (options.Dump && !WriteDump(*options.Dump, game, session.Ticks, sound.Cues)) status = 1;
  // Closing the window ends the game where it stands: nothing is saved.
  return status;
}

}  // namespace

int RunGame(const TGameOptions& options) {
  TRecording replayed;
  if (options.Replay && !ReadReplay(*options.Replay, replayed)) return 1;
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
  const int status = PlayInWindow(window, options, replayed, recordFile);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace quorvanel
