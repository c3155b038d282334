// The game in a web page: the page's canvas, its key and focus events, the Gamepad API, Web
// Audio, a 50 ms tick on the browser's animation frames, and the progress file in IndexedDB.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/json_writer.h"
#include "files/model_dump.h"
#include "platform/frame_clock.h"
#include "platform/web/web_input.h"
#include "platform/web/web_pad.h"
#include "platform/web/web_sound.h"
#include "platform/web/web_surface.h"
#include "shell/form.h"
#include "shell/progress_file.h"

namespace quorvanel {
namespace {

constexpr int64_t TickMicros = 50'000;
// IndexedDB is mounted here; the progress file keeps the desktop game's name.
constexpr const char* ProgressDir = "/progress";
constexpr const char* ProgressPath = "/progress/quorvanel.dat";

struct TWebOptions {
  std::optional<uint32_t> Seed;
  // The page's ticks are run by whoever drives it (a test), not by the clock.
  bool Stepped = false;
};

class TWebGame;

// clang-format off
EM_JS(void, WebMountProgress, (TWebGame* game, const char* dir), {
  var path = UTF8ToString(dir);
  try {
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    console.warn('progress is not kept: ' + e);
    Module._quorvanel_loaded(game, 0);
    return;
  }
  FS.syncfs(true, function(error) {
    if (error) console.warn('cannot read progress: ' + error);
    Module._quorvanel_loaded(game, error ? 0 : 1);
  });
});

EM_JS(void, WebStoreProgress, (TWebGame* game), {
  FS.syncfs(false, function(error) {
    if (error) console.warn('cannot save progress: ' + error);
    Module._quorvanel_stored(game, error ? 0 : 1);
  });
});

EM_JS(int, WebHasFocus, (), {
  return document.hasFocus() ? 1 : 0;
});

EM_JS(void, WebAnnounce, (TWebGame* game, int stepped), {
  if (Module.onQuorvanelReady) Module.onQuorvanelReady(game, stepped !== 0);
});
// clang-format on

// The identity of the file at a path: a save writes a new file and renames it over the old one,
// so each save leaves a new inode.
std::optional<ino_t> FileIdentity(const char* path) {
  struct stat info {};
  if (::stat(path, &info) != 0) return std::nullopt;
  return info.st_ino;
}

class TWebGame {
 public:
  explicit TWebGame(const TWebOptions& options) : Options(options) {
    Sound.Recording = Options.Stepped;
  }

  void Start() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &OnFocus);
    Focused = WebHasFocus() != 0;
    Pad.SetFocused(Focused);
    // The form is made once the stored progress is in the file system.
    WebMountProgress(this, ProgressDir);
  }

  void Loaded(bool ok) {
    ProgressKept = ok;
    Form = std::make_unique<TForm1>(Pad, Sound, Surface, ProgressPath, Options.Seed);
    Form->FormCreate();
    SavedFile = FileIdentity(ProgressPath);
    if (!Options.Stepped) emscripten_set_main_loop_arg(&OnAnimationFrame, this, 0, 0);
    WebAnnounce(this, Options.Stepped ? 1 : 0);
  }

  void Stored(bool ok) {
    Storing = false;
    StoreFailed = !ok;
    if (StoreAgain) StoreProgress();
  }

  // One tick, as the desktop's timer runs it, then the progress kept if the tick saved it.
  void Tick() {
    ++Ticks;
    Sound.Tick = Ticks;
    Form->Timer1Timer();
    const std::optional<ino_t> file = FileIdentity(ProgressPath);
    if (file != SavedFile) {
      SavedFile = file;
      StoreProgress();
    }
  }

  bool Ready() const { return Form != nullptr; }
  bool Stepped() const { return Options.Stepped; }
  bool StoreIdle() const { return !Storing && !StoreAgain && !StoreFailed; }
  TForm1& Game() { return *Form; }
  TWebSound& Audio() { return Sound; }
  int64_t TickCount() const { return Ticks; }
  bool Kept() const { return ProgressKept; }

