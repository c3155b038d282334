#include "platform/game_session.h"

#include <SDL.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/asset_ids.h"
#include "core/system_files.h"
#include "core/system_text.h"
#include "files/key_bindings.h"
#include "files/player_folders.h"
#include "files/progress_place.h"
#include "files/progress_store.h"
#include "platform/deferred_sound.h"
#include "platform/display_loss.h"
#include "platform/end_signals.h"
#include "platform/error_log.h"
#include "platform/game_loop.h"
#include "platform/game_window.h"
#include "platform/mixer_sound.h"
#include "platform/record_file.h"
#include "platform/settings_file.h"
#include "platform/speaker.h"
#include "platform/still_game.h"
#include "shell/game.h"

namespace quorvanel {

bool TSessionSurface::CanDraw() {
  WindowCanDraw = Window.CanDraw();
  if (Link.Replay != nullptr) return Link.Replay->Drawable();
  if (WindowCanDraw != Last) {
    Last = WindowCanDraw;
    Link.Note(TRecordedKind::Drawable, WindowCanDraw ? 1 : 0);
  }
  return WindowCanDraw;
}

void TSessionPad::PollController() {
  TSdlPad::PollController();
  if (ControllerState() == Last) return;
  Last = ControllerState();
  Link.Note(TRecordedKind::Controller, 0, Last);
}

void TCueTee::Play(TWave wave) {
  ++Count;
  if (Keep) Cues.push_back({*Link.Ticks + 1, true, std::string(WaveName(wave))});
  Sound.Play(wave);
}

void TCueTee::Stop(TWave wave) {
  ++Count;
  if (Keep) Cues.push_back({*Link.Ticks + 1, false, std::string(WaveName(wave))});
  Sound.Stop(wave);
}

TScratchFolder::TScratchFolder() {
  std::error_code error;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  // A relative TMPDIR would put the scratch wherever the game was started.
  if (error || !temp.is_absolute()) return;
  if (const auto made = MakeTempFolder(temp, "quorvanel-replay-")) Path = *made;
}

TScratchFolder::~TScratchFolder() {
  std::error_code error;
  if (!Path.empty()) std::filesystem::remove_all(Path, error);
}

namespace {

// The player's key bindings over the defaults; each line that cannot be used is named on
// stderr, and notice gets what the window is to show of that.
TPadKeys PlayerKeys(std::string& notice) {
  TPadKeys keys = DefaultPadKeys();
  const auto folder = PlayerConfigFolder();
  if (!folder) return keys;
  const std::filesystem::path path = *folder / "keys.conf";
  const auto fail = [&](const char* why) {
    notice =
        "cannot read the key bindings in " + Utf8OfPath(path) + ": " + why + "; using the defaults";
    std::cerr << notice << "\n";
    return DefaultPadKeys();
  };
  // Non-blocking, so that a pipe in the file's place cannot hold up the start.
  const int fd = OpenPath(path, O_RDONLY | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int openError = errno;
    // Only a file that is there is worth a line: none, or a folder that cannot be looked into,
    // is the usual case of the defaults.
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return keys;
#ifdef _WIN32
    // Windows refuses to open a folder as a file without saying why.
    if (std::filesystem::is_directory(path, error)) return fail(std::strerror(EISDIR));
#endif
    return fail(std::strerror(openError));
  }
  struct stat info {};
  const char* problem = nullptr;
  if (::fstat(fd, &info) != 0) {
    problem = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    problem = std::strerror(EISDIR);
  } else if (!S_ISREG(info.st_mode)) {
    problem = "not a regular file";
  }
  // Read in pieces: the reader keeps at most one line's first bytes, whatever the file holds.
  std::vector<std::string> problems;
  TKeyBindingsReader reader(Utf8OfPath(path), keys, problems);
  std::array<char, 1 << 14> buffer{};
  while (problem == nullptr) {
    const ssize_t got = ::read(fd, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) problem = std::strerror(errno);
    if (got <= 0) break;
    reader.Feed({buffer.data(), static_cast<std::size_t>(got)});
  }
  ::close(fd);
  if (problem != nullptr) return fail(problem);
  reader.Finish();
  for (const std::string& line : problems) std::cerr << line << "\n";
  if (!problems.empty()) {
    notice = problems.front();
    if (problems.size() > 1) notice += " (more on standard error)";
  }
  return keys;
}

// F2's code on the pad: the language key unless the player gave F2 to the pad in keys.conf.
constexpr int LanguageKeyCode = 0x3C;
// F1's, which opens the help on the same terms.
constexpr int HelpKeyCode = 0x3B;
// F5's, which switches the speech on the same terms.
constexpr int SpeechKeyCode = 0x3F;

bool KeysUse(const TPadKeys& keys, int code) {
  for (const auto& slots : keys) {
    if (slots[0] == code || slots[1] == code) return true;
  }
  return false;
}

// The recorded game to play again: checked whole, then `events` left before its first event to
// play them one at a time, so that its length costs no memory; false once the reason is told.
bool ReadReplay(const std::filesystem::path& path, std::ifstream& file, TRecording& replayed,
                std::optional<TRecordingReader>& events) {
  file.open(path, std::ios::binary);
  if (!file) {
    std::cerr << "quorvanel: cannot read " << Utf8OfPath(path) << ": " << std::strerror(errno)
              << "\n";
    return false;
  }
  TRecording again;
  std::optional<std::string> problem = CheckRecording(file, replayed);
  if (!problem) problem = events.emplace(file).ReadStart(again);
  if (problem) {
    std::cerr << "quorvanel: cannot replay " << Utf8OfPath(path) << ": " << *problem << "\n";
    return false;
  }
  return true;
}

// The game as it ended, as the runner dumps it; false once the failure is told.
bool WriteDump(const std::filesystem::path& path, const TSession& session,
               std::span<const TCue> cues) {
  std::ofstream dump(path, std::ios::binary | std::ios::trunc);
  dump << DumpGame(session.Game, session.Language, session.Ticks, cues) << "\n";
  if (!dump) {
    std::cerr << "quorvanel: cannot write " << Utf8OfPath(path) << "\n";
    return false;
  }
  return true;
}

// One game in an open window, to the window's close; the exit status.
int PlayInWindow(SDL_Window* window, const TGameOptions& options, const TRecording& replayed,
                 TRecordingReader* replayEvents, std::ostream& recordFile) {
  int status = 0;
  TRecordLink link;
  // Declared first so that it outlives the stand-in that forwards the game's cues to it.
  std::optional<TMixerSound> mixer;
  TDeferredSound deferred;
  TCueTee sound(deferred, link, options.Dump.has_value());
  std::optional<TScratchFolder> scratch;
  std::optional<TReplayCursor> replay;
  std::optional<TRecordingWriter> recorder;
  // The controller is part of the recording: a replay does not read one.
  TKeyPad replayPad;
  TSessionPad livePad(link);
  TKeyPad& pad = options.Replay ? replayPad : static_cast<TKeyPad&>(livePad);
  TWindowSurface windowSurface(window);
  TSessionSurface surface(windowSurface, link);
  std::filesystem::path progressPath;
  if (options.Replay) {
    scratch.emplace();
    if (!scratch->Path.empty()) progressPath = scratch->Path / "quorvanel.dat";
  } else {
    progressPath = ProgressPathOfThisGame();
    MakeProgressFolder(progressPath);
  }
  // A replay without a scratch folder keeps its saves in memory: any path it could fall back on
  // might be the player's own record.
  TMemoryProgressStore memoryStore;
  std::optional<TFileProgressStore> fileStore;
  if (!progressPath.empty()) fileStore.emplace(progressPath, std::cerr);
  TProgressStore& store = fileStore ? static_cast<TProgressStore&>(*fileStore) : memoryStore;
  std::string keysNotice;
  std::optional<std::filesystem::path> settingsPath;
  bool speechKey = true;
  TSettings settings;
  // A second game on the same record plays, but only the first one keeps what it did.
  if (!options.Replay) fileStore->HoldForThisGame();
  TSession session(pad, sound, surface, store,
                   {options.Replay ? std::optional<uint32_t>(replayed.Seed) : std::nullopt,
                    TLanguage::Japanese});
  link.Ticks = &session.Ticks;
  TGame& game = session.Game;
  if (options.Replay) {
    replay.emplace(replayed, *replayEvents);
    replay->Begin(game, pad);
    link.Replay = &*replay;
    session.Replaying = true;
  } else {
    const TPadKeys keys = PlayerKeys(keysNotice);
    AssignPadKeys(keys, pad);
    settingsPath = PlayerSettingsPath();
    if (settingsPath) ClearKilledSettingsSaves(*settingsPath);
    if (settingsPath) settings = LoadSettings(*settingsPath, std::cerr);
    session.Language = StartLanguage(options.Language, settings.Language);
    session.LanguageKey = !KeysUse(keys, LanguageKeyCode);
    session.HelpKey = !KeysUse(keys, HelpKeyCode);
    speechKey = !KeysUse(keys, SpeechKeyCode);
    if (options.Record) {
      TRecording start;
      start.GameVersion = GameVersion();
      start.Seed = game.Rng.Seed;
      start.Progress = game.State.Progress;
      start.Keys = keys;
      recorder.emplace(recordFile, start);
      link.Recorder = &*recorder;
      // A recording starts in Japanese; a game that does not is told so before its first frame.
      if (session.Language != TLanguage::Japanese) {
        link.Note(TRecordedKind::Language, LanguageIndex(session.Language));
      }
    }
  }
  TGameLoop loop(window, pad, windowSurface, session, link);
  TStillGame still(sound.Count, surface.Painted, pad);
  // A replay runs every recorded tick.
  if (!options.Replay) {
    // SDL's audio subsystem without a device still runs its device watcher, which wakes ten
    // times a second; stopping it waits for that watcher, so it is done where nobody sees it.
    still.OnFirstStill = [&mixer] {
      if (mixer) mixer->StopUnusedDevice();
    };
    loop.WatchStillness(still);
  }
  if (!keysNotice.empty()) loop.ShowNotice(keysNotice);
  // The later notice stands: a game that will not save matters more than a key binding.
  if (fileStore && !fileStore->LockRefusal().empty()) loop.ShowNotice(fileStore->LockRefusal());
  loop.KeepLanguageIn(settingsPath);
  // A replay keeps the player's settings out of its game, and so out of what it says: only the
  // command line switches its narration on.
  loop.Narrate(options.Speech || settings.Speech.value_or(false),
               options.Captions || settings.Captions.value_or(false), speechKey,
               [] { return MakeSystemSpeaker(std::cerr); });
  loop.Run([&] {
    mixer.emplace(std::cerr);
    deferred.Attach(*mixer);
    // A replay plays the recorded controller, not one plugged in.
    if (!options.Replay) livePad.StartController();
  });
  if (recorder) {
    recorder->End(session.Ticks);
    if (!recorder->Good()) {
      std::cerr << "quorvanel: the recording " << Utf8OfPath(*options.Record)
                << " could not be written whole\n";
      status = 1;
    } else if (recorder->Full()) {
      std::cerr << "quorvanel: the recording " << Utf8OfPath(*options.Record)
                << " holds only the first week of play\n";
    }
  }
  // Only a file changed since it was checked stops a replay early.
  if (replay && replay->Problem()) {
    std::cerr << "quorvanel: cannot replay " << Utf8OfPath(*options.Replay) << ": "
              << *replay->Problem() << "\n";
    status = 1;
  }
  if (options.Dump && !WriteDump(*options.Dump, session, sound.Cues)) status = 1;
  // Closing the window ends the game where it stands: nothing is saved.
  return status;
}

}  // namespace

int RunGame(const TGameOptions& options) {
  TRecording replayed;
  std::ifstream replayFile;
  std::optional<TRecordingReader> replayEvents;
  if (options.Replay && !ReadReplay(*options.Replay, replayFile, replayed, replayEvents)) return 1;
  TRecordFile recordFile;
  if (options.Record) {
    if (const auto reason = recordFile.Open(*options.Record)) {
      std::cerr << "quorvanel: cannot write " << Utf8OfPath(*options.Record) << ": " << *reason
                << "\n";
      return 1;
    }
  }

  std::string whyNot;
  SDL_Window* window = OpenGameWindow(options.Scale, whyNot);
  if (window == nullptr) {
    std::cerr << "cannot open a window: " << whyNot << "\n";
#ifdef _WIN32
    // Without a console, the log alone would leave the player wondering; the box speaks the
    // language the game would have (its lines were said on the way to the log already).
    std::optional<TLanguage> saved;
    if (const auto settingsPath = PlayerSettingsPath(); settingsPath && !options.Language) {
      std::ostringstream unheard;
      saved = LoadSettings(*settingsPath, unheard).Language;
    }
    ShowStartError(NoWindowText(StartLanguage(options.Language, saved), whyNot));
#endif
    return 1;
  }
  ExitOnLostDisplay(window);
  EndOnHangUpAndQuit();
  if (options.Record) {
    if (const auto reason = recordFile.Start()) {
      std::cerr << "quorvanel: cannot write " << Utf8OfPath(*options.Record) << ": " << *reason
                << "\n";
      SDL_DestroyWindow(window);
      SDL_Quit();
      return 1;
    }
  }
  const int status = PlayInWindow(window, options, replayed,
                                  replayEvents ? &*replayEvents : nullptr, recordFile.Out);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace quorvanel
