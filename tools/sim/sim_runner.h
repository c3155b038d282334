#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "files/progress_store.h"
#include "script_parser.h"
#include "session/session.h"
#include "shell/game.h"
#include "shell/key_pad.h"
#include "sim_devices.h"

namespace quorvanel {

struct TSimOptions {
  uint32_t Seed = 0;
  std::filesystem::path OutDir = ".";
  // Empty: OutDir / "quorvanel.dat".
  std::filesystem::path ProgressPath;
  // Paint only the frames a shot shows (and those it shows through): a run's dumps and shots
  // are the same either way, without the cost of frames nobody sees. Tests that read the
  // surface after each tick leave it off.
  bool PaintForShotsOnly = false;
  // The language of the shown and dumped texts at the start; the script's `f2` switches it.
  TLanguage Language = TLanguage::Japanese;
  // Where each narrated tick goes as one line (README.md); none: nothing is narrated.
  std::ostream* Narration = nullptr;
};

// Where the game's models and the pad stand at a moment: enough to go back there and play on
// from the same state and draws. The surface is not kept; the next frame after going back is
// painted whole.
struct TSimSnapshot {
  TGameState State;
  TRandom Rng;
  TMazeInfo Maze;
  TPlayer Workers;
  TNowEnemys Enemies;
  TStringList BattleLog;
  TKeyPad Pad;
};

// The whole game headless: a scripted pad, a recording sound player and an in-memory surface,
// driven one script line at a time.
class TSimRunner {
 public:
  explicit TSimRunner(const TSimOptions& options);
  TSimRunner(const TSimRunner&) = delete;
  TSimRunner& operator=(const TSimRunner&) = delete;

  // Runs one script line; an error message if the line is not understood or cannot be done.
  std::optional<std::string> RunLine(std::string_view line);
  // Runs every line, stopping at the first error, which is reported as "line N: ...".
  bool RunScript(std::istream& script, std::ostream& errors);

  // One game tick, with the surface drawable or not; while the help is open nothing runs and
  // nothing is counted.
  void Tick(bool drawable = true);
  // The dump object; cues are those since the previous dump, which are then let go.
  std::string Dump();
  // Writes the narration still held for the last tick; the runner's end calls it.
  void FlushNarration();

  TSimSnapshot Snapshot() const;
  // Back to a snapshot; the tick count, the cues and the output folder are the caller's to set.
  void Restore(const TSimSnapshot& snapshot);

  TKeyPad Pad;
  TRecordingSoundPlayer Sound;
  TMemorySurface Surface;
  TFileProgressStore Store;
  TSession Session;
  TGame& Game;
  // The ticks run so far, the session's own count.
  int64_t& Ticks;

 private:
  void KeyEvent(const TScriptKey& key, bool down);

  std::filesystem::path OutDir;
  void TakeNarration();
  std::ostream* Narration = nullptr;
  // The lines said since the tick named, not yet written.
  int64_t NarrationTick = 0;
  std::string NarrationText;
};

}  // namespace quorvanel