  // Writes a progress record as a finished game would, and keeps it; the game reads it on the
  // next load of the page.
  bool PutProgress(const TProgressBytes& bytes) {
    if (!WriteProgressFile(ProgressPath, DecodeProgress(bytes), std::cerr)) return false;
    SavedFile = FileIdentity(ProgressPath);
    StoreProgress();
    return true;
  }

  // Scratch text handed to the page by the test hooks; valid until the next hook call.
  std::string Reply;

 private:
  void StoreProgress() {
    if (!ProgressKept) return;
    if (Storing) {
      StoreAgain = true;
      return;
    }
    Storing = true;
    StoreAgain = false;
    WebStoreProgress(this);
  }

  void Frame() {
    const int64_t now = static_cast<int64_t>(emscripten_get_now() * 1000.0);
    if (!Clock) Clock.emplace(now, TickMicros);
    if (!Clock->Due(now)) return;
    Tick();
    Clock->Advance(now);
  }

  static void OnAnimationFrame(void* game) { static_cast<TWebGame*>(game)->Frame(); }

  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    auto& game = *static_cast<TWebGame*>(data);
    const int code = WebPadCode(event->code);
    if (!game.Focused || !game.Ready()) return code != 0;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
      game.Sound.Unlock();
      if (code != 0) game.Pad.KeyDown(code);
      game.Form->FormKeyDown();
    } else {
      if (code != 0) game.Pad.KeyUp(code);
      game.Form->FormKeyUp();
    }
    // The game's keys must not also scroll the page.
    return code != 0;
  }

  static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* data) {
    auto& game = *static_cast<TWebGame*>(data);
    game.Focused = type == EMSCRIPTEN_EVENT_FOCUS;
    // The releases of keys held now go elsewhere.
    if (!game.Focused) game.Pad.ReleaseKeys();
    game.Pad.SetFocused(game.Focused);
    return false;
  }

  TWebOptions Options;
  TWebPad Pad;
  TWebSound Sound;
  TWebSurface Surface;
  std::unique_ptr<TForm1> Form;
  std::optional<TFrameClock> Clock;
  int64_t Ticks = 0;
  bool Focused = false;
  bool ProgressKept = false;
  bool Storing = false;
  bool StoreAgain = false;
  bool StoreFailed = false;
  std::optional<ino_t> SavedFile;
};

// The page passes its query as arguments: --seed N fixes the generator, --stepped hands the
// ticks to the page. Anything else is reported and ignored, so a bad link still plays.
TWebOptions ParseOptions(int argc, char** argv) {
  TWebOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--stepped") {
      options.Stepped = true;
    } else if (arg == "--seed" && i + 1 < argc) {
      const std::string_view text = argv[++i];
      uint32_t seed = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
      if (error == std::errc{} && end == text.data() + text.size() && !text.empty()) {
        options.Seed = seed;
      } else {
        std::cerr << "ignoring the bad seed '" << text << "'\n";
      }
    } else {
      std::cerr << "ignoring the argument '" << arg << "'\n";
    }
  }
  return options;
}

std::string HexOf(const std::string& bytes) {
  constexpr char Digits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    hex += Digits[byte >> 4];
    hex += Digits[byte & 15];
  }
  return hex;
}

// The bytes of exactly 2 * size hex digits, or nothing.
template <std::size_t Size>
std::optional<std::array<uint8_t, Size>> BytesOfHex(std::string_view hex) {
  if (hex.size() != 2 * Size) return std::nullopt;
  std::array<uint8_t, Size> bytes{};
  for (std::size_t i = 0; i < Size; ++i) {
    const auto [end, error] =
        std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, bytes[i], 16);
    if (error != std::errc{} || end != hex.data() + 2 * i + 2) return std::nullopt;
  }
  return bytes;
}

}  // namespace
}  // namespace quorvanel

using quorvanel::TWebGame;

// Called back by the page; the game pointer is the one main handed it.
extern "C" {

EMSCRIPTEN_KEEPALIVE void quorvanel_loaded(TWebGame* game, int ok) {
  game->Loaded(ok != 0);
}

EMSCRIPTEN_KEEPALIVE void quorvanel_stored(TWebGame* game, int ok) {
  game->Stored(ok != 0);
}

// The hooks below drive a stepped page only: a playing page's ticks belong to its clock.

// Runs that many ticks; false when the page is not stepped or not ready.
EMSCRIPTEN_KEEPALIVE int quorvanel_step(TWebGame* game, int count) {
  if (!game->Stepped() || !game->Ready()) return 0;
  for (int i = 0; i < count; ++i) game->Tick();
  return 1;
}

// As the headless runner's seed command: the generator's state from the next draw on.
EMSCRIPTEN_KEEPALIVE int quorvanel_set_seed(TWebGame* game, uint32_t seed) {
  if (!game->Stepped() || !game->Ready()) return 0;
  game->Game().Rng.Seed = seed;
  return 1;
}

// The generator's state, as the runner's dump gives it.
EMSCRIPTEN_KEEPALIVE double quorvanel_seed(TWebGame* game) {
  if (!game->Ready()) return -1;
  return static_cast<double>(game->Game().Rng.Seed);
}

// Puts a progress record (109 bytes in hex) in place of the stored one, for the next load of the
// page: a test starts a later mission this way. False when the page is not stepped, the record
// is malformed or it cannot be written.
EMSCRIPTEN_KEEPALIVE int quorvanel_put_progress(TWebGame* game, const char* hex) {
  if (!game->Stepped() || !game->Ready()) return 0;
  const auto bytes = quorvanel::BytesOfHex<quorvanel::ProgressFileSize>(hex);
  return bytes && game->PutProgress(*bytes) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double quorvanel_ticks(TWebGame* game) {
  return static_cast<double>(game->TickCount());
}

// The cues since the last call as JSON, [tick, "play" | "stop", wave] each, as the runner dumps
// them.
EMSCRIPTEN_KEEPALIVE const char* quorvanel_cues(TWebGame* game) {
  std::string& json = game->Reply;
  json = "[";
  for (const quorvanel::TWebCue& cue : game->Audio().Cues) {
    if (json.size() > 1) json += ",";
    json += "[" + std::to_string(cue.Tick) + ",\"" + (cue.Play ? "play" : "stop") + "\",\"" +
            cue.Wave + "\"]";
  }
  json += "]";
  game->Audio().Cues.clear();
  return json.c_str();
}

// The game's models as the runner's dump has them (its state, messageLines, workers, enemies,
// battleLog, and the maze when asked for: it is large), without the tick, the generator and the
// cues, which have hooks of their own.
EMSCRIPTEN_KEEPALIVE const char* quorvanel_models(TWebGame* game, int withMaze) {
  quorvanel::TJsonWriter json;
  json.BeginObject();
  if (game->Ready()) {
    const quorvanel::TForm1& form = game->Game();
    json.Key("state").BeginObject();
    quorvanel::DumpState(json, form.State);
    json.EndObject();
    json.Key("messageLines").Values(form.State.MessageLines);
    if (withMaze != 0 && form.Maze) quorvanel::DumpMaze(json.Key("maze"), *form.Maze);
    if (form.Workers) quorvanel::DumpWorkers(json.Key("workers"), *form.Workers);
    if (form.Enemies) quorvanel::DumpEnemies(json.Key("enemies"), *form.Enemies);
    json.Key("battleLog").BeginArray();
    if (form.BattleLog) {
      for (const std::string& line : *form.BattleLog) json.Value(line);
    }
    json.EndArray();
  }
  json.EndObject();
  game->Reply = json.Text();
  return game->Reply.c_str();
}

// The progress file's bytes in hex, empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* quorvanel_progress(TWebGame* game) {
  std::ifstream file(quorvanel::ProgressPath, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  game->Reply = quorvanel::HexOf(bytes);
  return game->Reply.c_str();
}

// 1 once every save has reached IndexedDB, 0 while one is on its way or the last one failed.
EMSCRIPTEN_KEEPALIVE int quorvanel_stored_all(TWebGame* game) {
  return game->Kept() && game->StoreIdle() ? 1 : 0;
}

}  // extern "C"

int main(int argc, char** argv) {
  // The game lives as long as the page: main returns to the browser's event loop at once.
  auto* game = new TWebGame(quorvanel::ParseOptions(argc, argv));
  game->Start();
  return 0;
}
